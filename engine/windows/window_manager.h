// The window manager: every window of the game loaded from the window list, the stack of open
// windows ordered by layer, input from the top down, a queue of windows opened one after another,
// and the registry that makes a window from the "_type" of its file.
#pragma once
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/windows/window.h"

namespace pugi {
class xml_document;
}
class VCStringTable;
class VCWindow_Confirm;

// Builds, loads and positions a window from a document whose type the registry does not know.
using VF_WINDOW_FACTORY = std::unique_ptr<VCWindow> (*)(const pugi::xml_document& document);

// The creator of a window class: registerWindowType("G_WINDOW_CONFIRM", &createWindow<VCWindow_Confirm>).
template <class Window>
std::unique_ptr<VCWindow> createWindow() {
  return std::make_unique<Window>();
}

// Stores the creator under the type name (replacing an earlier one) and returns it.
VF_WINDOW_CREATOR registerWindowType(const std::string& typeName, VF_WINDOW_CREATOR creator);
// A new window of the registered type, or null.
std::unique_ptr<VCWindow> findWindowCreator(const std::string& typeName);

class VCWindowManager {
 public:
  using AnswerFunction = void (*)(void* userData, int answer);

  // The factory every new manager installs; the game sets it before making its manager.
  static VF_WINDOW_FACTORY defaultFallbackFactory;

  explicit VCWindowManager(VCStringTable* stringTable);
  ~VCWindowManager();
  VCWindowManager(const VCWindowManager&) = delete;
  VCWindowManager& operator=(const VCWindowManager&) = delete;

  // False only without a fallback factory; a missing or broken list ends the program.
  bool loadWindowList(const std::string& resourceName);
  // The window, now among allWindows; null when neither the registry nor the fallback knows the
  // file's type.
  VCWindow* loadWindow(const std::string& resourceName);
  // A new window of the document's registered type, loaded and placed; null for another type.
  std::unique_ptr<VCWindow> createRegisteredWindow(const pugi::xml_document& document);
  void localizeGui(VEL::VC_GUI_OBJECT* widget);

  VCWindow* getWindow(const std::string& name) const;
  VCWindow* findOpenWindow(const std::string& name) const;
  VCWindow* openWindow(const std::string& name, bool instant);
  // The same for a loaded window (null does nothing). A window that is still hiding shows again
  // once its hide has ended.
  VCWindow* openLoadedWindow(VCWindow* window, bool instant);
  VCWindow_Confirm* openConfirm(const std::string& name, void* userData, AnswerFunction function);
  VCWindow* queueWindow(const std::string& name);
  void openNextQueued();
  VCWindow* unloadWindow(const std::string& name);

  // The walks over the open windows (update, focus, press, release, move) are safe against
  // callbacks that open windows: those join the stack when the outermost walk has ended.
  void update();
  void draw();
  bool pointerPressed(int button);
  bool pointerReleased(int button);
  bool pointerMoved();

  void addOpenWindow(VCWindow* window);
  void updateFocus();
  void deleteAllWindows();

  VCStringTable* stringTable;
  std::vector<VCWindow*> openWindows;                 // index 0 is the top; not owned
  std::vector<std::unique_ptr<VCWindow>> allWindows;  // in loading order
  std::deque<VCWindow*> queue;
  VF_WINDOW_FACTORY fallbackFactory;
  bool iterating = false;
  std::list<VCWindow*> deferredOpens;
  VCWindow::SoundHook soundHook;

 private:
  // getWindow, with a trace line when the name is not loaded.
  VCWindow* requireWindow(const std::string& name) const;
  void applyDeferredOpens();
  // Sets iterating; true for the outermost walk, which then ends with endWalk.
  bool beginWalk();
  // The outermost walk clears iterating and adds the windows opened meanwhile.
  void endWalk(bool outermost);
  // From the top until a window takes the input or a modal one stops it; then the deferred opens.
  template <class Handler>
  bool walkPointer(Handler handler);
};
