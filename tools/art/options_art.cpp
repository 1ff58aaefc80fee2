// The options window and the credits: their card, the volume sliders' track and knob and the
// check box. Resources/data/share/main/windows/Options.xml and Credits.xml place them.
#include "tools/art/art_style.h"
#include "tools/art/art_symbols.h"
#include "tools/art/texture_list.h"

using namespace art;

namespace {

// The card: 480 by 460 and its shadow; the title's rule and the line above the lower buttons.
constexpr int kCardWidth = 480, kCardHeight = 460 + kWindowCardShadow;
constexpr int kTitleRuleY = 70, kDividerY = 384;
// The slider: the track's texture holds the empty track at the left and the filled one at the
// right, each kTrackLength long.
constexpr int kTrackLength = 240, kTrackHeight = 12;
constexpr int kKnob = 28;
constexpr int kBox = 28;

void drawOptionsCard(ArtCanvas& canvas) {
  drawWindowCard(canvas);
  cairo_t* cr = canvas.cr();
  drawCardTitleRule(cr, kCardWidth / 2.0, kTitleRuleY);
  fillRect(cr, 32, kDividerY, kCardWidth - 64, 1, kCellLine);
}

void drawTrack(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double r = kTrackHeight / 2.0;
  fillRoundedRect(cr, 0, 2, kTrackLength, kTrackHeight - 4, r - 2, kPaperShade);
  strokeRoundedRectInside(cr, 0, 2, kTrackLength, kTrackHeight - 4, r - 2, 1, kGroove);
  fillRoundedRect(cr, kTrackLength, 2, kTrackLength, kTrackHeight - 4, r - 2, kTeal);
}

void drawKnob(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double c = kKnob / 2.0;
  fillCircle(cr, c, c + 1.5, c - 2, faded(kInk, 0.16));
  fillCircle(cr, c, c, c - 2.5, kWhite);
  strokeCircle(cr, c, c, c - 3.5, 2, kTeal);
  fillCircle(cr, c, c, 3, kTeal);
}

// Frames: off, off hovered, off pressed, checked (drawn over the off frame), unused.
void drawCheckBox(ArtCanvas& canvas) {
  drawFrames(canvas, kBox, kBox, kButtonFrames, [&](int f) {
    cairo_t* cr = canvas.cr();
    const double inset = 3, size = kBox - 2 * inset, radius = 6;
    if (f == 3) {
      fillRoundedRect(cr, inset, inset, size, size, radius, kTeal);
      cairo_move_to(cr, 9, 14.5);
      cairo_line_to(cr, 12.5, 18);
      cairo_line_to(cr, 19.5, 10);
      cairo_set_line_width(cr, 2.6);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      setColour(cr, kWhite);
      cairo_stroke(cr);
      return;
    }
    const bool hover = f == 1, pressed = f == 2, unused = f == 4;
    const double alpha = unused ? 0.4 : 1.0;
    fillRoundedRect(cr, inset, inset, size, size, radius, faded(pressed ? kTealPale : kWhite, alpha));
    strokeRoundedRectInside(cr, inset, inset, size, size, radius, hover ? 2 : 1.5,
                            faded(hover || pressed ? kTeal : kGroove, alpha));
  });
}

}  // namespace

std::vector<TextureRecipe> optionsTextures() {
  return {
      {"options_card.png", kCardWidth, kCardHeight, drawOptionsCard},
      {"options_slider_track.png", 2 * kTrackLength, kTrackHeight, drawTrack},
      {"options_slider_knob.png", kKnob, kKnob, drawKnob},
      {"options_check_box.png", kBox * kButtonFrames, kBox, drawCheckBox},
  };
}
