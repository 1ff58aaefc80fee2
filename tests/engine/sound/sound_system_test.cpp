#include "engine/sound/sound_system.h"

#include <gtest/gtest.h>

#include "tests/engine/sound/sound_test_support.h"

namespace {

using namespace soundtest;

::testing::Environment* const gWaveOutput = ::testing::AddGlobalTestEnvironment(new WaveOutputEnvironment);

// One piecewise buffer of 44.1 kHz stereo, in seconds.
constexpr float kChunkSeconds = VCSound::kStreamChunk / 4.0f / kRate;

using SoundOutput = WaveTest;

TEST_F(SoundOutput, StreamedTrackPlaysFromItsFirstToItsLastSampleWithoutGaps) {
  // Longer than two buffers, so the sound thread's refills are heard too.
  const float seconds = 0.7f;
  const auto bytes = toneOgg(seconds, 2);
  VCSound* sound = system.createSound(bytes.data(), bytes.size(), 2, false);
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->wholeMode());
  EXPECT_NEAR(sound->totalTime(), seconds, 0.001f);
  playToEnd(sound);
  EXPECT_EQ(VCSound::sourcesInUse(), 0);

  const VS_SOUNDING heard = measure(finish());
  EXPECT_NEAR(heard.seconds, seconds, kChunkSeconds);
  EXPECT_NEAR(heard.seconds, seconds, 0.02f) << "a chunk was lost or repeated";
  EXPECT_LT(heard.longestGap, 0.003f) << "the stream ran dry while playing";
  EXPECT_NEAR(heard.rms, 0.5f / std::sqrt(2.0f), 0.04f);
}

TEST_F(SoundOutput, WholeMonoEffectPlaysOnceAndReplaysItsDecodedBuffer) {
  const float seconds = 0.25f;
  const auto bytes = toneOgg(seconds, 1);
  VCSound* sound = system.createSound(bytes.data(), bytes.size(), 0, true);
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->wholeMode());
  EXPECT_EQ(sound->channels(), 1);
  ASSERT_FALSE(sound->play());
  EXPECT_TRUE(pumpUntil(system, [sound] { return !sound->isPlaying(); }));
  // The first pass after the end gives the source back.
  EXPECT_NE(sound->source(), 0u);
  {
    std::lock_guard<std::recursive_mutex> lock(gEngineLock);
    system.updateSounds();
  }
  EXPECT_EQ(sound->source(), 0u);
  EXPECT_EQ(VCSound::sourcesInUse(), 0);
  sleepMs(100);
  playToEnd(sound);

  const VS_WAVE wave = finish();
  ASSERT_EQ(wave.rate, kRate);
  // Two plays with a pause between them.
  const VS_SOUNDING heard = measure(wave);
  EXPECT_GT(heard.rms, 0.01f);
  EXPECT_GT(heard.longestGap, 0.05f);
  EXPECT_NEAR(heard.seconds - heard.longestGap, 2 * seconds, 0.03f);
}

TEST_F(SoundOutput, SilentSourceStaysSilent) {
  const auto bytes = encodeOgg(tone(0.3f, 2, 440.0f, 0.0f), 2);
  VCSound* sound = system.createSound(bytes.data(), bytes.size(), 2, false);
  playToEnd(sound);
  const VS_SOUNDING heard = measure(finish());
  EXPECT_LT(heard.peak, 1e-4f);
}

