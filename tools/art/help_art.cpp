// The help windows: their card and section tabs, and the pages' small board diagrams drawn in the
// level scene's look (cell tiles, fills, crosses, selections and clue strips). The window files
// Resources/data/share/main/windows/Help*.xml and their grid files place them.
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/art_style.h"
#include "tools/art/art_symbols.h"
#include "tools/art/art_text.h"
#include "tools/art/texture_list.h"

using namespace art;

namespace {

constexpr int kCardWidth = 800, kCardHeight = 600 + kWindowCardShadow;
constexpr int kTitleRuleY = 74, kTabsLineY = 144;
constexpr int kTabWidth = 150, kTabHeight = 40;
constexpr int kDiagram = 280;
constexpr double kClueSize = 14;
constexpr double kClueStep = 18;  // from one clue to the next along a strip

// Cells of a diagram, one text a row: '#' filled, 'x' crossed, '.' unknown, 'o' a fill being
// dragged, '+' a cross being dragged, 'p' a place a run could take, '!' an empty cell filled by
// mistake (it opens as what it is, crossed), 'h' a cell a hint opens.
struct Board {
  std::vector<std::string> rows;
  int cell = kCell;
  int strip = 72;  // the clue strips' length
  bool rowClues = true;
  bool columnClues = true;
  // The clues come from this solution when given, else from the cells themselves.
  std::vector<std::string> solution;
  std::vector<int> highlightedRows;
  std::vector<int> highlightedColumns;
  bool underlineDone = false;  // clues whose line is finished get the teal underline
};

std::vector<int> runs(const std::string& line) {
  std::vector<int> found;
  int length = 0;
  for (char c : line + ".") {
    if (c == '#' || c == 'h') {
      ++length;
    } else if (length > 0) {
      found.push_back(length);
      length = 0;
    }
  }
  return found;
}

std::string column(const std::vector<std::string>& rows, int index) {
  std::string line;
  for (const std::string& row : rows) line += row[index];
  return line;
}

bool finished(const std::string& line, const std::string& solved) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if ((solved[i] == '#') != (line[i] == '#')) return false;
  return true;
}

void drawClue(cairo_t* cr, int number, double cx, double baseline, bool done) {
  drawText(cr, std::to_string(number), cx, baseline, kClueSize, TextWeight::BOLD, done ? kInkSoft : kInk,
           TextAlign::CENTRE);
  if (done) fillRoundedRect(cr, cx - 5, baseline + 3, 10, 2, 1, faded(kTeal, 0.8));
}

void drawCell(cairo_t* cr, double x, double y, int size, char mark) {
  const double inset = 1, tile = size - 2, radius = 3;
  Rgba face = kCellTile;
  if (mark == '#') face = kInk;
  if (mark == 'x' || mark == '+' || mark == '!') face = kCrossTile;
  if (mark == 'p') face = kTealPale;
  if (mark == 'h') face = kTeal;
  fillRoundedRect(cr, x + inset, y + inset, tile, tile, radius, face);
  if (mark == 'x' || mark == '+' || mark == '!') {
    const double a = size / 3.0, b = size - size / 3.0;
    strokeLine(cr, x + a, y + a, x + b, y + b, 2, kCrossInk);
    strokeLine(cr, x + b, y + a, x + a, y + b, 2, kCrossInk);
  }
  if (mark == 'o') {
    fillRoundedRect(cr, x + inset, y + inset, tile, tile, radius, faded(kTeal, 0.16));
    strokeRoundedRectInside(cr, x + inset, y + inset, tile, tile, 4, 2, kTeal);
  }
  if (mark == '+') strokeRoundedRectInside(cr, x + inset, y + inset, tile, tile, 4, 1.5, kInkSoft);
  if (mark == '!') strokeRoundedRectInside(cr, x - 1, y - 1, size + 2, size + 2, 5, 2.5, kClay);
}

