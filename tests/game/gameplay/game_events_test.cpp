/*
 * Checks the typed event ids and the dispatcher, partly while compiling and partly in running
 * tests. The static_asserts ask whether a given fire, deliver or listen call would compile, so a
 * payload that is wrongly accepted or refused stops the build and not just a test. The running
 * tests compare the ids with a table and then send events to listeners that write down what
 * arrives. Plain ids reach their listeners inside the fire call, while queued ones wait for
 * dispatchQueued().
 */
#include "game/gameplay/game_events.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

// ---- a payload of the wrong kind does not compile

template <class, template <class...> class Op, class... Args>
struct detected : std::false_type {};
// Chosen only when Op<Args...> names a valid type. Otherwise the substitution fails without an
// error and the false primary template above is used.
template <template <class...> class Op, class... Args>
struct detected<std::void_t<Op<Args...>>, Op, Args...> : std::true_type {};
// The leading void is needed: void_t yields void, and the specialization matches only if the first
// argument is void too.
template <template <class...> class Op, class... Args>
constexpr bool compiles = detected<void, Op, Args...>::value;

// declval and decltype only ask for the type of the call, so nothing is constructed or run. The id
// is passed as a type because its payload and queuedness are part of that type.
template <class Id>
using PlainFire = decltype(std::declval<VCEventDispatcher&>().fire(std::declval<Id>()));
// Asks for a fire() with a second argument after the id; the checks below require that a bool is
// refused there for queued and plain ids alike.
template <class Id, class Flag>
using FlaggedFire =
    decltype(std::declval<VCEventDispatcher&>().fire(std::declval<Id>(), std::declval<Flag>()));
template <class Id>
using DeliverNow = decltype(std::declval<VCEventDispatcher&>().deliver(std::declval<Id>()));
template <class Id, class Text>
using StringFire =
    decltype(std::declval<VCEventDispatcher&>().fireString(std::declval<Id>(), std::declval<Text>()));
template <class Id, class Cell>
using ElementFire =
    decltype(std::declval<VCEventDispatcher&>().fireElement(std::declval<Id>(), std::declval<Cell>()));
// The cell and the mark are separate parameters, so a check can make just one of them wrong and
// show which one is refused.
template <class Id, class Cell, class Mark>
using ElementMarkFire = decltype(std::declval<VCEventDispatcher&>().fireElementMark(
    std::declval<Id>(), std::declval<Cell>(), std::declval<Mark>()));
template <class Id, class Cells>
using ElementsFire =
    decltype(std::declval<VCEventDispatcher&>().fireElements(std::declval<Id>(), std::declval<Cells>()));

using Cells = std::vector<gcElement*>;
using Ids = gcGameEvent;

// decltype turns the id into its own type. For most refusals below there is a call of the same
// form that compiles, which shows that the refusal comes from the argument and not from a misspelt
// call.
static_assert(compiles<PlainFire, decltype(Ids::GAMEPLAY_PAUSED)>);
// Whether an id waits in the queue is its own: no caller can deliver a queued one at once, and no
// flag or bare number chooses the way.
static_assert(!compiles<DeliverNow, decltype(Ids::GAMEPLAY_PAUSED)>,
              "a queued id is never delivered at once");
static_assert(compiles<DeliverNow, decltype(Ids::LEVEL_LOADED)>);
static_assert(!compiles<FlaggedFire, decltype(Ids::SHOP_CLOSED), bool>);
static_assert(!compiles<FlaggedFire, decltype(Ids::LEVEL_LOADED), bool>);
static_assert(!compiles<PlainFire, int>, "a bare number says nothing about the queue");
static_assert(!compiles<PlainFire, decltype(Ids::CELL_OPENED_RIGHT)>, "a cell event needs its cell");
static_assert(compiles<StringFire, decltype(Ids::ITEM_BOUGHT), std::string>);
static_assert(!compiles<StringFire, decltype(Ids::LEVEL_LOADED), std::string>);
static_assert(compiles<ElementFire, decltype(Ids::CELL_OPENED_WRONG), gcElement*>);
static_assert(!compiles<ElementFire, decltype(Ids::SELECTION_STARTED), gcElement*>, "needs the mark too");
// A pointer to something other than a cell is refused even though the id itself fits the call.
static_assert(!compiles<ElementFire, decltype(Ids::CELL_OPENED_WRONG), int*>);
static_assert(compiles<ElementMarkFire, decltype(Ids::SELECTION_CHANGED), gcElement*, GEElement::Type>);
static_assert(!compiles<ElementMarkFire, decltype(Ids::SELECTION_CHANGED), gcElement*, std::string>);
static_assert(compiles<ElementsFire, decltype(Ids::COMMAND_UNDONE), const Cells*>);
// The list goes with a command event; a cell event takes a single cell and refuses the list.
static_assert(!compiles<ElementsFire, decltype(Ids::CELL_OPENED_RIGHT), const Cells*>);

