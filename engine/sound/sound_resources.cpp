#include "engine/sound/sound_resources.h"

// The resource manager is not part of the build yet: no resource is found, so every item stays
// silent until it is.
VCSound* acquireSoundResource(const std::string&, bool, int) { return nullptr; }

void releaseSoundResource(VCSound*) {}
