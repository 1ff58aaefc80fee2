// The fixture of the pixel tests: a 1024 x 768 offscreen window with its OpenGL context, and on
// request the renderer drawing into it.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/gl_device.h"
#include "engine/platform/system_window.h"
#include "engine/render/renderer.h"

namespace render_test {

class GlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = std::make_unique<VCSystemWindow>(1024, 768);
    std::string error;
    ASSERT_TRUE(window->create("pixel test", &error)) << error;
  }
  void TearDown() override {
    renderer.reset();  // while its context is there
    window.reset();
  }
  // The renderer on a device of the window.
  void startRenderer() {
    std::string error;
    auto owned = createGlDevice(*window, &error);
    ASSERT_TRUE(owned) << error;
    device = owned.get();
    renderer = std::make_unique<VCRenderer>();
    ASSERT_EQ(renderer->init(std::move(owned)), 1);
  }

  std::unique_ptr<VCSystemWindow> window;
  // Made after the window and gone before it: the context lives on the window's surface.
  std::unique_ptr<VCRenderer> renderer;
  VIRenderDevice* device = nullptr;  // the renderer's
};

}  // namespace render_test
