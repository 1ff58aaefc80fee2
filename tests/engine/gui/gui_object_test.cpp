#include "engine/gui/gui_object.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/gui_tree.h"
#include "engine/platform/input.h"

namespace {

// A widget that answers every pressed dispatch with a fixed code and counts the calls.
class ProbeWidget : public VEL::VC_GUI_OBJECT {
 public:
  ProbeWidget(int id, int answer, const void* key = nullptr)
      : VC_GUI_OBJECT(id), answer_(answer), key_(key) {}
  VS_GUI_EVENT* onPointerPressed() override {
    ++calls;
    if (answer_ < 0) return nullptr;
    event.code = answer_;
    return &event;
  }
  const void* getBatchKey() override { return key_; }
  int calls = 0;

 private:
  int answer_;
  const void* key_;
};

TEST(GuiDispatch, DisabledParentHidesItsSubtree) {
  VEL::VC_GUI_OBJECT root;
  auto* panel = new VEL::VC_GUI_OBJECT(1);
  auto* button = new ProbeWidget(2, 8);
  root.addChild(panel);
  panel->addChild(button);
  panel->enabled = false;  // the button itself stays enabled
  EXPECT_EQ(root.dispatchPointerPressed(), nullptr);
  EXPECT_EQ(button->calls, 0);
  panel->enabled = true;
  button->visible = false;  // hidden but enabled widgets still hear input
  ASSERT_NE(root.dispatchPointerPressed(), nullptr);
  EXPECT_EQ(button->calls, 1);
}

TEST(GuiDispatch, FirstRecordStopsTheWalkAndPressMovesTheFocus) {
  VEL::VC_GUI_OBJECT root;
  auto* first = new ProbeWidget(1, 3);  // hover: returned, but no focus change
  auto* second = new ProbeWidget(2, 7);
  root.addChild(first);
  root.addChild(second);
  VS_GUI_EVENT* result = root.dispatchPointerPressed();
  ASSERT_EQ(result, &first->event);
  EXPECT_EQ(second->calls, 0);
  EXPECT_FALSE(root.focus);

  VEL::VC_GUI_OBJECT tree;
  auto* presser = new ProbeWidget(1, 7);
  auto* sibling = new VEL::VC_GUI_OBJECT(2);
  auto* nephew = new VEL::VC_GUI_OBJECT(3);
  tree.addChild(presser);
  tree.addChild(sibling);
  sibling->addChild(nephew);
  presser->focus = sibling->focus = nephew->focus = true;
  ASSERT_EQ(tree.dispatchPointerPressed()->code, 7);
  EXPECT_TRUE(tree.focus);
  EXPECT_TRUE(presser->focus);
  EXPECT_FALSE(sibling->focus);
  EXPECT_FALSE(nephew->focus);
}

TEST(GuiDispatch, FindByIdSearchesDescendantsOnly) {
  VEL::VC_GUI_OBJECT root(0);
  auto* a = new VEL::VC_GUI_OBJECT(5);
  auto* zero = new VEL::VC_GUI_OBJECT(0);
  root.addChild(a);
  a->addChild(zero);
  EXPECT_EQ(root.findById(0), zero);
  EXPECT_EQ(root.findById(5), a);
  EXPECT_EQ(root.findById(9), nullptr);
}

TEST(HitArea, RectanglesCirclesRotationAndScale) {
  VS_TRANSFORM3 at200;
  at200.position = {200, 200, 0};
  VS_TRANSFORM3 rotated = at200;
  rotated.rotation.z = kPi / 2.0f;
  VS_TRANSFORM3 shrunk = at200;
  shrunk.scale = {0.5f, 0.5f, 1};
  VS_TRANSFORM3 grown = at200;
  grown.scale = {3, 3, 1};
  VS_TRANSFORM3 parent;
  parent.position = {100, 100, 0};
  parent.scale = {2, 2, 1};
  VS_TRANSFORM3 child;
  child.position = {50, 50, 0};
  child.parent = &parent;

  const VS_HIT_AREA rect{VS_HIT_AREA::RECTANGLE, 100, 50, &at200};
  const VS_HIT_AREA rectRotated{VS_HIT_AREA::RECTANGLE, 100, 50, &rotated};
  const VS_HIT_AREA rectShrunk{VS_HIT_AREA::RECTANGLE, 100, 50, &shrunk};
  const VS_HIT_AREA circle{VS_HIT_AREA::CIRCLE, 10, 0, &grown};
  const VS_HIT_AREA childRect{VS_HIT_AREA::RECTANGLE, 20, 20, &child};
  const VS_HIT_AREA none{VS_HIT_AREA::NONE, 100, 100, &at200};
  struct Case {
    const VS_HIT_AREA* area;
    float x, y;
    bool inside;
    const char* what;
  };
  const Case cases[] = {
      {&rect, 249, 224, true, "inside corner"},
      {&rect, 250, 200, false, "right edge is outside"},
      {&rect, 200, 225, false, "bottom edge is outside"},
      {&rectRotated, 200, 245, true, "rotated a quarter turn: tall"},
      {&rectRotated, 245, 200, false, "rotated a quarter turn: narrow"},
      {&rectShrunk, 240, 200, false, "scale below 1 rejects early"},
      {&circle, 209, 200, true, "circle not scaled: inside"},
      {&circle, 215, 200, false, "circle not scaled: outside"},
      {&childRect, 200, 200, true, "world position of a scaled parent's child"},
      {&childRect, 175, 175, false, "child area keeps its own size"},
      {&none, 200, 200, false, "no shape"},
  };
  for (const Case& c : cases) EXPECT_EQ(hitTestArea(*c.area, c.x, c.y), c.inside) << c.what;
}

TEST(GuiTree, DepthListsAndGroupingByTexture) {
  const int textureA = 0, textureB = 0;
  VCGuiTree tree;
  auto* a1 = new ProbeWidget(1, -1, &textureA);
  auto* b1 = new ProbeWidget(2, -1, &textureB);
  auto* b2 = new ProbeWidget(3, -1, &textureB);
  auto* a2 = new ProbeWidget(4, -1, &textureA);
  auto* deep = new ProbeWidget(5, -1);
  tree.root->addChild(a1);
  tree.root->addChild(b1);
  b1->addChild(deep);
  tree.root->addChild(b2);
  tree.root->addChild(a2);
  tree.buildDepthLists(-1, tree.root);
  ASSERT_EQ(tree.depthLists.size(), 3u);  // the deepest level leaves an empty list behind
  EXPECT_EQ(tree.depthLists[1], std::vector<VEL::VC_GUI_OBJECT*>{deep});
  tree.groupByBatchKey();
  EXPECT_EQ(tree.depthLists[0], (std::vector<VEL::VC_GUI_OBJECT*>{a1, a2, b2, b1}));
}

TEST(GuiObject, VisibilityAlphaAndEnabledReachTheSubtree) {
  struct AlphaProbe : VEL::VC_GUI_OBJECT {
    void onAlphaChanged(float a) override { seen = a; }
    float seen = -1;
  };
  VEL::VC_GUI_OBJECT root;
  auto* child = new AlphaProbe;
  root.addChild(child);
  EXPECT_EQ(child->transform->parent, root.transform);
  root.setVisible(false);
  root.setEnabled(false);
  root.setAlpha(0.25f);
  EXPECT_FALSE(child->visible);
  EXPECT_FALSE(child->enabled);
  EXPECT_FLOAT_EQ(child->seen, 0.25f);
}

}  // namespace

namespace {

TEST(GuiDispatch, MoveDispatchCopiesThePointerIntoEveryObjectItReaches) {
  VS_POINTER pointer{321, 123};
  const VS_POINTER* saved = gPointerPosition;
  gPointerPosition = &pointer;
  VEL::VC_GUI_OBJECT root;
  auto* child = new VEL::VC_GUI_OBJECT(1);
  auto* disabled = new VEL::VC_GUI_OBJECT(2);
  disabled->enabled = false;
  root.addChild(child);
  root.addChild(disabled);
  root.dispatchPointerMoved();
  EXPECT_FLOAT_EQ(root.pointerX, 321.0f);
  EXPECT_FLOAT_EQ(child->pointerY, 123.0f);
  EXPECT_FLOAT_EQ(disabled->pointerX, 321.0f);  // copied before the enabled check stops it
  gPointerPosition = saved;
}

}  // namespace