// The board with its grid's upper left corner at (x, y) and the clue strips left of and above it.
void drawBoard(cairo_t* cr, double x, double y, const Board& board) {
  const int rows = static_cast<int>(board.rows.size());
  const int columns = static_cast<int>(board.rows[0].size());
  const int s = board.cell;
  const std::vector<std::string>& solved = board.solution.empty() ? board.rows : board.solution;
  // Strips, fading away from the grid as the level's do.
  if (board.rowClues)
    for (int i = 0; i < 6; ++i)
      fillRect(cr, x - 72 + i * 12, y, 12, rows * s, faded(kPaperShade, 0.15 + i * 0.15));
  if (board.columnClues)
    for (int i = 0; i < 6; ++i)
      fillRect(cr, x, y - 72 + i * 12, columns * s, 12, faded(kPaperShade, 0.15 + i * 0.15));
  for (int r : board.highlightedRows)
    fillRect(cr, x - 72, y + r * s, 72 + columns * s, s, faded(kTeal, 0.12));
  for (int c : board.highlightedColumns)
    fillRect(cr, x + c * s, y - 72, s, 72 + rows * s, faded(kTeal, 0.12));
  fillRoundedRect(cr, x - 2, y - 2, columns * s + 4, rows * s + 4, 4, kGroove);
  fillRect(cr, x, y, columns * s, rows * s, kCellLine);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) drawCell(cr, x + c * s, y + r * s, s, board.rows[r][c]);
  if (board.rowClues)
    for (int r = 0; r < rows; ++r) {
      const std::vector<int> clues = runs(solved[r]);
      const bool done = board.underlineDone && finished(board.rows[r], solved[r]);
      for (std::size_t i = 0; i < clues.size(); ++i)
        drawClue(cr, clues[i], x - 12 - (clues.size() - 1 - i) * kClueStep, y + r * s + s / 2.0 + 5, done);
    }
  if (board.columnClues)
    for (int c = 0; c < columns; ++c) {
      const std::vector<int> clues = runs(column(solved, c));
      const bool done = board.underlineDone && finished(column(board.rows, c), column(solved, c));
      for (std::size_t i = 0; i < clues.size(); ++i)
        drawClue(cr, clues[i], x + c * s + s / 2.0, y - 10 - (clues.size() - 1 - i) * kClueStep, done);
    }
}

// The diagram's paper, as the level's background behind its board.
void drawPaper(cairo_t* cr) {
  fillRoundedRect(cr, 0, 0, kDiagram, kDiagram, 14, kPaper);
  strokeRoundedRectInside(cr, 0, 0, kDiagram, kDiagram, 14, 1, kCellLine);
}

// A mouse seen from above, its left or right button lit.
void drawMouse(cairo_t* cr, double cx, double cy, bool left) {
  const double w = 36, h = 52;
  fillRoundedRect(cr, cx - w / 2, cy - h / 2 + 2, w, h, 17, faded(kInk, 0.12));
  fillRoundedRect(cr, cx - w / 2, cy - h / 2, w, h, 17, kWhite);
  cairo_save(cr);
  roundedRect(cr, cx - w / 2, cy - h / 2, w, h, 17);
  cairo_clip(cr);
  fillRect(cr, left ? cx - w / 2 : cx, cy - h / 2, w / 2, 20, kTeal);
  cairo_restore(cr);
  strokeRoundedRectInside(cr, cx - w / 2, cy - h / 2, w, h, 17, 1.5, kInk);
  strokeLine(cr, cx, cy - h / 2, cx, cy - h / 2 + 20, 1.5, kInk);
  strokeLine(cr, cx - w / 2, cy - h / 2 + 20, cx + w / 2, cy - h / 2 + 20, 1.5, kInk);
}

void drawArrowDown(cairo_t* cr, double cx, double y0, double y1) {
  strokeLine(cr, cx, y0, cx, y1, 2.4, kTeal);
  strokeLine(cr, cx - 6, y1 - 6, cx, y1, 2.4, kTeal);
  strokeLine(cr, cx + 6, y1 - 6, cx, y1, 2.4, kTeal);
}

void drawBulb(cairo_t* cr, double cx, double cy, double scale, Rgba colour) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -2, 6, M_PI * 0.78, M_PI * 2.22);
  cairo_line_to(cr, 2.5, 5);
  cairo_line_to(cr, -2.5, 5);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, colour);
  cairo_stroke(cr);
  strokeLine(cr, -2.5, 8, 2.5, 8, 1.8, colour);
  cairo_restore(cr);
}

// ---- the pages

const std::vector<std::string> kHeart = {".#.#.", "#####", "#####", ".###.", "..#.."};

void rulesGoal(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawPaper(cr);
  drawBoard(cr, 114, 110, Board{kHeart});
}

void rulesClues(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawPaper(cr);
  Board board{{"###.##....", "#.#...#...", "..######.."}, 18};
  board.columnClues = false;
  board.strip = 60;
  drawBoard(cr, 80, 112, board);
}

