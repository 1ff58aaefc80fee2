#include "game/windows/title_top_window.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_linebox.h"
#include "engine/windows/editbox_window.h"
#include "tests/game/windows/screen_test_support.h"

namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

class TitleTopWindowTest : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    loadShipped({"Players", "Players_EditBox"});
    loadStandIn("Title", "G_WINDOW_SIMPLE");
  }
  gcWindow_TitleTop* showTop() {
    game->openWindow("Title_Top", false);
    settle();
    return window<gcWindow_TitleTop>("Title_Top");
  }
  void setString(const std::string& key, const std::string& value) {
    for (VS_STRING_ENTRY& entry : context->strings.entries)
      if (entry.key == key) entry.value = value;
  }
  // What the greeting and the link draw in one frame of the window.
  void drawTop(gcWindow_TitleTop& top, std::wstring& greeting, std::wstring& link) {
    // Throws away what was recorded before, so the next take holds this frame alone.
    takeDraws();
    top.draw();
    const std::vector<VS_RECORDED_DRAW> draws = takeDraws();
    // Greeting and link are told apart only by their font, so the two styles need different ones.
    greeting = screen_test::drawnText(*top.greetingStyle.font, draws);
    link = screen_test::drawnText(*top.linkStyle.font, draws);
  }
  // The pointer on the link's middle, or far from it.
  void pointTo(gcWindow_TitleTop& top, bool overLink) {
    // The link's line lies one greeting line height below the text origin, and the origin's x is
    // the middle of the text.
    const VS_VECTOR2 at = top.textOrigin();
    const int linkY = static_cast<int>(at.y) + static_cast<int>(top.greetingStyle.font->lineHeight);
    if (overLink)
      input_.pointerMoved(static_cast<int>(at.x), linkY);
    else
      input_.pointerMoved(static_cast<int>(at.x) + 400, linkY + 300);
    top.pointerMoved();
  }
  void release(gcWindow_TitleTop& top, int button) {
    input_.setKeyState(button, kKeyReleased);
    top.pointerReleased(button);
    input_.setKeyState(button, kKeyUp);
  }
};

// The name goes in as plain text: "Ann%s" must not be formatted a second time, and "%d%n" must
// reach the screen unchanged.
TEST_F(TitleTopWindowTest, TheGreetingShowsTheProfileNameAsTyped) {
  loadShipped({"Title_Top"});
  const struct {
    const wchar_t* profile;  // null: no profile
    const char* translation;
    const wchar_t* drawn;
  } cases[] = {
      {nullptr, "Welcome!", L"Welcome!"},
      {L"Ann", "Hello, %s!", L"Hello, Ann!"},
      {L"Ann%s", "Hello, %s!", L"Hello, Ann%s!"},
      {L"%d%n", "Hello, %s!", L"Hello, %d%n!"},
      // A translation that asks for other arguments is shown as it stands.
      {L"Ann", "Hello, %d %s!", L"Hello, %d %s!"},
  };
  gcWindow_TitleTop* top = showTop();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.translation);
    context->playerManager.currentPlayer = nullptr;
    if (c.profile) {
      // "Ann" comes up in two cases, so the profile is made once and then only selected.
      if (!context->playerManager.findPlayer(c.profile)) addProfile(c.profile);
      context->playerManager.selectPlayer(c.profile);
    }
    setString(c.profile ? "title_txt_hello_profile" : "title_txt_hello", c.translation);
    top->refresh();
    std::wstring greeting, link;
    drawTop(*top, greeting, link);
    EXPECT_EQ(greeting, c.drawn);
    EXPECT_EQ(link, L"Change profile");
  }
}

// Without "text_color_highlight" the highlight and the link's own colour are both white: only
// the pointer decides.
TEST_F(TitleTopWindowTest, OnlyALeftClickOnTheLinkUnderThePointerOpensTheProfiles) {
  loadStandIn("Title_Top", "GG_WINDOW_TITLE_TOP",
              "<GUI><PANEL9 ID=\"1\"><POSITION>0 -300</POSITION></PANEL9></GUI>"
              "<settings><font_med fntName=\"font_text\"/><font_big fntName=\"font_title\"/></settings>");
  addProfile(L"Ann");
  gcWindow_TitleTop* top = showTop();
  ASSERT_EQ(top->highlightColor, top->normalColor);
  const struct {
    bool overLink;
    int button;
    bool opens;
  } cases[] = {
      {false, kLeftButton, false},
      {true, kRightButton, false},
      {true, kLeftButton, true},
  };
  // The case that opens the profiles comes last, since "Players" stays open after it.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.overLink << " " << c.button);
    pointTo(*top, c.overLink);
    EXPECT_EQ(top->linkHovered, c.overLink);
    release(*top, c.button);
    EXPECT_EQ(isOpen("Players"), c.opens);
  }
  // Made inactive (the profile list is modal), the link is no longer hovered.
  EXPECT_FALSE(top->linkHovered);
}

TEST_F(TitleTopWindowTest, TheLinkTakesItsColoursFromTheSettings) {
  loadShipped({"Title_Top"});
  gcWindow_TitleTop* top = showTop();
  // Apart from the top byte, these are kInkSoft and kTeal of title_pixels_test.cpp, so a change in
  // the shipped settings touches both tests.
  EXPECT_EQ(top->normalColor, 0xFF6B7684u);
  EXPECT_EQ(top->highlightColor, 0xFF2E8C85u);
  EXPECT_EQ(top->linkColor, top->normalColor);
  pointTo(*top, true);
  EXPECT_EQ(top->linkColor, top->highlightColor);
  pointTo(*top, false);
  EXPECT_EQ(top->linkColor, top->normalColor);
  pointTo(*top, true);
  // The pointer is still on the link here, so deactivation alone has to drop the hover and its
  // colour.
  top->onDeactivate();
  EXPECT_EQ(top->linkColor, top->normalColor);
  EXPECT_FALSE(top->linkHovered);
}

TEST_F(TitleTopWindowTest, WithoutAProfileTheLinkAsksForANameAndThenShowsTheProfiles) {
  loadShipped({"Title_Top"});
  gcWindow_TitleTop* top = showTop();
  pointTo(*top, true);
  release(*top, kLeftButton);
  ASSERT_TRUE(isOpen("Players_EditBox"));
  settle();
  auto* dialog = window<VCWindow_Editbox>("Players_EditBox");
  dialog->lineBox->text = L"Ann";
  dialog->onCommand(VCWindow_Editbox::ID_OK);
  // The profile exists as soon as OK is handled; the list is only checked after the windows have
  // settled.
  ASSERT_NE(game->currentPlayer(), nullptr);
  EXPECT_EQ(game->currentPlayer()->name, L"Ann");
  settle();
  EXPECT_TRUE(isOpen("Players"));
}

}  // namespace
