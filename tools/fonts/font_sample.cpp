// Draws lines of text from a bitmap font's atlas and description into a PNG, placing glyphs the way
// the game does (pen plus offsets, kerning by the previous character), to check a generated font by eye.
//
//   font_sample --xml FONT.xml --png FONT.png --out SAMPLE.png [--color RRGGBB] [--background RRGGBB]
//               [--guides] --text "first line" [--text "second line" ...]
//
// With --guides every line box is outlined in blue and its baseline drawn in red under the glyphs.
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kMargin = 8;

struct Glyph {
  int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb parseRgb(const std::string& text) {
  const unsigned long value = std::strtoul(text.c_str(), nullptr, 16);
  return {static_cast<int>((value >> 16) & 255), static_cast<int>((value >> 8) & 255),
          static_cast<int>(value & 255)};
}

// Code points of a UTF-8 string; a malformed byte stands for itself.
std::vector<std::uint32_t> decodeUtf8(const std::string& text) {
  std::vector<std::uint32_t> result;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (i + extra >= text.size()) extra = 0;  // cut short: take the byte as it is
    std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    result.push_back(code);
    i += 1 + extra;
  }
  return result;
}

class Canvas {
 public:
  Canvas(int width, int height, Rgb background)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 3) {
    for (std::size_t i = 0; i < pixels_.size(); i += 3) {
      pixels_[i] = static_cast<std::uint8_t>(background.r);
      pixels_[i + 1] = static_cast<std::uint8_t>(background.g);
      pixels_[i + 2] = static_cast<std::uint8_t>(background.b);
    }
  }

  void blend(int x, int y, Rgb colour, int alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    const int channels[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c)
      pixel[c] = static_cast<std::uint8_t>((pixel[c] * (255 - alpha) + channels[c] * alpha) / 255);
  }

  bool save(const std::string& path) const {
    return stbi_write_png(path.c_str(), width_, height_, 3, pixels_.data(), width_ * 3) != 0;
  }

 private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string xmlPath, pngPath, outPath;
  Rgb colour{255, 255, 255};
  Rgb background{40, 44, 52};
  bool guides = false;
  std::vector<std::vector<std::uint32_t>> lines;
  for (int i = 1; i < argc; ++i) {
    const std::string key = argv[i];
    if (key == "--guides") {
      guides = true;
      continue;
    }
    if (i + 1 >= argc) break;
    const std::string value = argv[++i];
    if (key == "--xml")
      xmlPath = value;
    else if (key == "--png")
      pngPath = value;
    else if (key == "--out")
      outPath = value;
    else if (key == "--color")
      colour = parseRgb(value);
    else if (key == "--background")
      background = parseRgb(value);
    else if (key == "--text")
      lines.push_back(decodeUtf8(value));
  }
  if (xmlPath.empty() || pngPath.empty() || outPath.empty() || lines.empty()) {
    std::fprintf(stderr,
                 "usage: %s --xml FONT.xml --png FONT.png --out SAMPLE.png [--color RRGGBB] "
                 "[--background RRGGBB] [--guides] --text LINE...\n",
                 argv[0]);
    return 2;
  }

  pugi::xml_document document;
  if (!document.load_file(xmlPath.c_str())) {
    std::fprintf(stderr, "font_sample: cannot read %s\n", xmlPath.c_str());
    return 1;
  }
  const pugi::xml_node font = document.child("font");
  const int lineHeight = font.child("common").attribute("lineHeight").as_int();
  const int base = font.child("common").attribute("base").as_int();
  std::map<std::uint32_t, Glyph> glyphs;
  for (pugi::xml_node node : font.child("chars").children("char")) {
    Glyph glyph{node.attribute("x").as_int(),       node.attribute("y").as_int(),
                node.attribute("width").as_int(),   node.attribute("height").as_int(),
                node.attribute("xoffset").as_int(), node.attribute("yoffset").as_int(),
                node.attribute("xadvance").as_int()};
    glyphs.emplace(node.attribute("id").as_uint(), glyph);
  }
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> kernings;
  for (pugi::xml_node node : font.child("kernings").children("kerning")) {
    kernings[{node.attribute("first").as_uint(), node.attribute("second").as_uint()}] =
        node.attribute("amount").as_int();
  }

  int atlasWidth = 0, atlasHeight = 0, channels = 0;
  stbi_uc* atlas = stbi_load(pngPath.c_str(), &atlasWidth, &atlasHeight, &channels, 4);
  if (atlas == nullptr) {
    std::fprintf(stderr, "font_sample: cannot read %s\n", pngPath.c_str());
    return 1;
  }

  int widest = 0;
  for (const auto& line : lines) {
    int width = 0;
    for (std::uint32_t code : line) {
      const auto found = glyphs.find(code);
      if (found != glyphs.end()) width += found->second.xadvance;
    }
    widest = std::max(widest, width);
  }
  Canvas canvas(widest + 2 * kMargin, static_cast<int>(lines.size()) * lineHeight + 2 * kMargin, background);

  for (std::size_t index = 0; index < lines.size(); ++index) {
    const int top = kMargin + static_cast<int>(index) * lineHeight;
    if (guides) {
      for (int x = kMargin; x < kMargin + widest; ++x) {
        canvas.blend(x, top, {80, 120, 255}, 110);
        canvas.blend(x, top + base, {255, 60, 60}, 150);
      }
    }
    int pen = kMargin;
    std::uint32_t previous = 0;
    for (std::uint32_t code : lines[index]) {
      const auto found = glyphs.find(code);
      if (found == glyphs.end()) continue;
      const Glyph& glyph = found->second;
      const auto kerning = kernings.find({previous, code});
      const int left = pen + glyph.xoffset + (kerning == kernings.end() ? 0 : kerning->second);
      for (int row = 0; row < glyph.height; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
          const int sx = glyph.x + column, sy = glyph.y + row;
          if (sx < 0 || sy < 0 || sx >= atlasWidth || sy >= atlasHeight) continue;
          const stbi_uc* texel = &atlas[(static_cast<std::size_t>(sy) * atlasWidth + sx) * 4];
          const Rgb tinted{colour.r * texel[0] / 255, colour.g * texel[1] / 255, colour.b * texel[2] / 255};
          canvas.blend(left + column, top + glyph.yoffset + row, tinted, texel[3]);
        }
      }
      pen += glyph.xadvance;
      previous = code;
    }
  }
  stbi_image_free(atlas);
  if (!canvas.save(outPath)) {
    std::fprintf(stderr, "font_sample: cannot write %s\n", outPath.c_str());
    return 1;
  }
  return 0;
}
