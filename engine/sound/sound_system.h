// The sound system: the audio device and context, and every sound, which it owns and the sound
// thread updates.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/platform/app_frame.h"
#include "engine/resources/resource_services.h"
#include "engine/sound/sound.h"

class VCSoundSystem : public VISoundPump {
 public:
  VCSoundSystem();
  ~VCSoundSystem() override;
  VCSoundSystem(const VCSoundSystem&) = delete;
  VCSoundSystem& operator=(const VCSoundSystem&) = delete;

  // Opens the default device: 1, or -1 when there is none (every sound then stays silent).
  int init();
  // A sound decoding the bytes in place (they must outlive it), or null when they hold no Ogg
  // Vorbis stream. The system owns the sound. Whole mode decodes everything now.
  VCSound* createSound(const void* bytes, std::size_t size, int bufferCount, bool wholeMode);
  // Stops and deletes the sound under the engine lock: 1, or -1 when it is not ours. Its bytes
  // may be freed once this returns; the sound thread never touches them again.
  int deleteSound(VCSound* sound);
  // Deletes every sound, then releases the context and the device. The sound thread must have
  // stopped before.
  void destroy();

  bool hasDevice() const override { return device_ != nullptr; }
  bool hasSounds() const override { return !sounds_.empty(); }
  void updateSounds() override;

  std::size_t soundCount() const;
  // How resource records make and delete their sounds through this system.
  VIResourceSounds* resourceSounds() { return &resourceSounds_; }

 private:
  class ResourceSounds : public VIResourceSounds {
   public:
    explicit ResourceSounds(VCSoundSystem& system) : system_(system) {}
    VCSound* createSound(const void* bytes, std::size_t size, int bufferCount, bool whole) override {
      return system_.createSound(bytes, size, bufferCount, whole);
    }
    void deleteSound(VCSound* sound) override { system_.deleteSound(sound); }

   private:
    VCSoundSystem& system_;
  };

  void* device_ = nullptr;
  void* context_ = nullptr;
  float listenerPosition_[3] = {1.0f, 1.0f, 1.0f};
  float listenerVelocity_[3] = {0.0f, 0.0f, 0.0f};
  float listenerOrientation_[6] = {1.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f};  // "at", then "up"
  int contextError_ = 0;
  std::vector<std::unique_ptr<VCSound>> sounds_;
  ResourceSounds resourceSounds_{*this};
};

// The one sound system, from appInit to appShutdown; null outside.
extern VCSoundSystem* gSoundSystem;

// Lets appInit create the sound system (which then makes the resources' sounds) and appShutdown
// destroy it; the program calls it before appInit.
void installSoundModule();
