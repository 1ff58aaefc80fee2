#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/resources/resource.h"
#include "engine/resources/zip_archive.h"
#include "tests/engine/resources/resource_test_support.h"

namespace {

using resource_test::DataFolderTest;
using resource_test::makeZip;
using resource_test::readFile;
using resource_test::writeFile;
namespace fs = std::filesystem;

using resource_test::velpak;

std::unique_ptr<VS_RESOURCE> record(const std::string& repository, const std::string& entry) {
  std::unique_ptr<VS_RESOURCE> resource = newResource(entry);
  resource->repositoryPath = repository;
  return resource;
}

std::string bytesOf(const VS_RESOURCE& resource) {
  return std::string(static_cast<const char*>(resource.data), resource.size);
}

// Patches a little-endian u32 at every header of the given signature (local 0x04034b50 or
// central 0x02014b50) at the given offset into the header.
void patchHeaders(std::string& archive, std::uint32_t signature, std::size_t offset, std::uint32_t value) {
  const char sig[4] = {static_cast<char>(signature), static_cast<char>(signature >> 8),
                       static_cast<char>(signature >> 16), static_cast<char>(signature >> 24)};
  for (std::size_t at = archive.find(std::string(sig, 4)); at != std::string::npos;
       at = archive.find(std::string(sig, 4), at + 4)) {
    for (int i = 0; i < 4; ++i) archive[at + offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

class ZipRepositoryTest : public DataFolderTest {
 protected:
  // An archive holding a text, a case twin, a file in an inner folder and an empty file.
  void makeArchive(const std::string& name, const std::string& level) {
    const fs::path source = start_ / "source";
    writeFile(source / "sound.xml", text_);
    writeFile(source / "Sound.xml", "<upper/>");
    writeFile(source / "inner/deep.txt", "deep");
    writeFile(source / "empty.txt", "");
    ASSERT_TRUE(makeZip(source, (resources() / name).string(), level,
                        {"sound.xml", "Sound.xml", "inner", "inner/deep.txt", "empty.txt"}));
  }
  const std::string text_ = std::string(3000, 'x') + "<sound name=\"click\"/>" + std::string(3000, 'y');
};

TEST_F(ZipRepositoryTest, EntriesAreListedInArchiveOrder) {
  makeArchive("pack.zip", "-9");
  VS_STRING_QUEUE queue = {"kept"};
  EXPECT_EQ(listZipEntries((resources() / "pack.zip").string(), queue), 1);
  EXPECT_EQ(
      std::vector<std::string>(queue.begin(), queue.end()),
      (std::vector<std::string>{"kept", "sound.xml", "Sound.xml", "inner/", "inner/deep.txt", "empty.txt"}));
  writeFile(resources() / "broken.zip", "PK\x03\x04 but nothing else");
  EXPECT_EQ(listZipEntries((resources() / "broken.zip").string(), queue), 0);
  EXPECT_EQ(listZipEntries((resources() / "missing.zip").string(), queue), 0);
  EXPECT_EQ(queue.size(), 6u);
}

TEST_F(ZipRepositoryTest, EntriesReadByExactNameStoredAndDeflated) {
  for (const char* level : {"-0", "-9"}) {
    SCOPED_TRACE(level);
    const std::string name = std::string("pack") + level + ".zip";
    makeArchive(name, level);
    struct Case {
      std::string entry;
      int result;
      std::string bytes;
    };
    for (const Case& c : std::vector<Case>{{"sound.xml", 1, text_},
                                           {"Sound.xml", 1, "<upper/>"},
                                           {"SOUND.XML", -1, ""},
                                           {"inner/deep.txt", 1, "deep"},
                                           {"deep.txt", -1, ""},
                                           {"empty.txt", 1, ""},
                                           {"inner/", 1, ""},
                                           {"", -1, ""},
                                           {std::string(300, 'n'), -1, ""}}) {
      SCOPED_TRACE(c.entry);
      std::unique_ptr<VS_RESOURCE> resource = record(name, c.entry);
      ASSERT_EQ(resource->loadBytes(), c.result);
      if (c.result != 1) {
        EXPECT_EQ(resource->kind, RESOURCE_NOTHING);
        EXPECT_EQ(resource->data, nullptr);
        continue;
      }
      EXPECT_EQ(resource->kind, RESOURCE_BYTES);
      EXPECT_EQ(bytesOf(*resource), c.bytes);  // an entry's size has no terminator
      resource->freeBytes();
      EXPECT_EQ(resource->kind, RESOURCE_NOTHING);
      EXPECT_EQ(resource->data, nullptr);
    }
  }
}

TEST_F(ZipRepositoryTest, DamagedArchivesFailCleanly) {
  for (const char* level : {"-0", "-9"}) {
    SCOPED_TRACE(level);
    makeArchive("good.zip", level);
    const std::string good = readFile(resources() / "good.zip");
    const std::size_t dataAt = good.find("xxxxx") != std::string::npos ? good.find("xxxxx") : 60;
    struct Case {
      const char* name;
      std::string archive;
      int result;
    };
    std::string corrupt = good;
    corrupt[dataAt + 10] ^= 0x55;
    std::string huge = good;
    patchHeaders(huge, 0x04034b50, 22, 0xFFFFFFFFu);
    patchHeaders(huge, 0x02014b50, 24, 0xFFFFFFFFu);
    std::string centralOnly = good;
    patchHeaders(centralOnly, 0x02014b50, 24, 0xFFFFFFFFu);
    std::string compressedTooLarge = good;
    patchHeaders(compressedTooLarge, 0x04034b50, 18, 0x7FFFFFF0u);
    patchHeaders(compressedTooLarge, 0x02014b50, 20, 0x7FFFFFF0u);
    for (const Case& c : std::vector<Case>{{"cut in half", good.substr(0, good.size() / 2), -1},
                                           {"data byte changed", corrupt, -109},
                                           {"size 0xFFFFFFFF in both headers", huge, -109},
                                           {"size 0xFFFFFFFF in the directory only", centralOnly, -108},
                                           {"compressed size beyond the file", compressedTooLarge, -109}}) {
      SCOPED_TRACE(c.name);
      writeFile(resources() / "damaged.zip", c.archive);
      std::unique_ptr<VS_RESOURCE> resource = record("damaged.zip", "sound.xml");
      EXPECT_EQ(resource->loadBytes(), c.result);
      EXPECT_EQ(resource->kind, RESOURCE_NOTHING);
      EXPECT_EQ(resource->size, 0u);
    }
    // Any single damaged byte gives a result code, never a crash or an overrun.
    for (std::size_t at = 0; at < good.size(); ++at) {
      std::string damaged = good;
      damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
      writeFile(resources() / "damaged.zip", damaged);
      std::unique_ptr<VS_RESOURCE> resource = record("damaged.zip", "inner/deep.txt");
      const int result = resource->loadBytes();
      ASSERT_TRUE(result == 1 || result == -1 || result == -108 || result == -109) << at;
    }
  }
}

TEST_F(DataFolderTest, FolderFilesAreReadThroughTheUnpacker) {
  const fs::path folder = resources() / "data";
  writeFile(folder / "plain.xml", "<plain/>");
  writeFile(folder / "packed.xml", velpak("<packed>" + std::string(500, 'p') + "</packed>"));
  writeFile(folder / "empty.xml", "");
  writeFile(folder / "Case.xml", "upper");
  writeFile(resources() / "main.xml", "<main/>");
  writeFile(folder / "long.bin", velpak("abc", 4));
  writeFile(folder / "huge.bin", velpak("abc", 0xFFFFFFFFu));
  writeFile(folder / "cut.bin", velpak(std::string(100, 'c')).substr(0, 16));
  writeFile(folder / "header.bin", "velpak\x01");
  fs::create_directories(folder / "inner");
  writeFile(resources() / "other.dat", "not an archive");
  struct Case {
    std::string repository;
    std::string entry;
    int result;
    std::string bytes;  // without the terminator
  };
  const std::vector<Case> cases = {
      {"data", "plain.xml", 1, "<plain/>"},
      {"data", "packed.xml", 1, "<packed>" + std::string(500, 'p') + "</packed>"},
      {"data", "empty.xml", 1, ""},
      {"", "main.xml", 1, "<main/>"},
      {"data", "case.xml", -108, ""},
      {"data", "missing.xml", -108, ""},
      {"data", "inner", -108, ""},
      {"data", "header.bin", -108, ""},
      {"data", "long.bin", -109, ""},
      {"data", "huge.bin", -109, ""},
      {"data", "cut.bin", -109, ""},
      {"nowhere", "plain.xml", -1, ""},
      {"other.dat", "plain.xml", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repository + " " + c.entry);
    std::unique_ptr<VS_RESOURCE> resource = record(c.repository, c.entry);
    ASSERT_EQ(resource->loadBytes(), c.result);
    if (c.result != 1) {
      EXPECT_EQ(resource->kind, RESOURCE_NOTHING);
      EXPECT_EQ(resource->data, nullptr);
      EXPECT_EQ(resource->size, 0u);
      continue;
    }
    // A folder file counts its zero terminator in the size.
    EXPECT_EQ(resource->kind, RESOURCE_BYTES);
    ASSERT_EQ(resource->size, c.bytes.size() + 1);
    EXPECT_EQ(std::string(static_cast<const char*>(resource->data)), c.bytes);
    EXPECT_EQ(static_cast<const char*>(resource->data)[c.bytes.size()], '\0');
  }
}

}  // namespace
