// The loading screen's art: the paper background, the logo, the loading sign and the three splash
// cards (studio, how to play, take your time).
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/art_style.h"
#include "tools/art/art_text.h"
#include "tools/art/texture_list.h"

using namespace art;

namespace {

constexpr int kGridStep = 32;  // the background's faint grid
constexpr int kLogoWidth = 600;
constexpr int kLogoHeight = 160;
constexpr int kSignCell = 32;
constexpr int kSignGap = 8;
constexpr int kSignCells = 3;
constexpr int kSignFrameWidth = kSignCells * kSignCell + (kSignCells - 1) * kSignGap + 8;
constexpr int kSignFrameHeight = kSignCell + 8;
constexpr int kSignColumns = 4;
constexpr int kSignRows = 2;
constexpr int kSignFrames = kSignColumns * kSignRows;
// Splash cards: the card with room around it for its shadow.
constexpr int kSplashWidth = 640;
constexpr int kSplashHeight = 400;
constexpr double kCardX = 20, kCardY = 16, kCardWidth = 600, kCardHeight = 360, kCardRadius = 18;

// A tile as the board shows it: empty, filled (slate) or crossed.
enum class Tile { EMPTY, FILLED, CROSSED, ACCENT };

void drawTile(cairo_t* cr, double x, double y, double size, Tile tile) {
  const double radius = size / 8;
  switch (tile) {
    case Tile::EMPTY:
      fillRoundedRect(cr, x, y, size, size, radius, kCellTile);
      strokeRoundedRectInside(cr, x, y, size, size, radius, 1, kCellLine);
      break;
    case Tile::FILLED:
      fillRoundedRect(cr, x, y, size, size, radius, kInk);
      break;
    case Tile::ACCENT:
      fillRoundedRect(cr, x, y, size, size, radius, kTeal);
      break;
    case Tile::CROSSED: {
      fillRoundedRect(cr, x, y, size, size, radius, kCrossTile);
      const double in = size / 3;
      strokeLine(cr, x + in, y + in, x + size - in, y + size - in, 2, kCrossInk);
      strokeLine(cr, x + size - in, y + in, x + in, y + size - in, 2, kCrossInk);
      break;
    }
  }
}

// Warm paper with a faint grid of cells and a soft shade towards the edges.
void drawBackground(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const int w = canvas.width(), h = canvas.height();
  fillRect(cr, 0, 0, w, h, kPaper);
  cairo_set_line_width(cr, 1);
  for (int x = kGridStep; x < w; x += kGridStep) {
    setColour(cr, faded(kCellLine, x % (5 * kGridStep) == 0 ? 0.55 : 0.3));
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, h);
    cairo_stroke(cr);
  }
  for (int y = kGridStep; y < h; y += kGridStep) {
    setColour(cr, faded(kCellLine, y % (5 * kGridStep) == 0 ? 0.55 : 0.3));
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, w, y + 0.5);
    cairo_stroke(cr);
  }
  cairo_pattern_t* shade = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.35, w / 2.0, h / 2.0, w * 0.7);
  cairo_pattern_add_color_stop_rgba(shade, 0, kPaperShade.r, kPaperShade.g, kPaperShade.b, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, kPaperShade.r, kPaperShade.g, kPaperShade.b, 0.8);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
}

// A 5x5 picture (a heart) in teal cells beside the word, set in Comfortaa Bold.
void drawLogo(ArtCanvas& canvas) {
  static const char* const kHeart[5] = {".#.#.", "#####", "#####", ".###.", "..#.."};
  cairo_t* cr = canvas.cr();
  constexpr double cell = 22, gap = 3, picture = 5 * cell + 4 * gap;
  constexpr double wordSize = 78, space = 30;
  const std::string word = "Nonogram";
  const double wordWidth = textWidth(cr, word, wordSize, TextWeight::BOLD);
  const double left = std::round((kLogoWidth - (picture + space + wordWidth)) / 2);
  const double top = std::round((kLogoHeight - picture) / 2);
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column)
      drawTile(cr, left + column * (cell + gap), top + row * (cell + gap), cell,
               kHeart[row][column] == '#' ? Tile::ACCENT : Tile::EMPTY);
  // The baseline puts the lower-case letters' middle on the picture's middle.
  drawText(cr, word, left + picture + space, top + picture / 2 + 0.26 * wordSize, wordSize, TextWeight::BOLD,
           kInk);
}

