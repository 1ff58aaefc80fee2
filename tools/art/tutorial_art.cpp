// The tutorial's steps: the message card below the board, the frame that flashes around the board
// on a wrong move and the arrow that points at a control. The step window files under
// Resources/tutorial01/tutorial place their widgets on the geometry drawn here.
#include <cmath>

#include "tools/art/art_style.h"
#include "tools/art/texture_list.h"

using namespace art;

namespace {

// The card: its own area and the soft shadow below it, inside the texture.
constexpr int kCardWidth = 620, kCardHeight = 190, kCardShadow = 6;
constexpr int kCardRadius = 16;
// The lesson badge at the card's upper left, behind the step's title.
constexpr int kBadgeLeft = 28, kBadgeTop = 22, kBadgeWidth = 160, kBadgeHeight = 28;
// The error frame stands round the 5x5 board of the tutorial levels (128 pixels with its gaps),
// clear of the clues above and beside it.
constexpr int kErrorFrame = 144;
constexpr int kArrowWidth = 72, kArrowHeight = 44;

void drawCard(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double w = kCardWidth, h = kCardHeight - kCardShadow;
  for (int i = kCardShadow; i > 0; --i)
    fillRoundedRect(cr, 2 + i * 0.3, i, w - 4 - i * 0.6, h, kCardRadius, faded(kInk, 0.025));
  fillRoundedRect(cr, 0, 0, w, h, kCardRadius, kCellTile);
  strokeRoundedRectInside(cr, 0, 0, w, h, kCardRadius, 1, kCellLine);
  // A teal edge down the left side says who is talking: the game, not a question.
  cairo_save(cr);
  roundedRect(cr, 0, 0, w, h, kCardRadius);
  cairo_clip(cr);
  fillRect(cr, 0, 0, 6, h, kTeal);
  cairo_restore(cr);
  fillRoundedRect(cr, kBadgeLeft, kBadgeTop, kBadgeWidth, kBadgeHeight, kBadgeHeight / 2.0, faded(kTealPale, 0.6));
}

// Clay, drawn at full strength: the window's colour tween fades it in and out.
void drawErrorFrame(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double s = kErrorFrame;
  fillRoundedRect(cr, 6, 6, s - 12, s - 12, 14, faded(kClay, 0.14));
  strokeRoundedRectInside(cr, 2, 2, s - 4, s - 4, 16, 5, kClay);
  // A small cross badge on the upper right corner.
  const double cx = s - 14, cy = 14;
  fillCircle(cr, cx, cy, 11, kClay);
  strokeLine(cr, cx - 4, cy - 4, cx + 4, cy + 4, 2.4, kWhite);
  strokeLine(cr, cx + 4, cy - 4, cx - 4, cy + 4, 2.4, kWhite);
}

// Points right, at the controls beside the board.
void drawArrow(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double mid = kArrowHeight / 2.0;
  cairo_move_to(cr, 4, mid - 7);
  cairo_line_to(cr, kArrowWidth - 30, mid - 7);
  cairo_line_to(cr, kArrowWidth - 30, 4);
  cairo_line_to(cr, kArrowWidth - 4, mid);
  cairo_line_to(cr, kArrowWidth - 30, kArrowHeight - 4);
  cairo_line_to(cr, kArrowWidth - 30, mid + 7);
  cairo_line_to(cr, 4, mid + 7);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, kTeal);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  setColour(cr, kTealDeep);
  cairo_stroke(cr);
}

}  // namespace

std::vector<TextureRecipe> tutorialTextures() {
  return {
      {"tutorial_card.png", kCardWidth, kCardHeight, drawCard},
      {"tutorial_error.png", kErrorFrame, kErrorFrame, drawErrorFrame},
      {"tutorial_arrow.png", kArrowWidth, kArrowHeight, drawArrow},
  };
}
