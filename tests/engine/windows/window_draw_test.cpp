/*
 * Checks what a window hands to the renderer and how its show and move timings differ. Windows are
 * built from inline XML and go through loadXml, computePositions and show, then are stepped with a
 * fixed frame delta of 0.1 s. The recorded vertices and the root position are compared with
 * worked-out values.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/render/sprite.h"
#include "tests/support/recording_renderer.h"
#include "tests/support/window_fixture.h"

namespace {

class WindowDrawTest : public test_support::DrawableTest {};

TEST_F(WindowDrawTest, TheBackgroundIsDrawnCentredInItsFadedColour) {
  putTexture("", "bg.png", 64, 32);
  test_support::LoggingWindow window;
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<w _typeOpen=\"SH_FADE\"><background START_COLOR=\"0 0 0 0\" END_COLOR=\"128 0 0 0\">bg.png"
      "</background></w>"));
  window.loadXml(document.document_element());
  window.computePositions();
  window.loadResources();
  EXPECT_EQ(references("bg.png"), 1);
  window.show(false);
  gFrameDelta = 0.1f;
  // Ten steps of 0.1 s make one second, enough for the fade to reach END_COLOR.
  for (int i = 0; i < 10; ++i) window.update();
  EXPECT_FALSE(window.animating);
  // Throws away anything recorded so far, so the next take holds just this one draw.
  takeDraws();
  window.draw();
  const std::vector<VS_RECORDED_DRAW> draws = takeDraws();
  ASSERT_EQ(draws.size(), 1u);
  ASSERT_EQ(draws[0].vertices.size(), 4u);
  // The 64x32 picture is centred on (512, 384), which puts its first corner at (480, 368). The 128
  // that leads END_COLOR becomes 0x80 in the top byte of the colour.
  EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 512.0f - 32.0f);
  EXPECT_FLOAT_EQ(draws[0].vertices[0].y, 384.0f - 16.0f);
  EXPECT_EQ(draws[0].vertices[0].color, 0x80000000u);
  window.unloadResources();
  EXPECT_EQ(references("bg.png"), 0);
}

TEST(WindowMoveTimeZero, TheMoveLastsOneSecondWhileTheShowEndsAtOnce) {
  test_support::LoggingWindow window;
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<w _timeShow=\"0\"/>"));
  window.loadXml(document.document_element());
  window.computePositions();
  window.show(false);
  gFrameDelta = 0.1f;
  window.update();
  window.update();
  EXPECT_FALSE(window.animating);
  EXPECT_LT(window.guiRoot->position.y, 384.0f);
  // Twelve more steps bring the total to 1.4 s, past the one second the move takes even though
  // _timeShow is 0.
  for (int i = 0; i < 12; ++i) window.update();
  EXPECT_FLOAT_EQ(window.guiRoot->position.y, 384.0f);
}

}  // namespace
