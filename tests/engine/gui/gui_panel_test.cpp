#include "engine/gui/gui_panel.h"

#include <gtest/gtest.h>

#include "tests/engine/gui/widget_test_support.h"

namespace {

// A 60 x 40 panel centred on (300, 200).
class PanelTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    putTexture("ui", "panel.png", 60, 40);
    panel.setSize(10, 10);  // replaced by the texture's size on the first load
    panel.setPosition(300.0f, 200.0f, 0.0f);
    panel.loadResources();
    panel.dragAction = widget_test::countingCallback();
  }
  VS_GUI_EVENT* moveTo(int x, int y) {
    pointerAt(x, y);
    return panel.dispatchPointerMoved();
  }

  VEL::VC_GUI_PANEL panel{6, "ui panel.png"};
};

TEST_F(PanelTest, DraggingMovesThePanelAndRunsTheActionOnEveryStep) {
  EXPECT_FLOAT_EQ(panel.width, 60.0f);
  EXPECT_FLOAT_EQ(panel.height, 40.0f);
  EXPECT_EQ(code(moveTo(305, 200)), 3);
  leftDown();
  EXPECT_EQ(code(panel.dispatchPointerPressed()), 7);
  EXPECT_EQ(panel.grabX, 5);
  for (int x : {315, 325, 335}) EXPECT_EQ(code(moveTo(x, 200)), 9);
  EXPECT_FLOAT_EQ(panel.transform->position.x, 330.0f);
  EXPECT_EQ(widget_test::gCallbackCalls, 3);
  EXPECT_EQ(widget_test::gCallbackArgument, reinterpret_cast<std::intptr_t>(&panel));
  leftUp();
  EXPECT_EQ(code(panel.dispatchPointerReleased()), 8);
  EXPECT_EQ(code(moveTo(345, 200)), -1);  // no longer dragging
  EXPECT_FLOAT_EQ(panel.transform->position.x, 330.0f);
}

TEST_F(PanelTest, AReleaseAwayFromThePanelLeavesItFollowing) {
  moveTo(300, 200);
  leftDown();
  ASSERT_EQ(code(panel.dispatchPointerPressed()), 7);
  EXPECT_EQ(code(moveTo(500, 200)), 9);  // the leave is tested before the step and overridden
  EXPECT_FALSE(panel.hovered);
  leftUp();
  EXPECT_EQ(panel.dispatchPointerReleased(), nullptr);
  EXPECT_EQ(code(moveTo(520, 210)), 9);
  EXPECT_FLOAT_EQ(panel.transform->position.x, 520.0f);
  EXPECT_FLOAT_EQ(panel.transform->position.y, 210.0f);
}

TEST_F(PanelTest, AnUnmovablePanelReportsPressAndReleaseButNoDrag) {
  panel.movable = 0;
  moveTo(300, 200);
  leftDown();
  EXPECT_EQ(code(panel.dispatchPointerPressed()), 7);
  EXPECT_EQ(code(moveTo(310, 200)), -1);
  EXPECT_FLOAT_EQ(panel.transform->position.x, 300.0f);
  leftUp();
  EXPECT_EQ(code(panel.dispatchPointerReleased()), 8);
  // A press away from the panel takes its focus.
  moveTo(0, 0);
  leftDown();
  EXPECT_EQ(panel.dispatchPointerPressed(), nullptr);
  EXPECT_FALSE(panel.focus);
}

TEST_F(PanelTest, NineSlicesKeepTheirCornersAndRepeatEdgesAndCentre) {
  using P = VEL::VC_GUI_PANEL9;
  std::array<std::string, P::SLICE_COUNT> names;
  const char* files[] = {"ul", "up", "ur", "lt", "mid", "rt", "dl", "dn", "dr"};
  const int sizes[][2] = {{16, 16}, {8, 16}, {16, 16}, {16, 8}, {8, 8}, {16, 8}, {16, 16}, {8, 16}, {16, 16}};
  for (int i = 0; i < P::SLICE_COUNT; ++i) {
    putTexture("frame", std::string(files[i]) + ".png", sizes[i][0], sizes[i][1]);
    names[i] = std::string("frame ") + files[i] + ".png";
  }
  P frame(7, names);
  frame.loadResources();
  EXPECT_FLOAT_EQ(frame.width, 32.0f);
  frame.setSize(10, 10);
  EXPECT_FLOAT_EQ(frame.width, 32.0f);
  EXPECT_FLOAT_EQ(frame.height, 32.0f);
  EXPECT_FLOAT_EQ(frame.hitArea->width, 32.0f);

  frame.setSize(100, 60);
  const VCQuad& centre = *frame.slices[P::CENTRE];
  EXPECT_FLOAT_EQ(centre.pixelWidth(), 68.0f);
  EXPECT_FLOAT_EQ(centre.pixelHeight(), 28.0f);
  EXPECT_FLOAT_EQ(centre.vertices[2].u, 68.0f / 8.0f);  // repeated, not stretched
  EXPECT_FLOAT_EQ(frame.slices[P::TOP]->vertices[2].u, 68.0f / 8.0f);
  EXPECT_FLOAT_EQ(frame.slices[P::LEFT]->vertices[2].v, 28.0f / 8.0f);
  EXPECT_FLOAT_EQ(frame.slices[P::UL]->vertices[2].u, 1.0f);
  EXPECT_EQ(centre.state & (VE_RENDER_STATE::WRAP_U | VE_RENDER_STATE::WRAP_V),
            VE_RENDER_STATE::WRAP_U | VE_RENDER_STATE::WRAP_V);
  EXPECT_EQ(frame.slices[P::UL]->state & (VE_RENDER_STATE::WRAP_U | VE_RENDER_STATE::WRAP_V), 0u);

  // Drawn around the panel's position: the nine quads span 100 x 60.
  frame.setPosition(200.0f, 100.0f, 0.0f);
  takeDraws();
  frame.draw();
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const VS_RECORDED_DRAW& draw : takeDraws())
    for (const VS_VERTEX& v : draw.vertices) {
      left = std::min(left, v.x);
      right = std::max(right, v.x);
      top = std::min(top, v.y);
      bottom = std::max(bottom, v.y);
    }
  EXPECT_FLOAT_EQ(left, 150.0f);
  EXPECT_FLOAT_EQ(right, 250.0f);
  EXPECT_FLOAT_EQ(top, 70.0f);
  EXPECT_FLOAT_EQ(bottom, 130.0f);
  frame.releaseResources();
  EXPECT_EQ(references("frame mid.png"), 0);
}

}  // namespace
