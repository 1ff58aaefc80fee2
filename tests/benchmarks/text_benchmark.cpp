// Text layout speed: glyphs laid out and appended per second by the batched font (one batch call
// per text), against the glyph-by-glyph font (one quad per glyph), both on a shipped font.
#include <benchmark/benchmark.h>

#include <cwchar>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/render/font.h"
#include "engine/render/quad_font.h"
#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"

namespace {

// The repository root, from where this file lies in it.
std::string fontXml() {
  const std::string here = __FILE__;
  return here.substr(0, here.rfind("tests/benchmarks/")) + "Resources/data/share/font/font_text.xml";
}
const wchar_t* const kLine = L"Every row and column shows the runs of its filled cells: 3 1 2";

struct TextBench {
  TextBench() {
    auto owned = std::make_unique<VCRecordingDevice>();
    device = owned.get();
    device->keepGeometry = false;
    ready = renderer.init(std::move(owned)) == 1 && document.load_file(fontXml().c_str());
    gRenderer = &renderer;
    atlas = renderer.createTexture(256, 256);
  }
  ~TextBench() { gRenderer = nullptr; }
  VCRenderer renderer;
  VCRecordingDevice* device = nullptr;
  pugi::xml_document document;
  VS_TEXTURE* atlas = nullptr;
  bool ready = false;
};

void BM_FontPrintLine(benchmark::State& state) {
  TextBench bench;
  VCFont font;
  if (!bench.ready || !font.load(&bench.document, bench.atlas, 600)) {
    state.SkipWithError("font not loaded");
    return;
  }
  for (auto _ : state) {
    font.printText(512.0f, 384.0f, kLine);
    bench.renderer.flush();
    bench.device->draws.clear();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(std::wcslen(kLine)));
}
BENCHMARK(BM_FontPrintLine);

void BM_QuadFontDrawLine(benchmark::State& state) {
  TextBench bench;
  if (!bench.ready) {
    state.SkipWithError("font not loaded");
    return;
  }
  VCQuadFont font(bench.document.document_element(), bench.atlas);
  for (auto _ : state) {
    font.drawText(20.0f, 384.0f, kLine);
    bench.renderer.flush();
    bench.device->draws.clear();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(std::wcslen(kLine)));
}
BENCHMARK(BM_QuadFontDrawLine);

}  // namespace
