// The nine-slice frame's layout and the cursor's sprite.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/render/cursor.h"
#include "engine/render/nine_slice_sprite.h"
#include "tests/support/recording_renderer.h"

namespace {

using test_support::DrawableTest;
using Slice = VCNineSliceSprite::VE_SLICE;

class NineSliceTest : public DrawableTest {
 protected:
  void SetUp() override {
    DrawableTest::SetUp();
    for (const char* name : {"ul", "ur", "dl", "dr"}) writePng(std::string("frame/") + name + ".png", 16, 16);
    for (const char* name : {"up", "dn"}) writePng(std::string("frame/") + name + ".png", 8, 16);
    for (const char* name : {"lt", "rt"}) writePng(std::string("frame/") + name + ".png", 16, 8);
    writePng("frame/mid.png", 8, 8);
    openRepository("frame");
  }
  void writePng(const std::string& path, int w, int h) { test_support::writePng(resources() / path, w, h); }
  static void load(VCNineSliceSprite& frame, const char* text) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text));
    frame.load(document.document_element());
  }
  // Where the slice's local point (x, y) lands, relative to the frame's centre.
  static std::pair<float, float> at(const VCNineSliceSprite& frame, Slice slice, float x, float y) {
    const VS_TRANSFORM3& t = *frame.slices[slice].transform;
    return {x - t.pivot.x + t.position.x, y - t.pivot.y + t.position.y};
  }
};

constexpr const char* kAll =
    "<border ul=\"frame ul.png\" up=\"frame up.png\" ur=\"frame ur.png\" lt=\"frame lt.png\" mid=\"frame "
    "mid.png\" "
    "rt=\"frame rt.png\" dl=\"frame dl.png\" dn=\"frame dn.png\" dr=\"frame dr.png\"/>";

TEST_F(NineSliceTest, SixteenPixelCornersAroundAHundredBySixty) {
  VCNineSliceSprite frame;
  load(frame, kAll);
  frame.acquire();
  EXPECT_FLOAT_EQ(frame.minWidth, 32.0f);
  EXPECT_FLOAT_EQ(frame.minHeight, 32.0f);
  EXPECT_FLOAT_EQ(frame.requestedWidth, 32.0f);  // unset: the minimum
  EXPECT_FLOAT_EQ(frame.requestedHeight, 32.0f);
  frame.requestedWidth = 100.0f;
  frame.requestedHeight = 60.0f;
  frame.layout();

  EXPECT_FLOAT_EQ(frame.slices[Slice::MID].width, 68.0f);
  EXPECT_FLOAT_EQ(frame.slices[Slice::MID].height, 28.0f);
  EXPECT_FLOAT_EQ(frame.slices[Slice::UP].width, 68.0f);
  EXPECT_FLOAT_EQ(frame.slices[Slice::UP].height, 16.0f);
  EXPECT_FLOAT_EQ(frame.slices[Slice::LT].height, 28.0f);
  EXPECT_FLOAT_EQ(frame.slices[Slice::LT].width, 16.0f);
  EXPECT_FLOAT_EQ(frame.slices[Slice::UL].width, 16.0f);
  // The upper left corner's lower right point sits at (-34, -14) from the centre.
  EXPECT_EQ(at(frame, Slice::UL, 16, 16), std::make_pair(-34.0f, -14.0f));
  EXPECT_EQ(at(frame, Slice::MID, 0, 0), std::make_pair(-34.0f, -14.0f));
  EXPECT_EQ(at(frame, Slice::UL, 0, 0), std::make_pair(-50.0f, -30.0f));
  EXPECT_EQ(at(frame, Slice::DR, 16, 16), std::make_pair(50.0f, 30.0f));
  EXPECT_EQ(at(frame, Slice::UR, 0, 0), std::make_pair(34.0f, -30.0f));
  EXPECT_EQ(at(frame, Slice::DL, 0, 16), std::make_pair(-50.0f, 30.0f));
  EXPECT_EQ(at(frame, Slice::UP, 0, 0), std::make_pair(-34.0f, -30.0f));
  EXPECT_EQ(at(frame, Slice::DN, 68, 16), std::make_pair(34.0f, 30.0f));
  EXPECT_EQ(at(frame, Slice::LT, 0, 0), std::make_pair(-50.0f, -14.0f));
  EXPECT_EQ(at(frame, Slice::RT, 16, 28), std::make_pair(50.0f, 14.0f));

  // Drawn through the own transform: nine quads spanning 100 x 60 around its position.
  frame.transform.position = {200.0f, 100.0f, 0.0f};
  frame.draw();
  const std::vector<VS_RECORDED_DRAW> draws = takeDraws();
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  std::size_t vertices = 0;
  for (const VS_RECORDED_DRAW& draw : draws)
    for (const VS_VERTEX& v : draw.vertices) {
      left = std::min(left, v.x);
      top = std::min(top, v.y);
      right = std::max(right, v.x);
      bottom = std::max(bottom, v.y);
      ++vertices;
    }
  EXPECT_EQ(vertices, 36u);
  EXPECT_FLOAT_EQ(left, 150.0f);
  EXPECT_FLOAT_EQ(top, 70.0f);
  EXPECT_FLOAT_EQ(right, 250.0f);
  EXPECT_FLOAT_EQ(bottom, 130.0f);
}

