// The shipped level scene's cost: one level load with its first resource activation, then the
// shipped 10x10 level (board, decoration, clue numbers, controls, bonus flights) drawn frame after
// frame at rest and while a drag is held, with the draw calls, distinct textures, main-thread and
// whole-process CPU and resident memory per frame as counters. Runs on a real window, so start
// it on an X server (tools/bench/compare.sh runs it under Xvfb beside the bare program). With
// --scene-dump=FILE the benchmark at rest also writes its frame (textures and quads) for that
// program.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/platform/app_frame.h"
#include "engine/platform/input.h"
#include "engine/render/font_set.h"
#include "engine/render/recording_device.h"
#include "engine/render/render_modules.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlases.h"
#include "engine/resources/resource_manager.h"
#include "game/gameplay/board_bot_factory.h"
#include "game/gameplay/board_decoration.h"
#include "game/gameplay/bonus_flights.h"
#include "game/gameplay/control_panel.h"
#include "game/gameplay/gameplay.h"
#include "tests/benchmarks/process_meter.h"
#include "tests/benchmarks/scene_dump.h"
#include "tests/support/app_slots.h"
#include "tests/support/fake_game_host.h"

namespace {

namespace fs = std::filesystem;

const char* const kLevel = "pack01 level05.xml";

void openShippedRepositories() {
  openRepository("");
  openRepository("data");
  std::vector<std::string> folders;
  std::error_code error;
  for (fs::recursive_directory_iterator it(fs::path("data/share"), error), end; !error && it != end;
       it.increment(error))
    if (it->is_directory()) folders.push_back(it->path().generic_string());
  std::sort(folders.begin(), folders.end());
  for (const std::string& folder : folders) openRepository(folder.c_str());
  openRepository("pack01");
}

// The level scene as the game builds it, without sound.
struct LevelScene {
  VCEventDispatcher dispatcher;
  test_support::FakeHost host;
  VCFontSet fonts;
  std::unique_ptr<gcBoardBotFactory> boardBots;
  std::unique_ptr<gcGameplay> level;

