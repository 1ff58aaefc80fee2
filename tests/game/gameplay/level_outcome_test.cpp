// Money, hints, errors and the end of a level, driven by moves as the player makes them.
#include <gtest/gtest.h>

#include <algorithm>

#include "level_fixture.h"

namespace {

using gameplay_test::LevelEvents;

// Bonus flights that only count what the level asks of them.
class CountingBonus : public gcLevelBonusEffects {
 public:
  // Both counters belong to the test, because the object itself is handed over to the level.
  int* started;
  int* cleared;
  CountingBonus(int* startedCount, int* clearedCount) : started(startedCount), cleared(clearedCount) {}
  bool load(const pugi::xml_node&) override { return true; }
  // Adds up the amounts instead of counting flights, so the test sees how much money was sent on
  // its way.
  void start(gcElement*, int amount) override { *started += amount; }
  void update() override {}
  void draw() override {}
  void activate() override {}
  void deactivate() override {}
  void clear() override { ++*cleared; }
};
using gameplay_test::LevelFixture;

// Each of the ten cells is 10 % of the picture. The second reaches exactly 20 % and earns nothing;
// the third passes it and brings the first hint. Completing the picture brings no fifth one.
TEST(LevelOutcome, HintsAreEarnedAsThePicturePassesEachFifth) {
  const struct {
    int hintStart;
    bool inapp;
    std::vector<int> held;  // after each of the ten cells
  } cases[] = {
      {0, false, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}},  // past 20, 40, 60 and 80 %
      {2, false, {2, 2, 3, 3, 4, 4, 4, 4, 4, 4}},  // never more than the four allowed
      {0, true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},   // an edition that sells hints gives none
  };
  for (const auto& c : cases) {
    LevelFixture f(c.inapp);
    f.host.items["hint_start"] = c.hintStart;
    ASSERT_TRUE(f.load({"##########"}));
    std::vector<int> held;
    for (int column = 0; column < 10; ++column) {
      // One drag for each cell, so the share grows in steps of 10 % and the count can be read
      // after every step.
      f.drag({column, 0}, {column, 0});
      held.push_back(f.level->result().hintsHeld);
    }
    EXPECT_EQ(held, c.held) << c.hintStart << " " << c.inapp;
  }
}

TEST(LevelOutcome, EveryWrongCellOfAMoveIsAnErrorAndReachingTheAllowedLoses) {
  LevelFixture f;
  // Three wrong cells stay below the four allowed, so the level goes on and the move can still be
  // undone.
  f.host.items["error"] = 4;
  ASSERT_TRUE(f.load({"#...#"}));
  f.drag({1, 0}, {3, 0});
  EXPECT_EQ(f.level->result().errors, 3);
  EXPECT_FALSE(f.level->isEnding());
  // Undoing the move takes its errors back.
  f.board().undo();
  EXPECT_EQ(f.level->result().errors, 0);

  LevelFixture strict;
  // The second wrong cell already reaches the limit, but the whole move is counted, which gives
  // three errors and a single end.
  strict.host.items["error"] = 2;
  ASSERT_TRUE(strict.load({"#...#"}));
  // Attached after the load, so the list begins with the end of the level.
  LevelEvents events(strict.dispatcher);
  strict.drag({1, 0}, {3, 0});
  EXPECT_EQ(strict.level->result().errors, 3);
  EXPECT_TRUE(strict.level->isEnding());
  EXPECT_TRUE(strict.level->isInputHeld());
  EXPECT_EQ(events.entries, std::vector<std::string>{"finishing"});
  // The order matters: the heart is lost first, then the second chance is offered. This host opens
  // no window for it, so the restart question follows at once.
  EXPECT_EQ(strict.host.calls,
            (std::vector<std::string>{"loseHeart", "offerSecondChance", "offerRestart 1"}));
  EXPECT_EQ(strict.host.statistics["fail_level_in_row"], 1.0f);
}

