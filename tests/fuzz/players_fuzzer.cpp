// The players file: read, written and read again; the second writing must equal the first.
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/gamedata/player_manager.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = fuzz_support::freshFolder();
  fuzz_support::writeInput(data, size, "players.xml");
  std::string first;
  {
    VCPlayerManager manager;
    // The game never writes over a players file it could not read.
    if (!manager.load(folder)) return 0;
    if (!manager.save(folder)) __builtin_trap();
    first = readAll(folder + "players.xml");
  }
  VCPlayerManager again;
  if (!again.load(folder) || !again.save(folder)) __builtin_trap();
  // What was saved must read back as itself: a round trip that changes the file loses data.
  if (readAll(folder + "players.xml") != first) __builtin_trap();
  return 0;
}
