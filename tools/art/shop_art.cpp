// Textures of the shop and the menu bars: the shop's card, its entries with their item icons, the
// buy button and the sold-out badge, the money pill, and the hearts and money bars with the
// hearts notice. The window files and the shop's grid under Resources/data/share/main place
// their widgets on the geometry drawn here.
#include <cmath>

#include "tools/art/art_style.h"
#include "tools/art/art_symbols.h"
#include "tools/art/texture_list.h"

using namespace art;

namespace {

constexpr int kCardShadow = 6;  // the soft shadow below a card, inside its texture
constexpr int kShopCardWidth = 940, kShopCardHeight = 486;
constexpr int kTitleRuleY = 72;  // the teal rule under the shop's title, in card pixels
constexpr int kEntryWidth = 440, kEntryHeight = 104;
constexpr int kIcon = 56;
constexpr int kBuyWidth = 124, kBuyHeight = 38;
constexpr int kMoneyPillWidth = 132, kMoneyPillHeight = 36;
constexpr int kHeartsBarWidth = 168, kMoneyBarWidth = 208, kBarHeight = 44;
constexpr int kNoticeWidth = 340, kNoticeHeight = 84;

// A paper card with a soft shadow and a hairline edge.
void drawCard(ArtCanvas& canvas, double radius) {
  cairo_t* cr = canvas.cr();
  const double w = canvas.width(), h = canvas.height() - kCardShadow;
  for (int i = kCardShadow; i > 0; --i)
    fillRoundedRect(cr, 2 + i * 0.3, i, w - 4 - i * 0.6, h, radius, faded(kInk, 0.025));
  fillRoundedRect(cr, 0, 0, w, h, radius, kCellTile);
  strokeRoundedRectInside(cr, 0, 0, w, h, radius, 1, kCellLine);
}

// ---- symbols, centred on (cx, cy)

void heartPath(cairo_t* cr, double cx, double cy, double size) {
  const double r = size * 0.27;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + size * 0.42);
  cairo_curve_to(cr, cx - size * 0.2, cy + size * 0.22, cx - size * 0.5, cy + size * 0.05, cx - size * 0.5,
                 cy - size * 0.16);
  cairo_arc(cr, cx - r * 0.92, cy - size * 0.16, r, M_PI, 2 * M_PI);
  cairo_arc(cr, cx + r * 0.92, cy - size * 0.16, r, M_PI, 2 * M_PI);
  cairo_curve_to(cr, cx + size * 0.5, cy + size * 0.05, cx + size * 0.2, cy + size * 0.22, cx,
                 cy + size * 0.42);
  cairo_close_path(cr);
}

void drawHeart(cairo_t* cr, double cx, double cy, double size) {
  heartPath(cr, cx, cy, size);
  setColour(cr, kClay);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  setColour(cr, mix(kClay, kInk, 0.35));
  cairo_stroke(cr);
  // A soft light on the upper left lobe.
  fillCircle(cr, cx - size * 0.24, cy - size * 0.2, size * 0.08, faded(kWhite, 0.45));
}

void drawStarIcon(cairo_t* cr, double cx, double cy, double r) {
  starPath(cr, cx, cy, r);
  setColour(cr, kTeal);
  cairo_fill_preserve(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 1);
  setColour(cr, kTealDeep);
  cairo_stroke(cr);
}

void drawBulb(cairo_t* cr, double cx, double cy, double scale, Rgba colour) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy - 2 * scale, 7 * scale, M_PI * 0.78, M_PI * 2.22);
  cairo_line_to(cr, cx + 3 * scale, cy + 6 * scale);
  cairo_line_to(cr, cx - 3 * scale, cy + 6 * scale);
  cairo_close_path(cr);
  setColour(cr, faded(colour, 0.18));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2 * scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, colour);
  cairo_stroke(cr);
  strokeLine(cr, cx - 3 * scale, cy + 9.5 * scale, cx + 3 * scale, cy + 9.5 * scale, 2 * scale, colour);
}

// A round arrow that comes back to its start: the refill and the fresh start.
void drawRoundArrow(cairo_t* cr, double cx, double cy, double radius, double width, Rgba colour) {
  const double gap = 0.7, from = -M_PI / 2 + gap, to = M_PI * 1.5 - gap * 0.4;
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, from, to);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, colour);
  cairo_stroke(cr);
  const double px = cx + radius * std::cos(to), py = cy + radius * std::sin(to);
  const double tx = -std::sin(to), ty = std::cos(to);
  const double head = width * 2.2;
  cairo_move_to(cr, px + tx * head, py + ty * head);
  cairo_line_to(cr, px - ty * head, py + tx * head);
  cairo_line_to(cr, px + ty * head, py - tx * head);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void drawCheck(cairo_t* cr, double cx, double cy, Rgba colour) {
  cairo_move_to(cr, cx - 6, cy);
  cairo_line_to(cr, cx - 2, cy + 4.5);
  cairo_line_to(cr, cx + 6, cy - 5);
  cairo_set_line_width(cr, 2.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, colour);
  cairo_stroke(cr);
}

