// Textures of the trophy list, the trophy notice, the side menu and the offer wall: one badge per
// trophy (open in colour, closed greyed), the list's entry card, the notice card, the side menu's
// panel and its buttons with their icons.
#include <cmath>
#include <functional>
#include <string>

#include "tools/art/art_style.h"
#include "tools/art/art_symbols.h"
#include "tools/art/texture_list.h"

using namespace art;

namespace {

// Sizes the window files and the trophy grid under Resources/ place these at.
constexpr int kBadge = 80;
constexpr int kEntryWidth = 392;
constexpr int kEntryHeight = 104;
constexpr int kNoticeWidth = 460;
constexpr int kNoticeHeight = 360;
constexpr int kCoinIcon = 22;
constexpr int kSideButton = 56;
constexpr int kSidePanelWidth = 84;
constexpr int kSidePanelHeight = 484;

// What a symbol is drawn with: its main ink and its accent.
struct Inks {
  Rgba ink;
  Rgba accent;
};
using Symbol = std::function<void(cairo_t*, double cx, double cy, const Inks&)>;

void cup(cairo_t* cr, double cx, double cy, const Inks& inks) {
  cairo_move_to(cr, cx - 14, cy - 16);
  cairo_line_to(cr, cx + 14, cy - 16);
  cairo_curve_to(cr, cx + 14, cy + 2, cx + 6, cy + 6, cx, cy + 6);
  cairo_curve_to(cr, cx - 6, cy + 6, cx - 14, cy + 2, cx - 14, cy - 16);
  cairo_close_path(cr);
  setColour(cr, inks.accent);
  cairo_fill(cr);
  for (double side : {-1.0, 1.0}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + side * 14, cy - 9, 6, side < 0 ? M_PI / 2 : -M_PI / 2,
              side < 0 ? 3 * M_PI / 2 : M_PI / 2);
    cairo_set_line_width(cr, 3);
    setColour(cr, inks.accent);
    cairo_stroke(cr);
  }
  fillRect(cr, cx - 2.5, cy + 5, 5, 8, inks.ink);
  fillRoundedRect(cr, cx - 10, cy + 12, 20, 5, 2, inks.ink);
}

void heart(cairo_t* cr, double cx, double cy, const Inks& inks) {
  cairo_move_to(cr, cx, cy + 15);
  cairo_curve_to(cr, cx - 26, cy - 2, cx - 14, cy - 22, cx, cy - 9);
  cairo_curve_to(cr, cx + 14, cy - 22, cx + 26, cy - 2, cx, cy + 15);
  cairo_close_path(cr);
  setColour(cr, inks.accent);
  cairo_fill(cr);
}

void stars(int count, cairo_t* cr, double cx, double cy, const Inks& inks) {
  const double spacing = 17;
  for (int i = 0; i < count; ++i) {
    const double x = cx + (i - (count - 1) / 2.0) * spacing;
    const double y = cy + (count == 3 && i != 1 ? 4 : 0);
    starPath(cr, x, y, count == 1 ? 17 : 11);
    setColour(cr, inks.accent);
    cairo_fill(cr);
  }
}

