/*
 * Looks a window up by name and opens it only when it proves to be a confirm window, so callers
 * must handle a null return as well as an opened question.
 */
#include "game/windows/confirm_step.h"

#include <cstdio>

#include "engine/windows/confirm_window.h"
#include "engine/windows/window_manager.h"

void warnWindowSkipped(const std::string& name) {
  std::fprintf(stderr, "warning: no confirm window \"%s\" in the window list; the step is skipped\n",
               name.c_str());
}

VCWindow_Confirm* openConfirmStep(VCWindowManager& windows, const std::string& name) {
  auto* confirm = dynamic_cast<VCWindow_Confirm*>(windows.getWindow(name));
  if (!confirm) {
    warnWindowSkipped(name);
    return nullptr;
  }
  windows.openWindow(name, false);
  return confirm;
}
