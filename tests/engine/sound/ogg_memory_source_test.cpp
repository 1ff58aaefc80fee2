#include "engine/sound/ogg_memory_source.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(MemorySource, SeekTable) {
  const std::string text = "0123456789";
  struct Case {
    std::size_t from;
    std::int64_t offset;
    int origin;
    int result;
    std::size_t position;
  } cases[] = {
      {4, 3, 0, 0, 3},   {4, 0, 0, 0, 0},  {4, 2, 1, 0, 6},   {4, -4, 1, 0, 0},   {4, -5, 1, -1, 4},
      {4, 0, 2, 0, 10},  {4, -3, 2, 0, 7}, {4, 5, 2, 0, 15},  {4, -11, 2, -1, 4}, {4, 20, 0, 0, 20},
      {4, -1, 0, -1, 4}, {4, 0, 3, -1, 4}, {4, 0, -1, -1, 4},
  };
  for (const Case& c : cases) {
    VS_MEMORY_SOURCE source{reinterpret_cast<const unsigned char*>(text.data()), text.size(), c.from};
    EXPECT_EQ(memorySourceSeek(&source, c.offset, c.origin), c.result) << c.offset << " from " << c.origin;
    EXPECT_EQ(source.position, c.position) << c.offset << " from " << c.origin;
    EXPECT_EQ(memorySourceTell(&source), static_cast<long>(c.position));
  }
}

TEST(MemorySource, ReadTable) {
  const std::string text = "0123456789";
  struct Case {
    std::size_t from;
    std::size_t requested;
    std::size_t result;
    const char* copied;
  } cases[] = {
      {0, 4, 4, "0123"}, {8, 4, 2, "89"}, {10, 4, 0, ""},
      {15, 4, 0, ""},    {3, 0, 0, ""},   {0, 10, 10, "0123456789"},
  };
  for (const Case& c : cases) {
    VS_MEMORY_SOURCE source{reinterpret_cast<const unsigned char*>(text.data()), text.size(), c.from};
    char target[16];
    std::memset(target, '#', sizeof target);
    ASSERT_EQ(memorySourceRead(target, 1, c.requested, &source), c.result) << c.from << "+" << c.requested;
    EXPECT_EQ(std::string(target, c.result), c.copied);
    EXPECT_EQ(target[c.result], '#') << "nothing copied beyond what was read";
    EXPECT_EQ(source.position, c.result ? c.from + c.result : c.from);
  }
  EXPECT_EQ(memorySourceClose(nullptr), 0);
}

}  // namespace
