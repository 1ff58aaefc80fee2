#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/image_decoder.h"
#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

std::uint32_t crc32Of(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A real 1 x 1 PNG whose header then claims another size, its checksum mended: the decoder would
// ask for the claimed pixels before it finds the compressed data far too short.
Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
  Bytes png = render_test::encodePng(1, 1, render_test::solid(1, 1, 9, 9, 9, 255));
  const std::size_t ihdr = 8;  // length, "IHDR", 13 bytes of header, checksum
  putBigEndian(png, ihdr + 8, width);
  putBigEndian(png, ihdr + 12, height);
  putBigEndian(png, ihdr + 8 + 13, crc32Of(png.data() + ihdr + 4, 17));
  return png;
}

// A run-length TGA of 24-bit pixels whose header claims width x height; one packet follows.
Bytes tgaClaiming(std::uint16_t width, std::uint16_t height) {
  Bytes tga = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 0};
  tga[12] = static_cast<std::uint8_t>(width);
  tga[13] = static_cast<std::uint8_t>(width >> 8);
  tga[14] = static_cast<std::uint8_t>(height);
  tga[15] = static_cast<std::uint8_t>(height >> 8);
  const Bytes packets = {0xFF, 1, 2, 3, 0xFF, 4, 5, 6, 0xFF, 7, 8, 9, 0xFF, 1, 2, 3, 0xFF, 4};
  tga.insert(tga.end(), packets.begin(), packets.end());
  return tga;
}

TEST(ImageLimits, HostileHeadersAreRefusedBeforeDecoding) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Bytes sixteenBitPpm = bytesOf(std::string("P6\n1 1\n65535\n") + '\x7f');
  ASSERT_EQ(sixteenBitPpm.size(), 14u);
  const Bytes tga = tgaClaiming(6144, 65280);
  ASSERT_EQ(tga.size(), 36u);
  const Case cases[] = {
      {"16-bit PPM", sixteenBitPpm},
      {"16-bit PGM", bytesOf("P5 2 1 1000 \x01\x02\x03\x04")},
      {"TGA of 6144 x 65280", tga},
      {"PNG of 16384 x 32768", pngClaiming(16384, 32768)},
      {"PNG wider than any texture", pngClaiming(20000, 1)},
      {"PNG over the pixel budget", pngClaiming(5000, 4000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VS_IMAGE image;
    EXPECT_FALSE(decodeImageMemory(c.bytes.data(), c.bytes.size(), image));
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.rgba.empty());
  }
}

TEST(ImageLimits, ImagesWithinTheLimitsDecode) {
  VS_IMAGE eightBit;
  const Bytes ppm = bytesOf("P6 1 1 255 \x10\x20\x30");
  ASSERT_TRUE(decodeImageMemory(ppm.data(), ppm.size(), eightBit));
  ASSERT_EQ(eightBit.rgba.size(), 4u);
  EXPECT_EQ(eightBit.rgba[0], 0x10);
  EXPECT_EQ(eightBit.rgba[3], 0xFF);

  struct Case {
    int width, height;
    VS_IMAGE_LIMITS limits;
    bool decodes;
  };
  const Case cases[] = {
      {4, 4, {4, 16}, true}, {5, 4, {4, 100}, false}, {4, 5, {4, 100}, false},
      {4, 3, {8, 12}, true}, {4, 4, {8, 15}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const Bytes png =
        render_test::encodePng(c.width, c.height, render_test::solid(c.width, c.height, 1, 2, 3, 4));
    VS_IMAGE image;
    EXPECT_EQ(decodeImageMemory(png.data(), png.size(), image, c.limits), c.decodes);
    if (c.decodes) {
      EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
      EXPECT_EQ(image.rgba[2], 3);
    }
  }
}

TEST(ImageLimits, ARefusedImageGivesTheDefaultTexture) {
  VCRenderer renderer;
  auto owned = std::make_unique<VCRecordingDevice>();
  owned->maxTextureSide = 64;
  ASSERT_EQ(renderer.init(std::move(owned)), 1);
  const Bytes wide = render_test::encodePng(65, 1, render_test::solid(65, 1, 1, 2, 3, 4));
  EXPECT_EQ(renderer.loadTextureMemory(wide.data(), wide.size()), renderer.defaultTexture());
  const Bytes tga = tgaClaiming(6144, 65280);
  EXPECT_EQ(renderer.loadTextureMemory(tga.data(), tga.size()), renderer.defaultTexture());
  const Bytes fits = render_test::encodePng(64, 2, render_test::solid(64, 2, 1, 2, 3, 4));
  VS_TEXTURE* texture = renderer.loadTextureMemory(fits.data(), fits.size());
  ASSERT_NE(texture, renderer.defaultTexture());
  EXPECT_EQ(texture->width, 64);
}

}  // namespace
