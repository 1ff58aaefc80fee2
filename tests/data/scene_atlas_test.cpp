// Checks the level scene's shipped texture atlas against the images it is packed from: each region is
// its image's pixels with a border that repeats the edge, regions keep apart inside the page, and every
// image the scene's atlas is to hold is there. A failure here after new art or fonts means the atlas
// is stale.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/scene_atlas_sources.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(NONOGRAM_SOURCE_DIR) / "Resources";
const char* const kRemake =
    "the scene atlas is stale: run `cmake --build build/release --target regenerate_art` and commit "
    "scene_atlas.png and scene_atlas.xml";
constexpr int kBorder = 2;

struct Image {
  int width = 0;
  int height = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};

  const stbi_uc* at(int x, int y) const {
    return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 4;
  }
  bool samePixel(int x, int y, const stbi_uc* other) const { return std::equal(other, other + 4, at(x, y)); }
};

Image loadImage(const fs::path& path) {
  Image image;
  int channels = 0;
  image.pixels.reset(stbi_load(path.string().c_str(), &image.width, &image.height, &channels, 4));
  return image;
}

struct Region {
  std::string name;
  int x = -1, y = -1, width = -1, height = -1;
};

// The shipped description and page, read once for all the tests.
struct ShippedAtlas {
  bool loaded = false;
  std::string texture;
  std::vector<Region> regions;
  Image page;
};

const ShippedAtlas& shippedAtlas() {
  static const ShippedAtlas atlas = [] {
    ShippedAtlas result;
    pugi::xml_document document;
    if (!document.load_file(resourcePath(kResources, kSceneAtlasDescription).c_str())) return result;
    const pugi::xml_node root = document.child("atlas");
    result.texture = root.attribute("texture").value();
    for (pugi::xml_node node : root.children("region")) {
      result.regions.push_back({node.attribute("name").value(), node.attribute("x").as_int(-1),
                                node.attribute("y").as_int(-1), node.attribute("width").as_int(-1),
                                node.attribute("height").as_int(-1)});
    }
    result.page = loadImage(resourcePath(kResources, result.texture));
    result.loaded = root && result.page.pixels;
    return result;
  }();
  return atlas;
}

class SceneAtlas : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(atlas_.loaded) << "cannot read " << kSceneAtlasDescription << " or its page; " << kRemake;
    ASSERT_EQ(atlas_.texture, kSceneAtlasTexture);
  }

  bool inPage(const Region& region) const {
    return region.x >= kBorder && region.y >= kBorder && region.width > 0 && region.height > 0 &&
           region.x + region.width + kBorder <= atlas_.page.width &&
           region.y + region.height + kBorder <= atlas_.page.height;
  }

  const ShippedAtlas& atlas_ = shippedAtlas();
};

TEST_F(SceneAtlas, EveryRegionHoldsItsImageExactly) {
  for (const Region& region : atlas_.regions) {
    SCOPED_TRACE(region.name);
    const fs::path path = resourcePath(kResources, region.name);
    const Image source = loadImage(path);
    ASSERT_TRUE(source.pixels) << path << " cannot be read; " << kRemake;
    ASSERT_EQ(region.width, source.width) << kRemake;
    ASSERT_EQ(region.height, source.height) << kRemake;
    ASSERT_TRUE(inPage(region)) << "at " << region.x << "," << region.y << " with its border outside the "
                                << atlas_.page.width << "x" << atlas_.page.height << " page";
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < source.height; ++y) {
      for (int x = 0; x < source.width; ++x) {
        if (atlas_.page.samePixel(region.x + x, region.y + y, source.at(x, y))) continue;
        if (differing++ == 0) first << " (first at " << x << "," << y << ")";
      }
    }
    EXPECT_EQ(differing, 0) << "pixels differ from the image" << first.str() << "; " << kRemake;
  }
}

// Each region's border repeats its nearest edge pixel, no two bordered regions share a pixel, and
// what no region uses is transparent black.
TEST_F(SceneAtlas, RegionsKeepApartWithBordersOfTheirEdges) {
  const Image& page = atlas_.page;
  std::vector<int> owner(static_cast<std::size_t>(page.width) * page.height, -1);
  for (std::size_t index = 0; index < atlas_.regions.size(); ++index) {
    const Region& region = atlas_.regions[index];
    SCOPED_TRACE(region.name);
    ASSERT_TRUE(inPage(region)) << "at " << region.x << "," << region.y;
    int wrongBorder = 0;
    for (int y = region.y - kBorder; y < region.y + region.height + kBorder; ++y) {
      const int edgeY = std::clamp(y, region.y, region.y + region.height - 1);
      for (int x = region.x - kBorder; x < region.x + region.width + kBorder; ++x) {
        int& taken = owner[static_cast<std::size_t>(y) * page.width + x];
        ASSERT_EQ(taken, -1) << "overlaps " << atlas_.regions[taken].name << " at " << x << "," << y;
        taken = static_cast<int>(index);
        const int edgeX = std::clamp(x, region.x, region.x + region.width - 1);
        if (!page.samePixel(x, y, page.at(edgeX, edgeY))) ++wrongBorder;
      }
    }
    EXPECT_EQ(wrongBorder, 0) << "border pixels that do not repeat the edge";
  }
  const stbi_uc clear[4] = {0, 0, 0, 0};
  int stray = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (owner[static_cast<std::size_t>(y) * page.width + x] < 0 && !page.samePixel(x, y, clear)) ++stray;
  EXPECT_EQ(stray, 0) << "pixels outside every region are not transparent black";
}

// The scene draws a texture from the atlas only when it is there: each image the rule takes in (the
// gameplay folder's PNGs but the exclusions, and the clue fonts) must be, once, and nothing else.
TEST_F(SceneAtlas, HoldsEveryImageOfTheSceneOnce) {
  std::vector<std::string> wanted;
  std::string error;
  ASSERT_TRUE(sceneAtlasSources(kResources, wanted, error)) << error;
  std::multiset<std::string> present;
  for (const Region& region : atlas_.regions) present.insert(region.name);
  for (const std::string& name : wanted)
    EXPECT_EQ(present.count(name), 1u) << name << " is not in the atlas once; " << kRemake;
  const std::set<std::string> wantedSet(wanted.begin(), wanted.end());
  for (const std::string& name : present)
    EXPECT_EQ(wantedSet.count(name), 1u) << name << " is in the atlas but not among its images; " << kRemake;
}

}  // namespace
