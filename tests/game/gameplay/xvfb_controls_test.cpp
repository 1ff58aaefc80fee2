// The on-screen controls on a real window with the shipped descriptions and art: the player slides
// the input tool with a real click, and the left button then crosses a cell. Screenshots before
// and after the slide land in screenshots/ of the build folder. Runs only under
// tests/support/run_with_xvfb.sh (the test skips otherwise).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/font_set.h"
#include "engine/resources/property_map.h"
#include "game/gameplay/control_panel.h"
#include "xvfb_game.h"

namespace gameplay_test {
namespace {

namespace fs = std::filesystem;

// Where the shipped input tool stands (92 x 44).
constexpr ScreenPoint kSwitch{924, 430};

TEST_F(XvfbPlay, TheInputToolSlidesAndTheLeftButtonCrosses) {
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(NONOGRAM_SOURCE_DIR) / "Resources"))
    linkResource(entry.path().filename().string());
  XvfbGame game;
  gcControlPanel* panel = nullptr;
  game.setUp = [&panel](XvfbGame& game) {
    openShippedRepositories();
    game.makeLevel();
    if (!loadDecoratedScene(game)) return false;
    VCPropertyMap names;
    if (!readGameplaySettings(names)) return false;
    auto controls = std::make_unique<gcControlPanel>(game.dispatcher, game.level.get());
    panel = controls.get();
    if (!controls->loadAll(names)) return false;
    game.level->setControls(std::move(controls));
    const bool loaded = game.level->loadLevel("pack01 level05.xml");
    game.level->activateResources();
    return loaded;
  };
  RealWindowSession session(game, "xvfb controls");
  ASSERT_GE(session.start(), 0);
  ASSERT_TRUE(game.loaded);
  ASSERT_NE(panel->checkMode().checkBox, nullptr);
  auto* slider = dynamic_cast<VEL::VC_GUI_CHECKBOX_IOS*>(panel->checkMode().checkBox);
  ASSERT_NE(slider, nullptr);

  gcElement* cell = game.level->board().cellAt(0, 0);  // empty in the picture
  ASSERT_NE(cell, nullptr);
  ASSERT_FALSE(cell->isFilled());
  const VS_POINT3 at = cell->transform.position;
  const ScreenPoint cellPoint{static_cast<int>(at.x), static_cast<int>(at.y)};

  const fs::path readyFile = start_ / "ready", slidFile = start_ / "slid", crossedFile = start_ / "crossed";
  session.moment(readyFile, [slider] { return slider->idle && slider->isChecked(); });
  session.moment(slidFile, [slider] { return slider->idle && !slider->isChecked(); });
  session.moment(crossedFile, [cell] { return cell->opened && !cell->isPending(); });
  const fs::path before = start_ / "controls_before.png", after = start_ / "controls_after.png";
  const auto clickAt = [](ScreenPoint p) {
    return "xdotool mousemove --window $wid " + std::to_string(p.x) + " " + std::to_string(p.y) +
           " sleep 0.15 click 1 sleep 0.2 mousemove --window $wid 8 8";
  };
  const std::string moves = test_support::photographCommand(readyFile, before) + " && " + clickAt(kSwitch) +
                            " && " + test_support::photographCommand(slidFile, after) + " && " +
                            clickAt(cellPoint) + " && " + test_support::waitCommand(crossedFile, 20);
  EXPECT_EQ(session.play(moves, std::chrono::seconds(40)), 0);

  EXPECT_FALSE(panel->isCheckModeOn());
  EXPECT_EQ(game.level->markTypeForButton(1), GEElement::CROSSED);
  EXPECT_TRUE(cell->opened) << "the left button crossed the empty cell";
  EXPECT_EQ(game.level->result().errors, 0);

  Screenshot first, second;
  ASSERT_TRUE(first.load(before));
  ASSERT_TRUE(second.load(after));
  ASSERT_TRUE(first.covers(kLogicalScreenWidth, kLogicalScreenHeight) &&
              second.covers(kLogicalScreenWidth, kLogicalScreenHeight));
  // The knob's ring has moved from the fill end to the cross end: many pixels of the switch change.
  int changed = 0;
  for (int y = kSwitch.y - 22; y <= kSwitch.y + 22; ++y)
    for (int x = kSwitch.x - 46; x <= kSwitch.x + 46; ++x)
      if (first.difference(second, {x, y}) > 60) ++changed;
  EXPECT_GT(changed, 150) << "the knob slid to the cross end";

  std::error_code error;
  const fs::path shots = fs::path(NONOGRAM_BINARY_DIR) / "screenshots";
  fs::create_directories(shots, error);
  for (const fs::path& shot : {before, after})
    fs::copy_file(shot, shots / shot.filename(), fs::copy_options::overwrite_existing, error);
  session.stop();
}

}  // namespace
}  // namespace gameplay_test
