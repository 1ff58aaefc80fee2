// The line box and the list box as the player meets them: a real window on a private X server,
// a click into the box and a name typed with xdotool, a click on the second row, and a
// photograph of the window. Runs only under tests/support/run_with_xvfb.sh (NONOGRAM_XVFB_TEST).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/gui/gui_linebox.h"
#include "engine/gui/gui_listbox.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/image_decoder.h"
#include "engine/render/render_modules.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "tests/engine/render/drawable_test_support.h"
#include "tests/support/app_slots.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kBoxGrey = 0x404040FF;  // R, G, B, A
constexpr std::uint32_t kPanelWhite = 0xF0F0F0FF;
constexpr std::uint32_t kHighlightBlue = 0x2050E0FF;

struct Scene {
  VEL::VC_GUI_OBJECT root;
  VEL::VC_GUI_LINEBOX* box = nullptr;
  VEL::VC_GUI_LISTBOX* list = nullptr;
  std::atomic<bool> driverDone{false};
  int framesAfterDriver = 0;
  std::chrono::steady_clock::time_point deadline;
};
Scene* gScene = nullptr;

int sceneInit(std::intptr_t) {
  Scene& scene = *gScene;
  gAppSettings->updateCap = 60;
  gAppSettings->drawCap = 60;
  for (const char* repository : {"", "data/share/font", "gui"}) openRepository(repository);
  scene.box = new VEL::VC_GUI_LINEBOX(5, "gui edit.png", "data/share/font font_text.png",
                                      "data/share/font font_text.xml");
  scene.box->setPosition(300.0f, 200.0f, 0.0f);
  scene.list =
      new VEL::VC_GUI_LISTBOX(6, "gui highlight.png", "gui panel.png", "", "data/share/font font_text.png",
                              "data/share/font font_text.xml", 0.0f);
  scene.list->setPosition(700.0f, 300.0f, 0.0f);
  scene.list->setFontColor(0xFF000000);
  for (const char* name : {"Ann", "Bob", "Cy"}) scene.list->addItem(name);
  scene.root.addChild(scene.box);
  scene.root.addChild(scene.list);
  scene.root.loadResourcesTree();
  return 1;
}

int sceneDraw(std::intptr_t) {
  Scene& scene = *gScene;
  scene.root.dispatchTick();
  scene.root.drawTree();
  if ((scene.driverDone && ++scene.framesAfterDriver > 10) ||
      std::chrono::steady_clock::now() > scene.deadline)
    gAppSettings->running = false;
  return 0;
}

int pointerDown(std::intptr_t) {
  gScene->root.dispatchPointerPressed();
  return 0;
}
int pointerUp(std::intptr_t) {
  gScene->root.dispatchPointerReleased();
  return 0;
}
int pointerMove(std::intptr_t) {
  gScene->root.dispatchPointerMoved();
  return 0;
}
int closeRequested(std::intptr_t) {
  gAppSettings->running = false;
  return 1;
}

std::string quoted(const std::string& script) {
  std::string out = "'";
  for (char c : script) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class XvfbTextInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("NONOGRAM_XVFB_TEST")) GTEST_SKIP() << "needs the private X server of run_with_xvfb.sh";
    previous_ = fs::current_path();
    char pattern[] = "/tmp/nonogram_text_input_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    start_ = pattern;
    fs::create_directories(start_ / "Resources");
    fs::create_directory_symlink(fs::path(NONOGRAM_SOURCE_DIR) / "Resources" / "data",
                                 start_ / "Resources" / "data");
    drawable_test::writePng(start_ / "Resources/gui/edit.png", 240, 40, kBoxGrey);
    drawable_test::writePng(start_ / "Resources/gui/panel.png", 200, 60, kPanelWhite);
    drawable_test::writePng(start_ / "Resources/gui/highlight.png", 200, 20, kHighlightBlue);
    fs::current_path(start_);
    clearAppPaths();
  }
  void TearDown() override {
    if (previous_.empty()) return;
    clearAppPaths();
    fs::current_path(previous_);
    std::error_code error;
    fs::remove_all(start_, error);
  }

  fs::path previous_;
  fs::path start_;
};

TEST_F(XvfbTextInput, ANameIsTypedAndARowIsPicked) {
  Scene scene;
  gScene = &scene;
  const std::string title = "xvfb text input " + std::to_string(getpid());
  const fs::path shot = start_ / "shot.png";
  gAppSettings = appInitGlobals();
  test_support::ScopedAppSlots slots;
  slots.set(AppEvent::INIT, &sceneInit);
  slots.set(AppEvent::DRAW, &sceneDraw);
  slots.set(AppEvent::KEY_DOWN, &pointerDown);
  slots.set(AppEvent::KEY_UP, &pointerUp);
  slots.set(AppEvent::MOUSE_MOVE, &pointerMove);
  slots.set(AppEvent::CLOSE, &closeRequested);
  installWindowAndRendererModules();
  installResourceManagerModule();
  ASSERT_GE(appInit(title), 0);

  // Into the box, "Ann" and a percent sign typed; then the second row of the list.
  const std::string moves =
      "xdotool mousemove --window $wid 300 200 sleep 0.2 click 1 sleep 0.2 type --delay 80 'An%' && "
      "xdotool key BackSpace sleep 0.1 type n && xdotool sleep 0.2 mousemove --window $wid 700 300 sleep 0.2 "
      "click 1 sleep 0.5 && import -window \"$wid\" '" +
      shot.string() + "'";
  const std::string script = "wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^" + title +
                             "$' | head -n 1) && [ -n \"$wid\" ] && " + moves;
  int status = -1;
  std::thread driver([&] {
    status = std::system(("sh -c " + quoted(script)).c_str());
    scene.driverDone = true;
  });
  scene.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  appRun();
  driver.join();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(scene.box->getText(), L"Ann");
  EXPECT_FALSE(scene.box->focus);  // the click on the list took it away
  EXPECT_EQ(scene.list->selected, 1);

  VS_IMAGE image;
  ASSERT_TRUE(decodeImageFile(shot.string(), image));
  ASSERT_GE(image.width, kLogicalScreenWidth);
  ASSERT_GE(image.height, kLogicalScreenHeight);
  const auto pixel = [&](int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 4;
    return (static_cast<std::uint32_t>(image.rgba[at]) << 24) | (image.rgba[at + 1] << 16) |
           (image.rgba[at + 2] << 8) | 0xFF;
  };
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

  scene.root.releaseResourcesTree();
  appShutdown();
  gScene = nullptr;
}

}  // namespace
