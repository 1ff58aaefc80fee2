#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/resources/resource_manager.h"
#include "tests/support/recording_renderer.h"

namespace {

using test_support::writeFile;

void putLE(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 24-bit bottom-up BMP of width x height pixels of one colour.
std::string bitmap(int width, int height) {
  const int rowSize = (width * 3 + 3) / 4 * 4;
  std::string file = "BM";
  putLE(file, 54 + rowSize * height, 4);
  putLE(file, 0, 4);
  putLE(file, 54, 4);
  putLE(file, 40, 4);
  putLE(file, width, 4);
  putLE(file, height, 4);
  putLE(file, 1, 2);
  putLE(file, 24, 2);
  for (int i = 0; i < 6; ++i) putLE(file, 0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) file += "\x20\x40\x80";
    file += std::string(rowSize - width * 3, '\0');
  }
  return file;
}

// Textures from the renderer itself, on a device that only records.
using RendererTextureTest = test_support::DrawableTest;

TEST_F(RendererTextureTest, ImagesBecomeTexturesAndEverythingElseTheDefault) {
  writeFile(resources() / "data/image.bmp", bitmap(3, 2));
  writeFile(resources() / "data/notimage.png", "this is text, not pixels");
  ASSERT_EQ(openRepository("data"), 1);
  const std::size_t before = renderer_->textureCount();

  VS_RESOURCE* image = gResourceManager->find("data image.bmp");
  VS_TEXTURE* texture = image->getTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_NE(texture, renderer_->defaultTexture());
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(texture->height, 2);
  EXPECT_EQ(renderer_->textureCount(), before + 1);
  ++image->references;

  VS_RESOURCE* notImage = gResourceManager->find("data notimage.png");
  VS_TEXTURE* fallback = notImage->getTexture();
  EXPECT_EQ(fallback, renderer_->defaultTexture());
  ++notImage->references;
  EXPECT_FALSE(releaseTexture(fallback));
  notImage->references = 0;

  EXPECT_TRUE(releaseTexture(texture));
  EXPECT_EQ(image->getTexture(), texture);  // still loaded until a collection
  EXPECT_EQ(collectUnusedResources(), 2);
  EXPECT_EQ(renderer_->textureCount(), before);
  EXPECT_FALSE(renderer_->ownsTexture(texture));
  ASSERT_NE(renderer_->defaultTexture(), nullptr);
  EXPECT_EQ(notImage->getTexture(), renderer_->defaultTexture());
}

}  // namespace
