// The engine's compressed container ("velpak" + LZO1X) and plain files through VCCompressedFile.
#include <cstdint>
#include <vector>

#include "engine/resources/compressed_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::writeInput(data, size, "input.dat");
  VCCompressedFile file;
  if (!file.open(path)) return 0;
  // Only a length of at most 16 MiB (1 << 24) is read, so a huge reported length cannot force a
  // huge allocation. The extra byte keeps the buffer from being empty at length 0.
  if (file.lengthFits() && file.length() <= (std::size_t{1} << 24)) {
    std::vector<char> buffer(file.length() + 1);
    file.read(buffer.data(), buffer.size());
  }
  file.close();
  return 0;
}
