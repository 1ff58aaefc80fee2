// Checks the bitmap fonts the game ships: the font set's entries, each description against its atlas,
// the glyphs every screen relies on, baselines and kerning.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <map>
#include <memory>
#include <ostream>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

const std::string kFontFolder = std::string(NONOGRAM_SOURCE_DIR) + "/Resources/data/share/font/";
const std::string kRepository = "data/share/font ";

struct FontEntry {
  std::string name;
  std::string texture;  // file name inside the font folder
  std::string xml;
};

// Test names and failure messages show the font's name instead of the record's bytes.
void PrintTo(const FontEntry& entry, std::ostream* out) { *out << entry.name; }

struct GlyphRect {
  int x, y, width, height, xoffset, yoffset, xadvance;
};

// Resource names in the font set are "repository entry"; returns the entry, or empty for another form.
std::string entryOf(const std::string& resourceName) {
  if (resourceName.compare(0, kRepository.size(), kRepository) != 0) return {};
  return resourceName.substr(kRepository.size());
}

std::vector<FontEntry> readFontSet() {
  pugi::xml_document document;
  std::vector<FontEntry> entries;
  if (!document.load_file((kFontFolder + "fonts.xml").c_str())) return entries;
  for (pugi::xml_node node : document.child("fonts").children()) {
    entries.push_back({node.attribute("name").value(), entryOf(node.attribute("texture").value()),
                       entryOf(node.attribute("xml").value())});
  }
  return entries;
}

struct Atlas {
  int width = 0, height = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
  const stbi_uc* at(int x, int y) const {
    return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 4;
  }
};

class ShippedFont : public testing::TestWithParam<FontEntry> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(document_.load_file((kFontFolder + GetParam().xml).c_str())) << GetParam().xml;
    font_ = document_.child("font");
    ASSERT_TRUE(font_);
    int channels = 0;
    atlas_.pixels.reset(
        stbi_load((kFontFolder + GetParam().texture).c_str(), &atlas_.width, &atlas_.height, &channels, 4));
    ASSERT_TRUE(atlas_.pixels) << GetParam().texture;
    for (pugi::xml_node node : font_.child("chars").children("char")) {
      const unsigned id = node.attribute("id").as_uint();
      EXPECT_EQ(glyphs_.count(id), 0u) << "glyph " << id << " listed twice";
      glyphs_[id] = {node.attribute("x").as_int(),       node.attribute("y").as_int(),
                     node.attribute("width").as_int(),   node.attribute("height").as_int(),
                     node.attribute("xoffset").as_int(), node.attribute("yoffset").as_int(),
                     node.attribute("xadvance").as_int()};
    }
  }

  int common(const char* attribute) const { return font_.child("common").attribute(attribute).as_int(); }

  pugi::xml_document document_;
  pugi::xml_node font_;
  Atlas atlas_;
  std::map<unsigned, GlyphRect> glyphs_;
};

TEST(ShippedFontSet, ListsTheFiveFontsByRepositoryName) {
  const std::vector<FontEntry> entries = readFontSet();
  std::vector<std::string> names;
  for (const FontEntry& entry : entries) {
    names.push_back(entry.name);
    EXPECT_FALSE(entry.texture.empty()) << entry.name << ": texture must be named inside data/share/font";
    EXPECT_FALSE(entry.xml.empty()) << entry.name << ": description must be named inside data/share/font";
  }
  EXPECT_EQ(names, (std::vector<std::string>{"font_clue", "font_clue_large", "font_text", "font_title",
                                             "font_small"}));
}

TEST_P(ShippedFont, DescriptionMatchesItsAtlas) {
  EXPECT_FALSE(std::string(font_.child("info").attribute("face").value()).empty());
  EXPECT_EQ(common("scaleW"), atlas_.width);
  EXPECT_EQ(common("scaleH"), atlas_.height);
  EXPECT_EQ(GetParam().texture, font_.child("pages").first_child().attribute("file").value());
  EXPECT_GT(common("base"), 0);
  EXPECT_GT(common("lineHeight"), common("base"));
}

