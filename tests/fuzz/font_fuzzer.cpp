// Bitmap font descriptions through both text renderers, printing texts of every alignment.
#include <cstdint>

#include "engine/render/font.h"
#include "engine/render/quad_font.h"
#include "engine/render/renderer.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::useRecordingRenderer();
  static VS_TEXTURE* atlas = gRenderer->createTexture(256, 128);
  const fuzz_support::VS_FUZZ_INPUT input = fuzz_support::splitInput(data, size);
  pugi::xml_document document;
  if (!fuzz_support::parse(document, input.text)) return 0;
  // The text printed: the input's tail when there is one, else every glyph kind the game draws.
  std::wstring text = L"Ab 12\n%d?\x263A\nW";
  if (!input.steps.empty()) text.assign(input.steps.begin(), input.steps.end());
  VCFont font;
  if (font.load(&document, atlas, 600)) {
    for (int alignment = 0; alignment <= 8; alignment += 4) {
      font.alignment = alignment;
      font.printText(512.0f, 384.0f, text.c_str());
      font.lineWidth(text.c_str());
      font.textOffsetY(text.c_str());
    }
  }
  VCQuadFont quadFont(document.document_element(), atlas);
  quadFont.drawText(100.0f, 100.0f, text.c_str());
  quadFont.lineWidth(text.c_str());
  fuzz_support::finishInput();
  return 0;
}
