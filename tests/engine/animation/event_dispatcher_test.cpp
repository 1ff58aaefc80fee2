#include "engine/animation/event_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// No-payload ids delivered at once, and ids that wait in the queue.
template <int Id>
constexpr VT_EVENT_ID<void (*)()> now{Id};
template <int Id>
constexpr VT_EVENT_ID<void (*)(), true> queued{Id};

// Logs "<label>:<id>" for every id it hears, then runs the action the test gave for that id.
struct Listener : VEL::gListener {
  Listener(std::string label, Log* log) : label(std::move(label)), log(log) {}

  template <int Id>
  static void on(void* self) {
    auto* listener = static_cast<Listener*>(self);
    listener->log->push_back(listener->label + ":" + std::to_string(Id));
    const auto action = listener->actions.find(Id);
    if (action == listener->actions.end()) return;
    // Copied: the action may destroy this listener.
    const std::function<void()> run = action->second;
    run();
  }

  template <int Id>
  void join(VCEventDispatcher& dispatcher) {
    Closure<void (*)()> closure;
    closure.object = this;
    closure.function = &on<Id>;
    listen(dispatcher, VT_EVENT_ID<void (*)()>{Id}, closure);
  }

  std::string label;
  Log* log;
  std::map<int, std::function<void()>> actions;
};

TEST(EventDispatcher, DeliversAtOnceInRegistrationOrderToTheListenersWithAHandler) {
  Log log;
  VCEventDispatcher dispatcher;
  Listener a("a", &log), b("b", &log), c("c", &log);
  a.join<1>(dispatcher);
  b.join<2>(dispatcher);
  c.join<1>(dispatcher);
  dispatcher.fire(now<1>);
  dispatcher.fire(now<3>);  // nobody listens
  EXPECT_EQ(log, (Log{"a:1", "c:1"}));
  EXPECT_EQ(dispatcher.listenerCount(), 3u);
  a.join<2>(dispatcher);  // a second id does not register twice
  EXPECT_EQ(dispatcher.listenerCount(), 3u);
}

TEST(EventDispatcher, QueuedIdsWaitAndArriveInOrderWithTheIdsTheirHandlersQueue) {
  Log log;
  VCEventDispatcher dispatcher;
  Listener a("a", &log), b("b", &log);
  a.join<7>(dispatcher);
  a.join<8>(dispatcher);
  a.join<9>(dispatcher);
  b.join<7>(dispatcher);
  b.join<8>(dispatcher);
  b.actions[8] = [&] { dispatcher.fire(queued<9>); };
  dispatcher.fire(queued<7>);
  dispatcher.fire(queued<8>);
  EXPECT_TRUE(log.empty());
  dispatcher.dispatchQueued();
  EXPECT_EQ(log, (Log{"a:7", "b:7", "a:8", "b:8", "a:9"}));
  EXPECT_TRUE(dispatcher.queued().empty());
  log.clear();
  dispatcher.dispatchQueued();
  EXPECT_TRUE(log.empty());
}

TEST(EventDispatcher, NestedDeliveriesKeepListenerChangesPendingUntilTheOutermostEnds) {
  Log log;
  VCEventDispatcher dispatcher;
  Listener outer("outer", &log), inner("inner", &log), late("late", &log);
  late.actions[1] = [] {};  // handlers for both ids, joined only during the delivery
  outer.join<1>(dispatcher);
  inner.join<2>(dispatcher);
  outer.actions[1] = [&] { dispatcher.fire(now<2>); };
  std::size_t countInside = 0;
  inner.actions[2] = [&] {
    late.join<1>(dispatcher);
    late.join<2>(dispatcher);
    dispatcher.fire(queued<1>);
    countInside = dispatcher.listenerCount();
    EXPECT_TRUE(dispatcher.isDispatching());
  };
  dispatcher.fire(now<1>);
  EXPECT_EQ(log, (Log{"outer:1", "inner:2"})) << "the listener added inside hears neither delivery";
  EXPECT_EQ(countInside, 2u);
  EXPECT_EQ(dispatcher.listenerCount(), 3u);
  EXPECT_FALSE(dispatcher.isDispatching());

  log.clear();
  outer.actions.clear();
  dispatcher.dispatchQueued();
  EXPECT_EQ(log, (Log{"outer:1", "late:1"})) << "and hears later ones";
}

