// Textures beside the board: the error panel and the on-screen controls.
#include <cmath>
#include <memory>

#include "tools/art/art_style.h"
#include "tools/art/art_symbols.h"
#include "tools/art/bitmap_font.h"
#include "tools/art/texture_list.h"

using namespace art;

namespace {

constexpr int kErrorMarkFrames = 5;
constexpr int kHintCounts = 5;  // the count strip shows the hints held modulo 5

// Error panel card, in screen pixels: a money row with its coin, then 3 x 2 error slots.
constexpr int kPanelLeft = 852;
constexpr int kPanelTop = 100;
constexpr int kPanelWidth = 144;
constexpr int kPanelHeight = 140;
constexpr int kSlotColumns = 3;
constexpr int kSlotRows = 2;
constexpr int kSlotPitch = kErrorMark + 8;
constexpr int kFirstSlotX = 884;  // centre of slot 0: the panel's "pos"
constexpr int kFirstSlotY = 176;
constexpr int kCoinX = 880;  // the money row: coin, then the amount from kMoneyTextX
constexpr int kCoinY = 128;

void drawErrorPanel(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  fillRoundedRect(cr, 0, 0, kPanelWidth, kPanelHeight, 12, faded(kCellTile, 0.9));
  strokeRoundedRectInside(cr, 0, 0, kPanelWidth, kPanelHeight, 12, 1, kCellLine);
  drawCoin(cr, kCoinX - kPanelLeft, kCoinY - kPanelTop, 9, 9);
  fillRect(cr, 14, 52, kPanelWidth - 28, 1, kCellLine);
  for (int row = 0; row < kSlotRows; ++row) {
    for (int column = 0; column < kSlotColumns; ++column) {
      const double x = kFirstSlotX - kPanelLeft + column * kSlotPitch;
      const double y = kFirstSlotY - kPanelTop + row * kSlotPitch;
      fillCircle(cr, x, y, 13, kPaper);
      strokeCircle(cr, x, y, 13, 1.5, kCellLine);
    }
  }
}

// A wrong cell: a clay disc with a white cross that settles into its slot.
void drawErrorMark(ArtCanvas& canvas) {
  static const double scale[kErrorMarkFrames] = {0.45, 0.75, 0.98, 1.06, 1.0};
  drawFrames(canvas, kErrorMark, kErrorMark, kErrorMarkFrames, [&](int f) {
    cairo_t* cr = canvas.cr();
    const double c = kErrorMark / 2.0, s = scale[f];
    fillCircle(cr, c, c, 11 * s, kClay);
    const double arm = 4 * s;
    strokeLine(cr, c - arm, c - arm, c + arm, c + arm, 2.2 * s, kWhite);
    strokeLine(cr, c + arm, c - arm, c - arm, c + arm, 2.2 * s, kWhite);
  });
}

// A slot that more errors would need: shaded, with a small padlock.
void drawErrorLock(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double c = kErrorMark / 2.0;
  fillCircle(cr, c, c, 13, kPaperShade);
  const Rgba lock = faded(kInkSoft, 0.7);
  cairo_new_sub_path(cr);
  cairo_arc(cr, c, 14.5, 3.5, M_PI, 2 * M_PI);
  cairo_line_to(cr, c + 3.5, 16);
  cairo_move_to(cr, c - 3.5, 16);
  cairo_line_to(cr, c - 3.5, 14.5);
  cairo_set_line_width(cr, 2);
  setColour(cr, lock);
  cairo_stroke(cr);
  fillRoundedRect(cr, 11, 16, 10, 8, 2, lock);
}

void pauseIcon(cairo_t* cr, double cx, double cy, Rgba colour) {
  fillRoundedRect(cr, cx - 6, cy - 7, 4, 14, 1, colour);
  fillRoundedRect(cr, cx + 2, cy - 7, 4, 14, 1, colour);
}

// A light bulb, the hint symbol.
void bulb(cairo_t* cr, double cx, double cy, double scale, Rgba colour) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -3, 8, M_PI * 0.78, M_PI * 2.22);
  cairo_line_to(cr, 3.5, 7);
  cairo_line_to(cr, -3.5, 7);
  cairo_close_path(cr);
  cairo_restore(cr);
  cairo_set_line_width(cr, 2 * scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, colour);
  cairo_stroke(cr);
  strokeLine(cr, cx - 3 * scale, cy + 10 * scale, cx + 3 * scale, cy + 10 * scale, 2 * scale, colour);
}