void coins(int count, cairo_t* cr, double cx, double cy, const Inks& inks) {
  // A stack, the top coin last; greyed, the ink stands in for the gold.
  for (int i = 0; i < count; ++i) {
    const double y = cy + 8 - i * 8;
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, 15, 6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColour(cr, inks.accent);
    cairo_fill_preserve(cr);
    setColour(cr, inks.ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

void clock(cairo_t* cr, double cx, double cy, const Inks& inks) {
  fillCircle(cr, cx, cy, 17, inks.accent);
  fillCircle(cr, cx, cy, 13, kCellTile);
  strokeLine(cr, cx, cy, cx, cy - 9, 2.5, inks.ink);
  strokeLine(cr, cx, cy, cx + 7, cy + 3, 2.5, inks.ink);
  fillCircle(cr, cx, cy, 2, inks.ink);
}

void bulb(bool crossed, cairo_t* cr, double cx, double cy, const Inks& inks) {
  fillCircle(cr, cx, cy - 5, 12, inks.accent);
  fillRoundedRect(cr, cx - 6, cy + 4, 12, 9, 2, inks.accent);
  fillRoundedRect(cr, cx - 6, cy + 14, 12, 3, 1.5, inks.ink);
  if (crossed) {
    strokeLine(cr, cx - 16, cy + 14, cx + 16, cy - 18, 5, kCellTile);
    strokeLine(cr, cx - 16, cy + 14, cx + 16, cy - 18, 3, inks.ink);
  }
}

void tick(cairo_t* cr, double cx, double cy, const Inks& inks) {
  cairo_move_to(cr, cx - 14, cy);
  cairo_line_to(cr, cx - 4, cy + 10);
  cairo_line_to(cr, cx + 15, cy - 12);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, inks.accent);
  cairo_stroke(cr);
}

// A cap: the board of a school cap over its crown.
void schoolCap(cairo_t* cr, double cx, double cy, const Inks& inks) {
  cairo_move_to(cr, cx, cy - 14);
  cairo_line_to(cr, cx + 20, cy - 5);
  cairo_line_to(cr, cx, cy + 4);
  cairo_line_to(cr, cx - 20, cy - 5);
  cairo_close_path(cr);
  setColour(cr, inks.accent);
  cairo_fill(cr);
  fillRoundedRect(cr, cx - 11, cy, 22, 10, 3, inks.ink);
  strokeLine(cr, cx + 14, cy - 3, cx + 14, cy + 10, 2, inks.ink);
}

// A solved 5x5 picture: a pack's trophy shows one of its own.
void picture(const char* const rows[5], cairo_t* cr, double cx, double cy, const Inks& inks) {
  const double cell = 7, pitch = 8;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      fillRoundedRect(cr, cx - 2.5 * pitch + c * pitch, cy - 2.5 * pitch + r * pitch, cell, cell, 1.5,
                      rows[r][c] == '#' ? inks.accent : faded(inks.ink, 0.15));
}

using Picture = const char* const[5];
Picture kHeart = {".#.#.", "#####", "#####", ".###.", "..#.."};
Picture kPaw = {"#.#.#", ".....", ".###.", "#####", ".###."};
Picture kHouse = {"..#..", ".###.", "#####", "#.#.#", "#.###"};
Picture kLeaf = {"..###", ".####", "#####", ".###.", "#...."};
Picture kMountain = {".....", "..#..", ".###.", "#####", "#####"};
Picture kTree = {"..#..", ".###.", "#####", "..#..", ".###."};

Symbol pictureOf(Picture& rows) {
  return [&rows](cairo_t* cr, double x, double y, const Inks& i) { picture(rows, cr, x, y, i); };
}

struct TrophyArt {
  const char* file;  // the badge's files are trophy_<file>_open.png and trophy_<file>_closed.png
  Rgba accent;
  Symbol symbol;
};

const TrophyArt kTrophies[] = {
    {"pack01", kTeal, pictureOf(kHeart)},
    {"pack02", kTeal, pictureOf(kPaw)},
    {"pack03", kOchre, pictureOf(kHouse)},
    {"pack04", kTeal, pictureOf(kLeaf)},
    {"pack05", kOchre, pictureOf(kMountain)},
    {"pack06", kClay, pictureOf(kTree)},
    {"training01", kTeal, schoolCap},
    {"hints01_no", kTeal, [](cairo_t* cr, double x, double y, const Inks& i) { bulb(true, cr, x, y, i); }},
    {"noerrors01", kTeal, tick},
    {"hints01", kOchre, [](cairo_t* cr, double x, double y, const Inks& i) { bulb(false, cr, x, y, i); }},
    {"intime01", kTeal, clock},
    {"lives01_buy", kClay, heart},
    {"stars01", kTeal, [](cairo_t* cr, double x, double y, const Inks& i) { stars(1, cr, x, y, i); }},
    {"stars02", kTeal, [](cairo_t* cr, double x, double y, const Inks& i) { stars(2, cr, x, y, i); }},
    {"stars03", kTeal, [](cairo_t* cr, double x, double y, const Inks& i) { stars(3, cr, x, y, i); }},
    {"currency01", kOchre, [](cairo_t* cr, double x, double y, const Inks& i) { coins(1, cr, x, y, i); }},
    {"currency02", kOchre, [](cairo_t* cr, double x, double y, const Inks& i) { coins(2, cr, x, y, i); }},
    {"currency03", kOchre, [](cairo_t* cr, double x, double y, const Inks& i) { coins(3, cr, x, y, i); }},
    {"alltrophies", kOchre, cup},
};

// A medal: a ribbon ring in the trophy's accent around a light face, the symbol in the middle.
// Closed, everything is drawn in greys on a shaded face.
void drawBadge(ArtCanvas& canvas, const TrophyArt& trophy, bool open) {
  cairo_t* cr = canvas.cr();
  const double c = kBadge / 2.0;
  const Rgba ring = open ? trophy.accent : kGroove;
  const Inks inks = open ? Inks{kInk, trophy.accent} : Inks{kCrossInk, kCrossInk};
  fillCircle(cr, c, c + 2, c - 3, faded(kInk, 0.12));
  fillCircle(cr, c, c, c - 3, ring);
  fillCircle(cr, c, c, c - 9, open ? kCellTile : kPaperShade);
  strokeCircle(cr, c, c, c - 12, 1, open ? faded(trophy.accent, 0.35) : kCellLine);
  trophy.symbol(cr, c, c, inks);
}

// A raised paper card with a soft shadow below.
void drawCard(cairo_t* cr, double w, double h, double radius) {
  fillRoundedRect(cr, 3, 5, w - 6, h - 6, radius, faded(kInk, 0.10));
  fillRoundedRect(cr, 2, 1, w - 4, h - 5, radius, kCellTile);
  strokeRoundedRectInside(cr, 2, 1, w - 4, h - 5, radius, 1, kCellLine);
}

void drawEntry(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawCard(cr, kEntryWidth, kEntryHeight, 14);
  // The badge's well at the left.
  fillCircle(cr, 14 + kBadge / 2.0, kEntryHeight / 2.0 - 2, kBadge / 2.0 + 1, kPaperShade);
}

void drawNotice(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  fillRoundedRect(cr, 4, 8, kNoticeWidth - 8, kNoticeHeight - 8, 22, faded(kInk, 0.14));
  fillRoundedRect(cr, 2, 2, kNoticeWidth - 4, kNoticeHeight - 8, 22, kCellTile);
  strokeRoundedRectInside(cr, 2, 2, kNoticeWidth - 4, kNoticeHeight - 8, 22, 1, kCellLine);
  fillRoundedRect(cr, kNoticeWidth / 2.0 - 24, 18, 48, 4, 2, kTeal);
  // Rays behind the badge, which stands on the card's middle line 110 pixels from the top.
  const double cx = kNoticeWidth / 2.0, cy = 110;
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    strokeLine(cr, cx + 50 * std::cos(a), cy + 50 * std::sin(a), cx + 62 * std::cos(a), cy + 62 * std::sin(a),
               3, faded(kOchre, 0.45));
  }
}

void drawSidePanel(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  fillRoundedRect(cr, 3, 5, kSidePanelWidth - 6, kSidePanelHeight - 6, 20, faded(kInk, 0.10));
  fillRoundedRect(cr, 2, 1, kSidePanelWidth - 4, kSidePanelHeight - 5, 20, faded(kCellTile, 0.92));
  strokeRoundedRectInside(cr, 2, 1, kSidePanelWidth - 4, kSidePanelHeight - 5, 20, 1, kCellLine);
}

// ---- the side menu's icons, drawn in the button's ink

using Icon = void (*)(cairo_t*, double cx, double cy, Rgba ink);

void iconPacks(cairo_t* cr, double cx, double cy, Rgba ink) {
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) fillRoundedRect(cr, cx - 10 + c * 11, cy - 10 + r * 11, 9, 9, 2, ink);
}

