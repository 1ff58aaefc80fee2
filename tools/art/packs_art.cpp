// Textures of the pack and level selection screens: the menu backdrop, pack cards with their
// previews, lock and price badges, level tiles with stars in halves, the newest-open markers, the
// page buttons and dots, and the question dialogs.
#include <cmath>
#include <string>

#include "tools/art/art_style.h"
#include "tools/art/art_symbols.h"
#include "tools/art/texture_list.h"

using namespace art;

namespace {

// Sizes the window files and pack descriptions under Resources/ place these at.
constexpr int kPackCardWidth = 240;
constexpr int kPackCardHeight = 180;
constexpr int kPreview = 88;
constexpr int kMarkerMargin = 8;  // the markers frame their tile this far outside
constexpr int kLevelTile = 150;
constexpr int kStarHalf = 28;  // one star; the texture holds the empty and the earned one
constexpr int kStarIcon = 20;
constexpr int kLockBadgeWidth = 100;
constexpr int kLockBadgeHeight = 30;
constexpr int kPageDot = 16;
constexpr int kPageButton = 44;
constexpr int kDialogWidth = 520;
constexpr int kDialogHeight = 280;
constexpr int kDialogButtonWidth = 150;
constexpr int kDialogButtonHeight = 46;
constexpr int kTitleRuleWidth = 80;
constexpr int kTitleRuleHeight = 4;
constexpr int kDim = 8;
constexpr int kCardRadius = 14;

// Eight rows of eight cells, '#' filled: the little picture on a pack's card.
using Picture = const char* [8];
const Picture kHeart = {"........", ".##..##.", "########", "########",
                        ".######.", "..####..", "...##...", "........"};
const Picture kQuestion = {"..####..", ".##..##.", ".....##.", "....##..",
                           "...##...", "...##...", "........", "...##..."};
// The later packs' pictures: a cat, a house, a sun, a castle, a paw print.
const Picture kCat = {"#......#", "##....##", "########", "#.####.#",
                      "########", "##.##.##", ".######.", "..####.."};
const Picture kHouse = {"...##...", "..####..", ".######.", "########",
                        ".#....#.", ".#.##.#.", ".#.##.#.", ".######."};
const Picture kSun = {"#..##..#", ".#....#.", "..####..", "#.####.#",
                      "#.####.#", "..####..", ".#....#.", "#..##..#"};
const Picture kCastle = {"#.#..#.#", "###..###", "########", ".######.",
                         ".##..##.", ".##..##.", ".######.", "########"};
const Picture kPaw = {".#....#.", "###..###", ".#.##.#.", "...##...",
                      ".######.", "########", "########", ".##..##."};

// A raised paper card: a soft shadow below, the face, a hairline edge.
void drawCard(cairo_t* cr, double w, double h, Rgba face, Rgba edge) {
  fillRoundedRect(cr, 3, 5, w - 6, h - 6, kCardRadius, faded(kInk, 0.10));
  fillRoundedRect(cr, 2, 1, w - 4, h - 5, kCardRadius, face);
  strokeRoundedRectInside(cr, 2, 1, w - 4, h - 5, kCardRadius, 1, edge);
}

void drawPackCardOpen(ArtCanvas& canvas) {
  drawCard(canvas.cr(), kPackCardWidth, kPackCardHeight, kCellTile, kCellLine);
}

// A closed pack: flatter, with a dashed frame where the preview would be and a padlock in it.
void drawPackCardClosed(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawCard(cr, kPackCardWidth, kPackCardHeight, kPaperShade, kCellLine);
  const double x = (kPackCardWidth - kPreview) / 2.0, y = 16;
  roundedRect(cr, x + 0.5, y + 0.5, kPreview - 1, kPreview - 1, 10);
  const double dash[] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 1.5);
  setColour(cr, kGroove);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  drawPadlock(cr, kPackCardWidth / 2.0, y + kPreview / 2.0, 1.8, kCrossInk);
}

// The picture as a tiny solved puzzle: slate cells on light tiles, one teal cell for the accent.
void drawPreview(ArtCanvas& canvas, const Picture& picture, int accentRow, int accentColumn) {
  cairo_t* cr = canvas.cr();
  fillRoundedRect(cr, 0, 0, kPreview, kPreview, 10, kPaperShade);
  const double cell = 9, pitch = 10, origin = (kPreview - 8 * pitch + 1) / 2.0;
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const bool filled = picture[row][column] == '#';
      const bool accent = row == accentRow && column == accentColumn;
      fillRoundedRect(cr, origin + column * pitch, origin + row * pitch, cell, cell, 2,
                      accent   ? kTeal
                      : filled ? kInk
                               : kCellTile);
    }
  }
}

