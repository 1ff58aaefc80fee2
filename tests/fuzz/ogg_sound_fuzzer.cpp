// Ogg Vorbis sounds decoded from memory, whole and piece by piece, without a sound device.
#include <cstdint>

#include "engine/sound/sound.h"
#include "engine/sound/sound_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static VCSoundSystem system;
  for (bool whole : {true, false}) {
    VCSound* sound = system.createSound(data, size, 2, whole);
    if (!sound) continue;
    sound->update();
    system.deleteSound(sound);
  }
  return 0;
}
