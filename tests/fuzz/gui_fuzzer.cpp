// GUI descriptions: every widget kind built, its art loaded, then pointer presses, drags,
// releases and keys dispatched through the tree.
#include <cstdint>

#include "engine/gui/gui_loader.h"
#include "engine/gui/gui_tree.h"
#include "engine/render/renderer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Passes the steps to the tree's root and stores each pointer dispatch's result in lastEvent. The
// dispatch calls take neither a button nor a position, so the button is dropped here; playSteps()
// has already moved the pointer in gInput.
struct TreeTarget : fuzz_support::VS_FUZZ_TARGET {
  VCGuiTree& tree;
  explicit TreeTarget(VCGuiTree& guiTree) : tree(guiTree) {}
  void pressed(int) override { tree.lastEvent = tree.root->dispatchPointerPressed(); }
  void released(int) override { tree.lastEvent = tree.root->dispatchPointerReleased(); }
  void moved() override { tree.lastEvent = tree.root->dispatchPointerMoved(); }
  void frame() override {
    tree.root->dispatchTick();
    tree.draw();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::useShippedResources();
  const fuzz_support::VS_FUZZ_INPUT input = fuzz_support::splitInput(data, size);
  pugi::xml_document document;
  if (!fuzz_support::parse(document, input.text)) return 0;
  VCGuiTree tree;
  loadLocalizedGui(tree, document.document_element(), nullptr);
  tree.loadResources();
  TreeTarget target(tree);
  fuzz_support::playSteps(input.steps, target);
  // The tree is still alive when finishInput() collects unused resources, so it has to let go of
  // its art first.
  tree.releaseResources();
  fuzz_support::finishInput();
  return 0;
}
