/*
 * Exercises a one-line edit box: building its parts on load, typing and editing at the caret,
 * focus, blinking and the quads it draws. Keys are sent one at a time, and the box answers 10 when
 * a character was inserted and 0 otherwise. Input has an effect only once the box is loaded and
 * focused, so most tests call loaded() and setFocus first. Text widths are counted in pixels with
 * glyphs that advance by 10, and the length, pixel and drawing checks rest on that number.
 */
#include "engine/gui/gui_linebox.h"

#include <gtest/gtest.h>

#include "engine/platform/app_frame.h"
#include "engine/render/quad_font.h"
#include "tests/engine/gui/gui_test_support.h"

namespace {

constexpr int kEnter = 13, kEscape = 27, kTab = 9, kLeft = 37, kRight = 39, kUp = 38, kBackspace = 8,
              kDelete = 46;

// A 200 x 40 box centred on (300, 200) with the default insets of 4: its input area is 192 x 32.
class LineBoxTest : public gui_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    putTexture("gui", "edit.png", 200, 40);
    box_.setPosition(300.0f, 200.0f, 0.0f);
  }
  void loaded() {
    box_.loadResources();
    ASSERT_NE(box_.font, nullptr);
    ASSERT_NE(box_.hitArea, nullptr);
  }
  // Types the characters one by one and returns their event codes.
  std::vector<int> typeText(const std::wstring& characters) {
    std::vector<int> codes;
    // A lower-case letter is sent with the key code of its capital, such as 97 - 32 = 65 for 'a';
    // other characters use their own value as key code.
    for (wchar_t c : characters) codes.push_back(press(box_, c >= L'a' && c <= L'z' ? c - 32 : c, c));
    return codes;
  }

  VEL::VC_GUI_LINEBOX box_{5, "gui edit.png", "gui font.png", "gui font.xml"};
};

TEST_F(LineBoxTest, BuildsItsPartsOnTheFirstLoad) {
  EXPECT_EQ(box_.type, 4);
  loaded();
  EXPECT_FLOAT_EQ(box_.hitArea->width, 192.0f);
  EXPECT_FLOAT_EQ(box_.hitArea->height, 32.0f);
  EXPECT_EQ(references("gui edit.png"), 1);
  EXPECT_EQ(references("gui font.png"), 1);
  // The description is not held after loading, unlike the two textures.
  EXPECT_EQ(references("gui font.xml"), 0);
  box_.setInputArea(10.0f, 2.0f, 30.0f, 6.0f);
  // The first and third insets are horizontal, 200 - 10 - 30 = 160, and the second and fourth
  // vertical, 40 - 2 - 6 = 32.
  EXPECT_FLOAT_EQ(box_.hitArea->width, 160.0f);
  EXPECT_FLOAT_EQ(box_.hitArea->height, 32.0f);
  // Centred on 300 + (10 - 30) / 2: from 210 to 370.
  EXPECT_FALSE(hitTestArea(*box_.hitArea, 208.0f, 200.0f));
  EXPECT_TRUE(hitTestArea(*box_.hitArea, 212.0f, 200.0f));
  EXPECT_FALSE(hitTestArea(*box_.hitArea, 372.0f, 200.0f));

  box_.releaseResources();
  EXPECT_EQ(references("gui edit.png"), 0);
  // After a release the background points to the renderer's default texture rather than to the one
  // it gave back.
  EXPECT_EQ(box_.background->texture, renderer_->defaultTexture());
  box_.loadResources();
  box_.loadResources();  // a second load takes nothing more
  EXPECT_EQ(references("gui edit.png"), 1);
  EXPECT_EQ(references("gui font.png"), 1);
  box_.releaseResources();
}

TEST_F(LineBoxTest, TypingHonoursTheLengthAndForbiddenRules) {
  loaded();
  box_.setFocus(true);
  box_.maxLength = 3;
  EXPECT_EQ(typeText(L"abcd"), (std::vector<int>{10, 10, 10, 0}));
  EXPECT_EQ(box_.getText(), L"abc");

  // -1 lifts the length limit, so the later cases are stopped by other rules.
  box_.maxLength = -1;
  box_.forbidden = L"%";
  // Pairs a key with its character, because either can block the insertion: Enter with 'x' fails
  // by its key, 65 with 0 by its missing character. The percent sign comes with key 53, since its
  // own value 37 is the left arrow.
  struct Case {
    int key;
    wchar_t typed;
  };
  // Tab, Enter, Escape, the arrows and a forbidden character insert nothing.
  for (const Case& c : {Case{kTab, L'\t'}, Case{kEnter, L'\r'}, Case{kEscape, 27}, Case{kUp, 0},
                        Case{kEnter, L'x'}, Case{53, L'%'}, Case{65, 0}})
    EXPECT_EQ(press(box_, c.key, c.typed), 0) << c.key;
  EXPECT_EQ(box_.getText(), L"abc");
  box_.setText(L"5%");  // the set text is not checked against the forbidden set
  EXPECT_EQ(box_.getText(), L"5%");
  EXPECT_EQ(box_.caret, 0);

  // Pixel rules: the room in the area (192 > width + 2 * 10) and the pixel limit.
  box_.setText(L"");
  EXPECT_EQ(typeText(std::wstring(20, L'W')).back(), 0);
  EXPECT_EQ(box_.getText(), std::wstring(18, L'W'));  // 170 + 20 < 192, 180 + 20 is not
  box_.setText(L"");
  // The limit is compared with the width before the insertion: at 20 pixels a third letter still
  // goes in, at 30 the fourth does not.
  box_.maxWidth = 30;
  typeText(L"ABCDE");
  EXPECT_EQ(box_.getText(), L"ABC");  // 30 is reached after three
  box_.setText(L"ABCD");              // 40 pixels: refused
  EXPECT_EQ(box_.getText(), L"ABC");
  // Puts the pixel limit out of reach, so the refusal below comes from the area's width alone.
  box_.maxWidth = 2147483647;
  box_.setText(std::wstring(20, L'A'));  // 200 pixels are more than the area
  EXPECT_EQ(box_.getText(), L"ABC");
}

