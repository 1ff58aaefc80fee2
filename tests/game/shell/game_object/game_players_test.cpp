/*
 * Checks how the game object reacts to its players: money changes, volume and cursor events, new
 * profiles and lost hearts. A test arranges players and packs through the fixture's helpers, then
 * changes a statistic, fires an event or calls the game object, and reads back the log, the gains
 * or the fields. The player manager's current player steers many of these outcomes, so it has to
 * be in place before the step under test.
 */
#include <gtest/gtest.h>

#include "tests/game/shell/game_object/game_fixture.h"

namespace {

using game_test::GameTest;

using GamePlayers = GameTest;

TEST_F(GamePlayers, AMoneyChangeOfTheCurrentPlayerIsRaisedAtOnceAndOnlyForTheCurrentPlayer) {
  gcPlayer* anna = addPlayer(L"Anna");
  gcPlayer* bob = addPlayer(L"Bob");
  ASSERT_TRUE(context->playerManager.setCurrentPlayer(anna));
  anna->addStatistic("money", 40);
  // The comparison is exact and ordered: the gain raises money first, then money_max, and nothing
  // else.
  EXPECT_EQ(log->properties, (std::vector<std::pair<std::string, int>>{{"money", 40}, {"money_max", 40}}));

  // Cleared before the switch to Bob, so the empty check below also fails if the switch itself
  // raises a property.
  log->properties.clear();
  ASSERT_TRUE(context->playerManager.setCurrentPlayer(bob));
  anna->subtractStatistic("money", 10);
  EXPECT_TRUE(log->properties.empty());
  bob->subtractStatistic("money", 5);
  // A loss leaves the maximum alone, so no money_max entry follows, and the amount arrives as -5
  // rather than being clamped to 0.
  EXPECT_EQ(log->properties, (std::vector<std::pair<std::string, int>>{{"money", -5}}));
}

TEST_F(GamePlayers, VolumeEventsApplyTheCurrentPlayersVolumesOrTheTemplates) {
  addSoundGroups();
  game().playerTemplate.musicVolume = 0.25f;
  game().playerTemplate.soundVolume = 0.75f;
  context->dispatcher.fire(gcGameEvent::SOUNDS_VOLUME_CHANGED);
  EXPECT_EQ(gain("sounds"), 0.75f);
  // The music gain is still at 1.0 although the template says 0.25: each event applies its own
  // group only.
  EXPECT_EQ(gain("music"), 1.0f);
  context->dispatcher.fire(gcGameEvent::MUSIC_VOLUME_CHANGED);
  EXPECT_EQ(gain("music"), 0.25f);

  gcPlayer* anna = addPlayer(L"Anna");
  context->playerManager.setCurrentPlayer(anna);
  // These values differ from the template's 0.25 and 0.75, so a gain taken from the wrong source
  // shows. All of them are exact in binary, which lets EXPECT_EQ compare floats.
  anna->musicVolume = 0.5f;
  anna->soundVolume = 0.125f;
  context->dispatcher.fire(gcGameEvent::MUSIC_VOLUME_CHANGED);
  context->dispatcher.fire(gcGameEvent::SOUNDS_VOLUME_CHANGED);
  EXPECT_EQ(gain("music"), 0.5f);
  EXPECT_EQ(gain("sounds"), 0.125f);
}

TEST_F(GamePlayers, TheCursorFollowsTheCurrentPlayersOptionOrShowsTheGameCursor) {
  struct Case {
    const char* label;
    bool player;
    bool gameCursor;
    bool drawGameCursor;
  };
  gcPlayer* player = addPlayer(L"P");
  // In the first row the player's option is off yet the cursor is expected, so the result cannot
  // come from a player who is not current.
  for (const Case& c : {Case{"no player", false, false, true}, Case{"option on", true, true, true},
                        Case{"option off", true, false, false}}) {
    SCOPED_TRACE(c.label);
    player->gameCursor = c.gameCursor;
    context->playerManager.currentPlayer = c.player ? player : nullptr;
    // Starts from the opposite of the expected value, so the check passes only if the event really
    // writes the flag.
    game().drawGameCursor = !c.drawGameCursor;
    context->dispatcher.fire(gcGameEvent::CURSOR_CHANGED);
    EXPECT_EQ(game().drawGameCursor, c.drawGameCursor);
  }
}

TEST_F(GamePlayers, ANewProfileCopiesTheTemplateAndOnlyTheFirstBecomesCurrent) {
  gcPlayer& model = game().playerTemplate;
  model.setItemCount("life", 5);
  model.health.count = 3;
  model.health.lossTimes = {100};
  model.statistics.setInt("money", 25);

  gcPlayer* first = game().createPlayer(L"Anna");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(context->playerManager.currentPlayer, first);
  EXPECT_EQ(first->name, L"Anna");
  // The owner must be the new profile itself; a plain copy of the template's health would leave it
  // pointing elsewhere.
  EXPECT_EQ(first->health.owner, first);
  EXPECT_EQ(first->health.lossTimes, model.health.lossTimes);
  EXPECT_EQ(first->statisticInt("money"), 25);

  // An exact duplicate is refused with null and adds nothing, while "anna" differs in case and
  // counts as a new name, hence two players at the end.
  EXPECT_EQ(game().createPlayer(L"Anna"), nullptr);
  gcPlayer* second = game().createPlayer(L"anna");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(context->playerManager.currentPlayer, first);
  EXPECT_EQ(context->playerManager.players.size(), 2u);
}

TEST_F(GamePlayers, TheDefaultPlayerIsMadeOnlyWhenTheEditionAsksAndNoneWasRead) {
  struct Case {
    bool defaultPlayer;
    bool existing;
    std::vector<std::wstring> names;
  };
  for (const Case& c :
       {Case{true, false, {L"player"}}, Case{false, false, {}}, Case{true, true, {L"Anna"}}}) {
    SCOPED_TRACE(testing::Message() << c.defaultPlayer << c.existing);
    // The settings are a shared instance, so each row needs a new start: the second row expects no
    // player although the first switched default_player on.
    freshGame();
    if (c.defaultPlayer) gcSettings::instance().edition.setBool("default_player", true);
    if (c.existing) addPlayer(L"Anna");
    game().onPlayersLoaded(&context->playerManager);
    // In the third row Anna was already there, so the list stays at her alone and no "player" is
    // added.
    EXPECT_EQ(context->playerManager.playerNames(), c.names);
    // The made player is the first, so it is current.
    EXPECT_EQ(context->playerManager.currentPlayer != nullptr, c.defaultPlayer && !c.existing);
  }
}

TEST_F(GamePlayers, AHeartIsLostOnlyWithHeartsOnAPlayerAndOutsideTutorials) {
  struct Case {
    const char* label;
    bool hearts;
    bool player;
    int packKind;
    int count;
  };
  // Each later row changes one condition of the first. The count starts at 3, so 2 means a heart
  // was lost and 3 that the call did nothing.
  for (const Case& c : {Case{"lost", true, true, VCPack::KIND_NORMAL, 2},
                        Case{"edition without hearts", false, true, VCPack::KIND_NORMAL, 3},
                        Case{"tutorial", true, true, VCPack::KIND_TUTORIAL, 3},
                        Case{"no player", true, false, VCPack::KIND_NORMAL, 3}}) {
    SCOPED_TRACE(c.label);
    freshGame();
    if (c.hearts) gcSettings::instance().edition.setBool("heart", true);
    gcPlayer* player = addPlayer(L"Anna");
    player->setItemCount("life", 5);
    player->health.count = 3;
    player->health.timeRefillHeart = 600;
    // Without this step the profile still exists but is not current, and its hearts must stay
    // untouched.
    if (c.player) context->playerManager.currentPlayer = player;
    context->packManager.currentPack = &addPack("p", {0}, c.packKind);
    game().loseHeart();
    EXPECT_EQ(player->health.count, c.count);
  }
}

}  // namespace

