// Pack pages ("pages.xml") laid out as a paged grid and driven with the pointer.
#include <cstdint>

#include "engine/gui/pages.h"
#include "engine/render/renderer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Passes presses and releases on with their button number, while a move carries no argument
// because playSteps() has already put the position into gInput.
struct PagesTarget : fuzz_support::VS_FUZZ_TARGET {
  VCPages& grid;
  explicit PagesTarget(VCPages& pages) : grid(pages) {}
  void pressed(int button) override { grid.onPointerPressed(button); }
  void released(int button) override { grid.onPointerReleased(button); }
  void moved() override { grid.onPointerMoved(); }
  void frame() override {
    grid.update();
    grid.draw();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::useShippedResources();
  const fuzz_support::VS_FUZZ_INPUT input = fuzz_support::splitInput(data, size);
  pugi::xml_document document;
  if (!fuzz_support::parse(document, input.text)) return 0;
  VCPages grid;
  grid.loadXml(document.document_element(), nullptr);
  grid.show();
  PagesTarget target(grid);
  fuzz_support::playSteps(input.steps, target);
  // Page turns are called directly, forward and then back, so they run whatever the steps did; no
  // frame is played between them and hide().
  grid.nextPage();
  grid.previousPage();
  grid.hide();
  fuzz_support::finishInput();
  return 0;
}