// The small teal badge at the upper right of an icon that says "one more".
void drawPlusBadge(cairo_t* cr) {
  const double x = kIcon - 13, y = 13;
  fillCircle(cr, x, y, 9.5, kWhite);
  fillCircle(cr, x, y, 8, kTeal);
  strokeLine(cr, x - 4, y, x + 4, y, 2, kWhite, CAIRO_LINE_CAP_BUTT);
  strokeLine(cr, x, y - 4, x, y + 4, 2, kWhite, CAIRO_LINE_CAP_BUTT);
}

// ---- item icons: a round paper tile with the item's symbol

void drawIconTile(cairo_t* cr) {
  const double c = kIcon / 2.0;
  fillCircle(cr, c, c + 1, c - 3, faded(kInk, 0.08));
  fillCircle(cr, c, c, c - 3, kPaperShade);
}

void drawRefillHintIcon(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawIconTile(cr);
  drawBulb(cr, kIcon / 2.0, kIcon / 2.0 - 1, 1.3, kTeal);
  drawPlusBadge(cr);
}

void drawLifeRefillIcon(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawIconTile(cr);
  const double c = kIcon / 2.0;
  drawRoundArrow(cr, c, c, 17, 2.2, kTeal);
  drawHeart(cr, c, c + 1, 20);
}

void drawSecondChanceIcon(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawIconTile(cr);
  const double c = kIcon / 2.0;
  drawRoundArrow(cr, c, c, 13, 3, kInk);
  fillCircle(cr, c, c, 3, kTeal);
}

void drawLifeIcon(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawIconTile(cr);
  drawHeart(cr, kIcon / 2.0, kIcon / 2.0 + 1, 28);
  drawPlusBadge(cr);
}

void drawErrorIcon(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawIconTile(cr);
  const double c = kIcon / 2.0;
  fillCircle(cr, c, c + 1, 12, kClay);
  strokeLine(cr, c - 5, c - 4, c + 5, c + 6, 2.6, kWhite);
  strokeLine(cr, c + 5, c - 4, c - 5, c + 6, 2.6, kWhite);
  drawPlusBadge(cr);
}

void drawHintStartIcon(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawIconTile(cr);
  const double c = kIcon / 2.0;
  drawBulb(cr, c - 3, c - 1, 1.2, kInk);
  // A small flag: at the start of every level.
  strokeLine(cr, c + 9, c - 2, c + 9, c + 13, 1.8, kTealDeep);
  cairo_move_to(cr, c + 9, c - 2);
  cairo_line_to(cr, c + 18, c + 1.5);
  cairo_line_to(cr, c + 9, c + 5);
  cairo_close_path(cr);
  setColour(cr, kTeal);
  cairo_fill(cr);
  drawPlusBadge(cr);
}

// ---- the shop's card, entries and buttons

void drawShopCard(ArtCanvas& canvas) {
  drawCard(canvas, 20);
  fillRoundedRect(canvas.cr(), kShopCardWidth / 2.0 - 24, kTitleRuleY, 48, 3, 1.5, kTeal);
}

void drawEntry(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  fillRoundedRect(cr, 0.5, 0.5, kEntryWidth - 1, kEntryHeight - 1, 12, kPaper);
  strokeRoundedRectInside(cr, 0, 0, kEntryWidth, kEntryHeight, 12, 1, kCellLine);
}

// The teal buy button with a coin at its left; the price stands on it, 10 pixels right of centre.
void drawBuyButton(ArtCanvas& canvas) {
  drawFrames(canvas, kBuyWidth, kBuyHeight, kButtonFrames, [&](int f) {
    cairo_t* cr = canvas.cr();
    const bool hover = f == 1, pressed = f == 2, disabled = f == 4;
    const double drop = pressed ? 1 : 0;
    const double x = 2, y = 1 + drop, w = kBuyWidth - 4, h = kBuyHeight - 5, radius = 12;
    if (disabled) {
      // Grey, so that the white price stays readable on it.
      fillRoundedRect(cr, x, y, w, h, radius, mix(kInkSoft, kPaper, 0.3));
    } else {
      if (!pressed) fillRoundedRect(cr, x, y + 2, w, h, radius, faded(kInk, 0.12));
      fillRoundedRect(cr, x, y, w, h, radius, pressed ? kTealDeep : hover ? mix(kTeal, kWhite, 0.12) : kTeal);
    }
    cairo_save(cr);
    if (disabled) cairo_push_group(cr);
    drawCoin(cr, x + 20, y + h / 2, 8, 8);
    if (disabled) {
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, 0.5);
    }
    cairo_restore(cr);
  });
}

