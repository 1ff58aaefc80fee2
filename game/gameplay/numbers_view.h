// The drawing of one side of the clue numbers: the row clues left of the grid or the column clues
// above it, placed line by line outward from the grid, with the mark animation of every done clue.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/maths.h"
#include "engine/render/animation.h"
#include "game/gameplay/numbers.h"

namespace pugi {
class xml_node;
}
class VCFont;
class VCFontSet;

class gcNumbersView {
 public:
  enum Orientation : int { COLUMNS_ON_TOP = 0, ROWS_ON_LEFT = 1 };

  explicit gcNumbersView(int orientation);

  // The side's element ("numbersLeft" or "numbersUp"): font, colours, interval, first offset and
  // the template mark animation. False when an attribute is missing.
  bool load(const pugi::xml_node& element, int blockShift, int lineStep, int lineCount, int blockSize);
  // Places the mark animation of every clue of the lines from the origin outward.
  void layout(const std::vector<gcNumberLine>& lines);
  void bindFont(const VCFontSet* fonts);
  // Advances the mark animation of every done clue.
  void update();
  // The lengths of the clues (rows on the left side, columns on top); nothing without a font.
  void drawTexts();
  void drawMarks();
  void acquireTextures();
  void releaseTextures();

  int orientation;
  VCFont* font = nullptr;  // into the font set; null until bound
  const std::vector<gcNumberLine>* lines = nullptr;
  std::uint32_t crossColor = 0xFFFFFFFF;
  std::uint32_t fontColor = 0xFFFFCC00;
  std::string fontName;
  VEL::G_ANIMATION markTemplate;
  VS_VECTOR2 shiftFirst;
  int interval = 10;
  VS_VECTOR2 origin;  // the grid's corner
  int blockShift = 0;
  int lineStep = 0;
  int lineCount = 0;
  int blockSize = 0;

 private:
  // Calls visit(clue, x, y) for every clue at its place, each line's last clue first.
  template <class Visit>
  void forEachClue(Visit visit) const;
};
