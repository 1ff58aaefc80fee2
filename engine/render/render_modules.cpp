#include "engine/render/render_modules.h"

#include <memory>

#include "engine/platform/gl_device.h"
#include "engine/platform/message_box.h"
#include "engine/platform/system_window.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_textures.h"

VIFrameRenderer* createGlRenderer(VS_APP_SETTINGS& settings) {
  if (!gSystemWindow) {
    platformMessageBox("error", "The game cannot draw: there is no game window.");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<VIRenderDevice> device = createGlDevice(*gSystemWindow, &error);
  if (!device) {
    platformMessageBox("error", "The game cannot draw: " + error + ".");
    return nullptr;
  }
  auto renderer = std::make_unique<VCRenderer>();
  // DEVICE_RESET handlers, raised inside init, may already reach for the renderer.
  gRenderer = renderer.get();
  if (renderer->init(std::move(device)) != 1) {
    gRenderer = nullptr;
    platformMessageBox("error", "The game cannot draw: the drawing buffers cannot be created.");
    return nullptr;
  }
  renderer->setDisplayMode(settings.width, settings.height, settings.fullscreen, settings.keepAspect);
  installRendererTextures();
  return renderer.release();
}

void destroyRenderer() {
  removeRendererTextures();
  delete gRenderer;
  gRenderer = nullptr;
}

void installWindowAndRendererModules() {
  gEngineModules.createInputAndWindow = &createInputAndWindow;
  gEngineModules.destroyInput = &destroyInput;
  gEngineModules.destroyWindow = &destroyWindow;
  gEngineModules.createRenderer = &createGlRenderer;
  gEngineModules.destroyRenderer = &destroyRenderer;
}