// The newest open entry: a teal frame around its tile with a round "play" tab at the top right.
void drawMarker(ArtCanvas& canvas, double radius) {
  cairo_t* cr = canvas.cr();
  const double w = canvas.width(), h = canvas.height();
  strokeRoundedRectInside(cr, 2, 2, w - 4, h - 4, radius, 3, kTeal);
  strokeRoundedRectInside(cr, 5, 5, w - 10, h - 10, radius - 3, 2, faded(kTeal, 0.18));
  const double cx = w - 20, cy = 20;
  fillCircle(cr, cx, cy + 1.5, 14, faded(kInk, 0.12));
  fillCircle(cr, cx, cy, 14, kTeal);
  cairo_move_to(cr, cx - 4, cy - 6.5);
  cairo_line_to(cr, cx + 7, cy);
  cairo_line_to(cr, cx - 4, cy + 6.5);
  cairo_close_path(cr);
  setColour(cr, kWhite);
  cairo_fill(cr);
}

// Locked: a slate pill with a padlock at its left end and a coin at its right; the price is
// written between them by the screen.
void drawLockBadge(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double h = kLockBadgeHeight;
  fillRoundedRect(cr, 0, 1, kLockBadgeWidth, h - 1, h / 2, faded(kInk, 0.15));
  fillRoundedRect(cr, 0, 0, kLockBadgeWidth, h - 1, h / 2, kInk);
  drawPadlock(cr, 16, h / 2 - 0.5, 0.9, kWhite);
  drawCoin(cr, kLockBadgeWidth - 16, h / 2 - 0.5, 7.5, 7.5);
}

void drawStarIcon(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  starPath(cr, kStarIcon / 2.0, kStarIcon / 2.0 + 0.8, kStarIcon / 2.0 - 0.5);
  setColour(cr, kTeal);
  cairo_fill(cr);
}

// Left half an empty star, right half an earned one.
void drawStarHalves(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double c = kStarHalf / 2.0, r = c - 2;
  starPath(cr, c, c + 1, r);
  setColour(cr, kPaperShade);
  cairo_fill_preserve(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 1.5);
  setColour(cr, kGroove);
  cairo_stroke(cr);
  starPath(cr, kStarHalf + c, c + 1, r);
  setColour(cr, kTeal);
  cairo_fill_preserve(cr);
  setColour(cr, kTealDeep);
  cairo_stroke(cr);
}

void drawLevelTileOpen(ArtCanvas& canvas) {
  drawCard(canvas.cr(), kLevelTile, kLevelTile, kCellTile, kCellLine);
}

void drawLevelTileClosed(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawCard(cr, kLevelTile, kLevelTile, kPaperShade, kCellLine);
  drawPadlock(cr, kLevelTile / 2.0, kLevelTile / 2.0 - 2, 1.6, kCrossInk);
}

// The current page's dot (left) and the other pages' (right).
void drawPageDots(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double c = kPageDot / 2.0;
  fillCircle(cr, c, c, 5, kTeal);
  fillCircle(cr, kPageDot + c, c, 4, kGroove);
}

void chevron(cairo_t* cr, double cx, double cy, double direction, Rgba colour) {
  cairo_move_to(cr, cx - 3 * direction, cy - 7);
  cairo_line_to(cr, cx + 4 * direction, cy);
  cairo_line_to(cr, cx - 3 * direction, cy + 7);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, colour);
  cairo_stroke(cr);
}

// The paper backdrop of the menu screens, with the faint ruling of squared paper.
void drawBackground(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  fillRect(cr, 0, 0, kScreenWidth, kScreenHeight, kPaper);
  for (int x = 16; x < kScreenWidth; x += 32) fillRect(cr, x, 0, 1, kScreenHeight, faded(kPaperShade, 0.6));
  for (int y = 16; y < kScreenHeight; y += 32) fillRect(cr, 0, y, kScreenWidth, 1, faded(kPaperShade, 0.6));
}

void drawTitleRule(ArtCanvas& canvas) {
  fillRoundedRect(canvas.cr(), 0, 0, kTitleRuleWidth, kTitleRuleHeight, kTitleRuleHeight / 2.0, kTeal);
}

void drawDialog(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  fillRoundedRect(cr, 4, 8, kDialogWidth - 8, kDialogHeight - 8, 20, faded(kInk, 0.14));
  fillRoundedRect(cr, 2, 2, kDialogWidth - 4, kDialogHeight - 8, 20, kCellTile);
  strokeRoundedRectInside(cr, 2, 2, kDialogWidth - 4, kDialogHeight - 8, 20, 1, kCellLine);
  fillRoundedRect(cr, kDialogWidth / 2.0 - 24, 18, 48, 4, 2, kTeal);
}

