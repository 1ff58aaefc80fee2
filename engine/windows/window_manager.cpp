#include "engine/windows/window_manager.h"

#include <algorithm>
#include <map>
#include <pugixml.hpp>

#include "engine/gui/gui_loader.h"
#include "engine/platform/engine_utilities.h"
#include "engine/platform/text_conversion.h"
#include "engine/platform/trace.h"
#include "engine/resources/resource_manager.h"
#include "engine/resources/string_table.h"
#include "engine/windows/confirm_window.h"

namespace {

// Filled at start-up by the libraries' registration functions.
std::map<std::string, VF_WINDOW_CREATOR>& windowRegistry() {
  static std::map<std::string, VF_WINDOW_CREATOR> registry;
  return registry;
}

// The resource as a document, or the end of the program.
pugi::xml_document* requireDocument(const std::string& resourceName) {
  pugi::xml_document* document = getXmlResource(resourceName);
  if (!document || !document->document_element()) {
    if (document) releaseResource(document);
    fatalLoadError(resourceName);
  }
  return document;
}

}  // namespace

VF_WINDOW_CREATOR registerWindowType(const std::string& typeName, VF_WINDOW_CREATOR creator) {
  windowRegistry()[typeName] = creator;
  return creator;
}

std::unique_ptr<VCWindow> findWindowCreator(const std::string& typeName) {
  const auto& registry = windowRegistry();
  const auto found = registry.find(typeName);
  return found == registry.end() || !found->second ? nullptr : found->second();
}

VF_WINDOW_FACTORY VCWindowManager::defaultFallbackFactory = nullptr;

VCWindowManager::VCWindowManager(VCStringTable* stringTable)
    : stringTable(stringTable), fallbackFactory(defaultFallbackFactory) {}

VCWindowManager::~VCWindowManager() { deleteAllWindows(); }

bool VCWindowManager::loadWindowList(const std::string& resourceName) {
  if (!fallbackFactory) return false;
  pugi::xml_document* document = requireDocument(resourceName);
  for (pugi::xml_node child : document->document_element().children()) {
    if (pugi::xml_attribute file = child.attribute("file")) loadWindow(file.value());
  }
  releaseResource(document);
  return true;
}

std::unique_ptr<VCWindow> VCWindowManager::createRegisteredWindow(const pugi::xml_document& document) {
  const pugi::xml_node root = document.document_element();
  std::unique_ptr<VCWindow> window = findWindowCreator(root.attribute("_type").value());
  if (window) {
    window->loadXml(root);
    window->computePositions();
  }
  return window;
}

VCWindow* VCWindowManager::loadWindow(const std::string& resourceName) {
  pugi::xml_document* document = requireDocument(resourceName);
  std::unique_ptr<VCWindow> window = createRegisteredWindow(*document);
  if (!window && fallbackFactory) window = fallbackFactory(*document);
  releaseResource(document);
  if (!window) {
    traceWarning("window file \"%s\" has a type nobody knows: it is skipped", resourceName.c_str());
    return nullptr;
  }
  window->manager = this;
  window->soundHook = soundHook;
  localizeGui(window->guiTree->root.get());
  allWindows.push_back(std::move(window));
  return allWindows.back().get();
}

void VCWindowManager::localizeGui(VEL::VC_GUI_OBJECT* widget) { localizeLabels(widget, stringTable); }

VCWindow* VCWindowManager::getWindow(const std::string& name) const {
  for (const auto& window : allWindows)
    if (window->name == name) return window.get();
  return nullptr;
}

VCWindow* VCWindowManager::requireWindow(const std::string& name) const {
  VCWindow* window = getWindow(name);
  if (!window) traceWarning("no window \"%s\" is loaded", name.c_str());
  return window;
}

VCWindow* VCWindowManager::findOpenWindow(const std::string& name) const {
  for (VCWindow* window : openWindows)
    if (window->name == name) return window;
  return nullptr;
}

VCWindow* VCWindowManager::openWindow(const std::string& name, bool instant) {
  return openLoadedWindow(requireWindow(name), instant);
}

VCWindow* VCWindowManager::openLoadedWindow(VCWindow* window, bool instant) {
  if (!window) return nullptr;
  if (window->hiding) {
    // Lost otherwise: a screen closed and opened again at once would not come back.
    window->showAfterHide = true;
    window->showAfterHideInstant = instant;
    return window;
  }
  if (window->shown) return window;
  if (!window->resourcesLoaded) window->loadResources();
  window->show(instant);
  if (iterating)
    deferredOpens.push_back(window);
  else
    addOpenWindow(window);
  return window;
}