// Each step continues from the text and caret the one before it left. setText puts the caret at 0,
// typing inserts there and moves it on, Backspace removes the character before it and Delete the
// one after it. Deleting and moving answer 0, even when the text changes.
TEST_F(LineBoxTest, CaretMovesAndEditsAtItsPlace) {
  loaded();
  box_.setFocus(true);
  box_.setText(L"ace");
  struct Step {
    int key;
    wchar_t typed;
    int code;
    const wchar_t* text;
    int caret;
  };
  const Step steps[] = {
      {kBackspace, 0, 0, L"ace", 0},  // nothing before the caret
      {kLeft, 0, 0, L"ace", 0},      {kRight, 0, 0, L"ace", 1},     {'B', L'b', 10, L"abce", 2},
      {kRight, 0, 0, L"abce", 3},    {kBackspace, 0, 0, L"abe", 2}, {'D', L'd', 10, L"abde", 3},
      {kDelete, 0, 0, L"abd", 3},    {kDelete, 0, 0, L"abd", 3},  // nothing at the end
      {kRight, 0, 0, L"abd", 3},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(press(box_, step.key, step.typed), step.code) << step.key;
    EXPECT_EQ(box_.getText(), step.text);
    EXPECT_EQ(box_.caret, step.caret);
  }
  box_.setFocus(false);  // keys reach only a focused box
  EXPECT_EQ(press(box_, 'X', L'x'), 0);
  EXPECT_EQ(box_.getText(), L"abd");
}

// Before loading there is no input area, so a click gives no focus, and a key is ignored even with
// focus set by hand.
TEST_F(LineBoxTest, FocusFollowsLeftPressesUnlessKeyboardOnly) {
  VEL::VC_GUI_LINEBOX unloaded(6, "gui edit.png", "gui font.png", "gui font.xml");
  EXPECT_EQ(click(unloaded, 300.0f, 200.0f), nullptr);
  EXPECT_FALSE(unloaded.focus);
  unloaded.setFocus(true);
  EXPECT_EQ(press(unloaded, 'A', L'a'), 0);

  loaded();
  VS_GUI_EVENT* pressed = click(box_, 250.0f, 210.0f);
  ASSERT_NE(pressed, nullptr);
  EXPECT_EQ(pressed->code, 7);
  EXPECT_EQ(pressed->id, 5);
  EXPECT_TRUE(box_.focus);
  // The area ends at y = 216 and the background at 220; a press between them counts as outside and
  // takes the focus away.
  EXPECT_EQ(click(box_, 300.0f, 218.0f), nullptr);  // inside the background, outside the input area
  EXPECT_FALSE(box_.focus);
  box_.caretShown = true;
  // Without focus a tick hides the caret whatever its blink phase.
  box_.tick();
  EXPECT_FALSE(box_.caretShown);

  // In this mode clicks neither take nor give focus; setFocus alone decides.
  box_.keyboardOnly = true;
  box_.setFocus(true);
  EXPECT_EQ(click(box_, 0.0f, 0.0f), nullptr);
  EXPECT_TRUE(box_.focus);
  EXPECT_EQ(press(box_, 'Q', L'q'), 10);
  box_.setFocus(false);
  EXPECT_EQ(click(box_, 300.0f, 200.0f), nullptr);
  EXPECT_FALSE(box_.focus);
}

TEST_F(LineBoxTest, CaretBlinksAndAKeyShowsIt) {
  loaded();
  box_.setFocus(true);
  // Four ticks of 0.125 make up the half second between changes, so the fourth and eighth tick
  // flip the caret. The value is exact in binary, so the countdown reaches 0 without rounding
  // error.
  gFrameDelta = 0.125f;
  std::vector<bool> shown;
  for (int i = 0; i < 8; ++i) {
    box_.tick();
    shown.push_back(box_.caretShown);
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false, false, true}));
  box_.tick();
  box_.tick();
  box_.tick();
  box_.tick();
  EXPECT_FALSE(box_.caretShown);
  // The key makes the caret visible and restarts the full half second, so it does not blink out
  // while someone is editing.
  press(box_, kLeft);
  EXPECT_TRUE(box_.caretShown);
  EXPECT_FLOAT_EQ(box_.blinkCountdown, 0.5f);
  gFrameDelta = 0.0f;
}

