// The parts of a level that stand around the board and come from their own areas: the board's
// decoration, the on-screen controls and the bonus-money flights. The level controller drives them
// through these interfaces and runs without any of them.
#pragma once
#include "engine/platform/text_conversion.h"

namespace pugi {
class xml_node;
}
class gcControl_Delegate;
class gcElement;
class gcGridSettings;

class gcLevelDecoration {
 public:
  virtual ~gcLevelDecoration() = default;
  // At every level load, with the grid settings read; false fails the load.
  virtual bool load(const gcGridSettings& settings) = 0;
  virtual void activate() = 0;
  virtual void deactivate() = 0;
  virtual void update() = 0;
  // Under the board: the block backgrounds, the clue strips, the highlight bars.
  virtual void drawBlocks() = 0;
  virtual void drawEars() = 0;
  virtual void drawHighlight() = 0;
  // Over the board: border, error panel, money text.
  virtual void draw() = 0;
  // An "ambient" command (the tokens after the scope).
  virtual void command(const VS_STRING_QUEUE& tokens) = 0;
  virtual void setAllowedErrors(int allowed) = 0;
  virtual void clearErrors() = 0;  // every mark and pending mark gone, count 0
  virtual void addMoney(int amount) = 0;
  virtual void resetMoney() = 0;
};

class gcLevelControls {
 public:
  virtual ~gcLevelControls() = default;
  virtual void activateAll() = 0;
  virtual void deactivateAll() = 0;
  virtual int update() = 0;
  // Non-zero when a control took the event.
  virtual int onPointerDown(int button) = 0;
  virtual int onPointerUp(int button) = 0;
  virtual void onPointerMove() = 0;
  virtual void draw() = 0;
  // True when the left button fills (also when there is no input tool).
  virtual bool isCheckModeOn() = 0;
  virtual void setHintCount(int hints) = 0;
  virtual void addDelegate(gcControl_Delegate* delegate) = 0;
  // A "control" command (the tokens after the scope).
  virtual void command(const VS_STRING_QUEUE& tokens) = 0;
};

class gcLevelBonusEffects {
 public:
  virtual ~gcLevelBonusEffects() = default;
  // The "bonus_effect" element of the effects resource (the "money" animation is in the grid
  // settings' animations by then).
  virtual bool load(const pugi::xml_node& element) = 0;
  // A flight of the amount from the cell; the amount reaches the decoration when it lands.
  virtual void start(gcElement* cell, int amount) = 0;
  virtual void update() = 0;
  virtual void draw() = 0;
  virtual void activate() = 0;
  virtual void deactivate() = 0;
  // Deletes every live flight (the level is gone).
  virtual void clear() = 0;
};