VCWindow_Confirm* VCWindowManager::openConfirm(const std::string& name, void* userData,
                                               AnswerFunction function) {
  VCWindow* window = openWindow(name, false);
  auto* confirm = dynamic_cast<VCWindow_Confirm*>(window);
  if (confirm) {
    confirm->answerHook.userData = userData;
    confirm->answerHook.function = function;
  }
  return confirm;
}

VCWindow* VCWindowManager::queueWindow(const std::string& name) {
  VCWindow* window = requireWindow(name);
  if (!window) return nullptr;
  if (queue.empty()) openWindow(name, false);
  queue.push_back(window);
  return window;
}

void VCWindowManager::openNextQueued() {
  if (queue.empty()) return;
  queue.pop_front();
  if (!queue.empty()) openWindow(queue.front()->name, false);
}

VCWindow* VCWindowManager::unloadWindow(const std::string& name) {
  VCWindow* window = requireWindow(name);
  if (!window || !window->resourcesLoaded) return window;
  window->unloadResources();
  return window;
}

void VCWindowManager::addOpenWindow(VCWindow* window) {
  // A window shown again before it left the list (from its own hide-finished hook) is listed once,
  // on top of its layer like any window just opened.
  openWindows.erase(std::remove(openWindows.begin(), openWindows.end(), window), openWindows.end());
  openWindows.insert(openWindows.begin(), window);
  if (window->modal) updateFocus();
  // Insertion sort, highest layer first; equal layers keep their order.
  for (std::size_t i = 1; i < openWindows.size(); ++i) {
    VCWindow* moving = openWindows[i];
    std::size_t j = i;
    while (j > 0 && openWindows[j - 1]->layer < moving->layer) {
      openWindows[j] = openWindows[j - 1];
      --j;
    }
    openWindows[j] = moving;
  }
}

void VCWindowManager::updateFocus() {
  // The hooks and hover refreshes below may open windows.
  const bool outermost = beginWalk();
  bool belowModal = false;
  for (std::size_t i = 0; i < openWindows.size(); ++i) {
    VCWindow* window = openWindows[i];
    if (!belowModal) {
      window->active = true;
      window->pointerMoved();
      window->onActivate();
      callHook(window->activatedHook);
      if (window->modal) belowModal = true;
    } else {
      window->active = false;
      window->onDeactivate();
      callHook(window->deactivatedHook);
    }
  }
  endWalk(outermost);
}

bool VCWindowManager::beginWalk() {
  const bool outermost = !iterating;
  iterating = true;
  return outermost;
}

void VCWindowManager::endWalk(bool outermost) {
  if (!outermost) return;
  iterating = false;
  applyDeferredOpens();
}

void VCWindowManager::applyDeferredOpens() {
  while (!deferredOpens.empty()) {
    VCWindow* window = deferredOpens.front();
    deferredOpens.pop_front();
    addOpenWindow(window);
  }
}

void VCWindowManager::update() {
  const bool outermost = beginWalk();
  for (std::size_t i = 0; i < openWindows.size(); ++i) {
    VCWindow* window = openWindows[i];
    const int result = window->update();
    if (result == 1) break;
    if (result == 0) {
      openWindows.erase(std::remove(openWindows.begin(), openWindows.end(), window), openWindows.end());
      if (window->modal) updateFocus();
      if (!queue.empty() && queue.front() == window) openNextQueued();
      break;
    }
  }
  endWalk(outermost);
}

void VCWindowManager::draw() {
  for (std::size_t i = openWindows.size(); i-- > 0;) openWindows[i]->draw();
}

template <class Handler>
bool VCWindowManager::walkPointer(Handler handler) {
  const bool outermost = beginWalk();
  bool taken = false;
  for (std::size_t i = 0; i < openWindows.size(); ++i) {
    VCWindow* window = openWindows[i];
    if (handler(window) || window->modal) {
      taken = true;
      break;
    }
  }
  endWalk(outermost);
  return taken;
}

bool VCWindowManager::pointerPressed(int button) {
  return walkPointer([button](VCWindow* window) { return window->pointerPressed(button) != nullptr; });
}

bool VCWindowManager::pointerReleased(int button) {
  return walkPointer([button](VCWindow* window) { return window->pointerReleased(button) != nullptr; });
}

bool VCWindowManager::pointerMoved() {
  // Deferred like the other walks: a window opened on the move would shift the stack under the
  // walk and hand the same move to a window twice.
  return walkPointer([](VCWindow* window) { return window->pointerMoved() != nullptr; });
}

void VCWindowManager::deleteAllWindows() {
  openWindows.clear();
  queue.clear();
  deferredOpens.clear();
  allWindows.clear();
}
