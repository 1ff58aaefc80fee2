// The base of every window: widgets from a window file, an animated show and hide, a layer and a
// modal flag for the manager, an optional background, scripted bots, click sounds and hooks.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/bot_list.h"
#include "engine/gui/gui_tree.h"
#include "engine/platform/callback.h"
#include "engine/platform/maths.h"
#include "engine/resources/property_map.h"

namespace pugi {
class xml_node;
}
namespace VEL {
class G_SPRITE;
}
class VCWindowManager;
class VCWindow;

// Makes a new window of one registered type.
using VF_WINDOW_CREATOR = std::unique_ptr<VCWindow> (*)();

// One (user data, function) pair; the function is called only when set.
template <class Function>
struct VS_WINDOW_HOOK {
  void* userData = nullptr;
  Function function = nullptr;
};

enum VE_SHOW_EFFECT {
  SH_MOMENTAL = 0,
  SH_FADE = 1,
  SH_MOVE_UP = 2,
  SH_MOVE_DOWN = 3,
  SH_MOVE_LEFT = 4,
  SH_MOVE_RIGHT = 5,
  SH_STILL = 6,  // any unknown text: a timed effect that stays in place
};

enum VE_POSITION_TYPE { POS_MIDDLE_SCREEN = 0, POS_IN_PIX = 1, POS_FRACTION = 2 };

// Exact comparison of the whole text; unknown texts give 6 and 2.
int parseShowEffect(const char* text);
int parsePositionType(const char* text);

class VCWindow {
 public:
  // The value a press returns (as a pointer) while an effect runs: taken, but not handled.
  static VS_GUI_EVENT* const kAnimatingResult;

  using PlainHook = VS_WINDOW_HOOK<void (*)(void*)>;
  using ButtonHook = VS_WINDOW_HOOK<void (*)(void*, int)>;
  using SoundHook = VS_WINDOW_HOOK<void (*)(void*, const std::string&)>;
  // Fills the tree from a "GUI" element; the GUI description loader unless replaced.
  using GuiLoader = void (*)(VCGuiTree& tree, const pugi::xml_node& element);
  static GuiLoader guiLoader;

  VCWindow();
  virtual ~VCWindow();
  VCWindow(const VCWindow&) = delete;
  VCWindow& operator=(const VCWindow&) = delete;

  virtual void draw();
  virtual VS_GUI_EVENT* pointerPressed(int button);
  virtual VS_GUI_EVENT* pointerReleased(int button);
  virtual VS_GUI_EVENT* pointerMoved();
  virtual void onLoadXml(const pugi::xml_node& root) {}
  virtual void onGuiLoaded(const pugi::xml_node& gui) {}
  virtual void onSettings(const pugi::xml_node& settings) {}
  virtual void onShowBegin() {}
  virtual void onShowStarted() {}
  virtual void onShowFinished() {}
  virtual void onHideBegin() {}
  virtual void onHideStarted() {}
  virtual void onHideFinished() {}
  virtual void onDeactivate() {}
  virtual void onActivate() {}
  virtual void refresh() {}
  virtual void onLoadResources() {}
  virtual void onUnloadResources() {}
  virtual void onDrawAfter() {}
  virtual void onUpdate() {}
  virtual void onSecond() {}
  virtual void onExtraHook(std::intptr_t a, std::intptr_t b) {}
  virtual void onCommand(int widgetId) = 0;
  // 0 when closed, otherwise 2.
  virtual int update();

  // Reads the window file's root element; nothing for a missing element.
  void loadXml(const pugi::xml_node& root);
  // Show-from, shown and hide-to from the effects; parks the GUI root at show-from.
  void computePositions();
  void loadResources();
  // Releases the resources, or only marks the wish while an effect runs.
  void unloadResources();
  void show(bool instant);
  void hide(bool instant);
  // The click sound of the widget, or "".
  std::string clickSound(int widgetId) const;
  void applyFadeAlpha(float alpha);

  VCWindowManager* manager = nullptr;
  std::unique_ptr<VCGuiTree> guiTree;
  VS_GUI_EVENT* lastEvent = nullptr;
  std::unique_ptr<VEL::G_SPRITE> background;
  std::string name = "gWidnow";
  std::unique_ptr<VS_TRANSFORM3_AUTO> guiRoot;
  VS_TRANSFORM3_AUTO showFrom;
  VS_TRANSFORM3_AUTO shownAt;
  VS_TRANSFORM3_AUTO hideTo;
  VCBotList updateBots;
  VCBotList scriptBots;
  int showEffect = SH_MOVE_DOWN;
  int hideEffect = SH_MOVE_DOWN;
  int positionType = POS_MIDDLE_SCREEN;
  bool closed = false;
  bool modal = false;
  bool shown = false;
  bool resourcesLoaded = false;
  bool active = false;
  bool animating = false;
  bool hiding = false;  // a hide has begun and not yet ended
  bool unloadPending = false;
  // Asked to open while its hide ran: the manager opens it again once the hide has ended.
  bool showAfterHide = false;
  bool showAfterHideInstant = false;
  std::uint32_t layer = 0;
  float showTime = 0.5f;
  float hideTime = 0.5f;
  float showDelay = 0.0f;
  float hideDelay = 0.0f;
  std::uint32_t startColor = 0xFFFFFFFF;
  std::uint32_t endColor = 0xFFFFFFFF;
  std::vector<VCPropertyMap> botDescriptions;
  VCBotList transitionBots;
  VS_CALLBACK hideEndRecord;
  VS_CALLBACK showEndRecord;
  std::map<int, std::string> clickSounds;
  float secondCounter = 0.0f;

  ButtonHook buttonHook;
  PlainHook showBeginHook;
  PlainHook showStartedHook;
  PlainHook showFinishedHook;
  PlainHook hideBeginHook;
  PlainHook hideStartedHook;
  PlainHook hideFinishedHook;
  PlainHook deactivatedHook;
  PlainHook activatedHook;
  SoundHook soundHook;

  void onShowAnimationEnd();
  void onHideAnimationEnd();

 private:
  void loadBackground(const pugi::xml_node& element);
  void startDescribedBots();
  // A fade of the background from one colour to the other, when they differ.
  void startBackgroundFade(std::uint32_t from, std::uint32_t to, float time, float delay);
  void parkGuiRoot();
  // Empties the transition bots; while they run, the old ones are only taken out and deleted
  // after the pass, since one of them is the timer whose callback got here.
  void clearTransitions();

  bool mUpdatingTransitions = false;
  std::vector<std::unique_ptr<VEL::VC_BASE>> mRetiredTransitions;
};

// The hook's function with its user data, when set.
inline void callHook(const VCWindow::PlainHook& hook) {
  if (hook.function) hook.function(hook.userData);
}
