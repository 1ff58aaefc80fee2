#include "engine/gui/gui_listbox.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/render/quad.h"
#include "engine/render/quad_font.h"
#include "tests/engine/gui/gui_test_support.h"

namespace {

constexpr int kUp = 38, kDown = 40;

// A 120 x 60 panel centred on (400, 300): from 340 to 460 and from 270 to 330; three rows of 20.
class ListBoxTest : public gui_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    putTexture("gui", "panel.png", 120, 60);
    putTexture("gui", "highlight.png", 100, 20);
    putTexture("gui", "row.png", 110, 12);
    list_.setPosition(400.0f, 300.0f, 0.0f);
  }
  void loaded() {
    list_.loadResources();
    ASSERT_TRUE(list_.built);
  }
  void fill(std::initializer_list<const char*> texts) {
    for (const char* text : texts) list_.addItem(text);
  }
  // Moves the pointer to (x, y) and presses the left button there.
  VS_GUI_EVENT* clickAt(float x, float y) {
    list_.pointerX = x;
    list_.pointerY = y;
    list_.onPointerMoved();
    return click(list_, x, y);
  }
  void release(int key) {
    input_.keyDown(key);
    input_.ageKeys();
    input_.keyUp(key);
    list_.onPointerReleased();
    input_.ageKeys();
  }
  // Every quad drawn since the last call: its upper left corner and colour.
  struct Drawn {
    float x, y;
    std::uint32_t color;
  };
  std::vector<Drawn> drawnQuads() {
    std::vector<Drawn> result;
    for (const VS_RECORDED_DRAW& draw : takeDraws())
      for (std::size_t i = 0; i < draw.vertices.size(); i += 4)
        result.push_back({draw.vertices[i].x, draw.vertices[i].y, draw.vertices[i].color});
    return result;
  }

  VEL::VC_GUI_LISTBOX list_{
      9, "gui highlight.png", "gui panel.png", "gui slider.png", "gui font.png", "gui font.xml", 4.0f};
};

TEST_F(ListBoxTest, DrawsOnlyTheVisibleRowsFromTheFirst) {
  EXPECT_EQ(list_.type, 14);
  list_.draw();  // nothing before the first load
  EXPECT_TRUE(drawnQuads().empty());
  loaded();
  EXPECT_EQ(list_.rowStep, 20);
  fill({"A", "BB", "CCC", "DDDD", "EEEEE"});
  list_.selected = 1;
  list_.draw();
  std::vector<Drawn> quads = drawnQuads();
  // The panel, A, the highlight, BB, CCC.
  ASSERT_EQ(quads.size(), 1u + 1u + 1u + 2u + 3u);
  EXPECT_EQ(quads[0].x, 340.0f);
  // Text from 340 + 120 / 20, rows from 270 + 10 - 16 / 2; glyphs sit 1 pixel right.
  EXPECT_EQ(std::make_pair(quads[1].x, quads[1].y), std::make_pair(347.0f, 272.0f));
  EXPECT_EQ(std::make_pair(quads[2].x, quads[2].y),
            std::make_pair(350.0f, 290.0f));  // the highlight, centred on row 1
  EXPECT_EQ(std::make_pair(quads[3].x, quads[3].y), std::make_pair(347.0f, 292.0f));
  EXPECT_EQ(std::make_pair(quads[5].x, quads[5].y), std::make_pair(347.0f, 312.0f));

  // Two steps down from the third item reach the fifth, which is not drawn.
  list_.selected = 2;
  list_.pointerX = 400.0f;
  list_.pointerY = 300.0f;
  list_.onPointerMoved();
  release(kDown);
  release(kDown);
  EXPECT_EQ(list_.selected, 4);
  EXPECT_EQ(std::wstring(list_.getSelectedText()), L"EEEEE");
  list_.draw();
  EXPECT_EQ(drawnQuads().size(), 1u + 6u);  // no highlight
}

TEST_F(ListBoxTest, ClicksSelectTheRowUnderThePointer) {
  loaded();
  fill({"Ann", "Bob"});
  struct Case {
    float y;
    int selected;
  };
  // 25 pixels below the top edge is the second row; below the drawn rows is the last item.
  for (const Case& c : {Case{295.0f, 1}, Case{271.0f, 0}, Case{329.0f, 1}}) {
    VS_GUI_EVENT* result = clickAt(400.0f, c.y);
    ASSERT_NE(result, nullptr) << c.y;
    EXPECT_EQ(result->code, 7);
    EXPECT_EQ(result->id, 9);
    EXPECT_EQ(list_.selected, c.selected) << c.y;
  }
  EXPECT_EQ(clickAt(400.0f, 340.0f), nullptr);  // outside
  EXPECT_FALSE(list_.focus);
  EXPECT_EQ(list_.selected, 1);
}

TEST_F(ListBoxTest, AnEmptyListSelectsNothing) {
  loaded();
  EXPECT_EQ(list_.getFirstItemText(), L"");
  EXPECT_NE(clickAt(400.0f, 290.0f), nullptr);
  EXPECT_EQ(list_.selected, -1);
  EXPECT_EQ(list_.getSelectedText(), nullptr);
  list_.selected = 0;
  release(kDown);
  EXPECT_EQ(list_.selected, -1);
}

