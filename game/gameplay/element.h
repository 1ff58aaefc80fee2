// One cell of the puzzle grid: its place, its solution type, its flags and the delayed open that
// a move requests.
#pragma once
#include <deque>
#include <string>

#include "engine/animation/base_object.h"
#include "engine/animation/bot_list.h"
#include "engine/platform/maths.h"
#include "engine/render/animation.h"
#include "engine/render/sprite.h"
#include "game/gameplay/element_type.h"
#include "game/gameplay/straight_line.h"

class gcGridSettings;

class gcElement {
 public:
  // Called when a requested open fires: (owner, the cell, whether the move's mark was its type).
  using OpenCallback = void (*)(void* owner, gcElement* cell, bool right);

  gcElement(int column, int row, int type);
  // Deletes any open still pending.
  ~gcElement();
  gcElement(const gcElement&) = delete;
  gcElement& operator=(const gcElement&) = delete;

  // Queues an open that fires after delay seconds of board updates. False, changing nothing, when
  // the cell is opened or an open is pending.
  bool open(GEElement::Type mark, void* owner, OpenCallback callback, float delay);
  // The queued open fires: opened, the mark of the true type starts, the callback is told.
  void onOpenTick();
  // Advances the pending open; the board calls it once per frame.
  void updateOpens();
  // Takes the marks ("square", "cross") and the selection frames from the settings, each with its
  // texture, placed on the cell.
  void applySkin(const gcGridSettings& settings);
  // The marks give their textures back.
  void releaseSkin();
  // Plays a copy of the animation on the cell.
  void playEffect(const VEL::G_ANIMATION& animation);

  bool isPending() const { return !botQueue.empty(); }
  bool isFilled() const { return type == GEElement::FILLED; }
  gcCellPos position() const;

  int column;
  int row;
  int type;
  VS_TRANSFORM3 transform;  // the cell's centre; parent of its drawables
  void* owner = nullptr;
  OpenCallback openCallback = nullptr;
  VS_BOT_SEQUENCE botQueue;
  bool blocked = false;
  bool bonus = false;
  bool opened = false;
  bool openedRight = false;
  float boundsLeft = 0.0f;
  float boundsTop = 0.0f;
  int width = 0;
  int height = 0;
  VEL::G_SPRITE selectionYesFrame;  // drawn while the cell is in a fill selection
  VEL::G_SPRITE selectionNoFrame;   // drawn while the cell is in a cross selection
  VEL::G_ANIMATION fillMark;
  VEL::G_ANIMATION crossMark;
  VEL::G_ANIMATION effectAnimation;  // drawn while playing
};

// "cross" is the cross mark; every other text is the fill mark.
GEElement::Type markTypeFromName(const std::string& name);
