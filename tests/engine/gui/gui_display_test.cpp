// Labels, images and page numbers, and a button and a label drawn as a window tree draws them.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/gui_page_number.h"
#include "engine/gui/gui_tree.h"
#include "tests/engine/gui/widget_test_support.h"

namespace {

// Glyphs 8 x 10 advancing 10 for 'A', '5' and '%'; lines 20 high.
constexpr const char* kFont =
    "<font><info face=\"t\"/><common lineHeight=\"20\" base=\"16\" scaleW=\"64\" scaleH=\"64\"/><chars>"
    "<char id=\"65\" x=\"0\" y=\"0\" width=\"8\" height=\"10\" xadvance=\"10\"/>"
    "<char id=\"53\" x=\"10\" y=\"0\" width=\"8\" height=\"10\" xadvance=\"10\"/>"
    "<char id=\"37\" x=\"20\" y=\"0\" width=\"8\" height=\"10\" xadvance=\"10\"/></chars></font>";

class DisplayTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Both strips are cut by their users: strip.png into five frames of 20 pixels, dots.png into
    // two halves of 10.
    putTexture("ui", "strip.png", 100, 40);
    putTexture("ui", "dots.png", 20, 10);
    putTexture("font", "test.png", 64, 64);
    putFile("font/test.xml", kFont);
    openRepository("font");
  }
  // Joins the vertices of the recorded draws in drawing order, four to a quad. Taking the draws
  // also empties the record, so a second call without a draw in between returns nothing.
  std::vector<VS_VERTEX> drawnVertices() {
    std::vector<VS_VERTEX> vertices;
    for (const VS_RECORDED_DRAW& draw : takeDraws())
      vertices.insert(vertices.end(), draw.vertices.begin(), draw.vertices.end());
    return vertices;
  }
};

// The alignment number is row * 3 + column, with 0 for left or top, 1 for the middle and 2 for
// right or bottom. "A5%" is 30 wide and one line is 20 high, so 4 starts at 100 - 15 = 85 and 50 -
// 10 = 40, and 8 at 100 - 30 = 70 and 50 - 20 = 30.
TEST_F(DisplayTest, LabelsAlignTheirTextAroundTheirPosition) {
  VEL::VC_GUI_WLABEL label(1, "font test.xml", "font test.png", L"A5%");
  label.setPosition(100.0f, 50.0f, 0.0f);
  label.loadResources();
  ASSERT_TRUE(label.fontLoaded);
  struct Case {
    int alignment;
    float left, top;
  } cases[] = {
      {0, 100.0f, 50.0f}, {3, 100.0f, 40.0f}, {4, 85.0f, 40.0f}, {5, 70.0f, 40.0f}, {8, 70.0f, 30.0f}};
  for (const Case& c : cases) {
    label.font.alignment = c.alignment;
    // Drops what earlier steps recorded, so the vertices below belong to this draw alone.
    takeDraws();
    label.draw();
    const std::vector<VS_VERTEX> vertices = drawnVertices();
    ASSERT_EQ(vertices.size(), 12u) << c.alignment;  // the closing percent sign is drawn
    EXPECT_FLOAT_EQ(vertices[0].x, c.left) << c.alignment;
    EXPECT_FLOAT_EQ(vertices[0].y, c.top) << c.alignment;
  }
  // A longer text than the first one still fits; a hidden label draws nothing.
  label.setText("A5%A5%%%");
  label.draw();
  EXPECT_EQ(drawnVertices().size(), 32u);
  label.visible = false;
  label.draw();
  EXPECT_TRUE(drawnVertices().empty());
}

TEST_F(DisplayTest, LabelAlphaKeepsTheColourAndAMissingFontDrawsNothing) {
  VEL::VC_GUI_WLABEL label(1, "font test.xml", "font test.png", L"A");
  label.font.color = 0xFF336699;
  label.font.alignment = 0;
  label.loadResources();
  EXPECT_EQ(label.font.alignment, 0);  // loading keeps the label's anchor
  label.setAlpha(0.5f);
  // Only the top byte changes: 0.5 becomes 0x80 and the colour 336699 stays.
  EXPECT_EQ(label.font.color, 0x80336699u);
  label.releaseResources();
  EXPECT_EQ(references("font test.png"), 0);
  label.loadResources();
  EXPECT_EQ(references("font test.png"), 1);
  label.releaseResources();

  VEL::VC_GUI_WLABEL lost(2, "font none.xml", "font test.png", L"A");
  lost.loadResources();
  EXPECT_FALSE(lost.fontLoaded);
  lost.draw();
  EXPECT_TRUE(drawnVertices().empty());
  lost.releaseResources();
}

