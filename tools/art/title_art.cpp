// The title screens' art: the paper backdrop with its emblem, the buttons, the card every dialog
// stands on (nine slices), the profile list and the name box.
#include <cmath>
#include <string>

#include "tools/art/art_style.h"
#include "tools/art/texture_list.h"

using namespace art;

namespace {

constexpr int kButtonFrames = 5;  // normal, hover, pressed, unused, disabled
constexpr int kButtonWidth = 280;
constexpr int kButtonHeight = 56;
constexpr int kSmallButtonWidth = 170;
constexpr int kSmallButtonHeight = 48;
// The room a button leaves under itself for its shadow.
constexpr int kShadowRoom = 3;

// The card: corners of this size hold the shadow, the rounding and the outline.
constexpr int kCardSlice = 24;
constexpr int kCardShadow = 8;
constexpr int kCardRadius = 14;

constexpr int kListWidth = 360;
constexpr int kListHeight = 240;
constexpr int kListRows = 6;  // the list's visible rows, so each row is 40 pixels
constexpr int kHighlightWidth = 348;
constexpr int kHighlightHeight = 36;
constexpr int kLineBoxWidth = 320;
constexpr int kLineBoxHeight = 48;

// The emblem: a small finished puzzle above the game's name.
constexpr int kEmblemCells = 7;
constexpr int kEmblemCell = 16;
constexpr int kEmblemGap = 2;
constexpr int kEmblemX = 512;
constexpr int kEmblemY = 246;
const char* const kEmblemPicture[kEmblemCells] = {
    ".......", ".XX.XX.", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X...",
};
// The short rule under the game's name and its line (the title window's labels).
constexpr int kRuleY = 420;
// The one accent: the last cell the player filled.
constexpr int kAccentRow = 3;
constexpr int kAccentColumn = 5;

// A soft shadow under a rounded box: a few widening layers, each fainter.
void dropShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double spread,
                double offsetY, double strength) {
  const int layers = static_cast<int>(spread);
  for (int i = layers; i >= 1; --i) {
    const double grow = i;
    const double alpha = strength * (1.0 - (grow - 1.0) / spread) / spread * 2.0;
    fillRoundedRect(cr, x - grow, y - grow + offsetY, w + 2 * grow, h + 2 * grow, radius + grow,
                    faded(kInk, alpha));
  }
}

struct ButtonLook {
  Rgba fill;
  Rgba line;
  double lineWidth;
  double drop;  // how far the face sits above its shadow
};

// One button face per frame; the pressed face sits lower, the disabled one is flat.
void drawButton(ArtCanvas& canvas, int width, int height, const ButtonLook (&looks)[kButtonFrames]) {
  drawFrames(canvas, width, height, kButtonFrames, [&](int frame) {
    cairo_t* cr = canvas.cr();
    const ButtonLook& look = looks[frame];
    const double faceHeight = height - kShadowRoom;
    const double radius = faceHeight / 2.0;
    const double top = kShadowRoom - look.drop;
    if (look.drop > 0) fillRoundedRect(cr, 1, kShadowRoom, width - 2, faceHeight, radius, faded(kInk, 0.16));
    fillRoundedRect(cr, 1, top, width - 2, faceHeight, radius, look.fill);
    if (look.lineWidth > 0)
      strokeRoundedRectInside(cr, 1, top, width - 2, faceHeight, radius, look.lineWidth, look.line);
  });
}

const Rgba kTealHover = mix(kTeal, kWhite, 0.14);

void drawPrimaryButton(ArtCanvas& canvas, int width, int height) {
  const ButtonLook looks[kButtonFrames] = {
      {kTeal, kTeal, 0, kShadowRoom}, {kTealHover, kTealHover, 0, kShadowRoom},
      {kTealDeep, kTealDeep, 0, 1},   {kTeal, kTeal, 0, kShadowRoom},
      {kGroove, kGroove, 0, 0},
  };
  drawButton(canvas, width, height, looks);
}

void drawSecondaryButton(ArtCanvas& canvas, int width, int height) {
  const ButtonLook looks[kButtonFrames] = {
      {kCellTile, kGroove, 1.5, kShadowRoom},
      {kCellTile, kTeal, 2, kShadowRoom},
      {kPaperShade, kTeal, 2, 1},
      {kCellTile, kGroove, 1.5, kShadowRoom},
      {faded(kCellTile, 0.6), faded(kGroove, 0.6), 1.5, 0},
  };
  drawButton(canvas, width, height, looks);
}

// The whole card, three slices square: shadow, face and outline.
void drawCard(cairo_t* cr) {
  const double size = 3 * kCardSlice;
  const double inset = kCardShadow;
  const double face = size - 2 * inset;
  dropShadow(cr, inset, inset, face, face, kCardRadius, kCardShadow, 2, 0.10);
  fillRoundedRect(cr, inset, inset, face, face, kCardRadius, kCellTile);
  strokeRoundedRectInside(cr, inset, inset, face, face, kCardRadius, 1, kCellLine);
}

// One slice of the card: its row and column among the three.
TextureRecipe cardSlice(int row, int column) {
  const std::string file =
      "title_card_" + std::to_string(row + 1) + "_" + std::to_string(column + 1) + ".png";
  return {file, kCardSlice, kCardSlice, [row, column](ArtCanvas& canvas) {
            cairo_t* cr = canvas.cr();
            cairo_translate(cr, -column * kCardSlice, -row * kCardSlice);
            drawCard(cr);
          }};
}

