// Sprite animation descriptions (every element of the input with an "ANIMATION" child), played
// through every end rule with frames of several lengths.
#include <cstdint>

#include "engine/platform/app_frame.h"
#include "engine/render/animation.h"
#include "engine/render/renderer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void play(const pugi::xml_node& node) {
  VEL::G_ANIMATION animation;
  if (!animation.load(node)) return;
  animation.acquire();
  animation.playing = true;
  for (float dt : {0.0f, 0.016f, 0.5f, 3.0f, 1e9f}) {
    gFrameDelta = dt;
    for (int i = 0; i < 8; ++i) animation.update();
    animation.draw();
  }
  VEL::G_ANIMATION copy(animation);
  copy.setFrame(-1);
  animation.release();
  gRenderer->flush();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::useShippedResources();
  pugi::xml_document document;
  if (!fuzz_support::parse(document, fuzz_support::splitInput(data, size).text)) return 0;
  int played = 0;
  for (const pugi::xpath_node& found : document.select_nodes("//*[ANIMATION]")) {
    if (++played > 8) break;
    play(found.node());
  }
  gFrameDelta = 0.0f;
  fuzz_support::finishInput();
  return 0;
}
