// Checks the level scene's shipped descriptions: the gameplay settings file and its resources, every
// texture they name, and the textures' sizes against the frame grids and the board's geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/image_decoder.h"

namespace {

const std::string kResources = std::string(NONOGRAM_SOURCE_DIR) + "/Resources/";
const std::string kSettingsFile = "data/share/main/other gameplay.xml";

// The board's base geometry: the base cell size (the art of the larger ones carries its size in its
// names), blocks and the gap between blocks.
constexpr int kCell = 24;
constexpr int kBlockCells = 5;
constexpr int kBlockGap = 4;

// A resource name is "repository entry" (the repository a folder below Resources/) or a plain name
// of a file directly in Resources/.
std::string fileOf(const std::string& name) {
  const std::size_t space = name.find(' ');
  if (space == std::string::npos) return kResources + name;
  if (name.find(' ', space + 1) != std::string::npos) return {};  // a name with two spaces finds nothing
  return kResources + name.substr(0, space) + "/" + name.substr(space + 1);
}

struct ImageSize {
  int width = 0;
  int height = 0;
};

// Width and height from a PNG's header; {0, 0} when the file is missing or not a PNG.
ImageSize pngSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  unsigned char header[24] = {};
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return {};
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(signature, signature + 8, header) || std::string(header + 12, header + 16) != "IHDR")
    return {};
  auto word = [&](int at) {
    return static_cast<int>((std::uint32_t(header[at]) << 24) | (header[at + 1] << 16) |
                            (header[at + 2] << 8) | header[at + 3]);
  };
  return {word(16), word(20)};
}

ImageSize textureSize(const std::string& name) { return pngSize(fileOf(name)); }

// True when every column of the image (along x) or every row (along y) is the same as the first:
// repeated that way, it shows no seam wherever the repetition stops.
bool sameAlong(const std::string& name, bool alongX) {
  VS_IMAGE image;
  if (!decodeImageFile(fileOf(name), image)) return false;
  const auto pixel = [&image](int x, int y) {
    const std::uint8_t* at = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return std::vector<std::uint8_t>(at, at + 4);
  };
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (pixel(x, y) != (alongX ? pixel(0, y) : pixel(x, 0))) return false;
  return true;
}

std::pair<int, int> intPair(const char* text) {
  std::istringstream in(text);
  int a = 0, b = 0;
  in >> a >> b;
  return {a, b};
}

class ShippedSceneData : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(settings_.load_file(fileOf(kSettingsFile).c_str())) << kSettingsFile;
    for (pugi::xml_node param : settings_.first_child().children())
      keys_[param.attribute("key").value()] = param.attribute("value").value();
    for (const char* key : {"settings", "effects", "numbers", "ambient"}) {
      ASSERT_TRUE(documents_[key].load_file(fileOf(keys_[key]).c_str())) << key << ": " << keys_[key];
    }
  }

  pugi::xml_node root(const std::string& key) { return documents_[key].first_child(); }

  // Every texture a description names: sprite and animation files, particle textures, the frame's
  // slices and the highlight bars.
  static std::vector<std::string> texturesNamedBy(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xpath_node file : node.select_nodes(".//FILE")) names.push_back(file.node().child_value());
    for (pugi::xpath_node attribute : node.select_nodes(".//@texture | .//@TEXTURE"))
      names.push_back(attribute.attribute().value());
    for (const char* slice : {"ul", "up", "ur", "lt", "mid", "rt", "dl", "dn", "dr"}) {
      pugi::xml_attribute named = node.child("border").attribute(slice);
      if (named) names.push_back(named.value());
    }
    for (const char* bar : {"vertical", "horisontal"}) {
      pugi::xml_attribute named = node.child("highlight").attribute(bar);
      if (named) names.push_back(named.value());
    }
    return names;
  }

  pugi::xml_document settings_;
  std::map<std::string, std::string> keys_;
  std::map<std::string, pugi::xml_document> documents_;
};

TEST_F(ShippedSceneData, SettingsFileNamesEveryGameplayResource) {
  for (const char* key : {"ambient", "settings", "numbers", "effects", "check_mode", "hint_button",
                          "pause_button", "store_button", "reset_selection"}) {
    ASSERT_EQ(keys_.count(key), 1u) << key;
    EXPECT_FALSE(fileOf(keys_[key]).empty()) << key << " names " << keys_[key];
  }
  const pugi::xml_node money = root("settings");
  for (const char* attribute : {"sunime_one", "sunime_bonus", "max_hints"}) {
    EXPECT_TRUE(money.attribute(attribute)) << attribute;
  }
  EXPECT_GT(money.attribute("max_hints").as_int(), 0);
}