// A pill-shaped button in its five states: teal when it is the answer the dialog suggests,
// outlined paper otherwise.
void drawDialogButton(ArtCanvas& canvas, bool primary) {
  drawFrames(canvas, kDialogButtonWidth, kDialogButtonHeight, kButtonFrames, [&](int f) {
    cairo_t* cr = canvas.cr();
    const bool hover = f == 1, pressed = f == 2, disabled = f == 4;
    const double alpha = disabled ? 0.45 : 1.0, drop = pressed ? 1 : 0;
    const double w = kDialogButtonWidth - 6, h = kDialogButtonHeight - 6, r = h / 2;
    if (!pressed) fillRoundedRect(cr, 3, 4.5, w, h, r, faded(kInk, 0.12 * alpha));
    Rgba face = primary ? (pressed ? kTealDeep
                           : hover ? mix(kTeal, kWhite, 0.12)
                                   : kTeal)
                        : (pressed ? kTealPale
                           : hover ? kWhite
                                   : kCellTile);
    fillRoundedRect(cr, 3, 3 + drop, w, h, r, faded(face, alpha));
    if (!primary)
      strokeRoundedRectInside(cr, 3, 3 + drop, w, h, r, hover ? 2 : 1,
                              faded(hover ? kTeal : kCellLine, alpha));
  });
}

}  // namespace

std::vector<TextureRecipe> packsTextures() {
  const int marker = 2 * kMarkerMargin;
  return {
      {"menu_background.png", kScreenWidth, kScreenHeight, drawBackground},
      {"title_rule.png", kTitleRuleWidth, kTitleRuleHeight, drawTitleRule},
      {"pack_card_open.png", kPackCardWidth, kPackCardHeight, drawPackCardOpen},
      {"pack_card_closed.png", kPackCardWidth, kPackCardHeight, drawPackCardClosed},
      {"pack_marker.png", kPackCardWidth + marker, kPackCardHeight + marker,
       [](ArtCanvas& c) { drawMarker(c, kCardRadius + kMarkerMargin); }},
      {"pack_preview_classic.png", kPreview, kPreview, [](ArtCanvas& c) { drawPreview(c, kHeart, 2, 1); }},
      {"pack_preview_tutorial.png", kPreview, kPreview,
       [](ArtCanvas& c) { drawPreview(c, kQuestion, 7, 3); }},
      {"pack_preview_pack02.png", kPreview, kPreview, [](ArtCanvas& c) { drawPreview(c, kCat, 3, 2); }},
      {"pack_preview_pack03.png", kPreview, kPreview, [](ArtCanvas& c) { drawPreview(c, kHouse, 0, 3); }},
      {"pack_preview_pack04.png", kPreview, kPreview, [](ArtCanvas& c) { drawPreview(c, kSun, 3, 3); }},
      {"pack_preview_pack05.png", kPreview, kPreview, [](ArtCanvas& c) { drawPreview(c, kCastle, 2, 4); }},
      {"pack_preview_pack06.png", kPreview, kPreview, [](ArtCanvas& c) { drawPreview(c, kPaw, 3, 3); }},
      {"pack_lock_badge.png", kLockBadgeWidth, kLockBadgeHeight, drawLockBadge},
      {"star_icon.png", kStarIcon, kStarIcon, drawStarIcon},
      {"star_halves.png", 2 * kStarHalf, kStarHalf, drawStarHalves},
      {"level_tile_open.png", kLevelTile, kLevelTile, drawLevelTileOpen},
      {"level_tile_closed.png", kLevelTile, kLevelTile, drawLevelTileClosed},
      {"level_marker.png", kLevelTile + marker, kLevelTile + marker,
       [](ArtCanvas& c) { drawMarker(c, kCardRadius + kMarkerMargin); }},
      {"page_dots.png", 2 * kPageDot, kPageDot, drawPageDots},
      {"page_previous.png", kPageButton * kButtonFrames, kPageButton,
       [](ArtCanvas& c) {
         drawRoundButton(c, kPageButton,
                         [](cairo_t* cr, double x, double y, Rgba ink) { chevron(cr, x - 1, y, -1, ink); });
       }},
      {"page_next.png", kPageButton * kButtonFrames, kPageButton,
       [](ArtCanvas& c) {
         drawRoundButton(c, kPageButton,
                         [](cairo_t* cr, double x, double y, Rgba ink) { chevron(cr, x + 1, y, 1, ink); });
       }},
      {"dialog_panel.png", kDialogWidth, kDialogHeight, drawDialog},
      {"dialog_button_primary.png", kDialogButtonWidth * kButtonFrames, kDialogButtonHeight,
       [](ArtCanvas& c) { drawDialogButton(c, true); }},
      {"dialog_button_plain.png", kDialogButtonWidth * kButtonFrames, kDialogButtonHeight,
       [](ArtCanvas& c) { drawDialogButton(c, false); }},
      {"dim.png", kDim, kDim, [](ArtCanvas& c) { fillRect(c.cr(), 0, 0, kDim, kDim, kWhite); }},
  };
}
