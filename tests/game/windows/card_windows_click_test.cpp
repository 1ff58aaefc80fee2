// The windows drawn on a card are answered by real clicks: the pointer moved over a button,
// pressed and released there, as the game routes them through the window manager.
#include <gtest/gtest.h>

#include "engine/gui/gui_linebox.h"
#include "engine/windows/editbox_window.h"
#include "tests/game/windows/screen_test_support.h"

namespace {

constexpr int kLeftButton = 1;

class CardWindowsClickTest : public screen_test::ScreenTest {
 protected:
  // A left click at a point given from the middle of the 1024 x 768 screen.
  void clickAt(int x, int y) {
    input_.pointerMoved(512 + x, 384 + y);
    manager().pointerMoved();
    game->update();
    input_.setKeyState(kLeftButton, kKeyPressed);
    manager().pointerPressed(kLeftButton);
    game->update();
    input_.setKeyState(kLeftButton, kKeyReleased);
    manager().pointerReleased(kLeftButton);
    input_.setKeyState(kLeftButton, kKeyUp);
  }
};

TEST_F(CardWindowsClickTest, AClickOnAButtonOfTheCardAnswersTheWindow) {
  const struct {
    const char* window;
    int x, y;  // the button's place in the window file
  } cases[] = {
      {"Players_EditBox", -92, 80},      // cancel
      {"Confirm_Exit", -92, 46},         // no
      {"Players_Confirm_Del", -92, 68},  // no
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    loadShipped({c.window});
    game->openWindow(c.window, false);
    settle();
    ASSERT_TRUE(isOpen(c.window));
    clickAt(c.x, c.y);
    settle();
    EXPECT_FALSE(isOpen(c.window)) << "the click never reached the button";
  }
}

TEST_F(CardWindowsClickTest, OkOnTheNameDialogHandsTheTypedName) {
  loadShipped({"Players_EditBox"});
  auto* dialog = window<VCWindow_Editbox>("Players_EditBox");
  ASSERT_NE(dialog, nullptr);
  struct Answer {
    int ok = -1;
    std::wstring name;
  } answer;
  game->openWindow("Players_EditBox", false);
  settle();
  dialog->resultHook = {&answer, [](void* data, int ok, const std::wstring& name) {
                          auto* to = static_cast<Answer*>(data);
                          to->ok = ok;
                          to->name = name;
                        }};
  dialog->lineBox->text = L"Ann";
  dialog->pointerReleased('A');
  clickAt(92, 80);
  EXPECT_EQ(answer.ok, 1);
  EXPECT_EQ(answer.name, L"Ann");
}

}  // namespace
