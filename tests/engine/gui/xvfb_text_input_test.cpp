// The line box and the list box as the player meets them: a real window on a private X server,
// a click into the box and a name typed with xdotool, a click on the second row, and a
// photograph of the window. Runs only under tests/support/run_with_xvfb.sh (NONOGRAM_XVFB_TEST).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/gui/gui_linebox.h"
#include "engine/gui/gui_listbox.h"
#include "engine/platform/screen_size.h"
#include "engine/resources/resource_manager.h"
#include "tests/support/real_window_session.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kBoxGrey = 0x404040FF;  // R, G, B, A
constexpr std::uint32_t kPanelWhite = 0xF0F0F0FF;
constexpr std::uint32_t kHighlightBlue = 0x2050E0FF;

// A line box and a list box in a bare widget tree.
struct Scene : test_support::VIRealWindowScene {
  VEL::VC_GUI_OBJECT root;
  VEL::VC_GUI_LINEBOX* box = nullptr;
  VEL::VC_GUI_LISTBOX* list = nullptr;

  bool start() override {
    for (const char* repository : {"", "data/share/font", "gui"}) openRepository(repository);
    box = root.addChild(std::make_unique<VEL::VC_GUI_LINEBOX>(
        5, "gui edit.png", "data/share/font font_text.png", "data/share/font font_text.xml"));
    box->setPosition(300.0f, 200.0f, 0.0f);
    list = root.addChild(std::make_unique<VEL::VC_GUI_LISTBOX>(6, "gui highlight.png", "gui panel.png", "",
                                                               "data/share/font font_text.png",
                                                               "data/share/font font_text.xml", 0.0f));
    list->setPosition(700.0f, 300.0f, 0.0f);
    list->setFontColor(0xFF000000);
    for (const char* name : {"Ann", "Bob", "Cy"}) list->addItem(name);
    root.loadResourcesTree();
    return true;
  }
  void frame() override {
    root.dispatchTick();
    root.drawTree();
  }
  void keyDown(int) override { root.dispatchPointerPressed(); }
  void keyUp(int) override { root.dispatchPointerReleased(); }
  void pointerMoved() override { root.dispatchPointerMoved(); }
  void release() override { root.releaseResourcesTree(); }
};

class XvfbTextInput : public test_support::RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    if (IsSkipped()) return;
    folder().linkShipped("data");
    ASSERT_TRUE(folder().putPng("gui/edit.png", 240, 40, kBoxGrey));
    ASSERT_TRUE(folder().putPng("gui/panel.png", 200, 60, kPanelWhite));
    ASSERT_TRUE(folder().putPng("gui/highlight.png", 200, 20, kHighlightBlue));
  }
};

TEST_F(XvfbTextInput, ANameIsTypedAndARowIsPicked) {
  Scene scene;
  test_support::RealWindowSession session(scene, "xvfb text input");
  const fs::path shot = start_ / "shot.png";
  ASSERT_GE(session.start(), 0);
  const fs::path picked = session.moment(start_ / "picked", [&scene] {
    return scene.box->getText() == L"Ann" && !scene.box->focus && scene.list->selected == 1;
  });

  // Into the box, "Ann" and a percent sign typed; then the second row of the list.
  const std::string moves =
      "xdotool mousemove --window $wid 300 200 sleep 0.2 click 1 sleep 0.2 type --delay 80 'An%' && "
      "xdotool key BackSpace sleep 0.1 type n && xdotool sleep 0.2 mousemove --window $wid 700 300 sleep 0.2 "
      "click 1 && " +
      test_support::photographCommand(picked, shot);
  EXPECT_EQ(session.play(moves, std::chrono::seconds(30), 10), 0);
  EXPECT_EQ(scene.box->getText(), L"Ann");
  EXPECT_FALSE(scene.box->focus);  // the click on the list took it away
  EXPECT_EQ(scene.list->selected, 1);

  test_support::Screenshot image;
  ASSERT_TRUE(image.load(shot));
  ASSERT_TRUE(image.covers(kLogicalScreenWidth, kLogicalScreenHeight));
  const auto pixel = [&image](int x, int y) { return image.pixel({x, y}); };
  // White glyphs over the grey box, left-aligned in it.
  int lit = 0;
  for (int y = 185; y < 215; ++y)
    for (int x = 190; x < 260; ++x)
      if (pixel(x, y) != kBoxGrey && (pixel(x, y) >> 24) > 0x80) ++lit;
  EXPECT_GT(lit, 30) << "the typed name";
  EXPECT_EQ(pixel(400, 200), kBoxGrey) << "the box's right part holds no text";
  // The highlight lies under the second row only.
  EXPECT_EQ(pixel(795, 300), kHighlightBlue);
  EXPECT_EQ(pixel(795, 280), kPanelWhite);
  EXPECT_EQ(pixel(795, 320), kPanelWhite);
  session.stop();
}

}  // namespace