// The loading sign: three cells fill one after another, then fade together and start again.
void drawSign(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  for (int frame = 0; frame < kSignFrames; ++frame) {
    cairo_save(cr);
    cairo_translate(cr, (frame % kSignColumns) * kSignFrameWidth, (frame / kSignColumns) * kSignFrameHeight);
    for (int i = 0; i < kSignCells; ++i) {
      const double x = 4 + i * (kSignCell + kSignGap), y = 4;
      drawTile(cr, x, y, kSignCell, Tile::EMPTY);
      // Frame 2i + 1 starts cell i, frame 2i + 2 fills it; frame 7 fades all three.
      const int stage = frame - 2 * i;
      if (frame == kSignFrames - 1) {
        fillRoundedRect(cr, x, y, kSignCell, kSignCell, kSignCell / 8.0, faded(kInk, 0.35));
      } else if (stage >= 2) {
        drawTile(cr, x, y, kSignCell, Tile::FILLED);
      } else if (stage == 1) {
        const double inset = 7;
        fillRoundedRect(cr, x + inset, y + inset, kSignCell - 2 * inset, kSignCell - 2 * inset, 3,
                        faded(kTeal, 0.85));
      }
    }
    cairo_restore(cr);
  }
}

// A card on the paper with a soft shadow below it; the contents are drawn on top.
void drawCard(cairo_t* cr) {
  for (int i = 6; i >= 1; --i)
    fillRoundedRect(cr, kCardX - i * 0.5, kCardY + 2 + i, kCardWidth + i, kCardHeight + i * 0.5,
                    kCardRadius + i, faded(kInk, 0.018 * (7 - i)));
  fillRoundedRect(cr, kCardX, kCardY, kCardWidth, kCardHeight, kCardRadius, kCellTile);
  strokeRoundedRectInside(cr, kCardX, kCardY, kCardWidth, kCardHeight, kCardRadius, 1.5, kCellLine);
}

// The studio: a 3x3 mark, the studio's name and its line.
void drawStudioSplash(ArtCanvas& canvas) {
  static const Tile kMark[9] = {Tile::FILLED, Tile::EMPTY,  Tile::FILLED, Tile::EMPTY, Tile::ACCENT,
                                Tile::EMPTY,  Tile::FILLED, Tile::EMPTY,  Tile::FILLED};
  cairo_t* cr = canvas.cr();
  drawCard(cr);
  const double centre = kSplashWidth / 2.0;
  constexpr double cell = 22, gap = 4;
  const double markLeft = centre - (3 * cell + 2 * gap) / 2;
  for (int i = 0; i < 9; ++i)
    drawTile(cr, markLeft + (i % 3) * (cell + gap), 74 + (i / 3) * (cell + gap), cell, kMark[i]);
  drawText(cr, "CalmGrid", centre, 236, 60, TextWeight::BOLD, kInk, TextAlign::CENTRE);
  drawText(cr, "a calm puzzle studio", centre, 282, 24, TextWeight::REGULAR, kInkSoft, TextAlign::CENTRE);
  strokeLine(cr, centre - 24, 318, centre + 24, 318, 3, kTeal);
}