// The column is the anchor modulo 3: 0 is left, 7 the middle and 5 right. "AB" is 20 wide, so the
// centred pen starts at 300 - 10 = 290 and the right one at 396 - 10 - 20 = 366.
TEST_F(LineBoxTest, TextKeepsTenPixelsInsideTheAlignedEdge) {
  loaded();
  box_.setText(L"AB");
  box_.caretShown = false;
  struct Case {
    int anchor;
    float firstGlyph;
  };
  // The input area spans 204 .. 396; glyphs sit 1 pixel right of their pen.
  for (const Case& c : {Case{0, 214.0f + 1.0f}, Case{7, 290.0f + 1.0f}, Case{5, 386.0f - 20.0f + 1.0f}}) {
    box_.setTextAlignment(c.anchor);
    box_.draw();
    const auto draws = quadLefts();
    ASSERT_EQ(draws.size(), 2u) << c.anchor;
    EXPECT_EQ(draws[0], (std::vector<float>{200.0f}));  // the background
    EXPECT_EQ(draws[1], (std::vector<float>{c.firstGlyph, c.firstGlyph + 10.0f})) << c.anchor;
  }
  EXPECT_EQ(box_.font->alignment, 0);  // the font's own settings come back
}

// The caret's quad lies 1 pixel left of the pen at its index: 214 + 10 - 1 = 223 for index 1 and
// 214 + 30 - 1 = 243 behind the last glyph. It is stored between the glyph quads, so the expected
// lists run from left to right.
TEST_F(LineBoxTest, CaretIsDrawnBeforeTheGlyphAtItsIndex) {
  loaded();
  box_.setText(L"%d%");  // drawn as it stands
  box_.caret = 1;
  box_.caretShown = true;
  box_.draw();
  auto draws = quadLefts();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1], (std::vector<float>{215.0f, 223.0f, 225.0f, 235.0f}));
  box_.caret = 3;
  box_.draw();
  draws = quadLefts();
  EXPECT_EQ(draws[1], (std::vector<float>{215.0f, 225.0f, 235.0f, 243.0f}));
  box_.setText(L"");
  box_.caretShown = true;
  box_.draw();
  draws = quadLefts();
  EXPECT_EQ(draws[1], (std::vector<float>{213.0f}));
}

TEST_F(LineBoxTest, AColourSetAfterTheLoadReachesTheGlyphs) {
  loaded();
  box_.setText(L"ab");
  box_.setAlpha(0.5f);
  // The edit box window switches between its text and error colours while the player types.
  for (const std::uint32_t color : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) {
    SCOPED_TRACE(color);
    box_.textColor = color;
    // Leaves the glyph quads alone in the second draw, so the colour check covers text and nothing
    // else.
    box_.caretShown = false;
    box_.draw();
    const auto draws = takeDraws();
    ASSERT_EQ(draws.size(), 2u);
    ASSERT_FALSE(draws[1].vertices.empty());
    // The colour comes from textColor at each draw, while its alpha byte is replaced by the box's
    // own, 0.5 as 0x80.
    for (const auto& vertex : draws[1].vertices) EXPECT_EQ(vertex.color, (color & 0x00FFFFFFu) | 0x80000000u);
  }
}

// Text and alignment are held back until the parts exist, which is why getText is still empty
// before the load. Alignment 2 becomes 5, the same column in the middle row, and the text sits at
// 192 / 2 - 10 = 86 from the centre.
TEST_F(LineBoxTest, TextAndAlignmentGivenBeforeTheFirstLoadAreKept) {
  box_.setText(L"Ann");
  box_.setTextAlignment(2);
  EXPECT_EQ(box_.getText(), L"");
  loaded();
  EXPECT_EQ(box_.getText(), L"Ann");
  EXPECT_EQ(box_.textAnchor, 5);
  EXPECT_FLOAT_EQ(box_.textTransform->position.x, 86.0f);
}

// A font object without glyphs stands in for the absent description, so the text is kept and
// edited as usual but adds no quads when drawn.
TEST_F(LineBoxTest, AMissingFontDescriptionStillAcceptsTyping) {
  VEL::VC_GUI_LINEBOX box(7, "gui edit.png", "gui font.png", "gui nothing.xml");
  box.loadResources();
  ASSERT_NE(box.font, nullptr);
  EXPECT_EQ(box.font->glyphCount, 0);
  box.setFocus(true);
  EXPECT_EQ(press(box, 'A', L'a'), 10);
  EXPECT_EQ(box.getText(), L"a");
  box.draw();
  const auto draws = quadLefts();
  ASSERT_EQ(draws.size(), 1u);  // the background alone
  box.setAlpha(0.5f);
  EXPECT_EQ(box.background->vertices[0].color >> 24, 128u);
  box.releaseResources();
}

}  // namespace