// The texture reference is taken even when the description is absent or lacks its parts, so it
// must be given back in those cases too. Three loads still count as one reference.
TEST_F(DisplayTest, ALabelHoldsOneTextureReferenceHoweverOftenItLoads) {
  putFile("font/broken.xml", "<font><chars/></font>");
  // broken.xml is added after SetUp opened the repository, so the repository is opened again
  // before the labels ask for the file.
  openRepository("font");
  for (const char* description : {"font test.xml", "font none.xml", "font broken.xml"}) {
    SCOPED_TRACE(description);
    VEL::VC_GUI_WLABEL label(1, description, "font test.png", L"A");
    for (int load = 0; load < 3; ++load) label.loadResources();
    EXPECT_EQ(references("font test.png"), 1);
    label.releaseResources();
    EXPECT_EQ(references("font test.png"), 0);
    // A second release must take nothing away; otherwise the next load would not bring the count
    // back to exactly 1.
    label.releaseResources();
    label.loadResources();
    EXPECT_EQ(references("font test.png"), 1);
    label.releaseResources();
    EXPECT_EQ(references("font test.png"), 0);
  }
}

TEST_F(DisplayTest, ImagesAnswerTheirTextureAsBatchKeyAndGroupTogether) {
  pugi::xml_document document;
  ASSERT_TRUE(
      document.load_string("<IMAGE ID=\"4\" HOT_SPOT=\"HS_UL\"><FILE>ui strip.png</FILE><ANIMATION grid=\"5 "
                           "1\" frames=\"5\"/></IMAGE>"));
  VCGuiTree tree;
  // The tree owns the widgets; addChild hands back a plain pointer for the checks. Both images
  // come from the same element and differ only in their place in the tree.
  auto* first = tree.root->addChild(std::make_unique<VEL::VC_GUI_IMAGE>(document.first_child()));
  auto* other =
      tree.root->addChild(std::make_unique<VEL::VC_GUI_WLABEL>(5, "font test.xml", "font test.png", L"A"));
  auto* second = tree.root->addChild(std::make_unique<VEL::VC_GUI_IMAGE>(document.first_child()));
  tree.loadResources();
  EXPECT_EQ(first->event.id, 4);
  EXPECT_EQ(first->type, 9);
  // The grid of 5 by 1 divides the 100 pixel strip, and the width is that of one frame.
  EXPECT_FLOAT_EQ(first->getWidth(), 20.0f);
  EXPECT_EQ(first->transform->pivot.x, 0.0f);  // upper left corner on the position
  // Checked for null first, because two null keys would also compare equal.
  ASSERT_NE(first->getBatchKey(), nullptr);
  EXPECT_EQ(first->getBatchKey(), second->getBatchKey());
  leftDown();
  EXPECT_EQ(tree.root->dispatchPointerPressed(), nullptr);  // images answer nothing
  // Starting at -1 leaves the root out of the lists and puts its children in list 0.
  tree.buildDepthLists(-1, tree.root.get());
  tree.groupByBatchKey();
  ASSERT_FALSE(tree.depthLists.empty());
  // The second image moves up beside the first, past the label that was added between them, so
  // that widgets with one texture stand together.
  EXPECT_EQ(tree.depthLists[0], (std::vector<VEL::VC_GUI_OBJECT*>{first, second, other}));
  tree.releaseResources();
}

