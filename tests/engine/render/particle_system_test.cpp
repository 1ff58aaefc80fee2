// Particle emitters: births per frame, the emission area, velocities, colours over a life, the
// extended emitter, copies, texture references and drawing.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <type_traits>

#include "engine/platform/app_frame.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/shared_random.h"
#include "tests/support/recording_renderer.h"

namespace {

using test_support::DrawableTest;
using VEL::G_PARTICLES;
using VEL::VC_PARTICLE_SYSTEM;
using VEL::VC_PARTICLE_SYSTEM_EX;

class ParticleTest : public DrawableTest {
 protected:
  void SetUp() override {
    DrawableTest::SetUp();
    gRandomState = 0;
    gFrameDelta = 1.0f / 60.0f;
  }
  void TearDown() override {
    gFrameDelta = 0.0f;
    DrawableTest::TearDown();
  }
  static pugi::xml_node parse(pugi::xml_document& document, const char* text) {
    EXPECT_TRUE(document.load_string(text));
    return document.document_element();
  }
  static void run(VC_PARTICLE_SYSTEM& system, int frames) {
    for (int i = 0; i < frames; ++i) system.update();
  }
};

TEST_F(ParticleTest, AtMostOneBirthPerFrame) {
  VC_PARTICLE_SYSTEM system;
  system.frequency = 100.0f;
  system.interval = 0.01f;
  system.emitting = true;
  run(system, 60);
  EXPECT_EQ(system.liveCount, 60);

  VC_PARTICLE_SYSTEM slow;
  slow.emitting = true;  // 1 per second
  gFrameDelta = 0.25f;
  run(slow, 3);
  EXPECT_EQ(slow.liveCount, 0);
  run(slow, 1);
  EXPECT_EQ(slow.liveCount, 1);
  run(slow, 4);
  EXPECT_EQ(slow.liveCount, 2);

  VC_PARTICLE_SYSTEM capped;
  capped.interval = 0.0f;
  capped.maxCount = 5;
  capped.emitting = true;
  run(capped, 20);
  EXPECT_EQ(capped.liveCount, 5);
}

TEST_F(ParticleTest, ADescriptionWithoutTextureLeavesTheDefaults) {
  pugi::xml_document document;
  VC_PARTICLE_SYSTEM_EX system;
  EXPECT_FALSE(system.load(parse(document, "<p maxCount=\"3\" frequency=\"9\"><lifetime>7</lifetime></p>")));
  EXPECT_EQ(system.maxCount, 8096);
  EXPECT_FLOAT_EQ(system.frequency, 1.0f);
  EXPECT_FLOAT_EQ(system.prototype.lifetime, 2.0f);
  EXPECT_FLOAT_EQ(system.gravity.y, 140.0f);
  EXPECT_FLOAT_EQ(system.velocity.y, 150.0f);
  EXPECT_EQ(system.state, 0x3416u);
  EXPECT_FLOAT_EQ(system.endColor.g, 247.0f / 255.0f);
  EXPECT_FLOAT_EQ(system.endColor.a, 136.0f / 255.0f);
}

TEST_F(ParticleTest, ReadsTheWholeDescription) {
  pugi::xml_document document;
  VC_PARTICLE_SYSTEM_EX system;
  ASSERT_TRUE(
      system.load(parse(document,
                        "<p texture=\"fx spark.png\" multiply=\"0\" maxCount=\"64\" spreadAngle=\"0.5\" "
                        "frequency=\"4\" gravity=\"3 -7\" area=\"20\"><lifetime>0.6</lifetime>"
                        "<velocity>1 -90</velocity><tangent>2</tangent><radial>-3</radial>"
                        "<startSize>14</startSize><endSize>4</endSize><startColor>FF2E8C85</startColor>"
                        "<averColor>B06FC1B9</averColor><endColor>00BFE0DB</endColor></p>")));
  EXPECT_EQ(system.texture, gRenderer->defaultTexture());
  EXPECT_EQ(system.state, 0x3412u);  // "multiply" 0 clears the additive bit
  EXPECT_EQ(system.maxCount, 64);
  EXPECT_FLOAT_EQ(system.spreadAngle, 0.5f);
  EXPECT_FLOAT_EQ(system.interval, 0.25f);
  EXPECT_FLOAT_EQ(system.gravity.x, 3.0f);
  EXPECT_FLOAT_EQ(system.gravity.y, -7.0f);
  EXPECT_FLOAT_EQ(system.radius, 20.0f);
  EXPECT_FLOAT_EQ(system.x0, 512.0f);
  EXPECT_FLOAT_EQ(system.y0, 384.0f);
  EXPECT_FLOAT_EQ(system.x1, 0.0f);
  EXPECT_FLOAT_EQ(system.prototype.lifetime, 0.6f);
  EXPECT_FLOAT_EQ(system.velocity.y, -90.0f);
  EXPECT_FLOAT_EQ(system.tangent, 2.0f);
  EXPECT_FLOAT_EQ(system.radial, -3.0f);
  EXPECT_FLOAT_EQ(system.startSize, 14.0f);
  EXPECT_FLOAT_EQ(system.endSize, 4.0f);
  EXPECT_FLOAT_EQ(system.startColor.r, 0x2E / 255.0f);
  EXPECT_FLOAT_EQ(system.averColor.a, 0xB0 / 255.0f);
  EXPECT_FLOAT_EQ(system.endColor.b, 0xDB / 255.0f);

  VC_PARTICLE_SYSTEM silent;
  pugi::xml_document zero;
  ASSERT_TRUE(silent.load(parse(zero, "<p texture=\"x\" frequency=\"0\" multiply=\"yes\"/>")));
  silent.emitting = true;
  run(silent, 100);
  EXPECT_EQ(silent.liveCount, 0);  // no births, and no division by zero
  EXPECT_EQ(silent.state, 0x3416u);
}

TEST_F(ParticleTest, RectangleAreaUsesTheIntegerCornersAndTheSharedGenerator) {
  pugi::xml_document document;
  VC_PARTICLE_SYSTEM system;
  ASSERT_TRUE(system.load(parse(document, "<p texture=\"x\" area=\"200 100\" frequency=\"1000\"/>")));
  EXPECT_FLOAT_EQ(system.x0, 412.0f);
  EXPECT_FLOAT_EQ(system.x1, 612.0f);
  EXPECT_FLOAT_EQ(system.y0, 334.0f);
  EXPECT_FLOAT_EQ(system.y1, 434.0f);
  EXPECT_FLOAT_EQ(system.radius, 0.0f);
  system.emitting = true;
  system.gravity = {};
  system.velocity = {};
  gFrameDelta = 0.01f;
  system.update();
  ASSERT_EQ(system.liveCount, 1);
  // The first two draws from state 0: 1013904223 mod 200 and 1196435762 mod 100.
  EXPECT_FLOAT_EQ(system.liveParticles()->x, 412.0f + 23.0f);
  EXPECT_FLOAT_EQ(system.liveParticles()->y, 334.0f + 62.0f);
  EXPECT_FLOAT_EQ(system.liveParticles()->z, 0.0f);
  run(system, 300);
  for (const VS_PARTICLE* p = system.liveParticles(); p; p = p->next) {
    ASSERT_GE(p->x, 412.0f);
    ASSERT_LT(p->x, 612.0f);
    ASSERT_GE(p->y, 334.0f);
    ASSERT_LT(p->y, 434.0f);
    ASSERT_EQ(p->x, std::floor(p->x));
  }

  VC_PARTICLE_SYSTEM circle;
  circle.x0 = 100.0f;
  circle.y0 = 50.0f;
  circle.radius = 30.0f;
  circle.interval = 0.0f;
  circle.emitting = true;
  circle.gravity = {};
  circle.velocity = {};
  run(circle, 200);
  for (const VS_PARTICLE* p = circle.liveParticles(); p; p = p->next)
    ASSERT_LE(std::hypot(p->x - 100.0f, p->y - 50.0f), 30.0f + 1e-3f);
}

TEST_F(ParticleTest, VelocitiesSpreadAroundTheBaseDirection) {
  VC_PARTICLE_SYSTEM straight;
  straight.interval = 0.0f;
  straight.emitting = true;
  straight.gravity = {};
  straight.velocity = {30.0f, 40.0f, 0.0f};
  gFrameDelta = 0.001f;
  run(straight, 20);
  for (const VS_PARTICLE* p = straight.liveParticles(); p; p = p->next) {
    EXPECT_FLOAT_EQ(p->vx, 30.0f);
    EXPECT_FLOAT_EQ(p->vy, 40.0f);
  }

  VC_PARTICLE_SYSTEM spread = straight;
  EXPECT_EQ(spread.liveCount, 0);  // a copy holds no particles
  spread.spreadAngle = 1.0f;
  run(spread, 200);
  const float base = std::atan2(40.0f, 30.0f);
  for (const VS_PARTICLE* p = spread.liveParticles(); p; p = p->next) {
    EXPECT_NEAR(std::hypot(p->vx, p->vy), 50.0f, 1e-3f);
    EXPECT_LE(std::fabs(std::atan2(p->vy, p->vx) - base), 0.5f + 1e-4f);
  }
}

TEST_F(ParticleTest, ColoursRunFromStartThroughAverageToEnd) {
  VC_PARTICLE_SYSTEM system;
  system.averColor = {0.0f, 1.0f, 0.0f, 1.0f};
  system.prototype.lifetime = 1.0f;
  system.interval = 0.0f;
  system.emitting = true;
  gFrameDelta = 0.25f;
  system.update();
  system.emitting = false;
  ASSERT_EQ(system.liveCount, 1);
  const VS_PARTICLE* particle = system.liveParticles();
  EXPECT_EQ(particle->color, 0xFFFFFFFFu);  // white at birth
  system.update();
  EXPECT_FLOAT_EQ(particle->life, 0.75f);
  EXPECT_EQ(particle->color, colorToArgb({0.5f, 1.0f, 0.5f, 1.0f}));
  system.update();
  EXPECT_FLOAT_EQ(particle->life, 0.5f);
  EXPECT_EQ(particle->color, 0xFF00FF00u);  // green at half life
  system.update();
  system.update();
  EXPECT_FLOAT_EQ(particle->life, 0.0f);
  EXPECT_EQ(particle->color, 0x88FFF700u);  // the end colour as it dies
  system.update();                          // below 0 now
  EXPECT_EQ(system.liveCount, 1);
  system.update();  // dead particles leave and are freed in the same update
  EXPECT_EQ(system.liveCount, 0);
  EXPECT_EQ(system.liveParticles(), nullptr);
}

TEST_F(ParticleTest, EmissionTimeEndsEmitting) {
  VC_PARTICLE_SYSTEM system;
  system.interval = 0.0f;
  system.emitting = true;
  system.emissionTime = 0.5f;
  gFrameDelta = 0.2f;
  run(system, 2);
  EXPECT_TRUE(system.emitting);
  run(system, 1);
  EXPECT_FALSE(system.emitting);
  EXPECT_FLOAT_EQ(system.emissionTime, 0.0f);
  run(system, 3);
  EXPECT_EQ(system.liveCount, 3);
}

TEST_F(ParticleTest, ExtendedParticlesChangeSizeAndTurn) {
  VC_PARTICLE_SYSTEM_EX system;
  system.startSize = 10.0f;
  system.endSize = 2.0f;
  system.prototype.lifetime = 1.0f;
  system.gravity = {};
  system.velocity = {100.0f, 0.0f, 0.0f};
  system.interval = 0.0f;
  system.emitting = true;
  gFrameDelta = 0.1f;
  system.update();
  system.emitting = false;
  const VS_PARTICLE* particle = system.liveParticles();
  ASSERT_NE(particle, nullptr);
  EXPECT_FLOAT_EQ(particle->size, 10.0f);
  system.update();
  EXPECT_FLOAT_EQ(particle->size, 9.2f);
  EXPECT_FLOAT_EQ(particle->vx, 100.0f);

  system.radial = 50.0f;
  system.update();
  EXPECT_FLOAT_EQ(particle->vx, 105.0f);  // along the direction of flight
  system.radial = 0.0f;
  system.tangent = 20.0f;
  system.update();
  EXPECT_FLOAT_EQ(particle->vx, 105.0f);
  EXPECT_FLOAT_EQ(particle->vy, 2.0f);  // across it
}

TEST_F(ParticleTest, SystemsAreDestroyedThroughTheBase) {
  static_assert(std::has_virtual_destructor_v<VC_PARTICLE_SYSTEM>, "deleted through the base");
  struct Counted : VC_PARTICLE_SYSTEM_EX {
    explicit Counted(int& counter) : destroyed(counter) {}
    ~Counted() override { ++destroyed; }
    int& destroyed;
  };
  int destroyed = 0;
  std::unique_ptr<VC_PARTICLE_SYSTEM> system = std::make_unique<Counted>(destroyed);
  system->interval = 0.0f;
  system->emitting = true;
  run(*system, 10);
  system.reset();  // the particles go with it (the leak checker watches)
  EXPECT_EQ(destroyed, 1);
}

TEST_F(ParticleTest, CopiesTakeTheirOwnTextureReference) {
  putTexture("fx", "spark.png", 8, 12);
  pugi::xml_document document;
  G_PARTICLES prototype;
  ASSERT_TRUE(prototype.load(parse(document, "<p texture=\"fx spark.png\" maxCount=\"7\"/>")));
  EXPECT_EQ(prototype.textureName, "fx spark.png");
  EXPECT_EQ(prototype.system.texture, gRenderer->defaultTexture());
  {
    G_PARTICLES unacquired(prototype);
    EXPECT_EQ(references("fx spark.png"), 0);
    unacquired.acquire();
    EXPECT_EQ(unacquired.system.textureHeight, 12);
    EXPECT_EQ(references("fx spark.png"), 1);
  }
  EXPECT_EQ(references("fx spark.png"), 0);
  prototype.acquire();
  prototype.acquire();
  EXPECT_EQ(references("fx spark.png"), 1);
  {
    G_PARTICLES copy(prototype);
    EXPECT_EQ(copy.system.maxCount, 7);
    EXPECT_EQ(copy.system.texture, prototype.system.texture);
    EXPECT_EQ(references("fx spark.png"), 2);
    copy.release();
    EXPECT_EQ(copy.system.texture, gRenderer->defaultTexture());
    EXPECT_EQ(references("fx spark.png"), 1);
  }
  EXPECT_EQ(references("fx spark.png"), 1);
  G_PARTICLES missing;
  ASSERT_TRUE(missing.load(parse(document, "<p texture=\"fx none.png\"/>")));
  missing.acquire();
  EXPECT_EQ(missing.system.texture, gRenderer->defaultTexture());
}

TEST_F(ParticleTest, DrawsTheLiveParticlesAsPointsUnderTheParent) {
  VS_TEXTURE* texture = gRenderer->createTexture(8, 8);
  VC_PARTICLE_SYSTEM system(texture);
  EXPECT_FLOAT_EQ(system.prototype.size, 8.0f);
  VS_TRANSFORM3 parent;
  parent.position = {300.0f, 200.0f, 0.0f};
  system.parent = &parent;
  system.x0 = 10.0f;
  system.y0 = 20.0f;
  system.gravity = {};
  system.velocity = {};
  system.interval = 0.0f;
  system.emitting = true;
  run(system, 3);
  system.draw();
  const std::vector<VS_RECORDED_DRAW> draws = takeDraws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].source, VE_DRAW_SOURCE::POINTS);
  ASSERT_EQ(draws[0].points.size(), 3u);
  EXPECT_FLOAT_EQ(draws[0].points[0].x, 310.0f);
  EXPECT_FLOAT_EQ(draws[0].points[0].y, 220.0f);
  EXPECT_FLOAT_EQ(draws[0].points[0].size, 8.0f);
  EXPECT_EQ(renderer_->currentState(), 0x3416u);
  EXPECT_EQ(renderer_->currentTexture(), texture);

  VC_PARTICLE_SYSTEM empty;
  empty.draw();
  EXPECT_TRUE(takeDraws().empty());
}

}  // namespace
