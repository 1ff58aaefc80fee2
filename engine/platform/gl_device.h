// The OpenGL 3.3 core drawing device: one context on the game window, created once and kept for
// the program's life (display-mode changes reset buffers and states, never the context).
#pragma once
#include <memory>
#include <string>

#include "engine/platform/render_device.h"

class VCSystemWindow;

// How far the anisotropic filter of a render-state word goes on this device. Sprites are drawn
// flat on the screen at one scale in both directions, where anisotropy has nothing to gain; on a
// software rasterizer its path costs extra samples and even moves an unscaled sprite's texels
// further from the art than 1x does, so there it stays at 1x.
float anisotropyFor(float deviceMaximum, const std::string& rendererName);

struct VS_GL_DEVICE_OPTIONS {
  // The anisotropy used for the anisotropic filter; below 1 means anisotropyFor's choice.
  float anisotropy = 0.0f;
};

// A device on the window's surface, or null when no OpenGL 3.3 core context can be had (the
// reason is in error). The device belongs to the calling thread.
std::unique_ptr<VIRenderDevice> createGlDevice(VCSystemWindow& window, std::string* error = nullptr,
                                               const VS_GL_DEVICE_OPTIONS& options = {});
