#include "engine/gui/pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/platform/data_limits.h"
#include "tests/engine/gui/pages_test_support.h"

namespace {

using VEL::VC_BASE;

// Counts the lifetime messages it hears and answers like a plain item otherwise.
class CountingItem : public VCPagesItem {
 public:
  CountingItem(const pugi::xml_node& node, int index) : VCPagesItem(node, index, nullptr) {}
  int handleMessage(int message, float a, float b, float c, std::intptr_t data) override {
    ++heard[message];
    return VCPagesItem::handleMessage(message, a, b, c, data);
  }
  int heard[64] = {};
};

class RecordingDelegate : public VIPagesDelegate {
 public:
  std::unique_ptr<VCPagesItem> createItem(const pugi::xml_node& node, int index) override {
    if (node.attribute("skip")) return nullptr;
    auto item = std::make_unique<CountingItem>(node, index);
    made.push_back(item.get());
    return item;
  }
  void onItemClicked(VCPagesItem* item) override { clicked.push_back(item->id); }
  void onDragStarted() override { ++drags; }
  void onPageChanged(int page) override { pages.push_back(page); }

  std::vector<CountingItem*> made;
  std::vector<int> clicked;
  int drags = 0;
  std::vector<int> pages;
};

class FakePageNumber : public VIPageNumberLink {
 public:
  int currentPage() const override { return current; }
  void setCurrentPage(int page) override { current = page; }
  void setPageCount(int count) override { pages = count; }
  void updateButtons() override { ++updates; }
  void setShown(bool visible) override { shown = visible; }
  void setPageChosenCallback(int (*f)(std::intptr_t), std::intptr_t data) override {
    function = f;
    userData = data;
  }
  void choose(int page) {
    current = page;
    if (function) function(userData);
  }
  int current = 0;
  int pages = -1;
  int updates = 0;
  bool shown = true;
  int (*function)(std::intptr_t) = nullptr;
  std::intptr_t userData = 0;
};

// A description with the given grid attributes and that many items of 100 x 50 with a GUI.
std::string description(const std::string& attributes, int count) {
  std::string xml = "<pages " + attributes + ">";
  for (int i = 0; i < count; ++i) xml += "<item size=\"100 50\"><GUI/></item>";
  return xml + "</pages>";
}

class PagesTest : public pages_test::PointerAndClock {
 protected:
  void load(VCPages& grid, const std::string& xml) {
    ASSERT_TRUE(document_.load_string(xml.c_str()));
    grid.loadXml(document_.first_child(), nullptr);
  }
  static VS_POINT3 placeOf(const VCPagesItem* item) { return item->transform.position; }