// The last move both completes the picture and makes one error. With one error allowed the loss
// takes precedence; with two allowed it is a win with two stars.
TEST(LevelOutcome, AMoveThatCompletesThePictureWinsUnlessItReachesTheAllowedErrors) {
  const struct {
    int allowed;
    bool won;
  } cases[] = {{1, false}, {2, true}};
  for (const auto& c : cases) {
    LevelFixture f;
    f.host.items["error"] = c.allowed;
    ASSERT_TRUE(f.load({"##."}));
    f.drag({0, 0}, {0, 0});
    f.drag({1, 0}, {2, 0});  // the last filled cell, and an empty cell filled
    EXPECT_TRUE(f.level->isEnding());
    EXPECT_EQ(f.host.called("storeLevelWin 2"), c.won) << c.allowed;
    EXPECT_EQ(f.host.called("loseHeart"), !c.won) << c.allowed;
  }
}

TEST(LevelOutcome, StarsFollowTheErrors) {
  // Each error costs a star down to a minimum of one, which seven errors show.
  const int stars[][2] = {{0, 3}, {1, 2}, {2, 1}, {7, 1}};
  for (const auto& s : stars) EXPECT_EQ(gcLevelResult::starsForErrors(s[0]), s[1]) << s[0];

  LevelFixture f;
  ASSERT_TRUE(f.load({"#."}));
  f.drag({0, 0}, {0, 0});
  // The win is stored before the game state is saved, so the save can include it.
  EXPECT_EQ(f.host.calls, (std::vector<std::string>{"storeLevelWin 3", "setFinishResult", "saveGameState"}));
  EXPECT_EQ(f.host.statistics["without_error_in_row"], 1.0f);
  EXPECT_EQ(f.host.statistics["without_hint_in_row"], 1.0f);
  EXPECT_LT(f.host.statistics["level_time_min"], 1.0f);
}

TEST(LevelOutcome, TheFinishFollowsTheEndTimeAndAPauseDoesNotStopIt) {
  LevelFixture f;
  ASSERT_TRUE(f.load({"#"}));
  // Set before the last cell opens, because that cell starts the end of the level.
  f.level->gridSettings().effectSettings.setFloat("end_level_time", 1.0f);
  LevelEvents events(f.dispatcher);
  f.drag({0, 0}, {0, 0});
  ASSERT_TRUE(f.level->isEnding());
  // The pause falls between the end and its finish window; the frames below show that the end time
  // runs on regardless.
  f.level->pause();
  f.run(38);  // 3.7 s counted: not yet
  EXPECT_FALSE(f.host.called("showFinishWindow"));
  f.run(5);
  EXPECT_TRUE(f.host.called("showFinishWindow"));
  EXPECT_TRUE(f.host.called("checkWonLevelTrophies"));
  EXPECT_EQ(events.entries, (std::vector<std::string>{"finishing", "completed"}));
  // A level ends once.
  f.level->endLevel(false);
  // The level is already won and finished, so a later call reporting a loss must not cost a heart.
  EXPECT_FALSE(f.host.called("loseHeart"));
}

TEST(LevelOutcome, InATutorialErrorsStayZeroAndAWrongMoveNeverWins) {
  LevelFixture f;
  f.host.tutorial = true;
  f.host.items["error"] = 1;
  ASSERT_TRUE(f.load({"#.."}));
  // The move fills the one filled cell and one empty cell. The error is not counted, so the limit
  // of one is not reached, but the picture is not accepted as won either.
  f.drag({0, 0}, {1, 0});
  EXPECT_EQ(f.level->result().errors, 0);
  EXPECT_FALSE(f.level->isEnding()) << "complete, but a wrong cell: no win in a tutorial";

  LevelFixture none;
  none.host.tutorial = true;
  // As a tutorial keeps the count at zero, a limit of zero is the case in which a wrong cell still
  // ends the level.
  none.host.items["error"] = 0;
  ASSERT_TRUE(none.load({"#.."}));
  none.drag({1, 0}, {1, 0});
  EXPECT_TRUE(none.level->isEnding()) << "no errors allowed: a wrong cell loses";
  EXPECT_TRUE(none.host.called("loseHeart"));
}