TEST_F(GamePlayers, ANewProfileFindsTheFirstPackOpenWithItsFirstLevelAndTheOthersClosed) {
  VCPack& first = addPack("first", {0, 0});
  VCPack& second = addPack("second", {0});
  // Even with a condition of 0 the second pack is expected to stay closed for a new profile.
  second.properties.setInt("condition_to_pass", 0);
  // The counter runs on across both packs, giving level1 and level2 in the first and level3 in the
  // second, so no two levels share a name.
  int number = 0;
  for (VCPack* pack : {&first, &second})
    for (VCLevel* level : pack->levels()) level->properties.setName("level" + std::to_string(++number));
  gcPlayer* player = game().createPlayer(L"Anna");
  ASSERT_EQ(context->playerManager.currentPlayer, player);
  // A missing is_open property reads as closed, so the negative checks accept both an absent flag
  // and a zero one.
  const auto open = [](VCPagesItem* item) {
    const VCProperty* flag = item->properties.find("is_open");
    return flag && flag->i != 0;
  };
  EXPECT_TRUE(open(&first));
  EXPECT_TRUE(open(first.levels()[0]));
  EXPECT_FALSE(open(first.levels()[1]));
  EXPECT_FALSE(open(&second));
  EXPECT_FALSE(open(second.levels()[0]));
}
