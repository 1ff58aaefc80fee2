#include "engine/sound/sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <mutex>
#include <type_traits>

#include "engine/platform/app_frame.h"
#include "engine/platform/engine_lock.h"

namespace {

static_assert(std::is_same<ogg_int64_t, std::int64_t>::value, "the seek callback takes ogg_int64_t");

// Changed under the engine lock only; atomic so that tests and the bank may read it anywhere.
std::atomic<int> gSourcesInUse{0};

using EngineLock = std::lock_guard<std::recursive_mutex>;

ov_callbacks memoryCallbacks() {
  ov_callbacks callbacks;
  callbacks.read_func = &memorySourceRead;
  callbacks.seek_func = &memorySourceSeek;
  callbacks.close_func = &memorySourceClose;
  callbacks.tell_func = &memorySourceTell;
  return callbacks;
}

// ov_read takes an int count; a whole-mode stream may be larger than that.
constexpr std::size_t kReadStep = 1 << 20;

bool alFailed() { return alGetError() != AL_NO_ERROR; }

}  // namespace

VCSound::VCSound() = default;

VCSound::~VCSound() {
  stop();
  release();
}

int VCSound::sourcesInUse() { return gSourcesInUse.load(); }

bool VCSound::open(const void* bytes, std::size_t size, int bufferCount, bool wholeMode) {
  memory_.bytes = static_cast<const unsigned char*>(bytes);
  memory_.size = bytes ? size : 0;
  memory_.position = 0;
  bufferCount_ = bufferCount;
  wholeMode_ = wholeMode;
  decoder_ = std::make_unique<OggVorbis_File>();
  if (ov_open_callbacks(&memory_, decoder_.get(), nullptr, 0, memoryCallbacks()) != 0) {
    decoder_.reset();
    return false;
  }
  decoderOpen_ = true;
  comment_ = ov_comment(decoder_.get(), -1);
  info_ = ov_info(decoder_.get(), -1);
  format_ = info_ && info_->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  sampleRate_ = info_ ? info_->rate : 0;
  playing_ = false;
  const double seconds = ov_time_total(decoder_.get(), -1);
  totalTime_ = seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
  if (wholeMode_) {
    const ogg_int64_t samples = ov_pcm_total(decoder_.get(), -1);
    chunkSize_ = samples > 0 ? static_cast<std::size_t>(samples) * 4 : 0;
  } else {
    chunkSize_ = kStreamChunk;
  }
  decodeBuffer_.assign(chunkSize_, 0);

  context_ = alcGetCurrentContext();
  if (wholeMode_ && context_) {
    // The sound is not in the list yet, so only the upload needs the lock, not the decoding.
    const long decoded = decodeChunk();
    EngineLock lock(gEngineLock);
    alGetError();
    alGenBuffers(1, &bufferA_);
    alGenBuffers(1, &bufferB_);
    if (decoded >= 0) {
      alBufferData(bufferA_, format_, decodeBuffer_.data(), static_cast<ALsizei>(decoded), sampleRate_);
    }
    if (alFailed()) stop();
  }
  return true;
}

void VCSound::release() {
  EngineLock lock(gEngineLock);
  if (decoderOpen_) ov_clear(decoder_.get());
  decoderOpen_ = false;
  decoder_.reset();
  comment_ = nullptr;
  info_ = nullptr;
  std::vector<char>().swap(decodeBuffer_);
  if (wholeMode_ && context_) {
    if (bufferA_) alDeleteBuffers(1, &bufferA_);
    if (bufferB_) alDeleteBuffers(1, &bufferB_);
    alGetError();
  }
  bufferA_ = bufferB_ = 0;
}

long VCSound::decodeChunk() {
  if (!decoderOpen_) return 0;
  std::size_t filled = 0;
  int section = 0;
  while (filled < chunkSize_) {
    const std::size_t wanted = chunkSize_ - filled < kReadStep ? chunkSize_ - filled : kReadStep;
    const long read = ov_read(decoder_.get(), decodeBuffer_.data() + filled, static_cast<int>(wanted),
                              0 /* little-endian */, 2 /* 16-bit */, 1 /* signed */, &section);
    if (read < 0) {
      // A damaged stream ends here, so a piecewise sound never waits for data that cannot come.
      endOfStream_ = true;
      return read;
    }
    if (read == 0) {
      endOfStream_ = true;
      break;
    }
    filled += static_cast<std::size_t>(read);
  }
  return static_cast<long>(filled);
}

