// The four buttons beside the board: the hint button with the count of hints held, the pause
// button, the store button shown when no hints are left, and the button that cancels a selection
// being dragged.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/animation/bot_list.h"
#include "engine/gui/gui_button.h"
#include "engine/render/animation.h"
#include "game/gameplay/control_base.h"
#include "game/gameplay/element_type.h"

class VCSoundBank;
class gcElement;

class gcControl_ButtonHint : public gcControl_Base {
 public:
  // startHint: the level's hint operation, run when the button has flown away after a press.
  explicit gcControl_ButtonHint(std::function<void()> startHint);
  ~gcControl_ButtonHint() override;

  bool load(const pugi::xml_node& root) override;
  void draw() override;
  int update() override;
  int pointerPressed(int button) override;
  void activate() override;
  void deactivate() override;

  // The badge shows n in a strip of five columns; no hints hides the button.
  void setCount(int n);
  void setBlocked(bool value) override;
  void show();
  // Blocks the button until the level loads again, unless withCallback: then the hint starts and
  // the button unblocks when the flight away ends.
  void hide(bool withCallback);
  void onHidden();

  std::function<void()> startHint;
  VS_CALLBACK completion;
  int count = 0;
  float speed = 1.0f;
  float delay = 2.0f;  // read and kept
  VS_POINT3 shownPosition;
  VS_POINT3 hiddenPosition;
  VEL::G_SPRITE countSprite;
  VEL::G_ANIMATION hintAnimation;
  VCBotList bots;
  VCSoundBank* soundBank = nullptr;  // not owned; null plays nothing

 private:
  bool mBlockedByHide = false;  // blocked only because no hints were left
};

class gcControl_ButtonPause : public gcControl_Base {
 public:
  gcControl_ButtonPause();

  // Fails without a "BUTTON5".
  bool load(const pugi::xml_node& root) override;
  void draw() override;
  int update() override;
  void pointerMoved() override;
  int pointerPressed(int button) override;
  // A click opens the pause menu.
  int pointerReleased(int button) override;
  void activate() override;
  void deactivate() override;

  std::unique_ptr<VEL::VC_GUI_BUTTON5> button;
};

class gcControl_ButtonStore : public gcControl_Base {
 public:
  gcControl_ButtonStore();
  ~gcControl_ButtonStore() override;

  bool load(const pugi::xml_node& root) override;
  void draw() override;
  int update() override;
  void pointerMoved() override;
  int pointerPressed(int button) override;
  int pointerReleased(int button) override;
  void activate() override;
  void deactivate() override;
  // Slides in with no hints held and out otherwise.
  void setCount(int n);

  VS_CALLBACK callback;  // never called
  int count = 0;
  float speed = 1.0f;
  float delay = 2.0f;  // read and kept
  VS_POINT3 shownPosition;
  VS_POINT3 hiddenPosition;
  std::unique_ptr<VEL::VC_GUI_BUTTON5> button;
  VCBotList bots;

 private:
  void moveTo(const VS_POINT3& target);
};

class gcControl_ButtonResetSelection : public gcControl_Base {
 public:
  gcControl_ButtonResetSelection();
  ~gcControl_ButtonResetSelection() override;

  // A sprite that does not load leaves the control disabled for good; the load still succeeds.
  bool load(const pugi::xml_node& root) override;
  void draw() override;
  int update() override;
  void pointerMoved() override;
  int pointerReleased(int button) override;
  void activate() override;
  void deactivate() override;
  void command(const VS_STRING_QUEUE& tokens) override;
  void commandString(const std::string& /*text*/) override {}
  void listenTo(VCEventDispatcher& dispatcher) override;

  void setFocus(bool value);
  // The level cancels the selection; the button fades back.
  void resetSelection();
  // The feedback window shows once and closes itself.
  void closeFeedback();
  bool isPointerInside() const;

  bool enabled = true;
  bool selectionActive = false;
  bool focus = false;
  VEL::G_ANIMATION sprite;
  float time = 0.0f;
  std::uint32_t beginColor = 0xFFFFFFFF;
  std::uint32_t midColor = 0xFFFFFFFF;
  std::uint32_t endColor = 0xFFFFFFFF;
  VCBotList bots;

 private:
  void onSelectionStarted(gcElement* cell, GEElement::Type mark);
  void fadeTo(std::uint32_t color);
};