TEST(LevelOutcome, FilledCellsPayAlsoWhenCrossedButNotInATutorial) {
  LevelFixture f;
  pugi::xml_document settings;
  settings.load_string("<settings sunime_one=\"2\" sunime_bonus=\"10\" max_hints=\"4\"/>");
  // Read before the load, so the level starts with these amounts.
  f.level->readSettings(settings.first_child());
  ASSERT_TRUE(f.load({"###.", "...."}));
  // The cell becomes a bonus cell before it is opened, since the opening is what pays.
  f.level->executeCommandText("process::make_bonus::2 0");
  f.drag({0, 0}, {1, 0}, 2);  // crossed: wrong, but paid
  f.drag({2, 0}, {2, 0});
  // Three filled cells at 2 each, one of them a bonus cell worth 10 more.
  EXPECT_EQ(f.level->result().moneyEarned, 16);
  // The two crossed cells should have been filled, so each is an error although it was paid.
  EXPECT_EQ(f.level->result().errors, 2);
}

TEST(LevelOutcome, AHintFliesToAFilledCellAndOpensIt) {
  LevelFixture f;
  f.host.items["hint_start"] = 1;
  ASSERT_TRUE(f.load({".#", "##"}));
  // Two of the three filled cells are opened below, enough to pass several fifths of the picture.
  // Earned hints would hide that the starting one was used.
  f.level->executeCommandText("max_hint::0");  // no hints earned on the way
  LevelEvents events(f.dispatcher);
  f.drag({1, 0}, {1, 0});
  f.drag({0, 1}, {0, 1});
  f.level->startHint();
  EXPECT_EQ(events.entries, std::vector<std::string>{"hint started"});
  EXPECT_TRUE(f.level->isInputHeld());
  // The hint is taken from the stock when it starts, not when it lands.
  EXPECT_EQ(f.level->result().hintsHeld, 0);
  EXPECT_EQ(f.level->result().hintsUsed, 1);
  f.run(1);  // without a "hint" animation the flight lands at once
  EXPECT_FALSE(f.level->isInputHeld());
  // Landing only marks the cell; it opens in the frames after that, as the cells of a drag do.
  EXPECT_TRUE(f.cell(1, 1)->isPending()) << "the only filled cell left";
  f.run(2);
  EXPECT_TRUE(f.cell(1, 1)->opened);
  EXPECT_EQ(f.host.statistics["hint_use"], 1.0f);
  EXPECT_TRUE(f.host.called("checkHintTrophy 1"));
  EXPECT_TRUE(f.level->isEnding()) << "the hint's cell finished the picture";

  // Nothing left to hint: no event, no flight, nothing consumed.
  LevelFixture done;
  done.host.items["hint_start"] = 2;
  ASSERT_TRUE(done.load({"#."}));
  // Blocking the one filled cell leaves the hint without a target. The stock of two is untouched,
  // so nothing is taken before a target is found.
  done.cell(0, 0)->blocked = true;
  LevelEvents quiet(done.dispatcher);
  done.level->startHint();
  EXPECT_TRUE(quiet.entries.empty());
  EXPECT_EQ(done.level->hintFlightCount(), 0u);
  EXPECT_EQ(done.level->result().hintsHeld, 2);
}

