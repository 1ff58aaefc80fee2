#include "engine/windows/window_types.h"

#include "engine/windows/confirm_window.h"
#include "engine/windows/window_manager.h"

void registerEngineWindowTypes() { registerWindowType("G_WINDOW_CONFIRM", &createConfirmWindow); }