// Where the buy button stood once nothing is left to buy: a flat pill with a check; its words
// stand on it, 10 pixels right of centre.
void drawSoldOut(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double x = 2, y = 1, w = kBuyWidth - 4, h = kBuyHeight - 5;
  fillRoundedRect(cr, x, y, w, h, 12, faded(kTealPale, 0.55));
  strokeRoundedRectInside(cr, x, y, w, h, 12, 1, faded(kTeal, 0.5));
  drawCheck(cr, x + 20, y + h / 2, kTealDeep);
}

// The player's money at the card's top: a coin at the left, the number beside it.
void drawMoneyPill(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double h = kMoneyPillHeight;
  fillRoundedRect(cr, 0.5, 0.5, kMoneyPillWidth - 1, h - 1, h / 2 - 1, kPaper);
  strokeRoundedRectInside(cr, 0, 0, kMoneyPillWidth, h, h / 2, 1, kCellLine);
  drawCoin(cr, 20, h / 2, 9, 9);
}

// ---- the menu bars

void drawBarFace(cairo_t* cr, double w, double h, Rgba face, Rgba edge, double edgeWidth) {
  fillRoundedRect(cr, 2, 3, w - 4, h - 5, (h - 5) / 2, faded(kInk, 0.08));
  fillRoundedRect(cr, 2, 1, w - 4, h - 5, (h - 5) / 2, face);
  strokeRoundedRectInside(cr, 2, 1, w - 4, h - 5, (h - 5) / 2, edgeWidth, edge);
}

// The hearts bar is a button (a click tells about the hearts): a heart at the left, the count
// beside it, a divider, and the time to the next heart at the right.
void drawHeartsBar(ArtCanvas& canvas) {
  drawFrames(canvas, kHeartsBarWidth, kBarHeight, kButtonFrames, [&](int f) {
    cairo_t* cr = canvas.cr();
    const bool hover = f == 1, pressed = f == 2;
    drawBarFace(cr, kHeartsBarWidth, kBarHeight,
                pressed ? kTealPale
                : hover ? kWhite
                        : kCellTile,
                hover ? kTeal : kCellLine, hover ? 1.5 : 1);
    drawHeart(cr, 23, kBarHeight / 2.0 - 1, 22);
    fillRect(cr, 66, 11, 1, kBarHeight - 23, kCellLine);
  });
}

// The money bar: a star and the stars won, a divider, a coin and the money.
void drawMoneyBar(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawBarFace(cr, kMoneyBarWidth, kBarHeight, kCellTile, kCellLine, 1);
  drawStarIcon(cr, 23, kBarHeight / 2.0 - 1, 10);
  fillRect(cr, 94, 11, 1, kBarHeight - 23, kCellLine);
  drawCoin(cr, 118, kBarHeight / 2.0 - 1, 9, 9);
}

// The short notice under the hearts bar: a card with a small tail pointing up at the bar.
void drawNotice(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double top = 8, w = kNoticeWidth, h = kNoticeHeight - top - 4;
  fillRoundedRect(cr, 1, top + 2, w - 2, h, 12, faded(kInk, 0.10));
  fillRoundedRect(cr, 0, top, w, h, 12, kCellTile);
  strokeRoundedRectInside(cr, 0, top, w, h, 12, 1, kCellLine);
  cairo_move_to(cr, 52, top + 1);
  cairo_line_to(cr, 62, 0.5);
  cairo_line_to(cr, 72, top + 1);
  cairo_close_path(cr);
  setColour(cr, kCellTile);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  setColour(cr, kCellLine);
  cairo_stroke(cr);
  fillRect(cr, 53, top, 18, 1.5, kCellTile);
  drawHeart(cr, 30, top + h / 2, 20);
}

}  // namespace

std::vector<TextureRecipe> shopTextures() {
  return {
      {"shop_card.png", kShopCardWidth, kShopCardHeight, drawShopCard},
      {"shop_entry.png", kEntryWidth, kEntryHeight, drawEntry},
      {"shop_button_buy.png", kBuyWidth * kButtonFrames, kBuyHeight, drawBuyButton},
      {"shop_sold_out.png", kBuyWidth, kBuyHeight, drawSoldOut},
      {"shop_money.png", kMoneyPillWidth, kMoneyPillHeight, drawMoneyPill},
      {"shop_icon_refill_hint.png", kIcon, kIcon, drawRefillHintIcon},
      {"shop_icon_life_refill.png", kIcon, kIcon, drawLifeRefillIcon},
      {"shop_icon_secondchance.png", kIcon, kIcon, drawSecondChanceIcon},
      {"shop_icon_life.png", kIcon, kIcon, drawLifeIcon},
      {"shop_icon_error.png", kIcon, kIcon, drawErrorIcon},
      {"shop_icon_hint_start.png", kIcon, kIcon, drawHintStartIcon},
      {"bar_hearts.png", kHeartsBarWidth * kButtonFrames, kBarHeight, drawHeartsBar},
      {"bar_money.png", kMoneyBarWidth, kBarHeight, drawMoneyBar},
      {"bar_hearts_notice.png", kNoticeWidth, kNoticeHeight, drawNotice},
  };
}