TEST_F(ShippedSceneData, EveryNamedTextureIsShipped) {
  int named = 0;
  for (const char* key : {"effects", "numbers", "ambient"}) {
    for (const std::string& name : texturesNamedBy(root(key))) {
      ++named;
      const ImageSize size = textureSize(name);
      EXPECT_GT(size.width, 0) << key << " names " << name << ", which is not a PNG under Resources/";
    }
  }
  EXPECT_GE(named, 30);  // the walk found the descriptions' textures at all
}

TEST_F(ShippedSceneData, NamedFontsAreInTheFontSet) {
  pugi::xml_document fontSet;
  ASSERT_TRUE(fontSet.load_file(fileOf("data/share/font fonts.xml").c_str()));
  std::set<std::string> fonts;
  for (pugi::xml_node font : fontSet.child("fonts").children("font"))
    fonts.insert(font.attribute("name").value());
  const pugi::xml_node numbers = root("numbers");
  const pugi::xml_node effects = root("effects");
  const std::vector<std::string> used = {
      numbers.child("numbersLeft").attribute("font").value(),
      numbers.child("numbersUp").attribute("font").value(),
      effects.child("font_selected").attribute("fntName").value(),
      effects.child("bonus_effect").child("font").attribute("fntName").value(),
      root("ambient").child("sunime").attribute("fntName").value()};
  for (const std::string& font : used) EXPECT_EQ(fonts.count(font), 1u) << font;
}

// Every animation description's texture divides into its frame grid and holds its frames.
TEST_F(ShippedSceneData, AnimationTexturesMatchTheirFrameGrids) {
  int animations = 0;
  for (const char* key : {"effects", "numbers", "ambient"}) {
    for (pugi::xpath_node found : root(key).select_nodes(".//ANIMATION")) {
      const pugi::xml_node animation = found.node();
      const std::string file = animation.parent().child_value("FILE");
      SCOPED_TRACE(std::string(key) + " " + animation.parent().name() + " " + file);
      const auto [columns, rows] = intPair(animation.attribute("grid").value());
      const int frames = animation.attribute("frames").as_int();
      ASSERT_GT(columns, 0);
      ASSERT_GT(rows, 0);
      EXPECT_GE(frames, 1);
      EXPECT_LE(frames, columns * rows);
      const ImageSize size = textureSize(file);
      ASSERT_GT(size.width, 0);
      EXPECT_EQ(size.width % columns, 0) << size.width;
      EXPECT_EQ(size.height % rows, 0) << size.height;
      ++animations;
    }
  }
  // Six named animations and the two marks of each larger cell size (six), two clue marks and those
  // of the large clue font on both sides for two cell sizes (four), three error panel parts.
  EXPECT_EQ(animations, 21);
}

// The frame size of an animation named in the effects resource.
ImageSize frameOf(pugi::xml_node animation) {
  const ImageSize size = textureSize(animation.child_value("FILE"));
  const auto [columns, rows] = intPair(animation.child("ANIMATION").attribute("grid").value());
  if (columns <= 0 || rows <= 0) return {};
  return {size.width / columns, size.height / rows};
}

// The cell art is drawn for every cell size a level takes; the base size's names carry no size.
TEST_F(ShippedSceneData, CellArtHasEachCellSize) {
  std::map<std::string, pugi::xml_node> named;
  for (pugi::xml_node animation : root("effects").child("animations").children())
    named[animation.attribute("name").value()] = animation;
  for (const char* name : {"square", "cross", "hint", "money", "end_level"})
    ASSERT_EQ(named.count(name), 1u) << name;
  // Cell effects are drawn on the cell centre at their frame size.
  for (const char* name : {"end_level", "pulse"}) {
    const ImageSize frame = frameOf(named[name]);
    EXPECT_EQ(frame.width, kCell) << name;
    EXPECT_EQ(frame.height, kCell) << name;
  }
  for (int cell : {kCell, 32, 40, 64}) {
    SCOPED_TRACE(cell);
    const std::string suffix = cell == kCell ? "" : "_" + std::to_string(cell);
    // The marks a cell of this size takes, at its size.
    for (const std::string name : {"square", "cross"}) {
      ASSERT_EQ(named.count(name + suffix), 1u) << name + suffix;
      const ImageSize frame = frameOf(named[name + suffix]);
      EXPECT_EQ(frame.width, cell) << name;
      EXPECT_EQ(frame.height, cell) << name;
    }
    // The textures the level files name by plain name, in the gameplay folder.
    for (const std::string frame : {"selection_yes", "selection_no"}) {
      const ImageSize size = textureSize("data/share/gameplay " + frame + suffix + ".png");
      EXPECT_EQ(size.width, cell) << frame;
      EXPECT_EQ(size.height, cell) << frame;
    }
    // A block's sprite steps by its size minus the gap, which must be the cells' block pitch.
    const ImageSize block = textureSize("data/share/gameplay block" + suffix + ".png");
    EXPECT_EQ(block.width - kBlockGap, kBlockCells * cell + kBlockGap);
    EXPECT_EQ(block.height, block.width);
  }
}