// Paper, a faint grid of cells at either side like the edge of a board, and the emblem.
void drawBackground(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  fillRect(cr, 0, 0, kScreenWidth, kScreenHeight, kPaper);
  const int pitch = kCell + 2;
  const int rows = 22;
  const int columns = 7;
  const int top = (kScreenHeight - rows * pitch) / 2;
  for (int side = 0; side < 2; ++side) {
    for (int column = 0; column < columns; ++column) {
      // Fainter towards the middle of the screen.
      const double fade = 1.0 - static_cast<double>(column) / columns;
      const int x = side == 0 ? 24 + column * pitch : kScreenWidth - 24 - (column + 1) * pitch;
      for (int row = 0; row < rows; ++row) {
        const int y = top + row * pitch;
        // A fixed scatter that reads as a puzzle in progress, not as stripes.
        const unsigned hash = (row * 73856093u) ^ (column * 19349663u) ^ (side * 83492791u);
        const bool inked = hash % 7 < 2;
        const Rgba tile = inked ? faded(kGroove, 0.55 * fade) : faded(kPaperShade, 0.9 * fade);
        fillRoundedRect(cr, x, y, kCell, kCell, 3, tile);
      }
    }
  }
  // The emblem: a finished little picture on a card.
  const int span = kEmblemCells * kEmblemCell + (kEmblemCells - 1) * kEmblemGap;
  const double cardSize = span + 28;
  const double cardX = kEmblemX - cardSize / 2, cardY = kEmblemY - cardSize / 2;
  dropShadow(cr, cardX, cardY, cardSize, cardSize, 18, 8, 2, 0.10);
  fillRoundedRect(cr, cardX, cardY, cardSize, cardSize, 18, kCellTile);
  strokeRoundedRectInside(cr, cardX, cardY, cardSize, cardSize, 18, 1, kCellLine);
  const double left = kEmblemX - span / 2.0, upper = kEmblemY - span / 2.0;
  for (int row = 0; row < kEmblemCells; ++row) {
    for (int column = 0; column < kEmblemCells; ++column) {
      const double x = left + column * (kEmblemCell + kEmblemGap);
      const double y = upper + row * (kEmblemCell + kEmblemGap);
      const bool filled = kEmblemPicture[row][column] == 'X';
      const bool accent = row == kAccentRow && column == kAccentColumn;
      const Rgba colour = accent ? kTeal : filled ? kInk : kCrossTile;
      fillRoundedRect(cr, x, y, kEmblemCell, kEmblemCell, 3, colour);
    }
  }
  // A short teal rule under the name and its line.
  fillRoundedRect(cr, kEmblemX - 24, kRuleY, 48, 3, 1.5, kTeal);
}

// The list's well: a shade darker than the card, with a hairline between rows.
void drawListPanel(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  fillRoundedRect(cr, 0, 0, kListWidth, kListHeight, 10, kPaper);
  strokeRoundedRectInside(cr, 0, 0, kListWidth, kListHeight, 10, 1, kCellLine);
  const int step = kListHeight / kListRows;
  for (int row = 1; row < kListRows; ++row)
    fillRect(cr, 14, row * step, kListWidth - 28, 1, faded(kCellLine, 0.8));
}

void drawListHighlight(ArtCanvas& canvas) {
  fillRoundedRect(canvas.cr(), 0, 0, kHighlightWidth, kHighlightHeight, 8, kTeal);
}

// The name box: a white field with a teal rule along its foot.
void drawLineBox(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  fillRoundedRect(cr, 0, 0, kLineBoxWidth, kLineBoxHeight, 10, kWhite);
  strokeRoundedRectInside(cr, 0, 0, kLineBoxWidth, kLineBoxHeight, 10, 1.5, kGroove);
  fillRoundedRect(cr, 14, kLineBoxHeight - 6, kLineBoxWidth - 28, 2, 1, kTeal);
}

void drawWhite(ArtCanvas& canvas) { fillRect(canvas.cr(), 0, 0, canvas.width(), canvas.height(), kWhite); }

}  // namespace

std::vector<TextureRecipe> titleTextures() {
  std::vector<TextureRecipe> recipes = {
      {"title_background.png", kScreenWidth, kScreenHeight, drawBackground},
      {"title_button_primary.png", kButtonFrames * kButtonWidth, kButtonHeight,
       [](ArtCanvas& c) { drawPrimaryButton(c, kButtonWidth, kButtonHeight); }},
      {"title_button.png", kButtonFrames * kButtonWidth, kButtonHeight,
       [](ArtCanvas& c) { drawSecondaryButton(c, kButtonWidth, kButtonHeight); }},
      {"title_button_small_primary.png", kButtonFrames * kSmallButtonWidth, kSmallButtonHeight,
       [](ArtCanvas& c) { drawPrimaryButton(c, kSmallButtonWidth, kSmallButtonHeight); }},
      {"title_button_small.png", kButtonFrames * kSmallButtonWidth, kSmallButtonHeight,
       [](ArtCanvas& c) { drawSecondaryButton(c, kSmallButtonWidth, kSmallButtonHeight); }},
      {"title_list_panel.png", kListWidth, kListHeight, drawListPanel},
      {"title_list_highlight.png", kHighlightWidth, kHighlightHeight, drawListHighlight},
      {"title_line_box.png", kLineBoxWidth, kLineBoxHeight, drawLineBox},
      // A plain white square: the dimming behind a dialog (coloured by the window) and the list's
      // scroll-bar texture, which the list keeps but never draws.
      {"title_white.png", 8, 8, drawWhite},
  };
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) recipes.push_back(cardSlice(row, column));
  return recipes;
}