TEST(LevelOutcome, AHintLandingAfterTheLossKeepsTheInputHeld) {
  LevelFixture f;
  f.host.items["error"] = 1;
  f.host.items["hint_start"] = 1;
  f.level->baseLimits().moneyPerCell = 2;
  ASSERT_TRUE(f.load({"#.#", "#.."}));
  // Uses select, because drag would run the frames that open the cell and the level would be lost
  // before the hint could start.
  f.select({1, 0}, {1, 0});  // a wrong fill, opening in the next frame
  f.run(1);
  // The wrong cell is waiting to open and the level is not lost yet, so the hint is still allowed
  // to start.
  f.level->startHint();
  f.run(1);  // the wrong cell loses the level, then the hint lands
  ASSERT_TRUE(f.level->isEnding());
  EXPECT_TRUE(f.host.called("offerRestart 1"));
  EXPECT_TRUE(f.level->isInputHeld()) << "the loss question holds the input";
  // Noted after the hint has landed but before its cell has opened, so that cell's 2 are still to
  // come.
  const int money = f.level->result().moneyEarned;
  // Aims at a filled cell that would open and pay if input were taken. The two frames of the drag
  // also let the hint's own cell open.
  f.drag({2, 0}, {2, 0});
  EXPECT_FALSE(f.cell(2, 0)->opened);
  EXPECT_FALSE(f.cell(2, 0)->isPending());
  // Only the hint's own cell, already on its way, still pays.
  EXPECT_EQ(f.level->result().moneyEarned, money + 2);
}

TEST(LevelOutcome, TheHintFliesFromItsHomeOnACurveAndLandsOnTheCell) {
  LevelFixture f;
  pugi::xml_document effects;
  effects.load_string(
      "<effects><animations><a name=\"hint\"><POS>900 100</POS><ANIMATION frames=\"1\"/></a></animations>"
      "<hint_fly deflection1=\"-90\" deflection2=\"-30\" speed=\"1000\">"
      "<particles_finish texture=\"spark.png\" area=\"6\"/><particles_follow texture=\"soft.png\" "
      "area=\"3\"/>"
      "</hint_fly></effects>");
  f.level->readEffects(effects.first_child());
  // A reference, not a copy: the checks below follow the animation while the level moves it, so
  // the entry has to stay in place through the load.
  VEL::G_ANIMATION& hint = f.level->gridSettings().animations["hint"];
  ASSERT_NE(hint.vertices, nullptr);
  EXPECT_EQ(hint.vertices[0].color, 0x00FFFFFFu) << "invisible until a hint flies";
  f.host.items["hint_start"] = 1;
  // There is one filled cell, so the target of the hint is known in advance.
  ASSERT_TRUE(f.load({"..", ".#"}));
  const VS_POINT3 target = f.cell(1, 1)->transform.position;
  f.level->startHint();
  // The top byte of the colour is the opacity: it goes from 00 to FF when the flight starts and
  // back to 00 on landing.
  EXPECT_EQ(hint.vertices[0].color, 0xFFFFFFFFu);
  EXPECT_TRUE(f.level->followParticles().system.emitting);
  // Halfway along the curve the hint is above the straight line from home to the cell.
  bool above = false;
  // Stops at the landing, or after 60 frames so that a flight that never lands fails the checks
  // below instead of running forever.
  for (int frame = 0; frame < 60 && f.level->hintFlightCount() > 0; ++frame) {
    f.run(1, 0.02f);
    const VS_POINT3& at = hint.transform->position;
    // Height of the straight line at the hint's present x: it gives 100 at the home, x 900, and
    // target.y at the cell.
    const float lineY = 100.0f + (target.y - 100.0f) * (900.0f - at.x) / (900.0f - target.x);
    // The y axis points down, so a smaller y is higher. The last 50 pixels at both ends are
    // skipped, because there the curve and the line nearly meet, and 5 pixels of distance rule out
    // rounding.
    if (at.x > target.x + 50.0f && at.x < 850.0f && at.y < lineY - 5.0f) above = true;
  }
  EXPECT_TRUE(above);
  EXPECT_EQ(f.level->hintFlightCount(), 0u);
  // The curve ends on the sum of its frame steps: within the cell, not exactly on its centre.
  EXPECT_NEAR(hint.transform->position.x, target.x, 20.0f);
  EXPECT_NEAR(hint.transform->position.y, target.y, 20.0f);
  EXPECT_EQ(hint.vertices[0].color, 0x00FFFFFFu);
  EXPECT_TRUE(f.level->finishParticles().system.emitting);
  // On landing the trail stops and the burst at the cell takes over.
  EXPECT_FALSE(f.level->followParticles().system.emitting);
  // Both states are accepted, because the test does not fix in which frame after the landing the
  // cell opens.
  EXPECT_TRUE(f.cell(1, 1)->isPending() || f.cell(1, 1)->opened);
}