void iconTrophies(cairo_t* cr, double cx, double cy, Rgba ink) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 0.62, 0.62);
  cup(cr, 0, 0, {ink, ink});
  cairo_restore(cr);
}

void iconTutorial(cairo_t* cr, double cx, double cy, Rgba ink) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy + 1);
  cairo_scale(cr, 0.7, 0.7);
  schoolCap(cr, 0, 0, {ink, ink});
  cairo_restore(cr);
}

void iconOptions(cairo_t* cr, double cx, double cy, Rgba ink) {
  // A gear: eight teeth round a ring.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    strokeLine(cr, cx + 7 * std::cos(a), cy + 7 * std::sin(a), cx + 12 * std::cos(a), cy + 12 * std::sin(a),
               4.5, ink, CAIRO_LINE_CAP_BUTT);
  }
  strokeCircle(cr, cx, cy, 7, 4, ink);
}

void iconShop(cairo_t* cr, double cx, double cy, Rgba ink) {
  // A bag with its handle.
  fillRoundedRect(cr, cx - 10, cy - 5, 20, 16, 3, ink);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy - 5, 5.5, M_PI, 2 * M_PI);
  cairo_set_line_width(cr, 2.5);
  setColour(cr, ink);
  cairo_stroke(cr);
}

void iconOfferwall(cairo_t* cr, double cx, double cy, Rgba ink) {
  // A gift: a box, its lid and a ribbon.
  fillRoundedRect(cr, cx - 10, cy - 2, 20, 13, 2, ink);
  fillRoundedRect(cr, cx - 12, cy - 8, 24, 5, 1.5, ink);
  fillRect(cr, cx - 1.5, cy - 8, 3, 19, kCellTile);
  for (double side : {-1.0, 1.0}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + side * 4, cy - 11, 3.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2);
    setColour(cr, ink);
    cairo_stroke(cr);
  }
}

