// The board's decoration as the player sees it: a real window on a private X server with the
// shipped art, a wrong move made with xdotool, then a drag held over the grid while the window is
// photographed. The error panel shows the mark and the locks, and the highlight bars cross at the
// dragged-to cell. Runs only under tests/support/run_with_xvfb.sh (NONOGRAM_XVFB_TEST).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/app_frame.h"
#include "engine/platform/image_decoder.h"
#include "engine/render/font_set.h"
#include "engine/render/render_modules.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "game/gameplay/board_decoration.h"
#include "game/gameplay/bonus_flights.h"
#include "level_fixture.h"

namespace {

namespace fs = std::filesystem;

const gameplay_test::Picture kPicture = {"#####", "....#", "..#.#", "....#", "..#.#"};

// Cell centres of the level below: origin (293, 265), cells of 64 pixels.
int cellX(int column) { return 325 + 64 * column; }
int cellY(int row) { return 297 + 64 * row; }

std::string levelFile() {
  std::string xml =
      "<level><settings elSize='64 64' grid='5 5' block='5 5' shiftBlock='-4 -4' position='453 425' "
      "bonuses='0'><block><FILE>data/share/gameplay block.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT>"
      "<SIZE>328 328</SIZE></block><selection_yes><FILE>data/share/gameplay selection_yes.png</FILE>"
      "<HOT_SPOT>HS_MID</HOT_SPOT><SIZE>64 64</SIZE></selection_yes><selection_no>"
      "<FILE>data/share/gameplay selection_no.png</FILE><HOT_SPOT>HS_MID</HOT_SPOT><SIZE>64 64</SIZE>"
      "</selection_no></settings><gElements>";
  for (const std::string& row : kPicture)
    for (char c : row) xml += c == '#' ? "<c type='100'/>" : "<c type='101'/>";
  return xml + "</gElements></level>";
}

struct Scene {
  VCEventDispatcher dispatcher;
  gameplay_test::FakeHost host;
  VCFontSet fonts;
  std::unique_ptr<gcGameplay> level;
  gcBoardDecoration* decoration = nullptr;
  std::atomic<bool> driverDone{false};
  int framesAfterDriver = 0;
  std::chrono::steady_clock::time_point deadline;
  bool loaded = false;
};
Scene* gScene = nullptr;

int sceneInit(std::intptr_t) {
  Scene& scene = *gScene;
  gAppSettings->updateCap = 60;
  gAppSettings->drawCap = 60;
  for (const char* repository :
       {"", "data/share/gameplay", "data/share/font", "data/share/main/other", "play"})
    openRepository(repository);
  scene.host.items["error"] = 3;
  scene.host.background = "data/share/gameplay level_background.png";
  if (!scene.fonts.load("data/share/font fonts.xml")) return -1;
  // The shipped gameplay settings name the level scene's descriptions.
  pugi::xml_document* names = getXmlResource("data/share/main/other gameplay.xml");
  if (!names) return -1;
  VCPropertyMap gameplaySettings;
  gameplaySettings.loadXml(names->first_child());
  releaseResource(names);
  const VCProperty* ambient = gameplaySettings.find("ambient");
  if (!ambient) return -1;
  scene.level = std::make_unique<gcGameplay>(scene.dispatcher, &scene.host);
  scene.level->fonts = &scene.fonts;
  auto decoration = std::make_unique<gcBoardDecoration>(scene.dispatcher, &scene.fonts, ambient->text);
  scene.decoration = decoration.get();
  scene.level->setDecoration(std::move(decoration));
  scene.level->setBonusEffects(std::make_unique<gcBonusFlights>(&scene.level->gridSettings(),
                                                                scene.decoration, &scene.fonts, nullptr));
  scene.level->loadSettings(gameplaySettings);
  scene.level->loadEffects(gameplaySettings);
  scene.loaded = scene.level->loadLevel("play level01.xml");
  scene.level->activateResources();
  return scene.loaded ? 1 : -1;
}

int sceneDraw(std::intptr_t) {
  Scene& scene = *gScene;
  scene.level->update();
  scene.level->draw();
  scene.dispatcher.dispatchQueued();
  if ((scene.driverDone && ++scene.framesAfterDriver > 30) ||
      std::chrono::steady_clock::now() > scene.deadline)
    gAppSettings->running = false;
  return 0;
}

int pointerDown(std::intptr_t button) { return gScene->level->onPointerDown(static_cast<int>(button)); }
int pointerUp(std::intptr_t button) {
  gScene->level->onPointerUp(static_cast<int>(button));
  return 0;
}
int pointerMove(std::intptr_t) { return gScene->level->onPointerMove(); }
int closeRequested(std::intptr_t) {
  gAppSettings->running = false;
  return 1;
}

std::string moveTo(int column, int row) {
  return " mousemove --window $wid " + std::to_string(cellX(column)) + " " + std::to_string(cellY(row));
}

// The script in single quotes for sh -c.
std::string quoted(const std::string& script) {
  std::string out = "'";
  for (char c : script) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class XvfbDecoration : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("NONOGRAM_XVFB_TEST")) GTEST_SKIP() << "needs the private X server of run_with_xvfb.sh";
    previous_ = fs::current_path();
    char pattern[] = "/tmp/nonogram_decoration_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    start_ = pattern;
    fs::create_directories(start_ / "Resources");
    fs::create_directory_symlink(fs::path(NONOGRAM_SOURCE_DIR) / "Resources" / "data",
                                 start_ / "Resources" / "data");
    gameplay_test::writeText(start_ / "Resources" / "play" / "level01.xml", levelFile());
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

TEST_F(XvfbDecoration, TheErrorPanelAndTheHighlightShowOnScreen) {
  Scene scene;
  gScene = &scene;
  const std::string title = "xvfb decoration " + std::to_string(getpid());
  const fs::path shot = start_ / "shot.png";
  VS_CALLBACK init, draw, down, up, move, close;
  init.function = &sceneInit;
  draw.function = &sceneDraw;
  down.function = &pointerDown;
  up.function = &pointerUp;
  move.function = &pointerMove;
  close.function = &closeRequested;
  gAppSettings = appInitGlobals();
  gAppEvents[AppEvent::INIT] = &init;
  gAppEvents[AppEvent::DRAW] = &draw;
  gAppEvents[AppEvent::KEY_DOWN] = &down;
  gAppEvents[AppEvent::KEY_UP] = &up;
  gAppEvents[AppEvent::MOUSE_MOVE] = &move;
  VS_CALLBACK* frameClose = gAppEvents[AppEvent::CLOSE];
  gAppEvents[AppEvent::CLOSE] = &close;
  installWindowAndRendererModules();
  installResourceManagerModule();
  ASSERT_GE(appInit(title), 0);
  ASSERT_TRUE(scene.loaded);

  // A fill on the empty cell (1, 1); then a cross drag from (0, 2) to (2, 2), held while the
  // window is photographed, and let go.
  const std::string moves = "xdotool" + moveTo(1, 1) + " sleep 0.15 mousedown 1 sleep 0.1 mouseup 1 sleep 1" +
                            moveTo(0, 2) + " sleep 0.15 mousedown 3 sleep 0.1" + moveTo(1, 2) +
                            " sleep 0.08" + moveTo(2, 2) + " sleep 0.8 && import -window \"$wid\" '" +
                            shot.string() + "' && xdotool mouseup 3 sleep 0.3";
  const std::string script = "wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^" + title +
                             "$' | head -n 1) && [ -n \"$wid\" ] && " + moves;
  int status = -1;
  std::thread driver([&] {
    status = std::system(("sh -c " + quoted(script)).c_str());
    scene.driverDone = true;
  });
  scene.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  appRun();
  driver.join();
  EXPECT_EQ(status, 0);
  // The wrong fill, and the cross that was let go on the filled (2, 2).
  EXPECT_EQ(scene.decoration->errorPanel.shownMarks().size(), 2u);

  VS_IMAGE image;
  ASSERT_TRUE(decodeImageFile(shot.string(), image));
  ASSERT_GE(image.width, 1024);
  ASSERT_GE(image.height, 768);
  const auto difference = [&](float x0, float y0, float x1, float y1) {
    const auto at = [&](float x, float y, int channel) {
      return static_cast<int>(
          image
              .rgba[(static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 4 + channel]);
    };
    int sum = 0;
    for (int channel = 0; channel < 3; ++channel) sum += std::abs(at(x0, y0, channel) - at(x1, y1, channel));
    return sum;
  };
  // The bars lie over the row and the column of the cell dragged to; closed cells elsewhere do not
  // change.
  EXPECT_GT(difference(cellX(4), cellY(2), cellX(4), cellY(3)), 8) << "row 2 is highlighted";
  EXPECT_GT(difference(cellX(2), cellY(4), cellX(3), cellY(4)), 8) << "column 2 is highlighted";
  EXPECT_LT(difference(cellX(4), cellY(3), cellX(3), cellY(4)), 4) << "two plain closed cells";

  // When photographed, slot 0 held the mark, slots 1 and 2 were free and slots 3 to 5 locked (three
  // allowed errors). The mark is sampled beside its white cross, the lock on its body.
  const gcDecorationErrorPanel& panel = scene.decoration->errorPanel;
  const VS_VECTOR2 mark = panel.slotPosition(0), free = panel.slotPosition(1),
                   otherFree = panel.slotPosition(2);
  const VS_VECTOR2 lock = panel.slotPosition(4);
  EXPECT_LT(difference(free.x, free.y, otherFree.x, otherFree.y), 8) << "two free slots";
  EXPECT_GT(difference(mark.x + 9.0f, mark.y, free.x + 9.0f, free.y), 60) << "the mark";
  EXPECT_GT(difference(lock.x, lock.y, free.x, free.y), 60) << "the lock";

  scene.level->deactivateResources();
  scene.level.reset();
  scene.fonts.releaseTextures();
  scene.fonts.destroy();
  appShutdown();
  gAppEvents[AppEvent::INIT] = gAppEvents[AppEvent::DRAW] = nullptr;
  gAppEvents[AppEvent::KEY_DOWN] = gAppEvents[AppEvent::KEY_UP] = gAppEvents[AppEvent::MOUSE_MOVE] = nullptr;
  gAppEvents[AppEvent::CLOSE] = frameClose;
  gScene = nullptr;
}

}  // namespace
