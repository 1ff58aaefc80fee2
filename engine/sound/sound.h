// One Ogg Vorbis sound played from bytes in memory: decoded whole into one buffer when it is
// created, or piece by piece into two alternating buffers while it plays.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/sound/ogg_memory_source.h"

struct OggVorbis_File;
struct vorbis_comment;
struct vorbis_info;

class VCSound {
 public:
  // Bytes decoded per fill of a piecewise sound: about a quarter of a second of 44.1 kHz stereo.
  static constexpr std::size_t kStreamChunk = 48000;
  // Sources that may exist at once, over all sounds.
  static constexpr int kMaxSources = 16;

  VCSound();
  ~VCSound();
  VCSound(const VCSound&) = delete;
  VCSound& operator=(const VCSound&) = delete;

  // True when it was already playing (nothing changes then); false otherwise, also when it
  // could not start (no context, all sources busy, an audio error).
  bool play();
  void stop();
  // It holds a source, is marked playing and the source really plays.
  bool isPlaying() const;
  // One pass of the sound thread (engine lock held): refills a piecewise sound, notices the end.
  void update();

  // Keeps the gain for every later play and applies it to the current source, if any.
  void setGain(float gain);
  float gain() const;
  // Stop, gain, play from the start, as one step under the engine lock so that no sample is ever
  // mixed at a stale gain; play's result.
  bool restart(float gain);

  // Length of the stream in seconds.
  float totalTime() const { return totalTime_; }
  bool wholeMode() const { return wholeMode_; }
  int channels() const;
  bool hasContext() const { return context_ != nullptr; }
  // The audio source while it plays, else 0.
  unsigned source() const;

  // Sources in use over all sounds.
  static int sourcesInUse();

 private:
  friend class VCSoundSystem;

  // Opens the decoder on the bytes (not copied) and, in whole mode, decodes everything into
  // buffer A. False when the bytes are no Ogg Vorbis stream.
  bool open(const void* bytes, std::size_t size, int bufferCount, bool wholeMode);
  // Frees the decoder, the decode buffer and the whole-mode buffers; the sound must be stopped.
  void release();
  // Decodes up to a chunk: the bytes decoded, or a decoder error (negative).
  long decodeChunk();
  // Decodes one chunk into the buffer: the bytes uploaded, or a decoder error (negative).
  long fill(unsigned buffer);
  // Refills a buffer the source has played and queues it again when it received data.
  void refillProcessed();

  std::size_t chunkSize_ = 0;
  std::unique_ptr<OggVorbis_File> decoder_;
  int bufferCount_ = 0;
  std::vector<char> decodeBuffer_;
  float playTime_ = 0.0f;
  vorbis_comment* comment_ = nullptr;
  vorbis_info* info_ = nullptr;
  VS_MEMORY_SOURCE memory_;
  int format_ = 0;
  unsigned source_ = 0;
  unsigned bufferA_ = 0;
  unsigned bufferB_ = 0;
  long sampleRate_ = 0;
  bool wholeMode_ = false;
  bool playing_ = false;
  void* context_ = nullptr;

  bool decoderOpen_ = false;
  bool endOfStream_ = false;  // the decoder has given its last sample since the last rewind
  float gain_ = 1.0f;
  float totalTime_ = 0.0f;
};
