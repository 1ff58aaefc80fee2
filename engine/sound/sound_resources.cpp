#include "engine/sound/sound_resources.h"

#include "engine/resources/resource_manager.h"

VCSound* acquireSoundResource(const std::string& name, bool streamed, int bufferCount) {
  VS_RESOURCE* resource = gResourceManager ? gResourceManager->find(name) : nullptr;
  if (!resource) return nullptr;
  VCSound* sound = resource->getSound(streamed, bufferCount);
  if (sound) ++resource->references;
  return sound;
}

void releaseSoundResource(VCSound* sound) { releaseResource(sound); }