TEST(LevelOutcome, HintAndBonusFlightsDieWithTheirLevel) {
  LevelFixture f;
  int started = 0;
  int cleared = 0;
  f.level->setBonusEffects(std::make_unique<CountingBonus>(&started, &cleared));
  // Set before the load, as the money per cell is in other tests, so the level starts with it.
  f.level->baseLimits().moneyPerBonus = 7;
  f.host.items["hint_start"] = 1;
  ASSERT_TRUE(f.load({"###"}));
  f.level->executeCommandText("process::make_bonus::0 0");
  f.drag({0, 0}, {0, 0});
  EXPECT_EQ(started, 7) << "a flight of the bonus amount";
  f.level->startHint();
  // No frame runs between the start and the next load, so the flight is certainly still in the
  // air.
  ASSERT_EQ(f.level->hintFlightCount(), 1u);
  // The next level replaces this one before the hint lands.
  ASSERT_TRUE(f.load({"..", ".#"}));
  EXPECT_EQ(f.level->hintFlightCount(), 0u);
  // One call in all also means that the first load, which had no level to replace, cleared
  // nothing.
  EXPECT_EQ(cleared, 1) << "the live bonus flights go with the level";
  EXPECT_FALSE(f.level->isInputHeld());
  // Enough frames for a surviving hint to land and open its cell.
  f.run(5);
  for (gcElement* cell : f.board().cells(gcProcess::LIST_ALL)) EXPECT_FALSE(cell->opened);
  // The use of a hint is recorded later than its start, so a flight cut off by the next level
  // leaves the statistic at zero.
  EXPECT_EQ(f.host.statistics["hint_use"], 0.0f);
}

TEST(LevelOutcome, ASecondChanceClearsTheErrorsAndTheLevelGoesOn) {
  LevelFixture f;
  f.host.items["error"] = 1;
  // The host now takes up the offer of a second chance, and the restart question is not asked.
  f.host.secondChanceWindow = true;
  ASSERT_TRUE(f.load({"#.#"}));
  f.drag({1, 0}, {1, 0});
  ASSERT_TRUE(f.level->isEnding());
  EXPECT_FALSE(f.host.called("offerRestart 1")) << "the second chance is offered first";
  // The level waits for the answer while paused; accepting must lift the pause as well, or the
  // moves below would be ignored.
  f.level->pause();
  f.level->executeCommandText("buy::secondchance");
  EXPECT_FALSE(f.level->isEnding());
  EXPECT_FALSE(f.level->isPaused());
  EXPECT_EQ(f.level->result().errors, 0);
  f.drag({0, 0}, {0, 0});
  f.drag({2, 0}, {2, 0});
  // The error before the second chance no longer counts, so the win brings all three stars.
  EXPECT_TRUE(f.host.called("storeLevelWin 3"));
}

