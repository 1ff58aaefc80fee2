#include "engine/resources/compressed_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/resources/resource_test_support.h"

namespace {

using resource_test::DataFolderTest;
using resource_test::writeFile;

std::string header(std::uint32_t length) { return resource_test::velpakHeader(length); }
std::string compress(const std::string& input) { return resource_test::lzoCompress(input); }
using resource_test::velpak;

class CompressedFileTest : public DataFolderTest {
 protected:
  std::string put(const std::string& name, const std::string& content) {
    const std::string path = (start_ / name).string();
    writeFile(path, content);
    return path;
  }
};

TEST_F(CompressedFileTest, PlainAndCompressedFilesOpenAndReadBack) {
  std::string random(5000, '\0');
  std::mt19937 generator(7);
  for (char& c : random) c = static_cast<char>(generator());
  struct Case {
    const char* name;
    std::string content;
    bool compressed;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"five bytes are plain", "hello", false, "hello"},
      {"empty file is plain", "", false, ""},
      {"upper-case magic is plain", "VELPAK\x03\x00\x00\x00xyz", false, "VELPAK\x03\x00\x00\x00xyz"},
      {"compressed text", velpak("<root>text text text</root>"), true, "<root>text text text</root>"},
      {"compressed empty", velpak(""), true, ""},
      {"compressed random bytes", velpak(random), true, random},
      {"compressed long run", velpak(std::string(1 << 20, 'z')), true, std::string(1 << 20, 'z')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VCCompressedFile file;
    ASSERT_TRUE(file.open(put("file.bin", c.content)));
    EXPECT_EQ(file.isCompressed(), c.compressed);
    ASSERT_EQ(file.length(), c.expected.size());
    EXPECT_TRUE(file.lengthFits());
    std::string buffer(c.expected.size(), '\x7F');
    EXPECT_TRUE(file.read(buffer.data(), buffer.size()));
    EXPECT_EQ(buffer, c.expected);
    EXPECT_TRUE(file.close());
  }
}

TEST_F(CompressedFileTest, DamagedHeadersAndStreamsFailWithoutOverrun) {
  const std::string text = "a line of text, a line of text, a line of text";
  const std::string stream = compress(text);
  const std::uint32_t length = static_cast<std::uint32_t>(text.size());
  struct Case {
    const char* name;
    std::string content;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"magic only", "velpak", false},
      {"eight bytes", "velpak\x01\x02", false},
      {"length one more than the stream", header(length + 1) + stream, true},
      {"length one less than the stream", header(length - 1) + stream, true},
      {"largest length", header(0xFFFFFFFFu) + stream, true},
      {"stream cut in half", header(length) + stream.substr(0, stream.size() / 2), true},
      {"no stream at all", header(length), true},
      {"stream of garbage", header(length) + std::string(20, '\xFF'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VCCompressedFile file;
    ASSERT_EQ(file.open(put("damaged.bin", c.content)), c.opens);
    if (!c.opens) continue;
    // The guard bytes after the claimed length must survive any decoding attempt.
    const std::size_t capacity = std::min<std::size_t>(file.length(), 4096);
    std::vector<unsigned char> buffer(capacity + 64, 0xAB);
    EXPECT_FALSE(file.read(buffer.data(), capacity));
    for (std::size_t i = capacity; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xAB) << i;
  }
}

TEST_F(CompressedFileTest, LengthTheStreamCannotHoldIsRefusedUpFront) {
  VCCompressedFile file;
  ASSERT_TRUE(file.open(put("huge.bin", header(0xFFFFFFFFu) + compress("abc"))));
  EXPECT_EQ(file.length(), 0xFFFFFFFFu);
  EXPECT_FALSE(file.lengthFits());
}

TEST_F(CompressedFileTest, MisuseIsReportedNotFollowed) {
  VCCompressedFile file;
  char buffer[8] = {};
  EXPECT_FALSE(file.read(buffer, sizeof buffer));
  EXPECT_FALSE(file.close());
  EXPECT_FALSE(file.open((start_ / "missing.bin").string()));
  EXPECT_FALSE(file.open(start_.string()));  // a folder is not a file
  const std::string path = put("plain.txt", "plain text");
  ASSERT_TRUE(file.open(path));
  EXPECT_FALSE(file.open(path));
  EXPECT_FALSE(file.read(nullptr, 100));
  EXPECT_FALSE(file.read(buffer, sizeof buffer));  // smaller than the length
  EXPECT_EQ(file.fileSize(), 10u);
  std::string content(file.length(), '\0');
  EXPECT_TRUE(file.read(content.data(), content.size()));
  EXPECT_EQ(content, "plain text");
  EXPECT_TRUE(file.close());
  EXPECT_FALSE(file.close());
}

}  // namespace