long VCSound::fill(unsigned buffer) {
  const long decoded = decodeChunk();
  if (decoded < 0) return decoded;
  alBufferData(buffer, format_, decodeBuffer_.data(), static_cast<ALsizei>(decoded), sampleRate_);
  alGetError();
  return decoded;
}

bool VCSound::play() {
  if (!context_) return false;
  EngineLock lock(gEngineLock);
  if (playing_) return true;
  if (gSourcesInUse.load() >= kMaxSources) return false;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alFailed() || source == 0) return false;
  source_ = source;
  ++gSourcesInUse;
  playing_ = true;
  endOfStream_ = false;
  playTime_ = 0.0f;
  alSourcef(source_, AL_GAIN, gain_);
  if (wholeMode_) {
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(bufferA_));
  } else {
    alGenBuffers(1, &bufferA_);
    alGenBuffers(1, &bufferB_);
    // Both buffers get their data before they are queued: a queue whose first buffer is empty
    // is refused, which would lose the first chunk.
    if (fill(bufferA_) <= 0) {
      stop();
      return false;
    }
    alSourceQueueBuffers(source_, 1, &bufferA_);
    if (!endOfStream_ && fill(bufferB_) > 0) alSourceQueueBuffers(source_, 1, &bufferB_);
  }
  if (alFailed()) {
    stop();
    return false;
  }
  alSourcePlay(source_);
  if (alFailed()) stop();
  return false;
}

void VCSound::stop() {
  EngineLock lock(gEngineLock);
  if (!context_ || !source_) {
    playing_ = false;
    return;
  }
  if (decoderOpen_) ov_pcm_seek(decoder_.get(), 0);
  alSourceStop(source_);
  alDeleteSources(1, &source_);
  source_ = 0;
  --gSourcesInUse;
  if (!wholeMode_) {
    alDeleteBuffers(1, &bufferA_);
    alDeleteBuffers(1, &bufferB_);
    bufferA_ = bufferB_ = 0;
  }
  playing_ = false;
  endOfStream_ = false;
  playTime_ = 0.0f;
  alGetError();
}

bool VCSound::isPlaying() const {
  EngineLock lock(gEngineLock);
  if (!source_ || !playing_) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void VCSound::refillProcessed() {
  ALuint buffer = 0;
  alSourceUnqueueBuffers(source_, 1, &buffer);
  if (alFailed() || buffer == 0) return;
  if (fill(buffer) > 0) alSourceQueueBuffers(source_, 1, &buffer);
}

void VCSound::update() {
  EngineLock lock(gEngineLock);
  if (!context_ || !source_ || !playing_) return;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (wholeMode_) {
    if (state != AL_PLAYING) stop();
    return;
  }

  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  if (processed > 0 && !endOfStream_) {
    refillProcessed();
    // A source that ran dry has played both buffers; a restart would replay the stale one.
    if (state != AL_PLAYING && processed > 1 && !endOfStream_) refillProcessed();
  }

  if (state != AL_PLAYING) {
    ALint queued = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    if (queued - processed <= 0) {
      // Everything queued has been played and nothing more will come.
      if (endOfStream_ || queued == 0) {
        stop();
        return;
      }
    } else if (playTime_ != 0.0f) {
      alSourcePlay(source_);
      if (alFailed()) {
        stop();
        return;
      }
    }
  }
  playTime_ += gFrameDelta;
}

void VCSound::setGain(float gain) {
  EngineLock lock(gEngineLock);
  // The audio library refuses a negative gain, which would make every later play fail.
  gain_ = gain > 0.0f ? gain : 0.0f;
  if (source_) {
    alSourcef(source_, AL_GAIN, gain_);
    alGetError();
  }
}

float VCSound::gain() const {
  EngineLock lock(gEngineLock);
  return gain_;
}

bool VCSound::restart(float gain) {
  EngineLock lock(gEngineLock);
  stop();
  setGain(gain);
  return play();
}

int VCSound::channels() const { return info_ ? info_->channels : 0; }

unsigned VCSound::source() const {
  EngineLock lock(gEngineLock);
  return source_;
}