void storeIcon(cairo_t* cr, double cx, double cy, Rgba colour) {
  bulb(cr, cx - 2, cy - 1, 1.15, colour);
  // A plus: more hints.
  fillCircle(cr, cx + 10, cy - 9, 6.5, kTeal);
  strokeLine(cr, cx + 7, cy - 9, cx + 13, cy - 9, 2, kWhite, CAIRO_LINE_CAP_BUTT);
  strokeLine(cr, cx + 10, cy - 12, cx + 10, cy - 6, 2, kWhite, CAIRO_LINE_CAP_BUTT);
}

void drawHintButtonBase(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double c = kHintButton / 2.0;
  fillCircle(cr, c, c + 1.5, c - 3, faded(kInk, 0.10));
  fillCircle(cr, c, c, c - 3, kCellTile);
  strokeCircle(cr, c, c, c - 3.5, 1, kCellLine);
}

// The hint symbol shown on the base; the control fades it in and out with its vertex colours.
void drawHintIcon(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double c = kHintButton / 2.0;
  fillGlow(cr, c, c - 5, 18, faded(kTealPale, 0.8));
  bulb(cr, c, c - 1, 1.25, kTeal);
}

// The number of hints held: five badges side by side, 0 to 4.
void drawHintCount(ArtCanvas& canvas, const BitmapFont& font) {
  drawFrames(canvas, kHintCountBadge, kHintCountBadge, kHintCounts, [&](int f) {
    cairo_t* cr = canvas.cr();
    const double c = kHintCountBadge / 2.0;
    fillCircle(cr, c, c, c - 0.5, kTeal);
    font.draw(cr, c, c + 1, std::to_string(f), kWhite, 4);
  });
}

// White, so that the control's begin, middle and end colours give it its colour.
void drawResetSelection(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double c = kRoundButton / 2.0;
  fillCircle(cr, c, c, c - 4, faded(kWhite, 0.25));
  strokeCircle(cr, c, c, c - 5, 2, kWhite);
  strokeLine(cr, c - 6, c - 6, c + 6, c + 6, 2.5, kWhite);
  strokeLine(cr, c + 6, c - 6, c - 6, c + 6, 2.5, kWhite);
}

// The input tool switch: a track with the fill symbol at the left end and the cross at the right;
// the knob is a ring that frames the active one (checked: left, fill).
void drawSwitchPanel(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double h = kSwitchHeight, w = kSwitchWidth, c = h / 2;
  fillRoundedRect(cr, 0, 0, w, h, c, kPaperShade);
  strokeRoundedRectInside(cr, 0, 0, w, h, c, 1, kCellLine);
  fillRoundedRect(cr, c - 8, c - 8, 16, 16, 3, kInk);
  const double right = w - c;
  fillRoundedRect(cr, right - 8, c - 8, 16, 16, 3, kCrossTile);
  strokeLine(cr, right - 4, c - 4, right + 4, c + 4, 2, kCrossInk);
  strokeLine(cr, right + 4, c - 4, right - 4, c + 4, 2, kCrossInk);
}

void drawSwitchKnob(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double c = kSwitchHeight / 2.0;
  fillCircle(cr, c, c, c - 2, faded(kTeal, 0.12));
  strokeCircle(cr, c, c, c - 3, 2.5, kTeal);
}

}  // namespace

std::vector<TextureRecipe> panelTextures(const std::string& fontFolder) {
  auto digits = std::make_shared<BitmapFont>();
  if (!digits->load(fontFolder + "/font_small.xml", fontFolder + "/font_small.png")) return {};
  return {
      {"error_panel.png", kPanelWidth, kPanelHeight, drawErrorPanel},
      {"error_mark.png", kErrorMark * kErrorMarkFrames, kErrorMark, drawErrorMark},
      {"error_lock.png", kErrorMark, kErrorMark, drawErrorLock},
      {"button_pause.png", kRoundButton * kButtonFrames, kRoundButton,
       [](ArtCanvas& c) { drawRoundButton(c, kRoundButton, pauseIcon); }},
      {"button_store.png", kHintButton * kButtonFrames, kHintButton,
       [](ArtCanvas& c) { drawRoundButton(c, kHintButton, storeIcon); }},
      {"hint_button.png", kHintButton, kHintButton, drawHintButtonBase},
      {"hint_icon.png", kHintButton, kHintButton, drawHintIcon},
      {"hint_count.png", kHintCountBadge * kHintCounts, kHintCountBadge,
       [digits](ArtCanvas& c) { drawHintCount(c, *digits); }},
      {"reset_selection.png", kRoundButton, kRoundButton, drawResetSelection},
      {"tool_switch_panel.png", kSwitchWidth, kSwitchHeight, drawSwitchPanel},
      {"tool_switch_knob.png", kSwitchHeight, kSwitchHeight, drawSwitchKnob},
  };
}
