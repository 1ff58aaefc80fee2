#include "engine/sound/sound_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <mutex>

#include "engine/platform/engine_lock.h"

VCSoundSystem* gSoundSystem = nullptr;

namespace {

using EngineLock = std::lock_guard<std::recursive_mutex>;

VISoundPump* createSoundSystem(bool* deviceFound) {
  delete gSoundSystem;
  gSoundSystem = new VCSoundSystem;
  gResourceSounds = gSoundSystem->resourceSounds();
  const bool found = gSoundSystem->init() == 1;
  if (deviceFound) *deviceFound = found;
  return gSoundSystem;
}

void destroySoundSystem() {
  if (!gSoundSystem) return;
  // The records keep their sound pointers, but the sounds go with the system.
  if (gResourceSounds == gSoundSystem->resourceSounds()) gResourceSounds = nullptr;
  gSoundSystem->destroy();
  delete gSoundSystem;
  gSoundSystem = nullptr;
}

}  // namespace

void installSoundModule() {
  gEngineModules.createSoundSystem = &createSoundSystem;
  gEngineModules.destroySoundSystem = &destroySoundSystem;
}

VCSoundSystem::VCSoundSystem() = default;

VCSoundSystem::~VCSoundSystem() { destroy(); }

int VCSoundSystem::init() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return -1;
  device_ = device;
  ALCcontext* context = alcCreateContext(device, nullptr);
  context_ = context;
  contextError_ = alcGetError(device);
  alcMakeContextCurrent(context);
  alListenerfv(AL_POSITION, listenerPosition_);
  alListenerfv(AL_VELOCITY, listenerVelocity_);
  alListenerfv(AL_ORIENTATION, listenerOrientation_);
  contextError_ = alcGetError(device);
  alGetError();
  return 1;
}

VCSound* VCSoundSystem::createSound(const void* bytes, std::size_t size, int bufferCount, bool wholeMode) {
  auto sound = std::make_unique<VCSound>();
  if (!sound->open(bytes, size, bufferCount, wholeMode)) return nullptr;
  EngineLock lock(gEngineLock);
  sounds_.push_back(std::move(sound));
  return sounds_.back().get();
}

int VCSoundSystem::deleteSound(VCSound* sound) {
  EngineLock lock(gEngineLock);
  const auto found =
      std::find_if(sounds_.begin(), sounds_.end(),
                   [sound](const std::unique_ptr<VCSound>& held) { return held.get() == sound; });
  if (found == sounds_.end()) return -1;
  sound->stop();
  sound->release();
  sounds_.erase(found);
  return 1;
}

void VCSoundSystem::destroy() {
  {
    // The sounds give back their sources and buffers while their context still exists.
    EngineLock lock(gEngineLock);
    for (auto& sound : sounds_) {
      sound->stop();
      sound->release();
    }
    sounds_.clear();
  }
  if (device_) alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
  context_ = nullptr;
  device_ = nullptr;
}

void VCSoundSystem::updateSounds() {
  EngineLock lock(gEngineLock);
  // A pass may stop sounds but never adds or removes one, so the list stays valid.
  for (auto& sound : sounds_) sound->update();
}

std::size_t VCSoundSystem::soundCount() const {
  EngineLock lock(gEngineLock);
  return sounds_.size();
}
