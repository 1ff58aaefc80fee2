#include "game/gameplay/numbers_view.h"

#include <pugixml.hpp>

#include "engine/platform/data_limits.h"
#include "engine/platform/engine_utilities.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/font_set.h"

gcNumbersView::gcNumbersView(int orientationValue) : orientation(orientationValue) { markTemplate.reset(); }

bool gcNumbersView::load(const pugi::xml_node& element, int shift, int step, int count, int size) {
  blockShift = shift;
  lineStep = step;
  lineCount = count;
  blockSize = size;
  if (!element) return false;
  const char* const kRequired[] = {"font", "font_color", "font_cross", "interval", "shift_first"};
  for (const char* name : kRequired)
    if (!element.attribute(name)) return false;
  fontName = element.attribute("font").value();
  fontColor = hexToUnsigned(element.attribute("font_color").value());
  crossColor = hexToUnsigned(element.attribute("font_cross").value());
  // Held to the screen's scale so that a row of clues never steps past the int range.
  const auto heldInterval = [](const pugi::xml_attribute& value) {
    return clampToRange(stringToInt(value.value()), -VE_DATA_LIMITS::kBoardPixels,
                        VE_DATA_LIMITS::kBoardPixels);
  };
  interval = heldInterval(element.attribute("interval"));
  parseVector2(element.attribute("shift_first").value(), shiftFirst);
  // A "cell" child whose "size" is the line step sets the clues of that cell size apart: its font,
  // interval, first offset and, when it names a texture, its mark take the place of the side's.
  pugi::xml_node sized;
  for (pugi::xml_node cell : element.children("cell"))
    if (stringToInt(cell.attribute("size").value()) == step) sized = cell;
  if (sized.attribute("font")) fontName = sized.attribute("font").value();
  if (sized.attribute("interval")) interval = heldInterval(sized.attribute("interval"));
  if (sized.attribute("shift_first")) parseVector2(sized.attribute("shift_first").value(), shiftFirst);
  const auto limit = static_cast<float>(VE_DATA_LIMITS::kBoardPixels);
  shiftFirst = {clampFloat(shiftFirst.x, limit), clampFloat(shiftFirst.y, limit)};
  // The element also describes the mark animation; a side without one still counts as loaded.
  markTemplate.load(sized.child("FILE") ? sized : element);
  return true;
}

template <class Visit>
void gcNumbersView::forEachClue(Visit visit) const {
  if (!lines) return;
  const bool left = orientation == ROWS_ON_LEFT;
  int along = left ? truncateToInt(origin.y + shiftFirst.y) : truncateToInt(origin.x + shiftFirst.x);
  const int crossStart =
      left ? truncateToInt(origin.x - shiftFirst.x) : truncateToInt(origin.y - shiftFirst.y);
  for (int i = 0; i < lineCount; ++i) {
    if (blockSize != 0 && i % blockSize == 0) along -= blockShift;
    if (i < static_cast<int>(lines->size())) {
      int across = crossStart;
      const gcNumberLine& clues = (*lines)[static_cast<std::size_t>(i)];
      for (auto clue = clues.rbegin(); clue != clues.rend(); ++clue) {
        if (left)
          visit(**clue, across, along);
        else
          visit(**clue, along, across);
        across -= interval;
      }
    }
    along += lineStep;
  }
}

void gcNumbersView::layout(const std::vector<gcNumberLine>& clueLines) {
  lines = &clueLines;
  markTemplate.acquire();
  forEachClue([this](gcNumber& clue, int x, int y) {
    clue.markAnimation = markTemplate;
    clue.markAnimation.startDelay = 0.0f;
    VS_POINT3& position = clue.markAnimation.transform->position;
    position.x += static_cast<float>(x);
    position.y += static_cast<float>(y);
  });
}

void gcNumbersView::bindFont(const VCFontSet* fonts) { font = fonts ? fonts->find(fontName) : nullptr; }

void gcNumbersView::update() {
  forEachClue([](gcNumber& clue, int, int) {
    if (clue.done) clue.markAnimation.update();
  });
}

void gcNumbersView::drawTexts() {
  if (!font || !lines || lines->empty()) return;
  font->color = fontColor;
  const int alignment = font->alignment;
  font->alignment = HS_MID;
  forEachClue([this](gcNumber& clue, int x, int y) {
    font->color = clue.done ? crossColor : fontColor;
    font->print(static_cast<float>(x), static_cast<float>(y), L"%i", static_cast<int>(clue.length));
  });
  font->alignment = alignment;
}

void gcNumbersView::drawMarks() {
  forEachClue([](gcNumber& clue, int, int) {
    if (clue.done) clue.markAnimation.draw();
  });
}

void gcNumbersView::acquireTextures() {
  markTemplate.acquire();
  forEachClue([](gcNumber& clue, int, int) { clue.markAnimation.acquire(); });
}

void gcNumbersView::releaseTextures() {
  markTemplate.release();
  forEachClue([](gcNumber& clue, int, int) { clue.markAnimation.release(); });
}
