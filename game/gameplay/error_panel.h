// The error panel beside the board: one mark per wrong cell in a grid of slots, the marks
// appearing a "ping" apart, and a lock on every slot beyond the allowed errors.
#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/animation/base_object.h"
#include "engine/animation/event_dispatcher.h"
#include "engine/platform/maths.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/animation.h"

namespace pugi {
class xml_node;
}
class gcElement;

class gcDecorationErrorPanel : public VEL::gListener {
 public:
  // Listens for wrong cells and undone moves at once; the dispatcher must outlive the panel.
  explicit gcDecorationErrorPanel(VCEventDispatcher& dispatcher);
  ~gcDecorationErrorPanel();
  gcDecorationErrorPanel(const gcDecorationErrorPanel&) = delete;
  gcDecorationErrorPanel& operator=(const gcDecorationErrorPanel&) = delete;

  // The "error_panel" element: "pos", "grid", "interval", "ping" and the "sprite" and
  // "sprite_lock" animations are required, "background" is not. False when one is missing or the
  // grid has no column.
  bool load(const pugi::xml_node& element);
  // Takes the three sprites' textures and the mark size from the mark's sprite.
  void activate();
  void deactivate();
  // The shown marks and the background advance, then the pending marks run one at a time.
  void update();
  // While visible: background, marks, then a lock on every slot from the allowed errors on.
  void draw();
  // "is_visible" and a boolean; other tokens do nothing.
  void command(const VS_STRING_QUEUE& tokens);
  // Every mark and pending mark deleted, count 0.
  void clear();

  // Where slot n (row-major) stands.
  VS_VECTOR2 slotPosition(int n) const;

  int allowedErrors = 0;
  bool visible = true;

  int markCount() const { return mMarkCount; }
  std::size_t pendingMarks() const { return mPending.size(); }
  const std::vector<std::unique_ptr<VEL::G_ANIMATION>>& shownMarks() const { return mShown; }
  int slotCount() const { return mColumns * mRows; }

 private:
  void onCellWrong(gcElement* cell);
  void onCommandUndone(const std::vector<gcElement*>* cells);
  static int onPingOver(std::intptr_t panel);
  void showMark();

  VS_VECTOR2 mPosition;
  int mMarkCount = 0;
  float mPing = 0.0f;
  int mColumns = 0;
  int mRows = 0;
  int mIntervalX = 0;
  int mIntervalY = 0;
  int mMarkWidth = 0;
  int mMarkHeight = 0;
  VEL::G_ANIMATION mMark;
  VEL::G_ANIMATION mLock;
  VEL::G_ANIMATION mBackground;
  bool mHasBackground = false;
  std::vector<std::unique_ptr<VEL::G_ANIMATION>> mShown;  // in slot order
  std::deque<VEL::VC_BASE*> mPending;                     // owned; waiting VCBot_Tick bots
};