TEST_F(ListBoxTest, ArrowsMoveTheSelectionOnlyWhileHovered) {
  loaded();
  fill({"Ann", "Bob", "Cy"});
  list_.pointerX = 400.0f;
  list_.pointerY = 300.0f;
  list_.onPointerMoved();
  struct Step {
    int key;
    int selected;
  };
  for (const Step& step : {Step{kUp, 0}, Step{kDown, 1}, Step{kDown, 2}, Step{kDown, 2}, Step{kUp, 1}}) {
    release(step.key);
    EXPECT_EQ(list_.selected, step.selected);
  }
  list_.pointerY = 500.0f;
  list_.onPointerMoved();
  release(kUp);
  EXPECT_EQ(list_.selected, 1);
  // A held key is not a release.
  list_.pointerY = 300.0f;
  list_.onPointerMoved();
  input_.keyDown(kUp);
  list_.onPointerReleased();
  input_.ageKeys();
  EXPECT_EQ(list_.selected, 1);
}

TEST_F(ListBoxTest, ItemsAreLimitedAndFoundByText) {
  list_.maxItems = 3;
  fill({"Ann", "Bob", "Ann", "Dee"});
  ASSERT_EQ(list_.items.size(), 3u);
  EXPECT_EQ(list_.getFirstItemText(), L"Ann");
  list_.selectItemByText(L"Ann");
  EXPECT_EQ(list_.selected, 2);
  list_.selectItemByText(L"Zed");
  EXPECT_EQ(list_.selected, 2);
  list_.maxItems = -1;
  list_.addItem("J\xC3\xBCrgen");
  EXPECT_EQ(list_.items.back(), L"J\u00FCrgen");
  list_.selected = 7;
  EXPECT_EQ(list_.getSelectedText(), nullptr);
}

TEST_F(ListBoxTest, TheSelectedRowUsesTheSelectedColour) {
  loaded();
  fill({"A", "%s"});  // drawn as it stands
  list_.normalColor = 0xFF112233;
  list_.selectedColor = 0xFFAABBCC;
  list_.selected = 1;
  list_.draw();
  std::vector<Drawn> quads = drawnQuads();
  ASSERT_EQ(quads.size(), 5u);
  EXPECT_EQ(quads[1].color, 0xFF112233u);
  EXPECT_EQ(quads[3].color, 0xFFAABBCCu);
  EXPECT_EQ(quads[4].color, 0xFFAABBCCu);
  list_.setFontColor(0xFF445566);
  list_.draw();
  quads = drawnQuads();
  EXPECT_EQ(quads[1].color, 0xFF445566u);
  EXPECT_EQ(quads[3].color, 0xFF445566u);
}

TEST_F(ListBoxTest, ARowTextureWithoutCountDrawsEveryItem) {
  list_.setRowTexture("gui row.png", 0);
  EXPECT_EQ(list_.visibleCount, 99999);
  loaded();
  EXPECT_EQ(list_.rowStep, 12);  // the row sprite's height
  fill({"A", "B", "C", "D", "E"});
  list_.selected = -1;
  list_.draw();
  EXPECT_EQ(drawnQuads().size(), 1u + 5u * 2u);  // panel, then a row sprite and a glyph per item

  list_.setRowTexture("gui row.png", 2);
  list_.draw();
  EXPECT_EQ(drawnQuads().size(), 1u + 2u * 2u);
}

TEST_F(ListBoxTest, ResourcesAreGivenBackAndSizesFollow) {
  list_.setSize(300, 300);  // before the first load: ignored
  loaded();
  EXPECT_FLOAT_EQ(list_.hitArea->width, 120.0f);
  EXPECT_EQ(references("gui panel.png"), 1);
  EXPECT_EQ(references("gui highlight.png"), 1);
  EXPECT_EQ(references("gui font.png"), 1);
  list_.setSize(200, 90);
  EXPECT_EQ(list_.rowStep, 30);
  EXPECT_FLOAT_EQ(list_.hitArea->height, 90.0f);
  EXPECT_FLOAT_EQ(list_.highlight->pixelWidth(), 200.0f);
  EXPECT_FLOAT_EQ(list_.highlight->pixelHeight(), 16.0f);

  list_.addItem("Ann");
  list_.selected = 0;
  list_.releaseResources();
  EXPECT_EQ(references("gui panel.png"), 0);
  EXPECT_EQ(references("gui highlight.png"), 0);
  EXPECT_EQ(references("gui font.png"), 0);
  list_.loadResources();
  list_.loadResources();
  EXPECT_EQ(references("gui panel.png"), 1);
  EXPECT_EQ(references("gui highlight.png"), 1);
  EXPECT_EQ(list_.selected, 0);  // the selection survives unloading

  list_.setAlpha(0.0f);
  EXPECT_EQ(list_.highlight->vertices[0].color >> 24, 0u);
  list_.draw();
  for (const Drawn& quad : drawnQuads()) EXPECT_EQ(quad.color >> 24, 0u);
  list_.releaseResources();
}

TEST_F(ListBoxTest, AMissingFontLeavesTheListWithoutText) {
  VEL::VC_GUI_LISTBOX list(3, "gui highlight.png", "gui panel.png", "", "gui font.png", "gui none.xml", 0.0f);
  list.loadResources();
  list.addItem("Ann");
  list.draw();
  EXPECT_EQ(drawnQuads().size(), 2u);  // panel and highlight
  list.releaseResources();
}

}  // namespace
