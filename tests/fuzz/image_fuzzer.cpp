// Image files: the header check and the decoder, then a texture from the same bytes.
#include <cstdint>

#include "engine/platform/image_decoder.h"
#include "engine/render/renderer.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::useRecordingRenderer();
  VS_IMAGE image;
  if (decodeImageMemory(data, size, image) &&
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    __builtin_trap();
  VS_TEXTURE* texture = gRenderer->loadTextureMemory(data, size);
  if (texture != gRenderer->defaultTexture()) gRenderer->releaseTexture(texture);
  return 0;
}
