// Small symbols drawn in more than one texture.
#pragma once
#include <cairo.h>

#include "tools/art/art_canvas.h"
#include "tools/art/art_style.h"

// Frames of a push button strip: normal, hover, pressed, unused, disabled.
constexpr int kButtonFrames = 5;

// The soft shadow below a window card, inside its texture.
constexpr int kWindowCardShadow = 6;
// A window's paper card with a soft shadow and a hairline edge; the card's own area is the
// texture less the shadow at the bottom.
void drawWindowCard(ArtCanvas& canvas);
// The short teal rule under a card's title, at that height of the card.
void drawCardTitleRule(cairo_t* cr, double centreX, double y);

// A padlock of height 16 x scale centred on (cx, cy).
void drawPadlock(cairo_t* cr, double cx, double cy, double scale, Rgba colour);
// The path of a five-pointed star of outer radius r, point up, for the caller to fill or stroke.
void starPath(cairo_t* cr, double cx, double cy, double r);

// A coin seen at an angle: horizontal radius `rx` (down to a sliver while it turns), vertical `ry`.
void drawCoin(cairo_t* cr, double cx, double cy, double rx, double ry);

// How a round button is drawn: how far its disabled frame fades and the colour of its rim.
struct RoundButtonLook {
  double disabledAlpha = 0.45;
  Rgba rim = art::kCellLine;
};

// A round button in its five states; `icon` draws the symbol centred on (c, c) in the given colour.
template <typename Icon>
void drawRoundButton(ArtCanvas& canvas, int size, Icon icon, RoundButtonLook look = {}) {
  using namespace art;
  drawFrames(canvas, size, size, kButtonFrames, [&](int f) {
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    const double radius = c - 3;
    const bool hover = f == 1, pressed = f == 2, disabled = f == 4;
    const double alpha = disabled ? look.disabledAlpha : 1.0;
    const double drop = pressed ? 1 : 0;
    if (!pressed) fillCircle(cr, c, c + 1.5, radius, faded(kInk, 0.10 * alpha));
    fillCircle(cr, c, c + drop, radius, faded(pressed ? kTealPale : hover ? kWhite : kCellTile, alpha));
    strokeCircle(cr, c, c + drop, radius - (hover ? 1 : 0.5), hover ? 2 : 1,
                 faded(hover ? kTeal : look.rim, alpha));
    icon(cr, c, c + drop, faded(hover || pressed ? kTealDeep : kInk, alpha));
  });
}
