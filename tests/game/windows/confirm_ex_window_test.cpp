/*
 * Checks the extra text line of a confirm window by reading back what the renderer recorded. One
 * test compares the drawn text under different font settings, the other follows the first glyph
 * while the window is moved. Both open the window and let it settle, set the text, and discard
 * earlier draws so that a single draw call is examined.
 */
#include "game/windows/confirm_ex_window.h"

#include <gtest/gtest.h>

#include "tests/game/windows/screen_test_support.h"

namespace {

using ConfirmExWindowTest = screen_test::ScreenTest;

TEST_F(ConfirmExWindowTest, TheExtraLineNeedsAKnownFontAndIsDrawnAsItStands) {
  // The text contains %s and %d so that any use of it as a format would show in the result.
  const struct {
    const char* settings;
    const wchar_t* drawn;
  } cases[] = {
      {"<settings font_extra_text=\"font_title\"/>", L"Ann%s%d"},
      {"<settings/>", L""},
      {"<settings font_extra_text=\"font_none\"/>", L""},
  };
  const VCFont& font = *context->fonts.find("font_title");
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    const std::string name = "Question" + std::to_string(index++);
    loadStandIn(name, "GG_WINDOW_CONFIRM_EX", c.settings);
    auto* question = window<gcWindow_ConfirmEx>(name);
    game->openWindow(name, false);
    settle();
    question->setExtraText(L"Ann%s%d");
    takeDraws();
    question->draw();
    EXPECT_EQ(screen_test::drawnText(font, takeDraws()), c.drawn);
  }
}

TEST_F(ConfirmExWindowTest, TheExtraLineFollowsTheWindowAsItMoves) {
  loadShipped({"Players_Confirm_Del"});
  auto* question = window<gcWindow_ConfirmEx>("Players_Confirm_Del");
  game->openWindow("Players_Confirm_Del", false);
  settle();
  question->setExtraText(L"Ann");
  // Finds the first quad drawn with the font's texture; -1 means that no glyph was drawn.
  const auto firstGlyphX = [&] {
    takeDraws();
    question->draw();
    const VCFont& font = *question->font;
    for (const VS_RECORDED_DRAW& draw : takeDraws())
      if (draw.state.texture == font.texture->texture && !draw.vertices.empty()) return draw.vertices[0].x;
    return -1.0f;
  };
  const float resting = firstGlyphX();
  question->guiRoot->position.x += 100.0f;
  EXPECT_FLOAT_EQ(firstGlyphX(), resting + 100.0f);
}

}  // namespace