TEST_F(ShippedSceneData, DecorationTexturesFitTheBoard) {
  const pugi::xml_node ambient = root("ambient");
  // Clue strips: the background repeats along the grid, the same all along, and spans the strip's
  // thickness once; the sticks stand on their bottom middle, so an even width keeps them on whole
  // pixels.
  for (const char* earName : {"left_ear", "up_ear"}) {
    const pugi::xml_node ear = ambient.child(earName);
    const int thickness = ear.attribute("size").as_int();
    EXPECT_GT(thickness, 0) << earName;
    const ImageSize background = textureSize(ear.child("background").child_value("FILE"));
    EXPECT_EQ(background.height, thickness) << earName;
    EXPECT_TRUE(sameAlong(ear.child("background").child_value("FILE"), true)) << earName;
    EXPECT_EQ(textureSize(ear.child("stick").child_value("FILE")).width % 2, 0) << earName;
    EXPECT_EQ(textureSize(ear.child("stickBlock").child_value("FILE")).width, kBlockGap) << earName;
  }
  // Highlight bars repeat over a row or a column of cells of any size: one flat colour.
  for (const char* bar : {"horisontal", "vertical"}) {
    const std::string name = ambient.child("highlight").attribute(bar).value();
    EXPECT_TRUE(sameAlong(name, true) && sameAlong(name, false)) << bar;
  }
  // The frame's corners are equal and no wider than twice the outer gap, so they never cover a cell.
  const pugi::xml_node border = ambient.child("border");
  const ImageSize corner = textureSize(border.attribute("ul").value());
  EXPECT_LE(corner.width, 2 * (kBlockGap + 1));
  for (const char* slice : {"ur", "dl", "dr", "up", "dn", "lt", "rt"}) {
    const ImageSize size = textureSize(border.attribute(slice).value());
    EXPECT_EQ(size.width, corner.width) << slice;
    EXPECT_EQ(size.height, corner.height) << slice;
  }
  EXPECT_FALSE(border.attribute("mid")) << "a middle slice would be drawn over the cells";
}

TEST_F(ShippedSceneData, ErrorPanelAndMoneyStayBesideTheBoard) {
  const pugi::xml_node panel = root("ambient").child("error_panel");
  const auto [columns, rows] = intPair(panel.attribute("grid").value());
  const auto [gapX, gapY] = intPair(panel.attribute("interval").value());
  const auto [x, y] = intPair(panel.attribute("pos").value());
  const ImageSize mark = frameOf(panel.child("sprite"));
  ASSERT_GT(mark.width, 0);
  EXPECT_EQ(frameOf(panel.child("sprite_lock")).width, mark.width);
  // The last slot, centred on its place, stays inside the screen's control strip (x from 824).
  const int lastX = x + (columns - 1) * (gapX + mark.width), lastY = y + (rows - 1) * (gapY + mark.height);
  EXPECT_GE(x - mark.width / 2, 824);
  EXPECT_LE(lastX + mark.width / 2, 1024);
  EXPECT_LE(lastY + mark.height / 2, 768);
  const auto [moneyX, moneyY] = intPair(root("ambient").child("sunime").attribute("pos").value());
  EXPECT_GE(moneyX, 824);
  EXPECT_LT(moneyY, 768);
}

// Buttons and check boxes are five-frame strips; the hint count strip holds five badges.
TEST(ShippedControlArt, StripsDivideIntoFiveFrames) {
  for (const char* strip : {"button_pause.png", "button_store.png", "hint_count.png"}) {
    const ImageSize size = textureSize(std::string("data/share/gameplay ") + strip);
    ASSERT_GT(size.width, 0) << strip;
    EXPECT_EQ(size.width % 5, 0) << strip;
  }
  const ImageSize panel = textureSize("data/share/gameplay tool_switch_panel.png");
  const ImageSize knob = textureSize("data/share/gameplay tool_switch_knob.png");
  EXPECT_EQ(knob.height, panel.height);
  EXPECT_GT(panel.width, knob.width);
  const ImageSize background = textureSize("data/share/gameplay level_background.png");
  EXPECT_EQ(background.width, 1024);
  EXPECT_EQ(background.height, 768);
}

}  // namespace
