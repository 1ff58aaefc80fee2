// The common part of the on-screen controls beside the board: name, place, optional background,
// the blocked and visible flags, the delegates they report to, and the windows they open.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/event_dispatcher.h"
#include "engine/platform/maths.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/sprite.h"
#include "game/gameplay/control_delegate.h"

namespace pugi {
class xml_node;
}
class VCPropertyMap;

// The windows the controls open; the game's window manager stands behind it.
class gcControlWindows {
 public:
  virtual ~gcControlWindows() = default;
  // Opens the named window (not instantly); false when no window opened.
  virtual bool openWindow(const std::string& name) = 0;
  // Called once when the named open window has finished showing; an empty function clears it.
  virtual void setShowFinished(const std::string& name, std::function<void()> callback) = 0;
  // Hides the named window when it is among the open ones; false when it is not.
  virtual bool hideWindow(const std::string& name) = 0;
};

// What a control's pointer handler returns when it took the event.
constexpr int kControlTookEvent = -109;

// "true" and "false", else an integer other than 0.
bool controlFlag(const std::string& token);
// Four integers separated by blanks, the bytes of a packed colour from the highest; anything
// shorter leaves the colour as it was.
void parseByteColor(const char* text, std::uint32_t& color);

class gcControl_Base : public VEL::gListener {
 public:
  // key: the gameplay settings key that names the control's description.
  gcControl_Base(std::string name, std::string key);
  virtual ~gcControl_Base();
  gcControl_Base(const gcControl_Base&) = delete;
  gcControl_Base& operator=(const gcControl_Base&) = delete;

  // From the root element of the description; false on failure.
  virtual bool load(const pugi::xml_node& root) = 0;
  virtual void setBlocked(bool value) { blocked = value; }
  virtual void draw();
  virtual int update() { return 0; }
  virtual void pointerMoved() {}
  virtual int pointerReleased(int /*button*/) { return 0; }
  virtual int pointerPressed(int /*button*/) { return 0; }
  // To the screen fractions of the transform.
  virtual void place();
  virtual void activate();
  virtual void deactivate();
  virtual void command(const VS_STRING_QUEUE& tokens);
  virtual void commandString(const std::string& text);
  virtual void reset() {}

  // The description that the settings name under the key (missing: the fatal load error
  // "gameplay." and the key).
  bool loadResource(const VCPropertyMap& gameplaySettings);
  // Registers for the level-loaded event (and what a control listens to beyond it).
  virtual void listenTo(VCEventDispatcher& dispatcher);
  void addDelegate(gcControl_Delegate* delegate);
  void tellDelegates(int controlId);

  std::string name;
  std::string key;
  bool blocked = false;
  VS_TRANSFORM3_AUTO transform;
  std::unique_ptr<VEL::G_SPRITE> background;
  bool active = false;
  bool visible = true;
  std::vector<gcControl_Delegate*> delegates;  // not owned
  gcControlWindows* windows = nullptr;         // not owned; null opens nothing

 protected:
  // The buttons' common parts: the optional "background" sprite and the "TRANSFORM".
  void loadCommon(const pugi::xml_node& root);
  // Makes the transform the parent of the sprite's.
  void adopt(VEL::G_SPRITE& sprite);

 private:
  void onLevelLoaded();
};
