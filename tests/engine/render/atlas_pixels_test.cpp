// The shipped scene atlas on screen: every packed image drawn from the atlas against the same
// image drawn from its own file, through OpenGL, as the level scene draws them: at scale 1, one
// animation frame, turned and scaled by a tween, and the repeated ones over a strip (also turned,
// as the left clue strip is). The two pictures must match.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/platform/gl_device.h"
#include "engine/platform/system_window.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl_window_test.h"
#include "tests/engine/render/render_test_support.h"
#include "tools/art/scene_atlas_sources.h"

namespace {

using render_test::kQuadIndices;
namespace RS = VE_RENDER_STATE;

const std::filesystem::path kShipped = NONOGRAM_SOURCE_DIR "/Resources";

// The bytes of a shipped file by its resource name.
std::vector<std::uint8_t> fileBytes(const std::string& resourceName) {
  std::ifstream file(resourcePath(kShipped, resourceName), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The images the level scene repeats over a strip: the clue strips and the highlight bars.
const std::string kRepeatedInTheScene[] = {"data/share/gameplay ear_background.png",
                                           "data/share/gameplay highlight_horizontal.png",
                                           "data/share/gameplay highlight_vertical.png"};

struct PackedImage {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
};

// How one image is drawn: at a place, over a size (its texture coordinates running to the size
// over the image's, with wrapping, as a repeated sprite), turned and scaled about its corner,
// showing a part of the image (an animation frame).
struct Placement {
  float x = 0.0f, y = 0.0f;
  float width = 0.0f, height = 0.0f;
  bool repeated = false;
  float rotation = 0.0f;
  float scale = 1.0f;
  float uTo = 1.0f;
};

class AtlasPixels : public render_test::GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    if (!HasFatalFailure()) startRenderer();
    if (HasFatalFailure()) return;
    pugi::xml_document description;
    ASSERT_TRUE(description.load_file(resourcePath(kShipped, kSceneAtlasDescription).c_str()));
    const pugi::xml_node root = description.child("atlas");
    const auto atlasBytes = fileBytes(root.attribute("texture").as_string());
    atlas = renderer->loadTextureMemory(atlasBytes.data(), atlasBytes.size());
    ASSERT_NE(atlas, renderer->defaultTexture());
    for (const pugi::xml_node& region : root.children("region"))
      images.push_back({region.attribute("name").as_string(), region.attribute("x").as_int(),
                        region.attribute("y").as_int(), region.attribute("width").as_int(),
                        region.attribute("height").as_int()});
    ASSERT_FALSE(images.empty());
  }

  void draw(VS_TEXTURE* texture, const Placement& at) {
    VS_TRANSFORM3 transform;
    transform.position = {at.x, at.y, 0.0f};
    transform.scale = {at.scale, at.scale, 1.0f};
    transform.rotation.z = at.rotation;
    VS_MATRIX matrix;
    matrixIdentity(matrix);  // the transform is multiplied into it
    matrixFromTransform(matrix, transform);
    renderer->setWorldMatrix(matrix);
    auto v = render_test::quad(0.0f, 0.0f, at.width, at.height);
    const float uEnd = at.repeated ? at.width / texture->width : at.uTo;
    const float vEnd = at.repeated ? at.height / texture->height : 1.0f;
    for (VS_VERTEX& vertex : v) {
      vertex.u *= uEnd;
      vertex.v *= vEnd;
    }
    const std::uint32_t word = at.repeated ? RS::SPRITES | RS::WRAP_U | RS::WRAP_V : RS::SPRITES;
    renderer->addToBatch(v.data(), texture, word, 4, kQuadIndices, 6);
  }

  // The frame of the textures (one per image, in the images' order) at the placements.
  std::vector<std::uint32_t> frame(const std::vector<VS_TEXTURE*>& textures,
                                   const std::vector<std::vector<Placement>>& placements) {
    EXPECT_EQ(renderer->beginFrame(), 1);
    for (std::size_t i = 0; i < textures.size(); ++i)
      for (const Placement& at : placements[i]) draw(textures[i], at);
    renderer->flush();
    std::vector<std::uint32_t> shown = device->readBackBuffer(0, 0, 1024, 768);
    renderer->endFrame();
    return shown;
  }

  VS_TEXTURE* atlas = nullptr;
  std::vector<PackedImage> images;
};

TEST_F(AtlasPixels, PackedImagesLookAsTheirOwnFilesDo) {
  std::vector<VS_TEXTURE*> own, packed;
  for (const PackedImage& image : images) {
    const auto bytes = fileBytes(image.name);
    VS_TEXTURE* texture = renderer->loadTextureMemory(bytes.data(), bytes.size());
    ASSERT_NE(texture, renderer->defaultTexture()) << image.name;
    own.push_back(texture);
    packed.push_back(renderer->createRegion(atlas, image.x, image.y, image.width, image.height));
    ASSERT_NE(packed.back(), nullptr) << image.name;
  }
  // Each image in turn on a clear screen, so that none covers another: the ways the scene draws.
  for (std::size_t i = 0; i < images.size(); ++i) {
    SCOPED_TRACE(images[i].name);
    const float w = static_cast<float>(images[i].width), h = static_cast<float>(images[i].height);
    std::vector<Placement> ways = {
        {20.0f, 20.0f, w, h},
        {600.0f, 400.0f, w, h, false, 0.0f, 1.0f, 0.5f},
        {20.0f, 400.0f, w, h, false, 0.3f, 0.6f},
    };
    if (std::count(std::begin(kRepeatedInTheScene), std::end(kRepeatedInTheScene), images[i].name) > 0) {
      ways.push_back({20.0f + w + 20.0f, 20.0f, 3.5f * w, h, true});
      ways.push_back({300.0f, 700.0f, 2.5f * w, h, true, -1.5707964f});
    }
    for (std::size_t way = 0; way < ways.size(); ++way) {
      SCOPED_TRACE(way);
      std::vector<std::vector<Placement>> placements(images.size());
      placements[i] = {ways[way]};
      const auto fromFile = frame(own, placements);
      const auto fromAtlas = frame(packed, placements);
      ASSERT_EQ(fromFile.size(), fromAtlas.size());
      int largest = 0, differing = 0;
      for (std::size_t p = 0; p < fromFile.size(); ++p) {
        int worst = 0;
        for (int shift = 0; shift < 32; shift += 8)
          worst = std::max(worst, std::abs(static_cast<int>((fromFile[p] >> shift) & 0xFF) -
                                           static_cast<int>((fromAtlas[p] >> shift) & 0xFF)));
        largest = std::max(largest, worst);
        if (worst > 2) ++differing;
      }
      EXPECT_EQ(differing, 0) << "largest difference " << largest;
    }
  }
}

}  // namespace
