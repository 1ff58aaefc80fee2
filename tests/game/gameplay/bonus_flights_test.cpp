#include "game/gameplay/bonus_flights.h"

#include <gtest/gtest.h>

#include "decoration_fixture.h"
#include "engine/resources/string_table.h"
#include "game/gameplay/board_decoration.h"
#include "game/gameplay/particle_area.h"
#include "level_fixture.h"

namespace {

using gameplay_test::DecorationTest;

// A 4-frame money animation at 8 fps (half a second in place), a flight at 100 pixels per second
// to (320, 120), and a text that rises 20 pixels while it fades over a second.
constexpr const char* kEffects =
    "<effects><animations><animation name='money'><FILE>art money.png</FILE><HOT_SPOT>HS_MID</HOT_SPOT>"
    "<ANIMATION grid='1 1' frames='4' fps='8' loop='1'/></animation></animations>"
    "<settings><param key='open_delay' value='0.6'/></settings>"
    "<bonus_effect speed='100' deflection='-50' endpos='320 120'>"
    "<font fntName='font_test' fntColor='FFA0B0C0' fntHotSpot='HS_MID'>"
    "<motion time='1' start='500 60' endoffset='0 -20'/><text value='gameplay_txt_bonus'/></font>"
    "<particles_follow texture='art spark.png' frequency='60' area='3'><lifetime>0.3</lifetime>"
    "</particles_follow></bonus_effect></effects>";

class BonusFlightTest : public DecorationTest {
 protected:
  void SetUp() override {
    DecorationTest::SetUp();
    strings.entries.push_back({1, "gameplay_txt_bonus", "+%d"});
    auto owned = std::make_unique<gcBoardDecoration>(level.dispatcher, &fonts, "art ambient.xml");
    decoration = owned.get();
    level.level->setDecoration(std::move(owned));
    auto flights =
        std::make_unique<gcBonusFlights>(&level.level->gridSettings(), decoration, &fonts, &strings);
    bonus = flights.get();
    level.level->setBonusEffects(std::move(flights));
    pugi::xml_document settings;
    settings.load_string("<settings sunime_one='0' sunime_bonus='10' max_hints='4'/>");
    level.level->readSettings(settings.first_child());
    ASSERT_TRUE(effects.load_string(kEffects));
    level.level->readEffects(effects.first_child());
  }
  void TearDown() override {
    level.level->stop();
    DecorationTest::TearDown();
  }

  VCStringTable strings;
  gameplay_test::LevelFixture level;
  pugi::xml_document effects;
  gcBoardDecoration* decoration = nullptr;
  gcBonusFlights* bonus = nullptr;
};

TEST_F(BonusFlightTest, TheTemplateTakesTheDescription) {
  EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::speed, 100.0f);
  EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::deflection, -50.0f);
  EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::endPosition.x, 320.0f);
  EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::motionTime, 1.0f);
  EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::endOffset.y, -20.0f);
  GG_EFFECT_BONUS& bonusTemplate = bonus->bonusTemplate();
  EXPECT_EQ(bonusTemplate.animation.count, 4);
  EXPECT_EQ(bonusTemplate.textStyle.font, fonts.find("font_test"));
  EXPECT_EQ(bonusTemplate.textStyle.color, 0xFFA0B0C0u);
  EXPECT_FLOAT_EQ(bonusTemplate.textTransform.position.x, 500.0f);
  EXPECT_EQ(bonusTemplate.particles.textureName, "art spark.png");
  // A circle area stands on the point it is placed at; off the screen until a flight starts.
  EXPECT_FLOAT_EQ(bonusTemplate.particles.system.x0, -500.0f);
  EXPECT_FLOAT_EQ(bonusTemplate.particles.system.y0, -500.0f);

  // An element without parts changes nothing.
  pugi::xml_document empty;
  empty.load_string("<bonus_effect/>");
  bonus->load(empty.first_child());
  EXPECT_FLOAT_EQ(GG_EFFECT_BONUS::speed, 100.0f);
  EXPECT_EQ(bonusTemplate.valueKey, "gameplay_txt_bonus");
  EXPECT_EQ(bonusTemplate.particles.textureName, "art spark.png");

  bonusTemplate.showValue(5);
  EXPECT_EQ(bonusTemplate.text, L"+5");
  EXPECT_TRUE(bonusTemplate.textPhase);
}

