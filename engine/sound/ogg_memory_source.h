// Ogg bytes held in memory and the libvorbisfile callbacks that read them, so a sound decodes
// straight from a resource's buffer.
#pragma once
#include <cstddef>
#include <cstdint>

// The bytes are not owned: whoever handed them in keeps them alive while a decoder reads them.
struct VS_MEMORY_SOURCE {
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
};

// fread-like: copies at most size * count bytes from the position on and returns the items read
// (0 at or past the end).
std::size_t memorySourceRead(void* target, std::size_t size, std::size_t count, void* source);
// Origin 0 from the start, 1 from the position, 2 from the end: 0 when moved, -1 for another
// origin or a target before the start (the position is then unchanged).
int memorySourceSeek(void* source, std::int64_t offset, int origin);
long memorySourceTell(void* source);
int memorySourceClose(void* source);