TEST_F(NineSliceTest, EdgesWrapAlongTheirStretchedAxis) {
  VCNineSliceSprite frame;
  EXPECT_EQ(frame.slices[Slice::UP].state & 0x18000u, 0x8000u);
  EXPECT_EQ(frame.slices[Slice::DN].state & 0x18000u, 0x8000u);
  EXPECT_EQ(frame.slices[Slice::LT].state & 0x18000u, 0x10000u);
  EXPECT_EQ(frame.slices[Slice::RT].state & 0x18000u, 0x10000u);
  EXPECT_EQ(frame.slices[Slice::MID].state & 0x18000u, 0x18000u);
  EXPECT_EQ(frame.slices[Slice::UL].state, 0x2432u);
  for (const VEL::G_SPRITE& slice : frame.slices) EXPECT_EQ(slice.transform->parent, &frame.transform);
}

TEST_F(NineSliceTest, WithoutUpperCornersTheLowerOnesGiveTheSizes) {
  writePng("frame/wide.png", 24, 10);
  writePng("frame/narrow.png", 6, 12);
  openRepository("frame");
  VCNineSliceSprite frame;
  load(frame, "<border dl=\"frame wide.png\" dr=\"frame narrow.png\" mid=\"frame mid.png\"/>");
  frame.acquire();
  EXPECT_FLOAT_EQ(frame.leftWidth(), 24.0f);
  EXPECT_FLOAT_EQ(frame.rightWidth(), 6.0f);
  EXPECT_FLOAT_EQ(frame.topHeight(), 0.0f);  // heights of the top come from ul and ur only
  EXPECT_FLOAT_EQ(frame.bottomHeight(), 10.0f);
  EXPECT_FLOAT_EQ(frame.minWidth, 30.0f);
  EXPECT_FLOAT_EQ(frame.minHeight, 10.0f);
  // Only slices with a real texture are drawn.
  frame.draw();
  std::size_t vertices = 0;
  for (const VS_RECORDED_DRAW& draw : takeDraws()) vertices += draw.vertices.size();
  EXPECT_EQ(vertices, 12u);
}

TEST_F(NineSliceTest, RenamingASliceRetakesItsTexture) {
  VCNineSliceSprite frame;
  load(frame, kAll);
  frame.acquire();
  EXPECT_EQ(references("frame ul.png"), 1);
  std::array<std::string, Slice::SLICE_COUNT> names;
  names[Slice::UL] = "frame dr.png";
  frame.setTextures(names);
  EXPECT_EQ(references("frame ul.png"), 0);
  EXPECT_EQ(references("frame dr.png"), 2);
  EXPECT_EQ(frame.slices[Slice::UP].fileName, "frame up.png");  // an empty name keeps the old one
  frame.release();
  EXPECT_EQ(references("frame dr.png"), 0);
  EXPECT_EQ(references("frame mid.png"), 0);
}

TEST_F(NineSliceTest, CursorLoadsAndRenamesItsSprite) {
  putFile("main/cursor.xml", "<cursor><file>frame ul.png</file></cursor>");
  putFile("main/other.xml", "<cursor><file>frame mid.png</file></cursor>");
  putFile("main/broken.xml", "<cursor><file>frame mid.png</cursor>");
  openRepository("main");
  VCCursor cursor;
  EXPECT_FALSE(cursor.load("main missing.xml"));
  EXPECT_FALSE(cursor.load("main broken.xml"));
  EXPECT_EQ(cursor.sprite, nullptr);
  ASSERT_TRUE(cursor.load("main cursor.xml"));
  ASSERT_NE(cursor.sprite, nullptr);
  EXPECT_EQ(cursor.sprite->fileName, "frame ul.png");
  EXPECT_EQ(references("main cursor.xml"), 0);
  cursor.sprite->acquire();
  EXPECT_EQ(cursor.sprite->hotSpot, 0);
  EXPECT_FLOAT_EQ(cursor.sprite->transform->pivot.x, 0.0f);
  EXPECT_EQ(references("frame ul.png"), 1);
  VEL::G_SPRITE* same = cursor.sprite.get();
  ASSERT_TRUE(cursor.load("main other.xml"));
  EXPECT_EQ(cursor.sprite.get(), same);
  EXPECT_EQ(references("frame ul.png"), 0);
  EXPECT_EQ(references("frame mid.png"), 1);
  EXPECT_FLOAT_EQ(cursor.sprite->width, 16.0f);  // the size stays the first texture's
  cursor.destroy();
  EXPECT_EQ(cursor.sprite, nullptr);
  EXPECT_EQ(references("frame mid.png"), 0);
}

}  // namespace