void rulesMistakes(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawPaper(cr);
  Board board{{".x!x.", "##...", "#####", "x###x", "..#.."}};
  board.solution = kHeart;
  drawBoard(cr, 114, 86, board);
  // The error panel's slots, the first one taken.
  for (int i = 0; i < 3; ++i) {
    const double x = 98 + i * 30, y = 226;
    fillRoundedRect(cr, x, y, 24, 24, 6, faded(kPaperShade, 0.9));
    strokeRoundedRectInside(cr, x, y, 24, 24, 6, 1, kCellLine);
    if (i == 0) {
      fillCircle(cr, x + 12, y + 12, 8, kClay);
      strokeLine(cr, x + 8, y + 8, x + 16, y + 16, 2, kWhite);
      strokeLine(cr, x + 16, y + 8, x + 8, y + 16, 2, kWhite);
    }
  }
}

void controlsFill(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawPaper(cr);
  Board board{{"......", ".oooo.", "......", "......"}};
  board.rowClues = board.columnClues = false;
  drawBoard(cr, 68, 64, board);
  fillCircle(cr, 68 + 5 * 24 - 2, 64 + 24 - 6, 9, kTeal);
  drawText(cr, "4", 68 + 5 * 24 - 2, 64 + 24 - 1.5, 12, TextWeight::BOLD, kWhite, TextAlign::CENTRE);
  drawMouse(cr, 140, 214, true);
}

void controlsCross(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawPaper(cr);
  Board board{{"x.....", "##++++", "......", "...x.."}};
  board.rowClues = board.columnClues = false;
  drawBoard(cr, 68, 64, board);
  drawMouse(cr, 140, 214, false);
}

void controlsStrip(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawPaper(cr);
  const double cx = 140;
  // Pause.
  fillCircle(cr, cx - 54, 66, 22, kCellTile);
  strokeCircle(cr, cx - 54, 66, 21.5, 1, kGroove);
  fillRoundedRect(cr, cx - 54 - 7, 56, 5, 20, 1.5, kInk);
  fillRoundedRect(cr, cx - 54 + 2, 56, 5, 20, 1.5, kInk);
  // The hint with its count.
  fillCircle(cr, cx + 40, 66, 26, kCellTile);
  strokeCircle(cr, cx + 40, 66, 25.5, 1, kGroove);
  drawBulb(cr, cx + 40, 66, 1.7, kTeal);
  fillCircle(cr, cx + 60, 46, 10, kTeal);
  drawText(cr, "2", cx + 60, 50.5, 12, TextWeight::BOLD, kWhite, TextAlign::CENTRE);
  // The input switch: fill at the left, cross at the right.
  fillRoundedRect(cr, cx - 46, 128, 92, 44, 22, kPaperShade);
  strokeRoundedRectInside(cr, cx - 46, 128, 92, 44, 22, 1, kGroove);
  fillCircle(cr, cx - 24, 150, 19, kWhite);
  fillRoundedRect(cr, cx - 31, 143, 14, 14, 3, kInk);
  strokeLine(cr, cx + 18, 144, cx + 30, 156, 2, kCrossInk);
  strokeLine(cr, cx + 30, 144, cx + 18, 156, 2, kCrossInk);
  // Reset selection: a turning arrow.
  fillCircle(cr, cx, 222, 22, kCellTile);
  strokeCircle(cr, cx, 222, 21.5, 1, kGroove);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, 222, 9, M_PI * 0.9, M_PI * 2.4);
  cairo_set_line_width(cr, 2.4);
  setColour(cr, kTeal);
  cairo_stroke(cr);
  strokeLine(cr, cx - 9.5, 215, cx - 9, 222.5, 2.4, kTeal);
  strokeLine(cr, cx - 16, 219, cx - 9, 222.5, 2.4, kTeal);
}

void solvingOverlap(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawPaper(cr);
  const std::string clue = "#######...";
  for (int i = 0; i < 3; ++i) {
    const char* rows[] = {"ppppppp...", "...ppppppp", "...####..."};
    Board board{{rows[i]}, 20};
    board.columnClues = false;
    board.strip = 36;
    board.solution = {clue};
    drawBoard(cr, 62, 52 + i * 74, board);
  }
  drawArrowDown(cr, 162, 154, 172);
}