TEST(EventDispatcher, ListenerRemovedDuringADeliveryIsNotCalledAgainInItOrInLaterQueuedIds) {
  Log log;
  VCEventDispatcher dispatcher;
  Listener first("first", &log), second("second", &log);
  first.join<7>(dispatcher);
  first.join<8>(dispatcher);
  second.join<7>(dispatcher);
  second.join<8>(dispatcher);
  first.actions[7] = [&] { dispatcher.removeListener(&second); };
  dispatcher.fire(queued<7>);
  dispatcher.fire(queued<8>);
  dispatcher.dispatchQueued();
  EXPECT_EQ(log, (Log{"first:7", "first:8"}));
  EXPECT_EQ(dispatcher.listenerCount(), 1u);
}

TEST(EventDispatcher, ListenerRemovingItselfInQueuedDeliveryMissesTheIdsBehind) {
  Log log;
  VCEventDispatcher dispatcher;
  Listener self("self", &log);
  self.join<7>(dispatcher);
  self.join<8>(dispatcher);
  self.actions[7] = [&] { dispatcher.removeListener(&self); };
  dispatcher.fire(queued<7>);
  dispatcher.fire(queued<8>);
  dispatcher.dispatchQueued();
  EXPECT_EQ(log, (Log{"self:7"}));
}

TEST(EventDispatcher, ListenersDestroyedDuringADeliveryAreNeverTouchedAgain) {
  Log log;
  VCEventDispatcher dispatcher;
  Listener before("before", &log);
  auto* doomed = new Listener("doomed", &log);
  auto* victim = new Listener("victim", &log);
  Listener after("after", &log);
  before.join<1>(dispatcher);
  doomed->join<1>(dispatcher);
  doomed->join<2>(dispatcher);
  victim->join<1>(dispatcher);
  victim->join<2>(dispatcher);
  after.join<1>(dispatcher);
  after.join<2>(dispatcher);
  // Deletes itself, and a listener whose turn has not come yet.
  doomed->actions[1] = [doomed, victim] {
    delete victim;
    delete doomed;
  };
  // Delivered inside the queued call, so the walk goes on over the freed listeners' slots and the
  // next queued id walks the same vector again.
  dispatcher.fire(queued<1>);
  dispatcher.fire(queued<2>);
  dispatcher.dispatchQueued();
  EXPECT_EQ(log, (Log{"before:1", "doomed:1", "after:1", "after:2"}));
  EXPECT_EQ(dispatcher.listenerCount(), 2u);
}

TEST(EventDispatcher, WhicheverIsDestroyedFirstTheOtherIsLeftConsistent) {
  Log log;
  {
    SCOPED_TRACE("the listener first");
    VCEventDispatcher first, second;
    Listener stays("stays", &log);
    stays.join<1>(first);
    {
      Listener leaves("leaves", &log);
      leaves.join<1>(first);
      leaves.join<1>(second);
    }
    EXPECT_EQ(first.listenerCount(), 1u);
    EXPECT_EQ(second.listenerCount(), 0u);
    first.fire(now<1>);
    second.fire(now<1>);
    EXPECT_EQ(log, (Log{"stays:1"}));
  }
  log.clear();
  {
    SCOPED_TRACE("the dispatcher first, also while a listener waits to join it");
    Listener registered("registered", &log), pending("pending", &log);
    VCEventDispatcher kept;
    registered.join<1>(kept);
    {
      VCEventDispatcher gone;
      registered.join<1>(gone);
      registered.join<2>(gone);
      registered.actions[2] = [&] { pending.join<1>(gone); };
      gone.fire(now<2>);
      EXPECT_EQ(gone.listenerCount(), 2u);
    }
    kept.fire(now<1>);
    EXPECT_EQ(log, (Log{"registered:2", "registered:1"}));
    // Both listeners are destroyed after the dispatcher they had joined: nothing may touch it.
  }
}