TEST_F(SoundOutput, TwoSoundsAtOnceMix) {
  const auto low = toneOgg(0.3f, 2, 440.0f, 0.3f);
  const auto high = toneOgg(0.3f, 2, 660.0f, 0.3f);
  VCSound* first = system.createSound(low.data(), low.size(), 0, true);
  VCSound* second = system.createSound(high.data(), high.size(), 2, false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  {
    std::lock_guard<std::recursive_mutex> lock(gEngineLock);
    first->play();
    second->play();
  }
  EXPECT_EQ(VCSound::sourcesInUse(), 2);
  EXPECT_TRUE(pumpUntil(system, [&] { return !first->isPlaying() && !second->isPlaying(); }));
  const VS_SOUNDING heard = measure(finish());
  // Two uncorrelated tones of RMS 0.3 / sqrt 2 each.
  EXPECT_NEAR(heard.rms, 0.3f, 0.03f);
  EXPECT_NEAR(heard.peak, 0.6f, 0.05f);
  // The mixer may take up the second start one period (about 23 ms) after the first.
  EXPECT_NEAR(heard.seconds, 0.3f, 0.035f);
}

TEST_F(SoundOutput, SixteenSourcesAtMostAndTheyComeBack) {
  const auto bytes = toneOgg(0.2f, 2, 440.0f, 0.01f);
  std::vector<VCSound*> sounds;
  for (int i = 0; i < 18; ++i)
    sounds.push_back(system.createSound(bytes.data(), bytes.size(), 2, i % 2 == 0));
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(sounds[i]->play()) << i;
  EXPECT_EQ(VCSound::sourcesInUse(), 16);

  const unsigned source = sounds[0]->source();
  EXPECT_TRUE(sounds[0]->play()) << "already playing";
  EXPECT_EQ(sounds[0]->source(), source);
  EXPECT_EQ(VCSound::sourcesInUse(), 16);

  EXPECT_FALSE(sounds[16]->play());
  EXPECT_FALSE(sounds[16]->isPlaying());
  EXPECT_EQ(sounds[16]->source(), 0u);

  sounds[3]->stop();  // a stopped sound gives its source back
  EXPECT_EQ(VCSound::sourcesInUse(), 15);
  sounds[16]->play();
  EXPECT_TRUE(sounds[16]->isPlaying());

  EXPECT_EQ(system.deleteSound(sounds[5]), 1);  // so does a deleted one, playing or not
  EXPECT_EQ(VCSound::sourcesInUse(), 15);
  EXPECT_EQ(system.deleteSound(sounds[5]), -1) << "no longer ours";
  sounds[17]->play();
  EXPECT_TRUE(sounds[17]->isPlaying());
  EXPECT_EQ(VCSound::sourcesInUse(), 16);

  EXPECT_TRUE(pumpUntil(system, [] { return VCSound::sourcesInUse() == 0; }));
}

TEST_F(SoundOutput, BytesThatAreNoOggVorbisMakeNoSound) {
  const std::string text = "OggS is not enough to make a stream";
  EXPECT_EQ(system.createSound(text.data(), text.size(), 2, true), nullptr);
  EXPECT_EQ(system.createSound(nullptr, 0, 2, false), nullptr);
  auto bytes = toneOgg(0.1f, 2);
  bytes.resize(bytes.size() / 3);  // cut inside the audio: plays what is there, then ends
  VCSound* cut = system.createSound(bytes.data(), bytes.size(), 2, false);
  if (cut) playToEnd(cut);
  EXPECT_EQ(system.soundCount(), cut ? 1u : 0u);
}

TEST_F(SoundOutput, GainIsKeptForEveryPlayAndAppliedToTheSource) {
  const auto bytes = toneOgg(0.2f, 2);
  VCSound* sound = system.createSound(bytes.data(), bytes.size(), 2, true);
  sound->setGain(0.25f);
  sound->play();
  float gain = 0.0f;
  alGetSourcef(sound->source(), AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.25f);
  sound->setGain(0.5f);
  alGetSourcef(sound->source(), AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.5f);
  sound->restart(0.125f);
  alGetSourcef(sound->source(), AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.125f);
  sound->setGain(-1.0f);
  EXPECT_EQ(sound->gain(), 0.0f);
  sound->restart(0.125f);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_TRUE(pumpUntil(system, [sound] { return sound->source() == 0; }));
  const VS_SOUNDING heard = measure(finish());
  // Nothing was ever mixed at full gain.
  EXPECT_LT(heard.peak, 0.5f * 0.5f + 0.02f);
  EXPECT_GT(heard.peak, 0.5f * 0.125f * 0.9f);
}

}  // namespace