void iconBack(cairo_t* cr, double cx, double cy, Rgba ink) {
  strokeLine(cr, cx - 9, cy, cx + 10, cy, 3, ink);
  cairo_move_to(cr, cx - 2, cy - 8);
  cairo_line_to(cr, cx - 10, cy);
  cairo_line_to(cr, cx - 2, cy + 8);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, ink);
  cairo_stroke(cr);
}

TextureRecipe sideButton(const char* file, Icon icon) {
  return {file, kSideButton * kButtonFrames, kSideButton,
          [icon](ArtCanvas& c) { drawRoundButton(c, kSideButton, icon); }};
}

}  // namespace

std::vector<TextureRecipe> trophiesTextures() {
  std::vector<TextureRecipe> recipes;
  for (const TrophyArt& trophy : kTrophies) {
    const std::string stem = std::string("trophy_") + trophy.file;
    recipes.push_back(
        {stem + "_open.png", kBadge, kBadge, [&trophy](ArtCanvas& c) { drawBadge(c, trophy, true); }});
    recipes.push_back(
        {stem + "_closed.png", kBadge, kBadge, [&trophy](ArtCanvas& c) { drawBadge(c, trophy, false); }});
  }
  recipes.push_back({"trophy_entry.png", kEntryWidth, kEntryHeight, drawEntry});
  recipes.push_back({"trophy_notice.png", kNoticeWidth, kNoticeHeight, drawNotice});
  recipes.push_back({"trophy_coin.png", kCoinIcon, kCoinIcon, [](ArtCanvas& c) {
                       drawCoin(c.cr(), kCoinIcon / 2.0, kCoinIcon / 2.0, kCoinIcon / 2.0 - 1.5,
                                kCoinIcon / 2.0 - 1.5);
                     }});
  recipes.push_back({"sidebar_panel.png", kSidePanelWidth, kSidePanelHeight, drawSidePanel});
  recipes.push_back(sideButton("sidebar_packs.png", iconPacks));
  recipes.push_back(sideButton("sidebar_trophies.png", iconTrophies));
  recipes.push_back(sideButton("sidebar_tutorial.png", iconTutorial));
  recipes.push_back(sideButton("sidebar_options.png", iconOptions));
  recipes.push_back(sideButton("sidebar_shop.png", iconShop));
  recipes.push_back(sideButton("sidebar_offerwall.png", iconOfferwall));
  recipes.push_back(sideButton("sidebar_back.png", iconBack));
  return recipes;
}