// One handler without a payload and one with a cell. The bodies stay empty because the checks
// never call them.
struct Handlers : VEL::gListener {
  void onNone() {}
  void onCell(gcElement*) {}
};
// The detector passes on types only, so the pointer to a member function is wrapped in a type
// here, and Listen takes it out again through ::value.
template <auto Handler>
using Member = std::integral_constant<decltype(Handler), Handler>;
template <class Id, class Handler>
using Listen = decltype(std::declval<Handlers&>().template listen<Handler::value>(
    std::declval<VCEventDispatcher&>(), std::declval<Id>(), std::declval<Handlers*>()));
static_assert(compiles<Listen, decltype(Ids::CELL_OPENED_RIGHT), Member<&Handlers::onCell>>);
static_assert(!compiles<Listen, decltype(Ids::CELL_OPENED_RIGHT), Member<&Handlers::onNone>>,
              "the handler must take the cell");
static_assert(!compiles<Listen, decltype(Ids::LEVEL_LOADED), Member<&Handlers::onCell>>);

// ---- the table

// An id with the value and queuedness it should have; the queuedness is read from the id's type.
struct IdRow {
  // Every id has a type of its own, so ids cannot share an array directly. This constructor reads
  // Id::queued while the type is still known and then keeps the id as a plain int.
  template <class Id>
  IdRow(Id anId, int expectedValue, bool expectedQueued)
      : id(anId), expected(expectedValue), queued(expectedQueued), typeQueued(Id::queued) {}
  int id;
  int expected;
  bool queued;
  bool typeQueued;
};

TEST(GameEvents, IdsAndTheirDelivery) {
  using Row = IdRow;
  // The values run from 0 to 28 without a gap, and TROPHY_AWARDED stands apart at -1. A renumbered
  // id, or one that changes between queued and plain, fails here; a new id is covered only once it
  // has a row.
  const Row rows[] = {
      {Ids::SOUNDS_VOLUME_CHANGED, 0, false},
      {Ids::MUSIC_VOLUME_CHANGED, 1, false},
      {Ids::DISPLAY_MODE_CHANGED, 2, false},
      {Ids::CURSOR_CHANGED, 3, false},
      {Ids::LEVEL_LOADED, 4, false},
      {Ids::LEVEL_FINISHING, 5, false},
      {Ids::LEVEL_COMPLETED, 6, false},
      {Ids::GAMEPLAY_PAUSED, 7, true},
      {Ids::GAMEPLAY_RESUMED, 8, true},
      {Ids::POINTER_OVER_GRID, 9, false},
      {Ids::POINTER_OFF_GRID, 10, false},
      {Ids::ITEM_BOUGHT, 11, false},
      {Ids::SELECTION_STARTING, 12, false},
      {Ids::SELECTION_STARTED, 13, false},
      {Ids::SELECTION_CHANGING, 14, false},
      {Ids::SELECTION_CHANGED, 15, false},
      {Ids::SELECTION_RESETTING, 16, false},
      {Ids::SELECTION_RESET, 17, false},
      {Ids::CELL_OPENED_RIGHT, 18, false},
      {Ids::CELL_OPENED_WRONG, 19, false},
      {Ids::COMMAND_DONE_RIGHT, 20, false},
      {Ids::COMMAND_DONE_WRONG, 21, false},
      {Ids::COMMAND_UNDONE, 22, false},
      {Ids::HINT_STARTED, 23, false},
      {Ids::HINT_USED, 24, true},
      {Ids::SHOP_OPENED, 25, false},
      {Ids::SHOP_SHOWN, 26, true},
      {Ids::SHOP_CLOSED, 27, true},
      {Ids::PROPERTY_CHANGED, 28, false},
      {Ids::TROPHY_AWARDED, -1, false},
  };
  for (const Row& row : rows) {
    // The loop checks each row on the same lines, so the trace adds the expected value to tell
    // which row failed.
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(row.id, row.expected);
    EXPECT_EQ(row.typeQueued, row.queued);
  }
}

