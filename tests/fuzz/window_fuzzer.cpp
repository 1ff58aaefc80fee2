// Window files: a window built from the file, shown, driven with the pointer and keys through its
// show and hide animations, and unloaded.
#include <cstdint>

#include "engine/render/renderer.h"
#include "engine/windows/editbox_window.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct WindowTarget : fuzz_support::VS_FUZZ_TARGET {
  VCWindow& window;
  explicit WindowTarget(VCWindow& shown) : window(shown) {}
  void pressed(int button) override { window.pointerPressed(button); }
  void released(int button) override { window.pointerReleased(button); }
  void moved() override { window.pointerMoved(); }
  void frame() override {
    window.update();
    window.draw();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::useShippedResources();
  const fuzz_support::VS_FUZZ_INPUT input = fuzz_support::splitInput(data, size);
  pugi::xml_document document;
  if (!fuzz_support::parse(document, input.text)) return 0;
  VCWindow_Simple window;
  window.loadXml(document.document_element());
  window.computePositions();
  window.loadResources();
  window.show(false);
  WindowTarget target(window);
  fuzz_support::playSteps(input.steps, target);
  window.hide(false);
  fuzz_support::playSteps(input.steps, target);
  window.unloadResources();
  fuzz_support::finishInput();
  return 0;
}