TEST(EventDispatcher, ACopiedListenerKeepsTheHandlersButIsNotRegistered) {
  Log log;
  VCEventDispatcher dispatcher;
  Listener original("original", &log);
  original.join<1>(dispatcher);
  {
    const Listener copy(original);
    EXPECT_NE(copy.findHandler(1), nullptr);
    EXPECT_EQ(dispatcher.listenerCount(), 1u);
    Listener assigned("assigned", &log);
    assigned = original;
    EXPECT_EQ(dispatcher.listenerCount(), 1u);
  }
  EXPECT_EQ(dispatcher.listenerCount(), 1u) << "the copies leave nothing when they go";
  dispatcher.fire(now<1>);
  EXPECT_EQ(log, (Log{"original:1"}));
}

TEST(EventDispatcher, AddAndRemoveWithinOneDeliveryCancelsAndTwiceAddsOnce) {
  Log log;
  VCEventDispatcher dispatcher;
  Listener trigger("trigger", &log), passing("passing", &log), twice("twice", &log), back("back", &log);
  trigger.join<1>(dispatcher);
  back.join<1>(dispatcher);
  passing.actions[1] = twice.actions[1] = [] {};
  trigger.actions[1] = [&] {
    passing.join<1>(dispatcher);
    dispatcher.removeListener(&passing);
    twice.join<1>(dispatcher);
    twice.join<1>(dispatcher);
    dispatcher.removeListener(&back);  // removed, then back again within the same delivery
    dispatcher.addListener(&back);
  };
  dispatcher.fire(now<1>);
  EXPECT_EQ(log, (Log{"trigger:1"})) << "back was removed before its turn";
  log.clear();
  trigger.actions.clear();
  dispatcher.fire(now<1>);
  EXPECT_EQ(log, (Log{"trigger:1", "twice:1", "back:1"}));
}

TEST(EventDispatcher, HandlerOfAnotherPayloadKindIsSkipped) {
  Log log;
  VCEventDispatcher dispatcher;
  struct TextListener : VEL::gListener {
    void onText(std::string text) { heard.push_back(text); }
    std::vector<std::string> heard;
  } text;
  text.listen<&TextListener::onText>(dispatcher, VT_EVENT_ID<void (*)(std::string)>{5}, &text);
  Listener plain("plain", &log);
  plain.join<5>(dispatcher);
  dispatcher.fire(now<5>);
  dispatcher.fireString(VT_EVENT_ID<void (*)(std::string)>{5}, "shop");
  EXPECT_EQ(log, (Log{"plain:5"}));
  EXPECT_EQ(text.heard, (std::vector<std::string>{"shop"}));
}

TEST(EventDispatcher, ListenerKeepsItsFirstHandlerForAnId) {
  Log log;
  VCEventDispatcher dispatcher;
  Listener listener("l", &log);
  listener.join<1>(dispatcher);
  Closure<void (*)()> other;
  other.object = &listener;
  other.function = &Listener::on<99>;
  listener.listen(dispatcher, VT_EVENT_ID<void (*)()>{1}, other);
  dispatcher.fire(now<1>);
  EXPECT_EQ(log, (Log{"l:1"}));
}

TEST(EventDispatcher, RemovalOutsideADeliveryKeepsTheOrderOfTheOthers) {
  Log log;
  VCEventDispatcher dispatcher;
  Listener a("a", &log), b("b", &log), c("c", &log);
  for (Listener* l : {&a, &b, &c}) l->join<1>(dispatcher);
  dispatcher.removeListener(&b);
  dispatcher.removeListener(&b);  // absent: nothing
  dispatcher.fire(now<1>);
  EXPECT_EQ(log, (Log{"a:1", "c:1"}));
}

}  // namespace
