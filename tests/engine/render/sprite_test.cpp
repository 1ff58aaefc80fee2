// Sprites: hot spots, sizes, texture references, world positions and the pointer test.
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <pugixml.hpp>

#include "engine/platform/input.h"
#include "engine/platform/trace.h"
#include "tests/engine/render/drawable_test_support.h"

namespace {

using drawable_test::DrawableTest;
using VEL::G_SPRITE;

pugi::xml_node parse(pugi::xml_document& document, const char* text) {
  EXPECT_TRUE(document.load_string(text));
  return document.document_element();
}

class SpriteTest : public DrawableTest {
 protected:
  void SetUp() override {
    DrawableTest::SetUp();
    putTexture("art", "box.png", 32, 16);
  }
  // The corners of the only draw, in world space.
  std::vector<VS_VERTEX> drawnCorners(G_SPRITE& sprite) {
    sprite.draw();
    const std::vector<VS_RECORDED_DRAW> draws = takeDraws();
    EXPECT_EQ(draws.size(), 1u);
    return draws.empty() ? std::vector<VS_VERTEX>{} : draws[0].vertices;
  }
};

TEST_F(SpriteTest, HotSpotPlacesTheNamedPointOnThePosition) {
  pugi::xml_document document;
  G_SPRITE sprite(parse(document,
                        "<s><FILE>art box.png</FILE><HOT_SPOT>HS_DR</HOT_SPOT>"
                        "<POS>100 50</POS><SIZE>64 32</SIZE></s>"));
  EXPECT_FLOAT_EQ(sprite.transform->pivot.x, 64.0f);
  EXPECT_FLOAT_EQ(sprite.transform->pivot.y, 32.0f);
  const std::vector<VS_VERTEX> corners = drawnCorners(sprite);
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_FLOAT_EQ(corners[2].x, 100.0f);  // the lower right corner
  EXPECT_FLOAT_EQ(corners[2].y, 50.0f);
  EXPECT_FLOAT_EQ(corners[0].x, 36.0f);
  EXPECT_FLOAT_EQ(corners[0].y, 18.0f);

  struct Case {
    const char* name;
    float x, y;
  };
  for (const Case& c :
       {Case{"HS_UL", 0, 0}, Case{"HS_MU", 32, 0}, Case{"HS_MID", 32, 16}, Case{"HS_ML", 0, 16},
        Case{"HS_MD", 32, 32}, Case{"HS_UR", 64, 0}, Case{"nonsense", 32, 16}}) {
    pugi::xml_document each;
    const std::string text =
        std::string("<s><SIZE>64 32</SIZE><HOT_SPOT>") + c.name + "</HOT_SPOT><SIZE>64 32</SIZE></s>";
    G_SPRITE placed(parse(each, text.c_str()));
    EXPECT_FLOAT_EQ(placed.transform->pivot.x, c.x) << c.name;
    EXPECT_FLOAT_EQ(placed.transform->pivot.y, c.y) << c.name;
  }
  // Values beyond 8 leave the pivot where it is.
  sprite.setHotSpot(0.0f, 0.0f, 9);
  EXPECT_FLOAT_EQ(sprite.transform->pivot.x, 64.0f);
}

TEST_F(SpriteTest, SizeComesFromTheTextureUnlessGiven) {
  G_SPRITE natural("art box.png");
  EXPECT_EQ(natural.width, -1.0f);
  natural.acquire();
  EXPECT_TRUE(isRealTexture(natural.texture));
  EXPECT_FLOAT_EQ(natural.width, 32.0f);
  EXPECT_FLOAT_EQ(natural.height, 16.0f);
  EXPECT_FLOAT_EQ(natural.transform->pivot.x, 16.0f);  // the centre, reapplied

  pugi::xml_document document;
  G_SPRITE sized(parse(document, "<s TEXTURE=\"art box.png\"><SIZE>96 40</SIZE></s>"));
  sized.acquire();
  EXPECT_FLOAT_EQ(sized.width, 96.0f);
  EXPECT_FLOAT_EQ(sized.height, 40.0f);
  EXPECT_FLOAT_EQ(sized.vertices[2].u, 1.0f);  // stretched
  EXPECT_FLOAT_EQ(sized.vertices[2].v, 1.0f);
  sized.fitTexCoords();
  EXPECT_FLOAT_EQ(sized.vertices[2].u, 3.0f);  // repeated: 96 / 32 and 40 / 16
  EXPECT_FLOAT_EQ(sized.vertices[2].v, 2.5f);
  EXPECT_FLOAT_EQ(sized.vertices[0].u, 0.0f);
}

TEST_F(SpriteTest, ReadsColourAndTexelsAndTheWholeTransform) {
  pugi::xml_document document;
  G_SPRITE sprite(parse(document,
                        "<s><COLOR>128 255 0 16</COLOR><TEXEL>0.25 0.5 0.75 1</TEXEL>"
                        "<TRANSFORM>1 2 3 4 5 6 0 0 0.5 2 3 1</TRANSFORM></s>"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite.vertices[i].color, 0x80FF0010u);
  EXPECT_FLOAT_EQ(sprite.vertices[0].u, 0.25f);
  EXPECT_FLOAT_EQ(sprite.vertices[0].v, 0.5f);
  EXPECT_FLOAT_EQ(sprite.vertices[2].u, 0.75f);
  EXPECT_FLOAT_EQ(sprite.vertices[3].v, 1.0f);
  EXPECT_FLOAT_EQ(sprite.transform->position.x, 1.0f);
  EXPECT_FLOAT_EQ(sprite.transform->pivot.y, 5.0f);
  EXPECT_FLOAT_EQ(sprite.transform->rotation.z, 0.5f);
  EXPECT_FLOAT_EQ(sprite.transform->scale.y, 3.0f);
  EXPECT_TRUE(sprite.fileName.empty());
  EXPECT_FALSE(sprite.load(pugi::xml_node()));
}

TEST_F(SpriteTest, TextureReferencesAreTakenOnceAndGivenBack) {
  {
    G_SPRITE sprite("art box.png");
    EXPECT_EQ(sprite.texture, gRenderer->defaultTexture());
    sprite.acquire();
    sprite.acquire();
    EXPECT_EQ(references("art box.png"), 1);
    {
      G_SPRITE copy(sprite);
      EXPECT_EQ(copy.texture, sprite.texture);
      EXPECT_EQ(references("art box.png"), 2);
      G_SPRITE assigned;
      assigned = copy;
      EXPECT_EQ(references("art box.png"), 3);
    }
    EXPECT_EQ(references("art box.png"), 1);
    sprite.release();
    EXPECT_EQ(sprite.texture, gRenderer->defaultTexture());
    EXPECT_EQ(references("art box.png"), 0);
    sprite.acquire();
  }
  // The destructor gives back what the sprite still held.
  EXPECT_EQ(references("art box.png"), 0);

  G_SPRITE missing("art nothing.png");
  testing::internal::CaptureStderr();
  missing.acquire();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(missing.texture, gRenderer->defaultTexture());
  EXPECT_EQ(missing.width, -1.0f);
  if (traceEnabled()) {
    EXPECT_NE(said.find("texture \"art nothing.png\" is missing"), std::string::npos) << said;
  }
}

TEST_F(SpriteTest, RenamingAHeldTextureTakesTheNewOne) {
  putTexture("art", "wide.png", 64, 8);
  G_SPRITE sprite("art box.png");
  sprite.setFileName("art wide.png");  // nothing held yet: a rename only
  EXPECT_EQ(references("art wide.png"), 0);
  sprite.acquire();
  EXPECT_EQ(references("art wide.png"), 1);
  sprite.setFileName("art box.png");
  EXPECT_EQ(references("art wide.png"), 0);
  EXPECT_EQ(references("art box.png"), 1);
  EXPECT_EQ(sprite.texture->width, 32);
}

TEST_F(SpriteTest, CopiesShareATransformTheSourceDoesNotOwn) {
  VS_TRANSFORM3 shared;
  G_SPRITE source;
  source.transform = &shared;
  G_SPRITE sharing(source);
  EXPECT_EQ(sharing.transform, &shared);
  EXPECT_FALSE(sharing.ownsTransform());

  G_SPRITE owner;
  owner.transform->position.x = 7.0f;
  G_SPRITE copied(owner);
  EXPECT_NE(copied.transform, owner.transform);
  EXPECT_TRUE(copied.ownsTransform());
  EXPECT_FLOAT_EQ(copied.transform->position.x, 7.0f);
}

TEST_F(SpriteTest, WorldPositionFollowsARotatedScaledParent) {
  VS_TRANSFORM3 parent;
  parent.position = {200.0f, 100.0f, 0.0f};
  parent.scale = {2.0f, 2.0f, 1.0f};
  parent.rotation.z = kPi / 2.0f;
  G_SPRITE sprite;
  sprite.setSize(20.0f, 10.0f);
  sprite.setHotSpot(0.0f, 0.0f, HS_UL);
  sprite.transform->parent = &parent;
  sprite.transform->position = {10.0f, 0.0f, 0.0f};
  const std::vector<VS_VERTEX> corners = drawnCorners(sprite);
  ASSERT_EQ(corners.size(), 4u);
  // (10, 0) scaled by 2 and turned a quarter about the parent: 20 pixels below it.
  EXPECT_NEAR(corners[0].x, 200.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 120.0f, 1e-3f);
  // The 20-pixel top edge, doubled and turned, runs down the screen.
  EXPECT_NEAR(corners[1].x, 200.0f, 1e-3f);
  EXPECT_NEAR(corners[1].y, 160.0f, 1e-3f);
  // The 10-pixel left edge, doubled and turned, runs to the left.
  EXPECT_NEAR(corners[3].x, 180.0f, 1e-3f);
  EXPECT_NEAR(corners[3].y, 120.0f, 1e-3f);
}

TEST_F(SpriteTest, PointerTestIncludesTheEdgesAndIgnoresTheOwnScale) {
  VS_POINTER pointer;
  gPointerPosition = &pointer;
  VS_TRANSFORM3 parent;
  parent.position = {100.0f, 100.0f, 0.0f};
  parent.scale = {2.0f, 2.0f, 1.0f};
  G_SPRITE sprite;
  sprite.setSize(40.0f, 20.0f);  // centred: pivot (20, 10)
  sprite.transform->parent = &parent;
  sprite.transform->position = {10.0f, 5.0f, 0.0f};  // world (120, 110)
  sprite.transform->scale = {3.0f, 3.0f, 1.0f};
  struct Case {
    int x, y;
    bool inside;
  };
  for (const Case& c :
       {Case{100, 100, true}, Case{140, 120, true}, Case{120, 110, true}, Case{141, 110, false},
        Case{99, 110, false}, Case{120, 121, false}, Case{120, 99, false}}) {
    pointer = {c.x, c.y};
    EXPECT_EQ(sprite.containsPointer(), c.inside) << c.x << ", " << c.y;
  }
  gPointerPosition = nullptr;
  EXPECT_FALSE(sprite.containsPointer());
}

TEST_F(SpriteTest, DrawsAsOneBatchWithItsTextureAndWord) {
  G_SPRITE first("art box.png");
  G_SPRITE second("art box.png");
  first.acquire();
  second.acquire();
  first.draw();
  second.draw();
  const std::vector<VS_RECORDED_DRAW> draws = takeDraws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].primitiveCount, 4);
  EXPECT_EQ(renderer_->currentState(), 0x2432u);
  EXPECT_EQ(renderer_->currentTexture(), first.texture);
}

}  // namespace