TEST(LevelOutcome, ASecondChanceActsOnlyOnALostLevelWaitingForTheOffer) {
  const auto count = [](const LevelFixture& f, const std::string& call) {
    // Counts the calls, because it matters that the win was stored exactly once, not merely that
    // it was stored.
    return std::count(f.host.calls.begin(), f.host.calls.end(), call);
  };
  // Outside a level.
  LevelFixture idle;
  // The window is available here and in the next case, so a missing window cannot be the reason
  // that nothing happens.
  idle.host.secondChanceWindow = true;
  idle.level->executeCommandText("buy::secondchance");
  EXPECT_FALSE(idle.level->isActive());
  EXPECT_TRUE(idle.host.calls.empty());

  // After a win: no second win, no second payment or save.
  LevelFixture won;
  won.host.secondChanceWindow = true;
  won.level->baseLimits().moneyPerCell = 5;
  ASSERT_TRUE(won.load({"#."}));
  won.drag({0, 0}, {0, 0});
  ASSERT_TRUE(won.level->isEnding());
  won.level->executeCommandText("buy::secondchance");
  // Two frames give a wrongly resumed level the time to win and pay again.
  won.run(2);
  EXPECT_TRUE(won.level->isEnding());
  EXPECT_TRUE(won.level->isInputHeld());
  EXPECT_EQ(count(won, "storeLevelWin 3"), 1);
  EXPECT_EQ(count(won, "saveGameState"), 1);
  // One filled cell at 5; a second payment would make it 10.
  EXPECT_EQ(won.host.statistics["money"], 5.0f);

  // A loss that asked the restart question, not the offer.
  LevelFixture asked;
  asked.host.items["error"] = 1;
  // The host opens no window in this case, so the loss goes on to the restart question and the
  // command comes too late.
  ASSERT_TRUE(asked.load({"#."}));
  asked.drag({1, 0}, {1, 0});
  ASSERT_TRUE(asked.host.called("offerRestart 1"));
  asked.level->executeCommandText("buy::secondchance");
  EXPECT_TRUE(asked.level->isEnding());
  EXPECT_TRUE(asked.level->isInputHeld());
}

TEST(LevelOutcome, ErrorsNeverGoBelowZeroAfterASecondChance) {
  LevelFixture f;
  f.host.items["error"] = 2;
  f.host.secondChanceWindow = true;
  ASSERT_TRUE(f.load({"#..#"}));
  f.drag({1, 0}, {2, 0});
  ASSERT_TRUE(f.level->isEnding());
  f.level->executeCommandText("buy::secondchance");
  ASSERT_EQ(f.level->result().errors, 0);
  // The move made two errors, which the second chance has already cleared. Taking them back again
  // would give -2, so the count is held at zero.
  f.level->executeCommandText("process::undo");  // a scripted undo of the losing move
  EXPECT_EQ(f.level->result().errors, 0);
  f.drag({1, 0}, {1, 0});
  // Had the undo left a negative count, this wrong cell would not bring it to one. One is below
  // the limit of two, so the level goes on.
  EXPECT_EQ(f.level->result().errors, 1);
  EXPECT_FALSE(f.level->isEnding());
}

TEST(LevelOutcome, ASecondChanceOnTheMoveThatCompletedThePictureWinsWithTheErrorsMade) {
  LevelFixture f;
  f.host.items["error"] = 1;
  f.host.secondChanceWindow = true;
  ASSERT_TRUE(f.load({"#."}));
  // With one error allowed the loss comes first, although no filled cell is left to open.
  f.drag({0, 0}, {1, 0});  // completes the picture with one wrong cell: lost
  ASSERT_TRUE(f.level->isEnding());
  EXPECT_FALSE(f.host.called("storeLevelWin 3"));
  // There is nothing left to play, so the second chance turns the loss into a win at once. The
  // error is not cleared as it is when the level goes on: it costs a star and stays in the result.
  f.level->executeCommandText("buy::secondchance");
  EXPECT_TRUE(f.level->isEnding());
  EXPECT_TRUE(f.host.called("storeLevelWin 2")) << "one error: two stars";
  EXPECT_FALSE(f.host.called("storeLevelWin 3"));
  EXPECT_EQ(f.host.finishResult.errors, 1);
  // A win with an error does not count towards the row of levels without one.
  EXPECT_EQ(f.host.statistics["without_error_in_row"], 0.0f);
}

}  // namespace