TEST(BonusParticleArea, IsPlacedByItsRule) {
  VEL::VC_PARTICLE_SYSTEM circle;
  circle.x0 = 512.0f;
  circle.y0 = 384.0f;
  placeParticleArea(circle, {10.0f, 20.0f});
  EXPECT_FLOAT_EQ(circle.x0, 10.0f);
  EXPECT_FLOAT_EQ(circle.y0, 20.0f);
  EXPECT_FLOAT_EQ(circle.x1, 0.0f) << "a circle keeps no second corner";

  VEL::VC_PARTICLE_SYSTEM rectangle;
  rectangle.x0 = 412.0f;
  rectangle.y0 = 334.0f;
  rectangle.x1 = 612.0f;
  rectangle.y1 = 434.0f;
  placeParticleArea(rectangle, {100.0f, 100.0f});
  // dx = 100 - 412 + 306, dy = 100 - 334 + 217.
  EXPECT_FLOAT_EQ(rectangle.x0, 406.0f);
  EXPECT_FLOAT_EQ(rectangle.x1, 606.0f);
  EXPECT_FLOAT_EQ(rectangle.y0, 317.0f);
  EXPECT_FLOAT_EQ(rectangle.y1, 417.0f);
}

TEST_F(BonusFlightTest, MoneyIsEarnedAtOnceAndReachesTheCounterWhenTheFlightLands) {
  ASSERT_TRUE(level.load({"###"}));
  level.level->executeCommandText("process::make_bonus::0 0");
  level.drag({0, 0}, {0, 0});
  EXPECT_EQ(level.level->result().moneyEarned, 10) << "counted at once";
  ASSERT_EQ(bonus->flights().size(), 1u);
  const GG_EFFECT_BONUS& flight = *bonus->flights()[0];
  const gcElement* cell = level.cell(0, 0);
  EXPECT_FLOAT_EQ(flight.animation.transform->position.x, cell->transform.position.x);
  EXPECT_TRUE(flight.animation.playing);
  EXPECT_EQ(decoration->money, 0);

  // Half a second in place, then the trail starts and the money flies 100 pixels at 100 a second.
  float time = 0.0f;
  while (!flight.textPhase && time < 5.0f) {
    EXPECT_EQ(decoration->money, 0) << time;
    if (time > 0.7f) {
      EXPECT_GT(flight.particles.system.liveCount, 0) << time;
    }
    level.run(1, 0.05f);
    time += 0.05f;
  }
  EXPECT_NEAR(time, 1.5f, 0.2f);
  EXPECT_EQ(decoration->money, 10) << "landed";
  EXPECT_FLOAT_EQ(flight.animation.transform->position.y, 120.0f);
  EXPECT_EQ(flight.text, L"+10");

  // The text rises by the offset and fades out, then the flight is gone.
  level.run(10, 0.05f);
  EXPECT_NEAR(flight.textTransform.position.y, 60.0f - 10.0f, 1.0f);
  EXPECT_LT(flight.textStyle.color >> 24, 0xFFu);
  level.run(12, 0.05f);
  EXPECT_TRUE(bonus->flights().empty());
  EXPECT_EQ(decoration->money, 10);
  EXPECT_EQ(level.level->result().moneyEarned, 10);
}

TEST_F(BonusFlightTest, TwoFlightsOfOneMoveStayIndependent) {
  ASSERT_TRUE(level.load({"###"}));
  level.level->executeCommandText("process::make_bonus::0 0");
  level.level->executeCommandText("process::make_bonus::2 0");
  level.drag({0, 0}, {2, 0});
  level.run(12, 0.1f);  // the third cell opens 1.2 s after the first
  ASSERT_EQ(bonus->flights().size(), 2u);
  EXPECT_EQ(level.level->result().moneyEarned, 20) << "both at once";

  // The first lands while the second is still on its way; each brings its own amount.
  std::vector<int> counter;
  for (int frame = 0; frame < 60; ++frame) {
    if (counter.empty() || counter.back() != decoration->money) counter.push_back(decoration->money);
    level.run(1, 0.05f);
  }
  EXPECT_EQ(counter, (std::vector<int>{0, 10, 20}));
  EXPECT_TRUE(bonus->flights().empty());

  // A level clear deletes flights still under way.
  bonus->start(level.cell(1, 0), 10);
  EXPECT_EQ(bonus->flights().size(), 1u);
  bonus->clear();
  EXPECT_TRUE(bonus->flights().empty());
  level.run(40, 0.05f);
  EXPECT_EQ(decoration->money, 20);
}

TEST_F(BonusFlightTest, AFlightDrawsItsTrailAndAnimationThenItsText) {
  ASSERT_TRUE(level.load({"###"}));
  bonus->start(level.cell(1, 0), 5);
  level.run(1, 0.05f);
  takeDraws();
  bonus->draw();
  EXPECT_EQ(sized(drawn(), 24, 24).size(), 1u) << "the money animation";
  level.run(40, 0.05f);
  ASSERT_EQ(bonus->flights().size(), 1u);
  ASSERT_TRUE(bonus->flights()[0]->textPhase);
  bonus->draw();
  const std::vector<gameplay_test::DrawnQuad> quads = drawn();
  EXPECT_TRUE(sized(quads, 24, 24).empty()) << "the animation is no longer drawn";
  EXPECT_EQ(sized(quads, 8, 10).size(), 2u) << "+5";
}

}  // namespace