  pugi::xml_document document_;
};

TEST_F(PagesTest, ItemsFillRowsThenPagesSideBySide) {
  struct Case {
    const char* attributes;
    int count;
    int pages;
    std::vector<VS_POINT3> places;
  };
  const char* common = "interval_x=\"10\" interval_y=\"20\" turn_offset=\"1024 768\" ";
  for (const Case& c : std::vector<Case>{
           {"cols=\"2\" rows=\"2\"", 5, 2, {{-55, -35}, {55, -35}, {-55, 35}, {55, 35}, {969, -35}}},
           {"cols=\"2\" rows=\"2\" turn_type=\"SLIDE_VERTICAL\"",
            5,
            2,
            {{-55, -35}, {55, -35}, {-55, 35}, {55, 35}, {-55, 733}}},
           {"cols=\"3\" rows=\"1\" turn_type=\"MOMENTAL\"", 4, 2, {{-110, 0}, {0, 0}, {110, 0}, {914, 0}}},
           {"cols=\"1\" rows=\"1\"", 3, 3, {{0, 0}, {1024, 0}, {2048, 0}}},
           {"cols=\"2\"", 3, 0, {{0, 0}, {0, 0}, {0, 0}}},  // no rows: no pages, and nothing hangs
       }) {
    SCOPED_TRACE(c.attributes);
    VCPages grid;
    load(grid, description(std::string(common) + c.attributes, c.count));
    grid.show();
    EXPECT_EQ(grid.pageCount, c.pages);
    EXPECT_EQ(grid.slideEffect.pageCount, c.pages);
    ASSERT_EQ(grid.items.size(), c.places.size());
    for (std::size_t i = 0; i < c.places.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(grid.items[i]->id, static_cast<int>(i));
      EXPECT_EQ(grid.items[i]->transform.parent, &grid.baseTransform);
      if (c.pages == 0) continue;
      EXPECT_FLOAT_EQ(placeOf(grid.items[i].get()).x, c.places[i].x);
      EXPECT_FLOAT_EQ(placeOf(grid.items[i].get()).y, c.places[i].y);
    }
  }
}

TEST_F(PagesTest, HugeSizesAndCountsInAPagesFileAreHeldToSaneRanges) {
  VCPages grid;
  ASSERT_TRUE(document_.load_string(
      "<pages cols='2147483647' rows='2147483647' interval_x='-2147483648' interval_y='2147483647'>"
      "<item size='2147483647 99999999999'><GUI/></item><item size='-5 -5'/></pages>"));
  grid.loadXml(document_.first_child(), nullptr);
  grid.show();
  EXPECT_EQ(grid.cols, VE_DATA_LIMITS::kPageCells);
  EXPECT_EQ(grid.rows, VE_DATA_LIMITS::kPageCells);
  EXPECT_EQ(grid.perPage, VE_DATA_LIMITS::kPageCells * VE_DATA_LIMITS::kPageCells);
  EXPECT_EQ(grid.intervalX, -VE_DATA_LIMITS::kPixels);
  ASSERT_EQ(grid.items.size(), 2u);
  EXPECT_EQ(grid.items[0]->width, VE_DATA_LIMITS::kPixels);
  EXPECT_EQ(grid.items[0]->height, VE_DATA_LIMITS::kPixels);
  EXPECT_EQ(grid.items[1]->width, 0);
  EXPECT_TRUE(std::isfinite(placeOf(grid.items[1].get()).x));
  EXPECT_EQ(grid.pageCount, 1);
}

TEST_F(PagesTest, AttributesReachTheSlideEffect) {
  VCPages grid;
  EXPECT_FLOAT_EQ(grid.turnOffsetX, 1024.0f);  // the configured screen size by default
  load(grid, description("cols=\"1\" rows=\"1\" turn_type=\"SPIN\" turn_speed=\"3\" turn_time=\"0.5\" "
                         "turn_offset=\"800 600\" pos=\"512 384\" slide_rect=\"10 20 210 220\"",
                         2));
  EXPECT_EQ(grid.turnType, VCSlideEffect::TURN_MOMENTAL);
  EXPECT_EQ(grid.slideEffect.turnType, VCSlideEffect::TURN_MOMENTAL);
  EXPECT_FLOAT_EQ(grid.turnTime, 0.5f);
  EXPECT_FLOAT_EQ(grid.turnSpeed, 0.0f);
  EXPECT_FLOAT_EQ(grid.slideEffect.speed, 1500.0f);
  EXPECT_FLOAT_EQ(grid.slideEffect.slideRight, 210.0f);
  EXPECT_FLOAT_EQ(grid.slideEffect.slideBottom, 220.0f);
  EXPECT_FLOAT_EQ(grid.baseTransform.position.x, 512.0f);
  ASSERT_EQ(grid.slideEffect.pageTransforms.size(), 2u);
  EXPECT_FLOAT_EQ(grid.slideEffect.pageTransforms[1].position.x, 512.0f - 800.0f);

  VCPages bare;
  load(bare, "<pages cols=\"1\" rows=\"1\"/>");
  EXPECT_FLOAT_EQ(bare.slideEffect.slideRight, 0.0f);  // no rectangle: no swipe
  EXPECT_EQ(bare.pageCount, 0);
}

TEST_F(PagesTest, PagesTurnByNumberByNextAndPreviousAndNeverPastTheEnds) {
  VCPages grid;
  RecordingDelegate delegate;
  FakePageNumber number;
  grid.itemDelegate = &delegate;
  load(grid, description("cols=\"2\" rows=\"1\" turn_type=\"MOMENTAL\"", 2));
  grid.attachPageNumber(&number);
  EXPECT_EQ(number.pages, 1);
  EXPECT_FALSE(number.shown);      // one page: hidden
  load(grid, description("", 4));  // items are appended; the widget follows the count
  EXPECT_EQ(grid.items.size(), 6u);
  EXPECT_EQ(number.pages, 3);
  EXPECT_TRUE(number.shown);

  EXPECT_FALSE(grid.previousPage());
  EXPECT_TRUE(grid.nextPage());
  runFrames(grid);
  EXPECT_EQ(grid.currentPage, 1);
  EXPECT_EQ(number.current, 1);
  number.choose(2);
  runFrames(grid);
  EXPECT_EQ(grid.currentPage, 2);
  EXPECT_FALSE(grid.nextPage());
  EXPECT_EQ(delegate.pages, (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(grid.baseTransform.position.x, -2048.0f);

  grid.pageByWidget = false;  // the widget no longer turns the grid
  number.choose(0);
  runFrames(grid);
  EXPECT_EQ(grid.currentPage, 2);
  grid.attachPageNumber(nullptr);
  EXPECT_EQ(number.function, nullptr);
}

TEST_F(PagesTest, ATurnAskedForDuringATurnGoesOnFromThePageBeingTurnedTo) {
  // 'n' next, 'p' previous, a digit that page chosen on the widget; a tenth of a second between.
  struct Case {
    const char* asks;
    int page;
  };
  for (const Case& c :
       std::vector<Case>{{"nn", 2}, {"np", 0}, {"nnnn", 3}, {"11", 1}, {"2n", 3}, {"n2", 2}}) {
    SCOPED_TRACE(c.asks);
    VCPages grid;
    RecordingDelegate delegate;
    FakePageNumber number;
    grid.itemDelegate = &delegate;
    load(grid, description("cols=\"1\" rows=\"1\" turn_type=\"SLIDE_HORIZONTAL\"", 4));
    grid.attachPageNumber(&number);
    gFrameDelta = 0.1f;
    for (const char* ask = c.asks; *ask; ++ask) {
      if (*ask == 'n')
        grid.nextPage();
      else if (*ask == 'p')
        grid.previousPage();
      else
        number.choose(*ask - '0');
      EXPECT_LE(grid.slideEffect.runningTurns.size(), 1u);
      send(grid, VC_BASE::MSG_UPDATE);
    }
    runFrames(grid);
    EXPECT_EQ(delegate.pages, std::vector<int>{c.page});
    EXPECT_EQ(grid.currentPage, c.page);
    EXPECT_EQ(number.current, c.page);
    EXPECT_FLOAT_EQ(grid.baseTransform.position.x, -1024.0f * static_cast<float>(c.page));
  }
}

TEST_F(PagesTest, ASwipeTurnsThePageAndClicksNothing) {
  VCPages grid;
  RecordingDelegate delegate;
  grid.itemDelegate = &delegate;
  load(grid, description("cols=\"1\" rows=\"1\" pos=\"512 384\" slide_rect=\"0 0 1024 768\"", 2));
  grid.show();
  pointAt(512, 384);  // on item 0
  EXPECT_EQ(send(grid, VC_BASE::MSG_POINTER_DOWN, 1), 0);
  EXPECT_EQ(delegate.drags, 1);
  pointAt(300, 384);
  EXPECT_EQ(send(grid, VC_BASE::MSG_POINTER_MOVE), 0);
  pages_test::gNowMs += 200;
  EXPECT_EQ(send(grid, VC_BASE::MSG_POINTER_UP, 1), 0);
  EXPECT_TRUE(delegate.clicked.empty());
  runFrames(grid);
  EXPECT_EQ(grid.currentPage, 1);
  EXPECT_EQ(delegate.pages, std::vector<int>{1});
  EXPECT_FLOAT_EQ(grid.baseTransform.position.x, 512.0f - 1024.0f);

  // On a desktop the same swipe does nothing.
  grid.enableSwipeForPlatform(false);
  pointAt(512, 384);
  send(grid, VC_BASE::MSG_POINTER_DOWN, 1);
  pointAt(900, 384);
  send(grid, VC_BASE::MSG_POINTER_MOVE);
  send(grid, VC_BASE::MSG_POINTER_UP, 1);
  runFrames(grid);
  EXPECT_EQ(grid.currentPage, 1);
  EXPECT_EQ(delegate.drags, 1);
}

TEST_F(PagesTest, SwipePagingNeedsAMobilePlatformAndPagingByWidget) {
  struct Case {
    bool mobile;
    bool byWidget;
    int enabled;
  };
  for (const Case& c :
       std::vector<Case>{{true, true, 1}, {true, false, 0}, {false, true, 0}, {false, false, 0}}) {
    VCPages grid;
    grid.pageByWidget = c.byWidget;
    grid.enableSwipeForPlatform(c.mobile);
    EXPECT_EQ(grid.mobilePlatform, c.mobile);
    EXPECT_EQ(grid.slideEffect.enabled, c.enabled);
  }
}

// Answers a release with a clicked event, as a button would.
class ReleasingWidget : public VEL::VC_GUI_OBJECT {
 public:
  using VC_GUI_OBJECT::VC_GUI_OBJECT;
  VS_GUI_EVENT* onPointerReleased() override {
    event.code = GUI_EVENT_CLICKED;
    return &event;
  }
};

TEST_F(PagesTest, AReleaseClicksTheFirstHitItemOfTheCurrentPage) {
  VCPages grid;
  RecordingDelegate delegate;
  grid.itemDelegate = &delegate;
  // Items of 100 x 50 centred at (457, 349), (567, 349), (457, 419), (567, 419); item 4 on page 1.
  load(grid, description("cols=\"2\" rows=\"2\" interval_x=\"10\" interval_y=\"20\" pos=\"512 384\"", 5));
  grid.show();
  struct Case {
    int x;
    int y;
    int button;
    int clicked;  // -1: none
  };
  for (const Case& c : std::vector<Case>{
           {457, 349, 1, 0},
           {407, 324, 2, 0},   // top-left corner: edges count
           {507, 374, 1, 0},   // bottom-right corner
           {508, 349, 1, -1},  // in the gap
           {517, 349, 1, 1},
           {600, 440, 1, 3},
           {457 + 1024, 349, 1, -1},  // item 4 lies on the next page
           {457, 349, 4, -1},         // not a pointer button
       }) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    delegate.clicked.clear();
    pointAt(c.x, c.y);
    EXPECT_EQ(send(grid, VC_BASE::MSG_POINTER_DOWN, c.button), 0);
    EXPECT_EQ(send(grid, VC_BASE::MSG_POINTER_UP, c.button), c.clicked >= 0 ? 1 : 0);
    EXPECT_EQ(delegate.clicked, c.clicked >= 0 ? std::vector<int>{c.clicked} : std::vector<int>{});
  }

  // A widget that yields an event claims the release wherever the pointer is.
  grid.items[2]->guiTree->root->addChild(std::make_unique<ReleasingWidget>(7));
  delegate.clicked.clear();
  pointAt(0, 0);
  EXPECT_EQ(send(grid, VC_BASE::MSG_POINTER_UP, 1), 1);
  EXPECT_EQ(delegate.clicked, std::vector<int>{2});
  ASSERT_NE(grid.items[2]->guiTree->lastEvent, nullptr);
  EXPECT_EQ(grid.items[2]->guiTree->lastEvent->id, 7);
}

TEST_F(PagesTest, MessagesReachEveryItemAndSkippedNodesKeepTheIndex) {
  VCPages grid;
  RecordingDelegate delegate;
  grid.itemDelegate = &delegate;
  load(grid,
       "<pages cols=\"2\" rows=\"1\"><a size=\"10 10\"/><b skip=\"1\"/><c size=\"10 10\">"
       "<property><param key=\"name\" value=\"third\"/></property></c></pages>");
  ASSERT_EQ(delegate.made.size(), 2u);
  EXPECT_EQ(delegate.made[1]->id, 1);
  ASSERT_NE(delegate.made[1]->findProperty("name"), nullptr);
  EXPECT_EQ(delegate.made[1]->findProperty("name")->text, "third");
  EXPECT_EQ(delegate.made[0]->findProperty("name"), nullptr);

  EXPECT_EQ(send(grid, VC_BASE::MSG_LOAD), 0);
  EXPECT_EQ(send(grid, VC_BASE::MSG_UPDATE), 1);
  EXPECT_EQ(send(grid, VC_BASE::MSG_RELEASE), 0);
  grid.broadcastMessage56();
  EXPECT_EQ(send(grid, VC_BASE::MSG_REFRESH), 0);  // only the explicit call refreshes
  for (CountingItem* item : delegate.made) {
    EXPECT_EQ(item->heard[VC_BASE::MSG_LOAD], 1);
    EXPECT_EQ(item->heard[VC_BASE::MSG_UPDATE], 1);
    EXPECT_EQ(item->heard[VC_BASE::MSG_RELEASE], 1);
    EXPECT_EQ(item->heard[VC_BASE::MSG_REFRESH], 1);
    EXPECT_GE(item->heard[VC_BASE::MSG_SET_POSITION], 1);
    EXPECT_EQ(item->heard[VC_BASE::MSG_SET_PARENT], 1);
  }
  VCPagesItem plain;
  EXPECT_EQ(plain.id, -1);
  for (int message : {50, 51, 56, 12}) EXPECT_EQ(send(plain, message), 1);
  EXPECT_EQ(send(plain, VC_BASE::MSG_POINTER_UP, 1), 0);  // no tree: never hit
}

TEST_F(PagesTest, TheShownGuiHoldsTheCurrentPageOrEveryPage) {
  VCPages grid;
  load(grid, description("cols=\"1\" rows=\"2\" turn_type=\"MOMENTAL\"", 5));
  auto shownIds = [&grid] {
    std::vector<int> ids;
    // The shown items' roots head the grid's drawing; they stay their items' own.
    for (VEL::VC_GUI_OBJECT* root : grid.guiTree.depthLists.at(0))
      for (const auto& item : grid.items)
        if (item->guiTree->root.get() == root) ids.push_back(item->id);
    return ids;
  };
  EXPECT_EQ(shownIds(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(grid.guiTree.depthLists.at(0).size(), 5u);
  grid.onePageOnly = true;
  grid.nextPage();
  runFrames(grid);
  grid.rebuildVisibleGui();
  EXPECT_EQ(shownIds(), (std::vector<int>{2, 3}));
  EXPECT_EQ(grid.items[2]->guiTree->root->parent, grid.guiTree.root.get());
  EXPECT_TRUE(grid.guiTree.root->children.empty());
  EXPECT_EQ(grid.items[2]->guiTree->root->transform->parent, &grid.items[2]->transform);

  VCPagesItem* taken = grid.items[3].get();
  const std::unique_ptr<VCPagesItem> handed = grid.removeItem(taken);
  EXPECT_EQ(handed.get(), taken);
  EXPECT_EQ(grid.removeItem(taken), nullptr);
  EXPECT_EQ(shownIds(), (std::vector<int>{2, 4}));
}

}  // namespace
