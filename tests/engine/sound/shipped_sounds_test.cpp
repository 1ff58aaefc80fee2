// The sound description and the sound files as the data folder ships them.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <fstream>

#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "engine/sound/sound_bank.h"
#include "tests/engine/sound/sound_test_support.h"

namespace {

using namespace soundtest;

const std::string kResources = std::string(NONOGRAM_SOURCE_DIR) + "/Resources/";

// "repository entry" resource names of folder repositories, as files below Resources/.
std::string resourceFile(const std::string& name) {
  const std::size_t space = name.find(' ');
  if (space == std::string::npos) return kResources + name;
  return kResources + name.substr(0, space) + "/" + name.substr(space + 1);
}

// The file's bytes with the zero byte a folder repository appends to what it reads.
std::vector<unsigned char> readResource(const std::string& name) {
  std::ifstream file(resourceFile(name), std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!bytes.empty()) bytes.push_back(0);
  return bytes;
}

// Largest decoded sample, as a fraction of full scale.
float decodedPeak(std::vector<unsigned char>& bytes) {
  VS_MEMORY_SOURCE memory{bytes.data(), bytes.size(), 0};
  ov_callbacks callbacks{&memorySourceRead, &memorySourceSeek, &memorySourceClose, &memorySourceTell};
  OggVorbis_File decoder;
  if (ov_open_callbacks(&memory, &decoder, nullptr, 0, callbacks) != 0) return -1.0f;
  float peak = 0.0f;
  char buffer[8192];
  int section = 0;
  long read = 0;
  while ((read = ov_read(&decoder, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
    for (long i = 0; i + 1 < read; i += 2) {
      const std::int16_t sample = static_cast<std::int16_t>((static_cast<unsigned char>(buffer[i + 1]) << 8) |
                                                            static_cast<unsigned char>(buffer[i]));
      peak = std::max(peak, std::fabs(sample / 32768.0f));
    }
  }
  ov_clear(&decoder);
  return peak;
}

// The repository's own Resources/ opened by the resource manager, whose sounds this test's sound
// system makes.
class ShippedSounds : public WaveTest {
 protected:
  void SetUp() override {
    WaveTest::SetUp();
    previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(NONOGRAM_SOURCE_DIR);
    clearAppPaths();
    createResourceManager();
    gResourceSounds = system.resourceSounds();
    for (const char* repository : {"data/share/main/other", "data/share/main/sound"})
      ASSERT_EQ(openRepository(repository), 1) << repository;
    document = getXmlResource("data/share/main/other sound.xml");
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(bank.load(document->child("sound")), 1);
  }
  void TearDown() override {
    bank.destroy();
    if (document) releaseResource(document);
    collectUnusedResources();
    destroyResourceManager();
    gResourceSounds = nullptr;
    clearAppPaths();
    std::filesystem::current_path(previousFolder);
    WaveTest::TearDown();
  }

  // Every item gets its sound from the resources; none may clip.
  void acquire(VCSoundGroup& group) {
    group.acquireSounds();
    for (const auto& entry : group.items()) {
      const VS_SOUND_ITEM& item = entry.second;
      ASSERT_NE(item.sound, nullptr) << item.path;
      EXPECT_EQ(gResourceManager->findByData(item.sound)->references, 1) << item.path;
      std::vector<unsigned char> bytes = readResource(item.path);
      EXPECT_LT(decodedPeak(bytes), 0.99f) << item.path << " clips";
    }
  }

  std::filesystem::path previousFolder;
  pugi::xml_document* document = nullptr;
  VCSoundBank bank;
};

TEST_F(ShippedSounds, EffectsAreShortWholeDecodedAndPlay) {
  VCSoundGroup* sounds = bank.findGroup("sounds");
  ASSERT_NE(sounds, nullptr);
  acquire(*sounds);
  for (const char* name : {"fulltileclick", "emptytileclick", "errorclick", "levelwin", "levelloose", "hint",
                           "levelshow", "buttonclick"}) {
    const VS_SOUND_ITEM* item = sounds->find(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_TRUE(item->sound->wholeMode()) << name;
    EXPECT_GT(bank.soundDuration(name), 0.03f) << name;
    EXPECT_LT(bank.soundDuration(name), 2.5f) << name;
  }
  EXPECT_GT(bank.soundDuration("levelwin"), bank.soundDuration("fulltileclick"));

  sounds->setGain(1.0f);
  EXPECT_EQ(bank.playSound("fulltileclick"), 1);
  VCSound* click = sounds->find("fulltileclick")->sound;
  EXPECT_TRUE(pumpUntil(system, [click] { return click->source() == 0; }));
  const VS_SOUNDING heard = measure(finish(), 0.005f);
  EXPECT_GT(heard.rms, 0.01f);
  EXPECT_LT(heard.peak, 0.99f);
}

TEST_F(ShippedSounds, MusicIsAPlaylistOfShortStreamedTracks) {
  VCSoundGroup* music = bank.findGroup("music");
  ASSERT_NE(music, nullptr);
  ASSERT_GE(music->items().size(), 2u);
  acquire(*music);
  for (const auto& entry : music->items()) {
    const VS_SOUND_ITEM& item = entry.second;
    EXPECT_FALSE(item.sound->wholeMode()) << item.name;
    EXPECT_GE(item.sound->totalTime(), 30.0f) << item.name;
    EXPECT_LE(item.sound->totalTime(), 60.0f) << item.name;
  }
  // The first track starts streaming at once.
  EXPECT_EQ(music->play(), 1);
  EXPECT_TRUE(music->currentItem()->sound->isPlaying());

  // Given back and collected, the sounds are deleted before their bytes go.
  const std::size_t tracks = music->items().size();
  EXPECT_EQ(system.soundCount(), tracks);
  music->releaseSounds();
  music->clear();
  collectUnusedResources();
  EXPECT_EQ(system.soundCount(), 0u);
  EXPECT_EQ(VCSound::sourcesInUse(), 0);
}

}  // namespace
