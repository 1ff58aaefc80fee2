#include "engine/animation/bot_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "scripted_object.h"

namespace {

using Log = std::vector<std::string>;
constexpr int kFinished = VEL::VC_BASE::RESULT_FINISHED;
constexpr int kHandled = VEL::VC_BASE::RESULT_HANDLED;

ScriptedObject* addObject(VCBotList& list, const std::string& label, Log& log, float key = 0.0f) {
  return list.add(std::make_unique<ScriptedObject>(label, &log, key));
}

std::vector<std::string> order(const VCBotList& list) {
  std::vector<std::string> labels;
  for (const VEL::VC_BASE* object : list.objects())
    labels.push_back(static_cast<const ScriptedObject*>(object)->label);
  return labels;
}

TEST(BotList, FinishedObjectIsDeletedAndTheOneBehindIsUpdatedInTheSamePass) {
  Log log;
  VCBotList list;
  addObject(list, "a", log)->answer = [](int) { return kFinished; };
  addObject(list, "b", log);
  EXPECT_EQ(list.update(), 0);
  EXPECT_EQ(log, (Log{"a:1", "a:deleted", "b:1"}));
  EXPECT_EQ(order(list), (std::vector<std::string>{"b"}));
  list.clear();
}

TEST(BotList, HandledStopsThePassAndDefersTheSort) {
  Log log;
  VCBotList list;
  addObject(list, "low", log, 1.0f);
  bool stop = true;
  addObject(list, "high", log, 5.0f)->answer = [&stop](int) { return stop ? kHandled : 0; };
  addObject(list, "behind", log, 0.0f);

  EXPECT_EQ(list.update(), kHandled);
  EXPECT_EQ(log, (Log{"low:1", "high:1"}));
  EXPECT_EQ(order(list), (std::vector<std::string>{"low", "high", "behind"}))
      << "no sort after a stopped pass";

  // The disorder noticed before the stop still sorts once a pass runs to the end.
  stop = false;
  log.clear();
  EXPECT_EQ(list.update(), 0);
  EXPECT_EQ(log, (Log{"low:1", "high:1", "behind:1"}));
  EXPECT_EQ(order(list), (std::vector<std::string>{"high", "low", "behind"}));
  list.clear();
}

TEST(BotList, LargerKeyAppendedBehindMovesToTheFrontAfterACompletePass) {
  Log log;
  VCBotList list;
  addObject(list, "a", log, 0.0f);
  addObject(list, "b", log, 0.0f);
  addObject(list, "c", log, 0.0f);
  addObject(list, "bot", log, 3.4e38f);
  list.update();
  // Equal keys keep their insertion order.
  EXPECT_EQ(order(list), (std::vector<std::string>{"bot", "a", "b", "c"}));
  log.clear();
  list.update();
  EXPECT_EQ(log.front(), "bot:1");
  list.clear();
}

TEST(BotList, PausedListUpdatesNothingButBroadcastReachesEveryObject) {
  Log log;
  VCBotList list;
  addObject(list, "a", log)->updateGroup = 0;  // fails the default filter
  addObject(list, "b", log)->id = 7;
  list.paused = true;
  list.update();
  EXPECT_TRUE(log.empty());

  EXPECT_EQ(list.broadcast(45, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(log, (Log{"a:45", "b:45"}));
  log.clear();
  static_cast<ScriptedObject*>(list.objects()[1])->answer = [](int) { return 3; };
  EXPECT_EQ(list.broadcast(56, 0, 0, 0, 0, 7), 3);
  EXPECT_EQ(log, (Log{"b:56"}));
  EXPECT_EQ(list.broadcast(56, 0, 0, 0, 0, 99), 0) << "nobody was sent it";
  EXPECT_EQ(list.size(), 2u) << "broadcast deletes nothing";
  list.clear();
}

TEST(BotList, FilterModesCompareGroupWithLevel) {
  struct Case {
    int mode;
    std::vector<std::string> updated;
  };
  // Objects of update groups 0, 1 and 2 against level 1.
  const Case cases[] = {
      {VCBotList::FILTER_AT_MOST, {"g0", "g1"}},
      {VCBotList::FILTER_EQUAL, {"g1"}},
      {VCBotList::FILTER_AT_LEAST, {"g1", "g2"}},
      {VCBotList::FILTER_NOT_EQUAL, {"g0", "g2"}},
      {0, {"g0", "g1", "g2"}},
  };
  for (const Case& c : cases) {
    Log log;
    VCBotList list;
    for (int group = 0; group < 3; ++group)
      addObject(list, "g" + std::to_string(group), log)->updateGroup = group;
    list.filterMode = c.mode;
    list.update();
    std::vector<std::string> updated;
    for (const std::string& entry : log) updated.push_back(entry.substr(0, entry.find(':')));
    EXPECT_EQ(updated, c.updated) << "mode " << c.mode;
    list.clear();
  }
}

TEST(BotList, DrawRunsBackToFrontUnderTheDrawFilterAndStopsWhenHandled) {
  Log log;
  VCBotList list;
  addObject(list, "front", log);
  addObject(list, "hidden", log)->drawGroup = 0;
  addObject(list, "stopper", log)->answer = [](int) { return kHandled; };
  addObject(list, "back", log);
  list.draw();
  EXPECT_EQ(log, (Log{"back:2", "stopper:2"}));
  list.clear();
}

TEST(BotList, DetachHandsTheObjectBackAndClearDeletesTheRest) {
  Log log;
  VCBotList list;
  ScriptedObject* kept = addObject(list, "kept", log);
  addObject(list, "other", log);
  int owner = 0;
  kept->owner = &owner;
  EXPECT_TRUE(list.detach(kept));
  EXPECT_EQ(kept->owner, nullptr);
  EXPECT_FALSE(list.detach(kept));
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(log, (Log{"other:deleted"}));
  delete kept;
}

TEST(BotList, ObjectAppendingToTheListThatRunsItIsSafe) {
  // Like a looping move that appends its next leg while its current leg finishes: enough appends to
  // make the queue grow its storage during the pass.
  Log log;
  VCBotList list;
  int legs = 0;
  std::function<int(int)> leg;
  leg = [&](int message) {
    if (message != VEL::VC_BASE::MSG_UPDATE) return 0;
    if (++legs < 200) addObject(list, "leg" + std::to_string(legs), log)->answer = leg;
    return kFinished;
  };
  addObject(list, "leg0", log)->answer = leg;
  addObject(list, "steady", log);
  list.update();
  // Objects appended during a pass are reached in it: every leg ran and finished.
  EXPECT_EQ(legs, 200);
  EXPECT_EQ(order(list), (std::vector<std::string>{"steady"}));
  list.clear();
}

TEST(BotList, ObjectTakenOutByItsOwnCallbackIsNotDeletedByTheList) {
  Log log;
  VCBotList list;
  ScriptedObject* grid = addObject(list, "grid", log);
  grid->answer = [&](int) {
    list.detach(grid);
    return kFinished;
  };
  addObject(list, "after", log);
  list.update();
  EXPECT_EQ(log, (Log{"grid:1", "after:1"}));
  list.clear();
  delete grid;
}

TEST(BotSequence, RunsOneObjectAtATimeAndMovesOnWhenOneFinishes) {
  Log log;
  VS_BOT_SEQUENCE queue;
  EXPECT_FALSE(updateBotSequence(queue));
  for (const char* label : {"t1", "t2", "t3"}) {
    auto timer = std::make_unique<ScriptedObject>(label, &log);
    timer->answer = [](int) { return kFinished; };
    queue.push_back(std::move(timer));
  }
  EXPECT_TRUE(updateBotSequence(queue));
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(log, (Log{"t1:1", "t1:deleted", "t2:1", "t2:deleted", "t3:1", "t3:deleted"}));

  log.clear();
  for (const char* label : {"running", "waiting", "last"}) queue.push_back(std::make_unique<ScriptedObject>(label, &log));
  EXPECT_TRUE(updateBotSequence(queue));
  EXPECT_EQ(log, (Log{"running:1"}));
  popBotSequenceBack(queue);
  clearBotSequence(queue);
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(log, (Log{"running:1", "last:deleted", "running:deleted", "waiting:deleted"}));
}

}  // namespace
