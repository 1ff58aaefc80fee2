// Makes one bitmap font from an outline font: a glyph atlas PNG (white glyphs, antialiased alpha, so
// the game can tint them) and its text-XML description with chars and kernings.
//
//   font_generator --font FILE.ttf --size PIXELS --face NAME --out STEM
//
// writes STEM.png and STEM.xml.
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "tools/common/rect_packer.h"
#include "tools/fonts/glyph_set.h"

namespace {

// Empty pixels around every glyph on the page.
constexpr int kSpacing = 2;

// The line-edit box draws "?" for a character it lacks and its caret is "|": every font needs both.
constexpr std::uint32_t kRequired[] = {'?', '|'};

struct Options {
  std::string font;
  int size = 0;
  std::string face;
  std::string out;
};

bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const std::string value = argv[i + 1];
    if (key == "--font") {
      options.font = value;
    } else if (key == "--size") {
      options.size = std::atoi(value.c_str());
    } else if (key == "--face") {
      options.face = value;
    } else if (key == "--out") {
      options.out = value;
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && !options.font.empty() && options.size > 0 && options.size <= 512 &&
         !options.face.empty() && !options.out.empty();
}

// Places every glyph on the page; glyphs of equal height go in code point order.
PageSize packGlyphs(std::vector<RenderedGlyph>& glyphs) {
  std::vector<std::size_t> byCode(glyphs.size());
  std::iota(byCode.begin(), byCode.end(), 0);
  std::sort(byCode.begin(), byCode.end(),
            [&](std::size_t a, std::size_t b) { return glyphs[a].code < glyphs[b].code; });
  std::vector<PackedRect> rects;
  for (std::size_t index : byCode) rects.push_back({glyphs[index].width, glyphs[index].height});
  const PageSize size = packRects(rects, kSpacing);
  for (std::size_t i = 0; i < byCode.size(); ++i) {
    glyphs[byCode[i]].atlasX = rects[i].x;
    glyphs[byCode[i]].atlasY = rects[i].y;
  }
  return size;
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAtlas(const std::string& path, const std::vector<RenderedGlyph>& glyphs, PageSize size) {
  // White everywhere, even where nothing is drawn, so that filtering at glyph edges never blends in
  // a dark colour.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height * 4, 255);
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
  for (const RenderedGlyph& glyph : glyphs) {
    for (int row = 0; row < glyph.height; ++row) {
      for (int column = 0; column < glyph.width; ++column) {
        const std::size_t target =
            (static_cast<std::size_t>(glyph.atlasY + row) * size.width + glyph.atlasX + column) * 4;
        pixels[target + 3] = glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column];
      }
    }
  }
  stbi_write_png_compression_level = 9;
  return stbi_write_png(path.c_str(), size.width, size.height, 4, pixels.data(), size.width * 4) != 0;
}

bool writeDescription(const std::string& path, const std::string& pageFile, const std::string& face,
                      const GlyphSet& set, PageSize size) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  pugi::xml_node font = document.append_child("font");

  pugi::xml_node info = font.append_child("info");
  info.append_attribute("face") = face.c_str();
  info.append_attribute("size") = set.pixelSize();
  info.append_attribute("bold") = set.bold() ? 1 : 0;
  info.append_attribute("italic") = 0;
  info.append_attribute("charset") = "";
  info.append_attribute("unicode") = 1;
  info.append_attribute("stretchH") = 100;
  info.append_attribute("smooth") = 1;
  info.append_attribute("aa") = 1;
  info.append_attribute("padding") = "0,0,0,0";
  info.append_attribute("spacing") = (std::to_string(kSpacing) + "," + std::to_string(kSpacing)).c_str();
  info.append_attribute("outline") = 0;

  pugi::xml_node common = font.append_child("common");
  common.append_attribute("lineHeight") = set.lineHeight();
  common.append_attribute("base") = set.base();
  common.append_attribute("scaleW") = size.width;
  common.append_attribute("scaleH") = size.height;
  common.append_attribute("pages") = 1;
  common.append_attribute("packed") = 0;
  common.append_attribute("alphaChnl") = 0;  // glyph coverage
  common.append_attribute("redChnl") = 4;    // constant one: white
  common.append_attribute("greenChnl") = 4;
  common.append_attribute("blueChnl") = 4;

  pugi::xml_node page = font.append_child("pages").append_child("page");
  page.append_attribute("id") = 0;
  page.append_attribute("file") = pageFile.c_str();

  std::vector<const RenderedGlyph*> sorted;
  for (const RenderedGlyph& glyph : set.glyphs()) sorted.push_back(&glyph);
  std::sort(sorted.begin(), sorted.end(),
            [](const RenderedGlyph* a, const RenderedGlyph* b) { return a->code < b->code; });
  pugi::xml_node chars = font.append_child("chars");
  chars.append_attribute("count") = static_cast<unsigned>(sorted.size());
  for (const RenderedGlyph* glyph : sorted) {
    pugi::xml_node node = chars.append_child("char");
    node.append_attribute("id") = glyph->code;
    node.append_attribute("x") = glyph->atlasX;
    node.append_attribute("y") = glyph->atlasY;
    node.append_attribute("width") = glyph->width;
    node.append_attribute("height") = glyph->height;
    node.append_attribute("xoffset") = glyph->xoffset;
    node.append_attribute("yoffset") = glyph->yoffset;
    node.append_attribute("xadvance") = glyph->xadvance;
    node.append_attribute("page") = 0;
    node.append_attribute("chnl") = 15;
  }

  pugi::xml_node kernings = font.append_child("kernings");
  kernings.append_attribute("count") = static_cast<unsigned>(set.kernings().size());
  for (const KerningPair& pair : set.kernings()) {
    pugi::xml_node node = kernings.append_child("kerning");
    node.append_attribute("first") = pair.first;
    node.append_attribute("second") = pair.second;
    node.append_attribute("amount") = pair.amount;
  }
  return document.save_file(path.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s --font FILE.ttf --size PIXELS --face NAME --out STEM\n", argv[0]);
    return 2;
  }
  GlyphSet set;
  std::string error;
  if (!set.render(options.font, options.size, defaultCharacterSet(), error)) {
    std::fprintf(stderr, "font_generator: %s\n", error.c_str());
    return 1;
  }
  for (std::uint32_t code : set.missing()) {
    std::fprintf(stderr, "font_generator: %s has no glyph for U+%04X\n", options.font.c_str(), code);
    if (std::find(std::begin(kRequired), std::end(kRequired), code) != std::end(kRequired)) return 1;
  }
  const PageSize size = packGlyphs(set.glyphs());
  if (size.width == 0) {
    std::fprintf(stderr, "font_generator: the glyphs do not fit on one page\n");
    return 1;
  }
  const std::string pngPath = options.out + ".png";
  if (!writeAtlas(pngPath, set.glyphs(), size) ||
      !writeDescription(options.out + ".xml", baseName(pngPath), options.face, set, size)) {
    std::fprintf(stderr, "font_generator: cannot write %s.png or %s.xml\n", options.out.c_str(),
                 options.out.c_str());
    return 1;
  }
  std::printf("%s: %zu glyphs, %zu kerning pairs, %dx%d atlas, line %d, base %d\n", options.out.c_str(),
              set.glyphs().size(), set.kernings().size(), size.width, size.height, set.lineHeight(),
              set.base());
  return 0;
}