// ---- delivery

struct Player : VEL::gListener {
  void onPaused() { heard.push_back("paused"); }
  void onResumed() { heard.push_back("resumed"); }
  void onLoaded() { heard.push_back("loaded"); }
  void onItem(std::string name) {
    heard.push_back("item " + name);
    // Changes its own copy after noting the text. If the listeners shared one string, the second
    // would hear the altered name.
    name += " (changed by the handler)";
  }
  void onCell(gcElement* cell) { cells.push_back(cell); }
  void onMark(gcElement* cell, GEElement::Type mark) {
    cells.push_back(cell);
    marks.push_back(mark);
  }
  // Copies the cells out during the call, so the list need not outlive the delivery.
  void onCells(const std::vector<gcElement*>* list) { cells.insert(cells.end(), list->begin(), list->end()); }
  void onProperty(std::string key, const VCProperty* value) {
    heard.push_back(key);
    // Stores only the address, so the tests may pass a made-up pointer; reading the value here
    // would break them.
    properties.push_back(value);
  }
  void onTrophy(VEL::G_TROPHY* trophy) { trophies.push_back(trophy); }

  std::vector<std::string> heard;
  std::vector<gcElement*> cells;
  std::vector<GEElement::Type> marks;
  std::vector<const VCProperty*> properties;
  std::vector<VEL::G_TROPHY*> trophies;
};

// Stand-ins: the handlers only pass the pointers on.
template <class T>
T* fake(int n) {
  // Gives a distinct address that is not null for each small n, such as 0x1010 for 1 and 0x1020
  // for 2. No object lives there, so the result may be compared but never dereferenced.
  return reinterpret_cast<T*>(static_cast<std::uintptr_t>(0x1000 + 16 * n));
}

TEST(GameEvents, PauseAndResumeInOneFrameArriveInOrderWhenTheQueueIsDelivered) {
  VCEventDispatcher dispatcher;
  Player player;
  player.listen<&Player::onPaused>(dispatcher, Ids::GAMEPLAY_PAUSED, &player);
  player.listen<&Player::onResumed>(dispatcher, Ids::GAMEPLAY_RESUMED, &player);
  player.listen<&Player::onLoaded>(dispatcher, Ids::LEVEL_LOADED, &player);
  // The pause and the resume wait in the queue in the order they were fired. LEVEL_LOADED is fired
  // last and yet heard first, because it does not queue.
  dispatcher.fire(Ids::GAMEPLAY_PAUSED);
  dispatcher.fire(Ids::GAMEPLAY_RESUMED);
  dispatcher.fire(Ids::LEVEL_LOADED);
  EXPECT_EQ(player.heard, (std::vector<std::string>{"loaded"})) << "only the plain one is at once";
  dispatcher.dispatchQueued();
  EXPECT_EQ(player.heard, (std::vector<std::string>{"loaded", "paused", "resumed"}));
}

TEST(GameEvents, TypedDeliveriesReachTheHandlersOfTheirKind) {
  VCEventDispatcher dispatcher;
  Player first, second;
  // Two listeners for the same ids show that a delivery goes on after the first one.
  for (Player* p : {&first, &second}) {
    p->listen<&Player::onItem>(dispatcher, Ids::ITEM_BOUGHT, p);
    p->listen<&Player::onCell>(dispatcher, Ids::CELL_OPENED_RIGHT, p);
    p->listen<&Player::onMark>(dispatcher, Ids::SELECTION_CHANGED, p);
    p->listen<&Player::onCells>(dispatcher, Ids::COMMAND_DONE_RIGHT, p);
    p->listen<&Player::onProperty>(dispatcher, Ids::PROPERTY_CHANGED, p);
    p->listen<&Player::onTrophy>(dispatcher, Ids::TROPHY_AWARDED, p);
  }
  dispatcher.fireString(Ids::ITEM_BOUGHT, "hints");
  dispatcher.fireElement(Ids::CELL_OPENED_RIGHT, fake<gcElement>(1));
  dispatcher.fireElement(Ids::CELL_OPENED_WRONG, fake<gcElement>(9));  // nobody listens
  dispatcher.fireElementMark(Ids::SELECTION_CHANGED, fake<gcElement>(2), GEElement::CROSSED);
  const std::vector<gcElement*> move{fake<gcElement>(3), fake<gcElement>(4)};
  dispatcher.fireElements(Ids::COMMAND_DONE_RIGHT, &move);
  dispatcher.fireProperty(Ids::PROPERTY_CHANGED, "money", fake<VCProperty>(5));
  // This id goes through deliver(), which works only for ids that do not queue.
  dispatcher.deliver(Ids::TROPHY_AWARDED, fake<VEL::G_TROPHY>(6));
  for (Player* p : {&first, &second}) {
    // Each listener got its own copy of the text.
    EXPECT_EQ(p->heard, (std::vector<std::string>{"item hints", "money"}));
    // Three kinds of delivery fill this list: 1 came alone, 2 with its mark, and 3 and 4 in the
    // command's list. 9 is missing because neither player registered for the wrong-cell event.
    EXPECT_EQ(p->cells, (std::vector<gcElement*>{fake<gcElement>(1), fake<gcElement>(2), fake<gcElement>(3),
                                                 fake<gcElement>(4)}));
    EXPECT_EQ(p->marks, (std::vector<GEElement::Type>{GEElement::CROSSED}));
    EXPECT_EQ(p->properties, (std::vector<const VCProperty*>{fake<VCProperty>(5)}));
    EXPECT_EQ(p->trophies, (std::vector<VEL::G_TROPHY*>{fake<VEL::G_TROPHY>(6)}));
  }
}

