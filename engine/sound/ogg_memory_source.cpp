#include "engine/sound/ogg_memory_source.h"

#include <cstring>
#include <limits>

std::size_t memorySourceRead(void* target, std::size_t size, std::size_t count, void* source) {
  auto* memory = static_cast<VS_MEMORY_SOURCE*>(source);
  if (size == 0 || count == 0 || memory->position >= memory->size) return 0;
  const std::size_t remaining = memory->size - memory->position;
  const std::size_t requested =
      count > std::numeric_limits<std::size_t>::max() / size ? remaining : size * count;
  const std::size_t copied = requested < remaining ? requested : remaining;
  std::memcpy(target, memory->bytes + memory->position, copied);
  memory->position += copied;
  return copied / size;
}

int memorySourceSeek(void* source, std::int64_t offset, int origin) {
  auto* memory = static_cast<VS_MEMORY_SOURCE*>(source);
  std::int64_t base = 0;
  switch (origin) {
    case 0:
      base = 0;
      break;
    case 1:
      base = static_cast<std::int64_t>(memory->position);
      break;
    case 2:
      base = static_cast<std::int64_t>(memory->size);
      break;
    default:
      return -1;
  }
  // A target before the start would wrap the unsigned position into a huge one.
  if (offset < -base || offset > std::numeric_limits<std::int64_t>::max() - base) return -1;
  memory->position = static_cast<std::size_t>(base + offset);
  return 0;
}

long memorySourceTell(void* source) {
  return static_cast<long>(static_cast<VS_MEMORY_SOURCE*>(source)->position);
}

int memorySourceClose(void*) { return 0; }
