// Plugs the SDL window and input and the OpenGL renderer into the application frame.
#pragma once
#include "engine/platform/app_frame.h"

// Fills the window, input and renderer entries of gEngineModules; call before appInit.
void installWindowAndRendererModules();

// The renderer module: an OpenGL device on the system window under a new gRenderer, set to the
// settings' display mode. Null, after a message naming the reason, when it cannot draw.
VIFrameRenderer* createGlRenderer(VS_APP_SETTINGS& settings);
void destroyRenderer();
