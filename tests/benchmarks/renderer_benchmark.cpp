// The renderer's speed: quads appended per second (vertices transformed on the CPU on the way
// into the batch), and one frame of 3000 sprites in 3 textures through OpenGL.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/platform/gl_device.h"
#include "engine/platform/system_window.h"
#include "engine/render/quad.h"
#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"
#include "tests/benchmarks/process_meter.h"

namespace {

constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

void makeQuad(VS_VERTEX (&v)[4], float size) {
  const float xs[4] = {0, size, size, 0};
  const float ys[4] = {0, 0, size, size};
  for (int i = 0; i < 4; ++i) {
    v[i] = VS_VERTEX{};
    v[i].x = xs[i];
    v[i].y = ys[i];
    v[i].color = 0xFFFFFFFF;
    v[i].u = xs[i] / size;
    v[i].v = ys[i] / size;
  }
}

VS_MATRIX spriteMatrix(int i) {
  VS_TRANSFORM3 transform;
  transform.position = {static_cast<float>(i % 64) * 16.0f, static_cast<float>(i / 64) * 16.0f, 0.0f};
  transform.pivot = {8.0f, 8.0f, 0.0f};
  transform.rotation.z = 0.01f * static_cast<float>(i);
  VS_MATRIX matrix;
  matrixIdentity(matrix);
  matrixFromTransform(matrix, transform);
  return matrix;
}

void BM_AddToBatchQuads(benchmark::State& state) {
  auto owned = std::make_unique<VCRecordingDevice>();
  VCRecordingDevice* device = owned.get();
  device->keepGeometry = false;
  VCRenderer renderer;
  if (renderer.init(std::move(owned)) != 1) {
    state.SkipWithError("renderer init failed");
    return;
  }
  VS_TEXTURE* texture = renderer.createTexture(16, 16);
  VS_VERTEX quad[4];
  makeQuad(quad, 16.0f);
  renderer.setWorldMatrix(spriteMatrix(7));
  for (auto _ : state) {
    renderer.addToBatch(quad, texture, VE_RENDER_STATE::SPRITES, 4, kQuadIndices, 6);
    if (device->draws.size() > 1024) device->draws.clear();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("quads");
}
BENCHMARK(BM_AddToBatchQuads);

// The sprite path: a quad with its own transform (a parent, a turn, a scale), as the widgets and
// the board's cells draw, from the transform to the vertices in the batch.
void BM_QuadDrawWithItsOwnTransform(benchmark::State& state) {
  auto owned = std::make_unique<VCRecordingDevice>();
  VCRecordingDevice* device = owned.get();
  device->keepGeometry = false;
  VCRenderer renderer;
  if (renderer.init(std::move(owned)) != 1) {
    state.SkipWithError("renderer init failed");
    return;
  }
  VCRenderer* previous = gRenderer;
  gRenderer = &renderer;
  VS_TEXTURE* texture = renderer.createTexture(16, 16);
  VS_TRANSFORM3 parent;
  parent.position = {300.0f, 200.0f, 0.0f};
  VS_TRANSFORM3 own;
  own.parent = &parent;
  own.position = {40.0f, 30.0f, 0.0f};
  own.pivot = {8.0f, 8.0f, 0.0f};
  own.scale = {0.9f, 0.9f, 1.0f};
  own.rotation.z = 0.3f;
  VCQuad quad(texture, &own);
  for (auto _ : state) {
    quad.draw();
    if (device->draws.size() > 1024) device->draws.clear();
  }
  gRenderer = previous;
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("quads");
}
BENCHMARK(BM_QuadDrawWithItsOwnTransform);

void BM_GlFrameOf3000SpritesIn3Textures(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    VCSystemWindow window(1024, 768);
    std::string error;
    std::unique_ptr<VIRenderDevice> device;
    // The argument is the anisotropy of the sprite word's filter: 0 the device's own choice.
    VS_GL_DEVICE_OPTIONS options;
    options.anisotropy = static_cast<float>(state.range(0));
    if (window.create("benchmark", &error)) device = createGlDevice(window, &error, options);
    if (!device) {
      state.SkipWithError(error.c_str());
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return;
    }
    VCRenderer renderer;
    renderer.init(std::move(device));
    VS_TEXTURE* textures[3] = {renderer.createTexture(16, 16), renderer.createTexture(16, 16),
                               renderer.createTexture(16, 16)};
    VS_VERTEX quad[4];
    makeQuad(quad, 16.0f);
    std::vector<VS_MATRIX> matrices;
    for (int i = 0; i < 3000; ++i) matrices.push_back(spriteMatrix(i));
    int drawCalls = 0;
    bench::CpuMeter cpu;
    cpu.start();
    for (auto _ : state) {
      if (renderer.beginFrame() != 1) {
        state.SkipWithError("frame did not begin");
        break;
      }
      // Sprites of one texture one after another, as the screens draw their layers.
      for (int i = 0; i < 3000; ++i) {
        renderer.setWorldMatrix(matrices[i]);
        renderer.addToBatch(quad, textures[i / 1000], VE_RENDER_STATE::SPRITES, 4, kQuadIndices, 6);
      }
      renderer.flush();
      drawCalls = renderer.drawCallsThisFrame();
      renderer.endFrame();
    }
    state.counters["draw_calls"] = drawCalls;
    state.counters["main_thread_ms"] = cpu.threadMsPer(static_cast<double>(state.iterations()));
    state.counters["process_ms"] = cpu.processMsPer(static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * 3000);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_GlFrameOf3000SpritesIn3Textures)->Arg(0)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