// One row of ten cells before and after a step of reasoning, the clues taken from the solution;
// the row after shows its clues done when the step completes them.
void drawRowStep(ArtCanvas& canvas, const std::string& solution, const std::string& before,
                 const std::string& after, bool afterShowsClues) {
  cairo_t* cr = canvas.cr();
  drawPaper(cr);
  const auto row = [&](const std::string& cells, bool clues) {
    Board board{{cells}, 20};
    board.columnClues = false;
    board.strip = 44;
    if (clues) board.solution = {solution};
    return board;
  };
  drawBoard(cr, 62, 84, row(before, true));
  drawArrowDown(cr, 162, 116, 148);
  drawBoard(cr, 62, 168, row(after, afterShowsClues));
}

void solvingSum(ArtCanvas& canvas) { drawRowStep(canvas, "####.#####", "..........", "####x#####", false); }

void solvingReach(ArtCanvas& canvas) { drawRowStep(canvas, "......##..", "......#...", "xxxxx.#.xx", true); }

void tipsStart(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawPaper(cr);
  Board board{{".....", "#####", "#####", ".....", "....."}};
  board.solution = kHeart;
  board.highlightedRows = {1, 2};
  drawBoard(cr, 114, 110, board);
}

void tipsBoth(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawPaper(cr);
  Board board{{"x#x#.", "#####", "#####", "x###.", "xx#x."}};
  board.solution = kHeart;
  board.highlightedColumns = {4};
  board.underlineDone = true;
  drawBoard(cr, 114, 110, board);
}

void tipsCalm(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  drawPaper(cr);
  Board board{{".x.x.", "##.##", "#####", ".###.", "..h.."}};
  board.solution = kHeart;
  drawBoard(cr, 114, 92, board);
  fillGlow(cr, 114 + 2 * 24 + 12, 92 + 4 * 24 + 12, 26, faded(kTealPale, 0.9));
  drawBoard(cr, 114, 92, board);
  drawBulb(cr, 140, 246, 1.6, kTeal);
}

// ---- the window

void drawHelpCard(ArtCanvas& canvas) {
  drawWindowCard(canvas);
  cairo_t* cr = canvas.cr();
  drawCardTitleRule(cr, kCardWidth / 2.0, kTitleRuleY);
  fillRect(cr, 40, kTabsLineY, kCardWidth - 80, 1, kCellLine);
}

// A section tab in its five states; the disabled frame is the chosen section's (teal).
void drawTab(ArtCanvas& canvas) {
  drawFrames(canvas, kTabWidth, kTabHeight, kButtonFrames, [&](int f) {
    cairo_t* cr = canvas.cr();
    const bool hover = f == 1, pressed = f == 2, chosen = f == 4;
    const double x = 2, y = 1 + (pressed ? 1 : 0), w = kTabWidth - 4, h = kTabHeight - 5, radius = 12;
    if (!pressed) fillRoundedRect(cr, x, y + 2, w, h, radius, faded(kInk, 0.10));
    if (chosen) {
      fillRoundedRect(cr, x, y, w, h, radius, kTeal);
      return;
    }
    fillRoundedRect(cr, x, y, w, h, radius, pressed ? kTealPale : hover ? kWhite : kCellTile);
    strokeRoundedRectInside(cr, x, y, w, h, radius, hover ? 2 : 1, hover ? kTeal : kGroove);
  });
}

TextureRecipe page(const char* file, void (*draw)(ArtCanvas&)) { return {file, kDiagram, kDiagram, draw}; }

}  // namespace

std::vector<TextureRecipe> helpTextures() {
  if (!loadComfortaa()) return {};
  return {
      {"help_card.png", kCardWidth, kCardHeight, drawHelpCard},
      {"help_tab.png", kTabWidth * kButtonFrames, kTabHeight, drawTab},
      page("help_rules_goal.png", rulesGoal),
      page("help_rules_clues.png", rulesClues),
      page("help_rules_mistakes.png", rulesMistakes),
      page("help_controls_fill.png", controlsFill),
      page("help_controls_cross.png", controlsCross),
      page("help_controls_strip.png", controlsStrip),
      page("help_solving_overlap.png", solvingOverlap),
      page("help_solving_sum.png", solvingSum),
      page("help_solving_reach.png", solvingReach),
      page("help_tips_start.png", tipsStart),
      page("help_tips_both.png", tipsBoth),
      page("help_tips_calm.png", tipsCalm),
  };
}
