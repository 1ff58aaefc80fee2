/*
 * Sets up the engine for the fuzz harnesses and turns raw input bytes into files, documents or
 * pointer and key steps. The renderer and the input object are made on first use, kept in function
 * statics and published through globals, so later inputs in the same process share them. A harness
 * runs its setup function first, then its input, and calls finishInput() last to drop what that
 * input left behind.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/platform/app_frame.h"
#include "engine/platform/input.h"
#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_textures.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "game/shell/settings.h"

namespace fs = std::filesystem;

namespace fuzz_support {

namespace {

// A walk that presses, drags and releases across the logical screen.
const std::string kDefaultSteps = std::string(
    "\x02\x80\x80\x00\x00\x80\x80\x01\x03\x00\x00\x10\x02\x90\x90\x00"
    "\x01\x90\x90\x01\x03\x00\x00\x10\x02\x10\x10\x00\x00\x10\x10\x02"
    "\x01\x10\x10\x02\x04\x00\x00\x0d\x03\x00\x00\x40",
    44);

// Lets finishInput() reach the recorded draws after the device has moved into the renderer; null
// until useRecordingRenderer() has run.
VCRecordingDevice* gDevice = nullptr;  // owned by the renderer

}  // namespace

void useRecordingRenderer() {
  static std::unique_ptr<VCRenderer> renderer;
  if (renderer) return;
  renderer = std::make_unique<VCRenderer>();
  auto device = std::make_unique<VCRecordingDevice>();
  device->keepGeometry = false;
  gDevice = device.get();
  renderer->init(std::move(device));
  gRenderer = renderer.get();
  installRendererTextures();
}

void useShippedResources() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  // The start-up folder is the tree itself, so Resources/ is the shipped one; nothing writes there.
  fs::current_path(NONOGRAM_SOURCE_DIR);
  clearAppPaths();
  getAppPaths();
  useRecordingRenderer();
  createResourceManager();
  openRepository("");
  openRepository("data");
  openShareRepositories();
}

void finishInput() {
  if (gRenderer) gRenderer->flush();
  // Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
  if (gDevice) std::vector<VS_RECORDED_DRAW>().swap(gDevice->draws);
  if (gResourceManager) collectUnusedResources();
}

std::string freshFolder() {
  // A plain array outlives every destructor, so the exit handler can still name the folder.
  static char made[] = "/tmp/nonogram_fuzz_XXXXXX";
  static const std::string folder = [] {
    // mkdtemp writes the real name over the X characters in place, so the exit handler sees the
    // finished path.
    if (!mkdtemp(made)) std::abort();
    // Gone with the process, so that no run leaves its files behind.
    std::atexit([] {
      std::error_code error;
      fs::remove_all(made, error);
    });
    return std::string(made) + "/";
  }();
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) fs::remove_all(entry.path(), error);
  return folder;
}

std::string writeInput(const std::uint8_t* data, std::size_t size, const std::string& name) {
  const std::string path = freshFolder() + name;
  // The stream closes when the function returns, so the bytes are in the file before the caller
  // opens it.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

// The NUL belongs to neither part: "ab", NUL, "cd" gives the text "ab" and the steps "cd".
VS_FUZZ_INPUT splitInput(const std::uint8_t* data, std::size_t size) {
  const std::string all(reinterpret_cast<const char*>(data), size);
  const std::size_t end = all.find('\0');
  if (end == std::string::npos) return {all, {}};
  return {all.substr(0, end), all.substr(end + 1)};
}

bool parse(pugi::xml_document& document, const std::string& text) {
  return document.load_buffer(text.data(), text.size());
}

void playSteps(const std::string& given, VS_FUZZ_TARGET& target) {
  static std::unique_ptr<VCInput> input;
  if (!input) {
    input = std::make_unique<VCInput>();
    gInput = input.get();
  }
  // Only a wholly empty tail selects the default walk; a tail of one to three bytes plays no step,
  // and spare bytes after the last group of four are ignored.
  const std::string& steps = given.empty() ? kDefaultSteps : given;
  // A bounded number of steps keeps one input fast.
  const std::size_t count = std::min<std::size_t>(steps.size() / 4, 64);
  for (std::size_t i = 0; i < count; ++i) {
    const auto* step = reinterpret_cast<const std::uint8_t*>(steps.data() + 4 * i);
    // A byte scales to 0..1020 across and 0..765 down, which stays inside the 1024 by 768 screen.
    const int x = step[1] * 4;
    const int y = step[2] * 3;
    const int button = (step[3] & 1) ? 2 : 1;
    switch (step[0] % 5) {
      case 0:
        input->pointerMoved(x, y);
        target.moved();
        break;
      case 1:
        input->pointerMoved(x, y);
        input->buttonUp(button);
        target.released(button);
        break;
      case 2:
        input->pointerMoved(x, y);
        input->buttonDown(button);
        target.pressed(button);
        break;
      case 3:
        // An argument of 16 gives frames of 0.25 s, and 255 gives just under 4 s; the length holds
        // until another step of this kind.
        gFrameDelta = static_cast<float>(step[3]) / 64.0f;
        break;
      default: {
        const wchar_t typed[2] = {static_cast<wchar_t>(step[3]), 0};
        input->keyDown(step[3], typed);
        input->keyUp(step[3]);
        break;
      }
    }
    target.frame();
    input->ageKeys();
  }
  // The next input must not start with this one's frame length.
  gFrameDelta = 0.0f;
}

}  // namespace fuzz_support