TEST_P(ShippedFont, CoversTheGameAlphabets) {
  std::vector<unsigned> wanted = {'?', '|'};  // fallback glyph and caret
  for (unsigned code = 0x20; code <= 0x7E; ++code) wanted.push_back(code);
  for (unsigned code = 0xC0; code <= 0xFF; ++code) wanted.push_back(code);    // Latin-1 letters
  for (unsigned code = 0x410; code <= 0x44F; ++code) wanted.push_back(code);  // А..я
  wanted.insert(wanted.end(), {0x401, 0x451, 0x404, 0x454, 0x406, 0x456, 0x407, 0x457, 0x490, 0x491});
  for (unsigned code : wanted) EXPECT_EQ(glyphs_.count(code), 1u) << "no glyph for U+" << std::hex << code;
}

TEST_P(ShippedFont, GlyphsSitOnTheBaselineAndAdvance) {
  const int base = common("base");
  for (unsigned flat : {unsigned{'H'}, unsigned{'x'}, unsigned{'E'}, 0x41Du /* Н */}) {
    const GlyphRect& glyph = glyphs_.at(flat);
    EXPECT_EQ(glyph.yoffset + glyph.height, base) << "U+" << std::hex << flat << " not on the baseline";
  }
  EXPECT_GT(glyphs_.at('g').yoffset + glyphs_.at('g').height, base);  // descender below it
  EXPECT_LE(glyphs_.at('g').yoffset + glyphs_.at('g').height, common("lineHeight"));
  EXPECT_GE(glyphs_.at('H').yoffset, 0);
  EXPECT_EQ(glyphs_.at(' ').width, 0);
  for (const auto& [code, glyph] : glyphs_) EXPECT_GT(glyph.xadvance, 0) << "U+" << std::hex << code;
}

TEST_P(ShippedFont, KerningPairsNameExistingGlyphs) {
  int pairs = 0;
  std::map<std::pair<unsigned, unsigned>, int> amounts;
  for (pugi::xml_node node : font_.child("kernings").children("kerning")) {
    const unsigned first = node.attribute("first").as_uint();
    const unsigned second = node.attribute("second").as_uint();
    EXPECT_EQ(glyphs_.count(first) + glyphs_.count(second), 2u) << first << "," << second;
    amounts[{first, second}] = node.attribute("amount").as_int();
    ++pairs;
  }
  EXPECT_GT(pairs, 100);
  EXPECT_LT(amounts[std::make_pair(unsigned{'A'}, unsigned{'V'})], 0);
  EXPECT_LT(amounts[std::make_pair(unsigned{'T'}, unsigned{'o'})], 0);
}

// Every glyph lies inside the page, keeps clear of its neighbours, and the page is white with the
// coverage in alpha alone (so a tint colours it evenly).
TEST_P(ShippedFont, AtlasHoldsWhiteGlyphsInTheirRectanglesOnly) {
  std::vector<unsigned char> owner(static_cast<std::size_t>(atlas_.width) * atlas_.height, 0);
  for (const auto& [code, glyph] : glyphs_) {
    if (glyph.width == 0 || glyph.height == 0) continue;
    ASSERT_GE(glyph.x, 1);
    ASSERT_GE(glyph.y, 1);
    ASSERT_LE(glyph.x + glyph.width, atlas_.width - 1) << "U+" << std::hex << code;
    ASSERT_LE(glyph.y + glyph.height, atlas_.height - 1) << "U+" << std::hex << code;
    int strongest = 0;
    for (int y = glyph.y; y < glyph.y + glyph.height; ++y) {
      for (int x = glyph.x; x < glyph.x + glyph.width; ++x) {
        unsigned char& cell = owner[static_cast<std::size_t>(y) * atlas_.width + x];
        ASSERT_EQ(cell, 0) << "U+" << std::hex << code << " overlaps another glyph";
        cell = 1;
        strongest = std::max<int>(strongest, atlas_.at(x, y)[3]);
      }
    }
    EXPECT_GT(strongest, 128) << "U+" << std::hex << code << " is empty";
  }
  for (int y = 0; y < atlas_.height; ++y) {
    for (int x = 0; x < atlas_.width; ++x) {
      const stbi_uc* texel = atlas_.at(x, y);
      ASSERT_EQ(texel[0] & texel[1] & texel[2], 255) << "not white at " << x << "," << y;
      if (owner[static_cast<std::size_t>(y) * atlas_.width + x] == 0) {
        ASSERT_EQ(texel[3], 0) << "stray coverage at " << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FontSet, ShippedFont, testing::ValuesIn(readFontSet()),
                         [](const testing::TestParamInfo<FontEntry>& info) { return info.param.name; });

}  // namespace