TEST(GameEvents, SecondRegistrationForAnIdKeepsTheFirstHandler) {
  VCEventDispatcher dispatcher;
  Player player;
  player.listen<&Player::onPaused>(dispatcher, Ids::LEVEL_LOADED, &player);
  // Same listener and same id with another handler: the call changes nothing, so "paused" is
  // heard, not "loaded", and the count stays at 1.
  player.listen<&Player::onLoaded>(dispatcher, Ids::LEVEL_LOADED, &player);
  dispatcher.fire(Ids::LEVEL_LOADED);
  EXPECT_EQ(player.heard, (std::vector<std::string>{"paused"}));
  EXPECT_EQ(dispatcher.listenerCount(), 1u);
}

TEST(GameEvents, NestedTypedDeliveryLeavesListenerChangesPendingUntilTheOutermostEnds) {
  VCEventDispatcher dispatcher;
  // Does two things in the middle of a delivery: it registers a new listener for the very id being
  // delivered, and it fires a second event.
  struct Board : VEL::gListener {
    VCEventDispatcher* dispatcher = nullptr;
    Player* late = nullptr;
    std::size_t countInside = 0;
    void onCell(gcElement* cell) {
      // Waits until the running delivery is over, so late does not hear the event that led to its
      // own registration.
      late->listen<&Player::onCell>(*dispatcher, Ids::CELL_OPENED_RIGHT, late);
      dispatcher->fireString(Ids::ITEM_BOUGHT, "nested");
      // Read after the nested delivery has returned, so a count of 2 shows that the end of an
      // inner delivery does not yet apply the change.
      countInside = dispatcher->listenerCount();
    }
  } board;
  Player late, shopper;
  board.dispatcher = &dispatcher;
  board.late = &late;
  board.listen<&Board::onCell>(dispatcher, Ids::CELL_OPENED_RIGHT, &board);
  shopper.listen<&Player::onItem>(dispatcher, Ids::ITEM_BOUGHT, &shopper);
  dispatcher.fireElement(Ids::CELL_OPENED_RIGHT, fake<gcElement>(1));
  EXPECT_EQ(shopper.heard, (std::vector<std::string>{"item nested"}));
  EXPECT_EQ(board.countInside, 2u);
  EXPECT_TRUE(late.cells.empty());
  // Board and shopper were there from the start; late joins them once the outer fireElement() has
  // ended.
  EXPECT_EQ(dispatcher.listenerCount(), 3u);
}

TEST(GameEvents, IdsServeAsCaseLabels) {
  auto describe = [](int id) {
    // A case label must be a constant that converts to the switch's type while compiling, so this
    // test fails to build if the typed ids lose their conversion to int.
    switch (id) {
      case gcGameEvent::HINT_USED:
        return "hint";
      case gcGameEvent::TROPHY_AWARDED:
        return "trophy";
      default:
        return "other";
    }
  };
  EXPECT_STREQ(describe(24), "hint");
  EXPECT_STREQ(describe(-1), "trophy");
  // 0 is a real id, SOUNDS_VOLUME_CHANGED, but it has no label here and so falls to the default.
  EXPECT_STREQ(describe(0), "other");
}

}  // namespace
