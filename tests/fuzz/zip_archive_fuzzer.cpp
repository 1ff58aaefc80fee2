// Zip repositories: the entry list and the entries read by name.
#include <cstdint>
#include <memory>

#include "engine/resources/zip_archive.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::writeInput(data, size, "input.zip");
  VS_STRING_QUEUE names;
  if (listZipEntries(path, names) != 1) return 0;
  int read = 0;
  for (const std::string& name : names) {
    if (++read > 8) break;
    std::unique_ptr<char[]> bytes;
    std::size_t length = 0;
    readZipEntry(path, name, bytes, length);
  }
  std::unique_ptr<char[]> bytes;
  std::size_t length = 0;
  readZipEntry(path, "no such entry", bytes, length);
  return 0;
}
