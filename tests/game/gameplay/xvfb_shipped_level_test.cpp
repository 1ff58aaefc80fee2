// A shipped level played the way a player plays it, in the full scene with the shipped art, fonts
// and sounds (board decoration, bonus flights, the end-of-level sweep): the engine runs with a real
// window on a private X server and xdotool solves the House of pack01 row by row. Screenshots of the scene
// half way and after the win are kept under the build folder (screenshots/level_middle.png,
// screenshots/level_won.png) for people to look at. Runs only under tests/support/run_with_xvfb.sh (the test
// game_gameplay_xvfb_shipped_level).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/font_set.h"
#include "engine/resources/resource_manager.h"
#include "engine/sound/sound_bank.h"
#include "engine/sound/sound_system.h"
#include "game/gameplay/board_bot_factory.h"
#include "game/gameplay/board_decoration.h"
#include "game/gameplay/bonus_flights.h"
#include "game/gameplay/control_panel.h"
#include "tools/levels/puzzle_source.h"
#include "xvfb_game.h"

namespace gameplay_test {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceResources = fs::path(NONOGRAM_SOURCE_DIR) / "Resources";
const fs::path kShots = fs::path(NONOGRAM_BINARY_DIR) / "screenshots";

// Brisker than a person, slow enough for every frame rate the builds reach.
const DragPace kPace{0.1, 0.08, 0.06, 0.3};

// The picture the level was made from.
bool readPicture(gcPuzzleSource& picture) {
  std::ifstream file(fs::path(NONOGRAM_SOURCE_DIR) / "tools/levels/puzzles/pack01/level05.txt");
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::string error;
  return picture.parse(text, error);
}

// The drags that fill every run of filled cells of the rows from first to last, left to right.
std::string fillRows(const gcPuzzleSource& picture, const CellCentre& centre, int first, int last) {
  std::string commands;
  for (int row = first; row <= last; ++row) {
    const auto filled = [&](int column) {
      return picture.filled()[static_cast<std::size_t>(row * picture.columns() + column)];
    };
    for (int column = 0; column < picture.columns(); ++column) {
      if (!filled(column)) continue;
      int end = column;
      while (end + 1 < picture.columns() && filled(end + 1)) ++end;
      commands += " " + dragCommands(centre, 1, column, row, end, row, kPace);
      column = end;
    }
  }
  return commands;
}

// Off the board, so that no hovered cell shows in a screenshot.
const std::string kPointerAway = " mousemove --window $wid 8 8";

TEST_F(XvfbPlay, ShippedHouseWithScreenshots) {
  for (const fs::directory_entry& entry : fs::directory_iterator(kSourceResources))
    linkResource(entry.path().filename().string());
  gcPuzzleSource picture;
  ASSERT_TRUE(readPicture(picture));
  ASSERT_EQ(picture.columns(), 10);
  ASSERT_EQ(picture.rows(), 10);

  XvfbGame game;
  VCSoundBank sounds;
  // The end-of-level sweep and the other board effects.
  std::unique_ptr<gcBoardBotFactory> boardBots;
  game.setUp = [&sounds, &boardBots](XvfbGame& game) {
    openShippedRepositories();
    pugi::xml_document* description = getXmlResource("data/share/main/other sound.xml");
    if (!description) return false;
    sounds.load(description->first_child());
    releaseResource(description);
    // The level plays the effects; the music is the game's to start.
    if (VCSoundGroup* effects = sounds.findGroup("sounds")) effects->acquireSounds();
    game.makeLevel();
    game.level->soundBank = &sounds;
    if (!loadDecoratedScene(game)) return false;
    // The on-screen controls complete the scene the player sees.
    VCPropertyMap names;
    if (!readGameplaySettings(names)) return false;
    auto controls = std::make_unique<gcControlPanel>(game.dispatcher, game.level.get());
    if (!controls->loadAll(names)) return false;
    game.level->setControls(std::move(controls));
    boardBots = std::make_unique<gcBoardBotFactory>(&game.level->gridSettings());
    game.level->board().bots = boardBots.get();
    const bool loaded = game.level->loadLevel("pack01 level05.xml");
    game.level->activateResources();
    return loaded;
  };
  game.onRelease = [&sounds] {
    if (VCSoundGroup* effects = sounds.findGroup("sounds")) effects->releaseSounds();
    sounds.destroy();
  };
  RealWindowSession session(game, "xvfb shipped level");
  ASSERT_GE(session.start(true), 0);
  ASSERT_TRUE(game.loaded);

  gcProcess& board = game.level->board();
  for (int row = 0; row < picture.rows(); ++row)
    for (int column = 0; column < picture.columns(); ++column) {
      const gcElement* cell = board.cellAt(column, row);
      ASSERT_NE(cell, nullptr) << column << "," << row;
      ASSERT_EQ(cell->isFilled(), picture.filled()[static_cast<std::size_t>(row * 10 + column)])
          << "the level file against its picture at " << column << "," << row;
    }
  // Without a sound card the level stays silent; with one (OpenAL's null output will do) the
  // shipped sounds are there to play.
  if (gSoundSystem && gSoundSystem->hasDevice()) {
    EXPECT_GT(sounds.soundDuration("fulltileclick"), 0.0f);
    EXPECT_GT(sounds.soundDuration("levelwin"), 0.0f);
  }
  const CellCentre centre = [&board](int column, int row) {
    const VS_POINT3& at = board.cellAt(column, row)->transform.position;
    return ScreenPoint{static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
  };

  const std::size_t upperHalf = static_cast<std::size_t>(
      std::count(picture.filled().begin(), picture.filled().begin() + 5 * picture.columns(), true));
  const fs::path middleReady = start_ / "middle.ready";
  const fs::path wonReady = start_ / "won.ready";
  session.moment(middleReady, [&game, &board, upperHalf] {
    return board.cells(gcProcess::LIST_FILLED_OPENED).size() == upperHalf && game.atRest();
  });
  session.moment(wonReady, [&game] { return game.level->isEnding() && game.atRest(); });

  // Cross the empty start of row 0 with the right button, fill the upper half, look once all is
  // open and still; fill the lower half, look once the end-of-level sweep and the flights are over.
  const fs::path middle = start_ / "level_middle.png";
  const fs::path won = start_ / "level_won.png";
  const std::string moves = "xdotool " + dragCommands(centre, 3, 0, 0, 5, 0, kPace) +
                            fillRows(picture, centre, 0, 4) + kPointerAway + " && " +
                            test_support::photographCommand(middleReady, middle) + " && xdotool" +
                            fillRows(picture, centre, 5, 9) + kPointerAway + " && " +
                            test_support::photographCommand(wonReady, won);
  EXPECT_EQ(session.play(moves, std::chrono::seconds(50)), 0);

  std::error_code error;
  fs::create_directories(kShots, error);
  for (const fs::path& shot : {middle, won})
    EXPECT_TRUE(fs::copy_file(shot, kShots / shot.filename(), fs::copy_options::overwrite_existing, error))
        << shot << ": " << error.message();

  EXPECT_TRUE(game.level->isEnding());
  EXPECT_EQ(game.level->result().errors, 0);
  EXPECT_EQ(board.progress(), 1.0f);
  EXPECT_TRUE(game.host.called("storeLevelWin " + std::to_string(gcLevelResult::starsForErrors(0))));
  EXPECT_TRUE(game.decoration->errorPanel.shownMarks().empty());
  // The bonus flights have landed their money on the counter.
  EXPECT_EQ(game.decoration->money, game.level->result().moneyEarned);
  const gcNumbers& clues = board.numbers();
  for (int row = 0; row < 10; ++row)
    for (const auto& clue : clues.rows()[row]) EXPECT_TRUE(clue->done) << "a clue of row " << row;
  for (int column = 0; column < 10; ++column)
    for (const auto& clue : clues.columns()[column]) EXPECT_TRUE(clue->done) << "a clue of column " << column;

  // As the player sees it: the fill mark where the picture is filled and has been played, and at
  // no other cell. Cell (6, 0) is filled and played in both.
  const auto expectMarks = [&](const fs::path& file, int rowsPlayed) {
    Screenshot image;
    ASSERT_TRUE(image.load(file)) << file;
    ASSERT_TRUE(image.covers(kLogicalScreenWidth, kLogicalScreenHeight));
    const ScreenPoint filledCell = centre(6, 0);
    for (int row = 0; row < 10; ++row)
      for (int column = 0; column < 10; ++column) {
        const int difference = image.difference(centre(column, row), filledCell);
        if (row < rowsPlayed && picture.filled()[static_cast<std::size_t>(row * 10 + column)])
          EXPECT_LT(difference, 40) << file.filename() << ": the fill mark of " << column << "," << row;
        else
          EXPECT_GT(difference, 120) << file.filename() << ": no fill mark at " << column << "," << row;
      }
    // The crossed cells show their mark, and the untouched ones their block.
    EXPECT_GT(image.difference(centre(0, 0), centre(9, 0)), 60) << file.filename() << ": the cross of 0,0";
    EXPECT_LT(image.difference(centre(8, 0), centre(9, 0)), 20) << file.filename() << ": untouched cells";
  };
  expectMarks(middle, 5);
  expectMarks(won, 10);

  session.stop();
}

}  // namespace
}  // namespace gameplay_test
