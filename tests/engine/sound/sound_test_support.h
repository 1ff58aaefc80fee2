// Shared by the sound tests: Ogg Vorbis sources made in memory, OpenAL Soft's wave-file output
// set up once per test process, and the reading and measuring of what it wrote.
#pragma once
#include <AL/al.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/app_frame.h"
#include "engine/platform/engine_lock.h"
#include "engine/sound/sound_system.h"

namespace soundtest {

constexpr int kRate = 44100;

// Interleaved float samples of a sine tone (amplitude 0 gives silence).
inline std::vector<float> tone(float seconds, int channels, float frequency, float amplitude) {
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    const float value = amplitude * std::sin(2.0f * static_cast<float>(M_PI) * frequency * i / kRate);
    for (int c = 0; c < channels; ++c) samples[static_cast<std::size_t>(i) * channels + c] = value;
  }
  return samples;
}

// Encodes interleaved samples as Ogg Vorbis.
inline std::vector<unsigned char> encodeOgg(const std::vector<float>& samples, int channels,
                                            int rate = kRate) {
  std::vector<unsigned char> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) return out;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 7);
  ogg_page page;
  auto appendPage = [&out, &page]() {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  while (ogg_stream_flush(&stream, &page) != 0) appendPage();

  auto drain = [&]() {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) appendPage();
      }
    }
  };
  const int frames = static_cast<int>(samples.size() / channels);
  constexpr int kStep = 4096;
  for (int start = 0; start < frames; start += kStep) {
    const int count = std::min(kStep, frames - start);
    float** buffer = vorbis_analysis_buffer(&dsp, count);
    for (int i = 0; i < count; ++i)
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = samples[static_cast<std::size_t>(start + i) * channels + c];
    vorbis_analysis_wrote(&dsp, count);
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) appendPage();

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

inline std::vector<unsigned char> toneOgg(float seconds, int channels, float frequency = 440.0f,
                                          float amplitude = 0.5f) {
  return encodeOgg(tone(seconds, channels, frequency, amplitude), channels);
}

// The file OpenAL Soft's wave output writes in this process; every device opened overwrites it.
inline std::string& waveOutputPath() {
  static std::string path;
  return path;
}

// Set once before any OpenAL call: the wave-file output, one file per test process. A child
// process started by a test may ask for another driver through NONOGRAM_TEST_ALSOFT_DRIVERS.
class WaveOutputEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("nonogram-sound-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    waveOutputPath() = (folder_ / "out.wav").string();
    const std::string config = (folder_ / "alsoft.conf").string();
    std::ofstream(config) << "[general]\ndrivers = wave\n[wave]\nfile = " << waveOutputPath() << "\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
    // A driver list in the environment would override the file.
    if (const char* drivers = std::getenv("NONOGRAM_TEST_ALSOFT_DRIVERS"))
      setenv("ALSOFT_DRIVERS", drivers, 1);
    else
      unsetenv("ALSOFT_DRIVERS");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path folder_;
};

// What the wave output wrote, as interleaved floats.
struct VS_WAVE {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;

  std::size_t frames() const { return channels ? samples.size() / channels : 0; }
  float frameLevel(std::size_t frame) const {
    float level = 0.0f;
    for (int c = 0; c < channels; ++c) level = std::max(level, std::fabs(samples[frame * channels + c]));
    return level;
  }
};

inline std::uint32_t readLe(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// Reads a RIFF WAVE file of 16-bit integer or 32-bit float samples; no channels on failure.
inline VS_WAVE readWave(const std::string& path) {
  VS_WAVE wave;
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return wave;
  int format = 0, bits = 0, channels = 0, rate = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = readLe(&bytes[at + 4], 4);
    const unsigned char* body = &bytes[at + 8];
    const std::size_t available = std::min<std::size_t>(size, bytes.size() - at - 8);
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && available >= 16) {
      format = static_cast<int>(readLe(body, 2));
      channels = static_cast<int>(readLe(body + 2, 2));
      rate = static_cast<int>(readLe(body + 4, 4));
      bits = static_cast<int>(readLe(body + 14, 2));
      if (format == 0xFFFE && available >= 26) format = static_cast<int>(readLe(body + 24, 2));
    } else if (std::memcmp(&bytes[at], "data", 4) == 0 && channels > 0) {
      if (format == 3 && bits == 32) {
        wave.samples.resize(available / 4);
        std::memcpy(wave.samples.data(), body, wave.samples.size() * 4);
      } else if (format == 1 && bits == 16) {
        for (std::size_t i = 0; i + 1 < available; i += 2)
          wave.samples.push_back(static_cast<std::int16_t>(readLe(body + i, 2)) / 32768.0f);
      } else {
        return wave;
      }
      wave.channels = channels;
      wave.rate = rate;
      return wave;
    }
    at += 8 + size + (size & 1);
  }
  return wave;
}

// The stretch of the output that sounds, and how it sounds.
struct VS_SOUNDING {
  float seconds = 0.0f;     // from the first to the last frame above the threshold
  float rms = 0.0f;         // over that stretch
  float peak = 0.0f;        // over the whole file
  float longestGap = 0.0f;  // longest run of near-silence inside the stretch, in seconds
};

inline VS_SOUNDING measure(const VS_WAVE& wave, float threshold = 0.01f) {
  VS_SOUNDING result;
  const std::size_t frames = wave.frames();
  std::size_t first = frames, last = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const float level = wave.frameLevel(i);
    result.peak = std::max(result.peak, level);
    if (level > threshold) {
      if (first == frames) first = i;
      last = i;
    }
  }
  if (first == frames || wave.rate == 0) return result;
  double sum = 0.0;
  std::size_t gap = 0, longest = 0;
  for (std::size_t i = first; i <= last; ++i) {
    for (int c = 0; c < wave.channels; ++c)
      sum += double(wave.samples[i * wave.channels + c]) * wave.samples[i * wave.channels + c];
    gap = wave.frameLevel(i) > threshold ? 0 : gap + 1;
    longest = std::max(longest, gap);
  }
  const std::size_t count = last - first + 1;
  result.seconds = static_cast<float>(count) / wave.rate;
  result.rms = static_cast<float>(std::sqrt(sum / (double(count) * wave.channels)));
  result.longestGap = static_cast<float>(longest) / wave.rate;
  return result;
}

inline void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Runs the sound thread's pass by hand every 10 ms until the condition holds or the time is up.
inline bool pumpUntil(VCSoundSystem& system, const std::function<bool()>& done, int timeoutMs = 5000) {
  gFrameDelta = 0.01f;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    {
      std::lock_guard<std::recursive_mutex> lock(gEngineLock);
      system.updateSounds();
    }
    sleepMs(10);
  }
  return true;
}

// A sound system on the wave output for one test; destroy() finishes the file.
class WaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(system.init(), 1) << "the wave output could not be opened";
    ASSERT_TRUE(system.hasDevice());
  }
  void TearDown() override { system.destroy(); }

  // Closes the device and reads what it wrote.
  VS_WAVE finish() {
    system.destroy();
    return readWave(waveOutputPath());
  }

  // Plays the sound and pumps until it has ended and given its source back.
  void playToEnd(VCSound* sound) {
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->play());
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(pumpUntil(system, [sound] { return sound->source() == 0; }));
    EXPECT_FALSE(sound->isPlaying());
  }

  VCSoundSystem system;
};

}  // namespace soundtest
