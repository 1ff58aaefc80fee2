// The OpenGL 3.3 core drawing device: one context on the game window, created once and kept for
// the program's life (display-mode changes reset buffers and states, never the context).
#pragma once
#include <memory>
#include <string>

#include "engine/platform/render_device.h"

class VCSystemWindow;

// A device on the window's surface, or null when no OpenGL 3.3 core context can be had (the
// reason is in error). The device belongs to the calling thread.
std::unique_ptr<VIRenderDevice> createGlDevice(VCSystemWindow& window, std::string* error = nullptr);