// Previous at (300, 300), next at (500, 300) around the page number at (400, 300).
class PageNumberTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // The button positions are offsets from the page number, so -100 and 100 around 400 give 300
    // and 500. A fatal failure in SetUp keeps gtest from running the test body.
    ASSERT_TRUE(document.load_string(
        "<PAGES ID=\"12\" FILE=\"ui dots.png\"><BUTTONS>"
        "<PREV ID=\"1\" TEXTURE=\"ui strip.png\"><TRANSFORM>-100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></PREV>"
        "<NEXT ID=\"2\" TEXTURE=\"ui strip.png\"><TRANSFORM>100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></NEXT>"
        "</BUTTONS></PAGES>"));
    pages = tree.root->addChild(std::make_unique<VCGUI_PageNumber>(document.first_child()));
    pages->setPosition(400.0f, 300.0f, 0.0f);
    tree.loadResources();
    pages->setPageChosenCallback(
        [](std::intptr_t data) {
          ++widget_test::gCallbackCalls;
          widget_test::gCallbackArgument = data;
          return 0;
        },
        42);
  }
  // Writes the dots' fields directly, so updateButtons has to follow: it enables or disables the
  // two buttons for the new page.
  void showPage(int current, int count) {
    pages->pages->dots.pageCount = count;
    pages->pages->dots.currentPage = current;
    pages->updateButtons();
  }
  // Hover, press and release at x; the record of the release.
  VS_GUI_EVENT* clickAt(int x) {
    // Plays the whole gesture through the tree root, because a click is built from hover, press
    // and release in this order. The results of the first two dispatches are dropped.
    pointerAt(x, 300);
    tree.root->dispatchPointerMoved();
    leftDown();
    tree.root->dispatchPointerPressed();
    leftUp();
    return tree.root->dispatchPointerReleased();
  }
  int current() const { return pages->pages->dots.currentPage; }

  // Declared before the tree and therefore destroyed after it, so the elements outlive the widgets
  // built from them.
  pugi::xml_document document;
  VCGuiTree tree;
  // Owned by the tree's root.
  VCGUI_PageNumber* pages = nullptr;
};

// The page number swallows the button's click and answers with its own record, id 12 and code 0,
// while the owner hears of the change through the callback. The count is read before the second
// click, which would raise it.
TEST_F(PageNumberTest, NextMovesOnePageAndCallsTheOwnerOnce) {
  showPage(2, 5);
  VS_GUI_EVENT* result = clickAt(500);
  ASSERT_EQ(result, &pages->event);  // the own record, not a command
  EXPECT_EQ(result->code, 0);
  EXPECT_EQ(result->id, 12);
  EXPECT_EQ(current(), 3);
  EXPECT_EQ(widget_test::gCallbackCalls, 1);
  EXPECT_EQ(widget_test::gCallbackArgument, 42);
  EXPECT_EQ(pages->pages->next->state, VEL::VC_GUI_BUTTON5::HOVER);  // still under the pointer
  clickAt(300);
  EXPECT_EQ(current(), 2);
}

// Element names do not matter, only their order. Text and CDATA nodes between them are skipped, a
// third element is ignored, and a lone element becomes the previous button while next stays null.
TEST_F(PageNumberTest, TheButtonsAreTheFirstTwoElementsOfButtons) {
  pugi::xml_document other;
  ASSERT_TRUE(other.load_string(
      "<PAGES ID=\"3\"><BUTTONS>previous<A ID=\"7\" TEXTURE=\"ui strip.png\"/>next"
      "<![CDATA[x]]><B ID=\"8\" TEXTURE=\"ui strip.png\"/><C ID=\"9\"/></BUTTONS></PAGES>"));
  const VCGUI_PageNumber numbers(other.first_child());
  ASSERT_NE(numbers.pages->previous, nullptr);
  ASSERT_NE(numbers.pages->next, nullptr);
  EXPECT_EQ(numbers.pages->previous->event.id, 7);
  EXPECT_EQ(numbers.pages->next->event.id, 8);

  // Loading replaces the document's nodes, so first_child is asked for again below.
  ASSERT_TRUE(other.load_string("<PAGES ID=\"3\"><BUTTONS>only text<A ID=\"7\"/></BUTTONS></PAGES>"));
  const VCGUI_PageNumber single(other.first_child());
  ASSERT_NE(single.pages->previous, nullptr);
  EXPECT_EQ(single.pages->previous->event.id, 7);
  EXPECT_EQ(single.pages->next, nullptr);
}

// Pages count from 0, so with five pages 0 is the first and 4 the last. The disabled frame is the
// fifth, at u = 4 / 5 = 0.8, and a click there gives no event, no page change and no callback.
TEST_F(PageNumberTest, TheButtonsAtTheEndsAreDeadAndShowTheirDisabledFrame) {
  struct Case {
    int page, x;
  } cases[] = {{0, 300}, {4, 500}};
  for (const Case& c : cases) {
    showPage(c.page, 5);
    VEL::VC_GUI_BUTTON5& end = c.x == 300 ? *pages->pages->previous : *pages->pages->next;
    EXPECT_EQ(end.state, VEL::VC_GUI_BUTTON5::DISABLED);
    EXPECT_FLOAT_EQ(end.sprite->vertices[0].u, 0.8f);
    EXPECT_EQ(clickAt(c.x), nullptr) << c.page;
    EXPECT_EQ(current(), c.page);
  }
  EXPECT_EQ(widget_test::gCallbackCalls, 0);
}