  bool build() {
    // As the game does before it loads its fonts.
    textureAtlases().load("data/share/gameplay scene_atlas.xml");
    host.background = "data/share/gameplay level_background.png";
    level = std::make_unique<gcGameplay>(dispatcher, &host);
    if (!fonts.load("data/share/font fonts.xml")) return false;
    pugi::xml_document* document = getXmlResource("data/share/main/other gameplay.xml");
    if (!document) return false;
    VCPropertyMap names;
    names.loadXml(document->first_child());
    releaseResource(document);
    const VCProperty* ambient = names.find("ambient");
    if (!ambient) return false;
    level->fonts = &fonts;
    auto decoration = std::make_unique<gcBoardDecoration>(dispatcher, &fonts, ambient->text);
    gcBoardDecoration* shown = decoration.get();
    level->setDecoration(std::move(decoration));
    level->setBonusEffects(std::make_unique<gcBonusFlights>(&level->gridSettings(), shown, &fonts, nullptr));
    level->loadSettings(names);
    level->loadEffects(names);
    auto controls = std::make_unique<gcControlPanel>(dispatcher, level.get());
    if (!controls->loadAll(names)) return false;
    level->setControls(std::move(controls));
    boardBots = std::make_unique<gcBoardBotFactory>(&level->gridSettings());
    level->board().bots = boardBots.get();
    return true;
  }
  bool load() {
    const bool loaded = level->loadLevel(kLevel);
    level->activateResources();
    return loaded;
  }
  void destroy() {
    if (level) {
      level->deactivateResources();
      level.reset();
    }
    fonts.releaseTextures();
    fonts.destroy();
    collectUnusedResources();
  }
};

LevelScene* gScene = nullptr;
std::string gDumpFile;
bool dumpScene(const std::string& file);
bool gButtonHeld = false;

int onInit(std::intptr_t) { return 1; }
int onUpdate(std::intptr_t) {
  if (gScene && gScene->level) gScene->level->update();
  return 0;
}
int onDraw(std::intptr_t) {
  if (gScene && gScene->level) {
    gScene->level->draw();
    gScene->dispatcher.dispatchQueued();
  }
  return 0;
}
int onKeyDown(std::intptr_t code) {
  if (gScene && gScene->level) gScene->level->onPointerDown(static_cast<int>(code));
  return 0;
}
int onKeyUp(std::intptr_t code) {
  if (gScene && gScene->level) gScene->level->onPointerUp(static_cast<int>(code));
  return 0;
}
int onPointerMove(std::intptr_t) {
  if (gScene && gScene->level) gScene->level->onPointerMove();
  return 0;
}

bool gEngineUp = false;
std::string gStartError;

// The engine on a window, unpaced, in the source tree's start folder.
bool startEngine() {
  if (gEngineUp) return true;
  if (!gStartError.empty()) return false;
  std::error_code error;
  fs::current_path(NONOGRAM_SOURCE_DIR, error);
  gAppSettings = appInitGlobals();
  static test_support::ScopedAppSlots slots;
  slots.set(AppEvent::INIT, &onInit);
  slots.set(AppEvent::UPDATE, &onUpdate);
  slots.set(AppEvent::DRAW, &onDraw);
  slots.set(AppEvent::KEY_DOWN, &onKeyDown);
  slots.set(AppEvent::KEY_UP, &onKeyUp);
  slots.set(AppEvent::MOUSE_MOVE, &onPointerMove);
  installWindowAndRendererModules();
  installResourceManagerModule();
  if (appInit("level scene benchmark") < 0) {
    gStartError = "the engine did not start (no display?)";
    return false;
  }
  gAppSettings->updateCap = 0;
  gAppSettings->drawCap = 0;
  gAppSettings->running = true;
  openShippedRepositories();
  gEngineUp = true;
  return true;
}

LevelScene* shownScene() {
  if (gScene) return gScene;
  auto scene = std::make_unique<LevelScene>();
  if (!scene->build() || !scene->load()) return nullptr;
  gScene = scene.release();
  // A few frames so that the start of the level has played out.
  for (int i = 0; i < 240; ++i) appFrameStep();
  return gScene;
}

void reportFrames(benchmark::State& state, const bench::CpuMeter& cpu) {
  const double frames = static_cast<double>(state.iterations());
  state.counters["draw_calls"] = gRenderer->drawCallsThisFrame();
  state.counters["textures"] = gRenderer->texturesThisFrame();
  state.counters["main_thread_ms"] = cpu.threadMsPer(frames);
  state.counters["process_ms"] = cpu.processMsPer(frames);
  state.counters["resident_mb"] = bench::residentBytes() / (1024.0 * 1024.0);
}

void BM_LevelLoad(benchmark::State& state) {
  if (!startEngine()) {
    state.SkipWithError(gStartError.c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    LevelScene scene;
    const bool built = scene.build();
    state.ResumeTiming();
    const bool loaded = built && scene.load();
    state.PauseTiming();
    scene.destroy();
    state.ResumeTiming();
    if (!loaded) {
      state.SkipWithError("the shipped level did not load");
      break;
    }
  }
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

void BM_LevelSceneAtRest(benchmark::State& state) {
  if (!startEngine() || !shownScene()) {
    state.SkipWithError("no level scene");
    return;
  }
  bench::CpuMeter cpu;
  cpu.start();
  for (auto _ : state) appFrameStep();
  reportFrames(state, cpu);
  if (!gDumpFile.empty() && !dumpScene(gDumpFile)) state.SkipWithError("the scene could not be written");
  gDumpFile.clear();
}
BENCHMARK(BM_LevelSceneAtRest)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LevelSceneDragHeld(benchmark::State& state) {
  LevelScene* scene = startEngine() ? shownScene() : nullptr;
  if (!scene) {
    state.SkipWithError("no level scene");
    return;
  }
  gcProcess& board = scene->level->board();
  const auto cell = [&board](int column) { return board.cellAt(column, 2)->transform.position; };
  if (!gButtonHeld) {
    gInput->pointerMoved(static_cast<int>(cell(0).x), static_cast<int>(cell(0).y));
    gInput->buttonDown(1);
    gButtonHeld = true;
  }
  // The held drag sweeps the row to its end and back, one cell a frame.
  int step = 0;
  bench::CpuMeter cpu;
  cpu.start();
  for (auto _ : state) {
    const int column = std::abs(step++ % 18 - 9);
    gInput->pointerMoved(static_cast<int>(cell(column).x), static_cast<int>(cell(column).y));
    appFrameStep();
  }
  reportFrames(state, cpu);
}
BENCHMARK(BM_LevelSceneDragHeld)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The frame at rest drawn once more into a recorder, with the textures read back from GL.
bool dumpScene(const std::string& file) {
  if (!startEngine() || !shownScene()) return false;
  VCRenderer* shown = gRenderer;
  auto owned = std::make_unique<VCRecordingDevice>();
  VCRecordingDevice* recorder = owned.get();
  VCRenderer recording;
  if (recording.init(std::move(owned)) != 1) return false;
  gRenderer = &recording;
  recording.beginFrame();
  gScene->level->draw();
  recording.endFrame();
  gRenderer = shown;
  bench::VS_SCENE_DUMP dump;
  for (const VS_RECORDED_DRAW& draw : recorder->draws) {
    if (draw.source != VE_DRAW_SOURCE::INDEXED || draw.primitive != VE_PRIMITIVE::TRIANGLE_LIST) continue;
    // Sprites that hold the shown renderer's stand-in are skipped there, not here.
    if (draw.state.texture == shown->defaultTexture()->texture) continue;
    bench::VS_SCENE_DRAW out;
    out.texture = draw.state.texture;
    out.blending = draw.state.blending;
    out.additive = draw.state.additive;
    out.linear = draw.state.filter != VE_FILTER::POINT;
    out.vertices = draw.vertices;
    out.indices = draw.indices;
    const std::uint32_t id = out.texture;
    dump.draws.push_back(std::move(out));
    if (id == 0 || dump.hasTexture(id)) continue;
    bench::VS_SCENE_TEXTURE texture;
    texture.id = id;
    glBindTexture(GL_TEXTURE_2D, id);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texture.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texture.height);
    texture.rgba.resize(static_cast<std::size_t>(texture.width) * texture.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.rgba.data());
    dump.textures.push_back(std::move(texture));
  }
  // Nothing is drawn after this, so the device's idea of the bound texture may go stale.
  return dump.write(file);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "x11", 0);
  std::vector<char*> arguments;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--scene-dump=", 13) == 0)
      gDumpFile = argv[i] + 13;
    else
      arguments.push_back(argv[i]);
  }
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gScene) {
    gScene->destroy();
    delete gScene;
    gScene = nullptr;
  }
  if (gEngineUp) appShutdown();
  return 0;
}
