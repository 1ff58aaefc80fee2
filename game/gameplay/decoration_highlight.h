// The two bars that follow the selection: a horizontal one over the row and a vertical one over
// the column of the selection's last cell, shown while a selection is being drawn.
#pragma once
#include "engine/animation/event_dispatcher.h"
#include "engine/render/sprite.h"
#include "game/gameplay/element_type.h"
#include "game/gameplay/grid_settings.h"

namespace pugi {
class xml_node;
}
class gcElement;

class gcDecorationHighlight : public VEL::gListener {
 public:
  // Listens for selection changes, resets and the pointer leaving the grid at once; the
  // dispatcher must outlive the highlight.
  explicit gcDecorationHighlight(VCEventDispatcher& dispatcher);
  gcDecorationHighlight(const gcDecorationHighlight&) = delete;
  gcDecorationHighlight& operator=(const gcDecorationHighlight&) = delete;

  // The "highlight" element: "vertical", "horisontal" (image names) and "shift", all required.
  // The bars take the grid's size.
  bool load(const pugi::xml_node& element, const gcGridSettings& settings);
  // The textures, repeated over the bars.
  void activate();
  void deactivate();
  // Horizontal, then vertical, while visible.
  void draw();

  bool visible = false;
  gcIntPair shift;  // read and kept; it does not move the bars
  VEL::G_SPRITE horizontal;
  VEL::G_SPRITE vertical;

 private:
  void onSelectionChanged(gcElement* cell, GEElement::Type mark);
  void hide() { visible = false; }

  int mGridWidth = 0;
  int mGridHeight = 0;
  int mCellWidth = 0;
  int mCellHeight = 0;
};