// A mouse seen from above with one button lit.
void drawMouse(cairo_t* cr, double x, double y, bool leftLit) {
  constexpr double w = 38, h = 56, split = 22;
  cairo_save(cr);
  roundedRect(cr, x, y, w, h, w / 2);
  cairo_clip(cr);
  fillRect(cr, x, y, w, h, kWhite);
  fillRect(cr, leftLit ? x : x + w / 2, y, w / 2, split, kTeal);
  cairo_restore(cr);
  strokeLine(cr, x + w / 2, y + 1, x + w / 2, y + split, 2, kInk, CAIRO_LINE_CAP_BUTT);
  strokeLine(cr, x + 1, y + split, x + w - 1, y + split, 2, kInk, CAIRO_LINE_CAP_BUTT);
  roundedRect(cr, x + 1, y + 1, w - 2, h - 2, w / 2 - 1);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// How to play: a small board with its clues, the left button fills, the right button crosses.
void drawHowToPlaySplash(ArtCanvas& canvas) {
  // Half solved: a few cells are still empty.
  static const char* const kBoard[5] = {"#x#x#", "#####", "x###x", "..#xx", "x.#.."};
  static const std::vector<std::vector<int>> kRowClues = {{1, 1, 1}, {5}, {3}, {1}, {1}};
  static const int kColumnClues[5] = {2, 2, 5, 2, 2};
  cairo_t* cr = canvas.cr();
  drawCard(cr);
  drawText(cr, "How to play", 60, 78, 34, TextWeight::BOLD, kInk);
  constexpr double cell = 28, gap = 3, boardLeft = 130, boardTop = 144;
  for (int row = 0; row < 5; ++row) {
    const double y = boardTop + row * (cell + gap);
    const std::vector<int>& clues = kRowClues[row];
    for (std::size_t i = 0; i < clues.size(); ++i)
      drawText(cr, std::to_string(clues[clues.size() - 1 - i]), boardLeft - 14 - 14 * static_cast<double>(i),
               y + cell / 2 + 5, 15, TextWeight::BOLD, kInkSoft, TextAlign::CENTRE);
    for (int column = 0; column < 5; ++column) {
      const char mark = kBoard[row][column];
      drawTile(cr, boardLeft + column * (cell + gap), y, cell,
               mark == '#'   ? Tile::FILLED
               : mark == 'x' ? Tile::CROSSED
                             : Tile::EMPTY);
    }
  }
  for (int column = 0; column < 5; ++column)
    drawText(cr, std::to_string(kColumnClues[column]), boardLeft + column * (cell + gap) + cell / 2,
             boardTop - 12, 15, TextWeight::BOLD, kInkSoft, TextAlign::CENTRE);
  // Rows of the legend: the mouse, the mark it makes, what it says.
  constexpr double legendLeft = 340;
  const struct {
    bool left;
    Tile tile;
    const char* button;
    const char* action;
  } rows[2] = {{true, Tile::FILLED, "Left button", "fills a cell"},
               {false, Tile::CROSSED, "Right button", "crosses it out"}};
  for (int i = 0; i < 2; ++i) {
    const double top = 140 + i * 96;
    drawMouse(cr, legendLeft, top, rows[i].left);
    drawTile(cr, legendLeft + 54, top + 14, cell, rows[i].tile);
    drawText(cr, rows[i].button, legendLeft + 98, top + 24, 22, TextWeight::BOLD, kInk);
    drawText(cr, rows[i].action, legendLeft + 98, top + 50, 20, TextWeight::REGULAR, kInkSoft);
  }
}

// Take your time: a quiet line and a row of cells, one of them teal.
void drawTakeYourTimeSplash(ArtCanvas& canvas) {
  static const Tile kRow[7] = {Tile::FILLED, Tile::FILLED, Tile::CROSSED, Tile::ACCENT,
                               Tile::EMPTY,  Tile::EMPTY,  Tile::EMPTY};
  cairo_t* cr = canvas.cr();
  drawCard(cr);
  const double centre = kSplashWidth / 2.0;
  drawText(cr, "Take your time", centre, 156, 50, TextWeight::BOLD, kInk, TextAlign::CENTRE);
  drawText(cr, "There is no wrong pace.", centre, 204, 24, TextWeight::REGULAR, kInkSoft, TextAlign::CENTRE);
  drawText(cr, "Think it through, one line at a time.", centre, 238, 20, TextWeight::REGULAR, kInkSoft,
           TextAlign::CENTRE);
  constexpr double cell = 28, gap = 4;
  const double rowLeft = centre - (7 * cell + 6 * gap) / 2;
  for (int i = 0; i < 7; ++i) drawTile(cr, rowLeft + i * (cell + gap), 282, cell, kRow[i]);
}

}  // namespace

std::vector<TextureRecipe> loadingTextures() {
  if (!loadComfortaa()) return {};
  return {
      {"background.png", kScreenWidth, kScreenHeight, drawBackground},
      {"logo.png", kLogoWidth, kLogoHeight, drawLogo},
      {"loading_sign.png", kSignFrameWidth * kSignColumns, kSignFrameHeight * kSignRows, drawSign},
      {"splash01.png", kSplashWidth, kSplashHeight, drawStudioSplash},
      {"splash02.png", kSplashWidth, kSplashHeight, drawHowToPlaySplash},
      {"splash03.png", kSplashWidth, kSplashHeight, drawTakeYourTimeSplash},
  };
}