// A single page draws no dots at all. Two dots of 10 pixels make a row of 20 centred on 400, which
// starts at 390, and a height of 10 around 300 puts the top at 295.
TEST_F(PageNumberTest, DotsShowFromTwoPagesWithTheCurrentOneFromTheLeftHalf) {
  showPage(0, 1);
  takeDraws();
  pages->pages->dots.draw();
  EXPECT_TRUE(drawnVertices().empty());
  showPage(1, 2);
  pages->pages->dots.draw();
  const std::vector<VS_VERTEX> vertices = drawnVertices();
  ASSERT_EQ(vertices.size(), 8u);
  EXPECT_FLOAT_EQ(vertices[0].x, 390.0f);  // left edges at x0 = 400 - 10 and 400
  EXPECT_FLOAT_EQ(vertices[4].x, 400.0f);
  EXPECT_FLOAT_EQ(vertices[0].y, 295.0f);
  EXPECT_FLOAT_EQ(vertices[0].u, 0.5f);  // page 0 from the right half
  EXPECT_FLOAT_EQ(vertices[4].u, 0.0f);  // the current page 1 from the left half
  // Drawing dot after dot leaves the row's own position as it was, so repeated draws do not drift.
  EXPECT_FLOAT_EQ(pages->pages->dots.transform.position.x, 0.0f);
}

// Follows two widgets from the tree to the recorded quads. The button covers 200 plus or minus 10
// by 100 plus or minus 20, and its hover frame spans u 0.2 to 0.4.
TEST_F(DisplayTest, AButtonAndALabelDrawTheirQuadsFromATree) {
  VCGuiTree tree;
  auto* button = tree.root->addChild(std::make_unique<VEL::VC_GUI_BUTTON5>(1, "ui strip.png"));
  auto* label =
      tree.root->addChild(std::make_unique<VEL::VC_GUI_WLABEL>(2, "font test.xml", "font test.png", L"A5"));
  button->setPosition(200.0f, 100.0f, 0.0f);
  label->setPosition(200.0f, 150.0f, 0.0f);
  tree.buildDepthLists(-1, tree.root.get());
  tree.groupByBatchKey();
  tree.loadResources();
  // Set after loading, so the sprite already exists when its frame changes.
  button->setState(VEL::VC_GUI_BUTTON5::HOVER);
  takeDraws();
  tree.draw();
  const std::vector<VS_RECORDED_DRAW> draws = takeDraws();
  ASSERT_EQ(draws.size(), 2u);  // two textures, two batches
  const std::vector<VS_VERTEX>& quad = draws[0].vertices;
  ASSERT_EQ(quad.size(), 4u);
  EXPECT_FLOAT_EQ(quad[0].x, 190.0f);
  EXPECT_FLOAT_EQ(quad[0].y, 80.0f);
  EXPECT_FLOAT_EQ(quad[2].x, 210.0f);
  EXPECT_FLOAT_EQ(quad[2].y, 120.0f);
  EXPECT_FLOAT_EQ(quad[0].u, 0.2f);  // the hover frame
  EXPECT_FLOAT_EQ(quad[2].u, 0.4f);
  const std::vector<VS_VERTEX>& text = draws[1].vertices;
  ASSERT_EQ(text.size(), 8u);
  EXPECT_FLOAT_EQ(text[0].x, 190.0f);  // "A5" is 20 wide, centred
  EXPECT_FLOAT_EQ(text[0].y, 140.0f);
  // Vertex 6 is the far corner of the second glyph: its pen stands at 190 + 10 = 200 and the glyph
  // is 8 wide.
  EXPECT_FLOAT_EQ(text[6].x, 208.0f);
  EXPECT_EQ(text[0].color, 0xFFFFFFFFu);
  EXPECT_NE(draws[0].state.texture, draws[1].state.texture);
  tree.releaseResources();
  EXPECT_EQ(references("ui strip.png"), 0);
}

}  // namespace
