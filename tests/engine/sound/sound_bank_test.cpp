#include "engine/sound/sound_bank.h"

#include <gtest/gtest.h>

#include "tests/engine/sound/sound_test_support.h"

namespace {

using namespace soundtest;

pugi::xml_node parse(pugi::xml_document& document, const char* text) {
  EXPECT_TRUE(document.load_string(text));
  return document.child("sound");
}

TEST(SoundBank, ReadsGroupsAndItems) {
  pugi::xml_document document;
  VCSoundBank bank;
  EXPECT_EQ(bank.findGroup("music"), nullptr) << "empty bank";
  EXPECT_EQ(bank.load(parse(document, R"(<sound>
      <group name="music">
        <item name="b" path="data/m b.ogg" looped="Yes" streamed="0" cnt_buffers="4"/>
        <item name="a" path="data/m a.ogg" looped="false" streamed="t" cnt_buffers="12x"/>
        <item name="a" path="data/m a2.ogg" streamed="True"/>
      </group>
      <group name="sounds"><item name="old"/></group>
      <group name="sounds"><item name="click" path="x.ogg" streamed="no" looped="1"/></group>
      <group><item/></group>
    </sound>)")),
            1);
  VCSoundGroup* music = bank.findGroup("music");
  ASSERT_NE(music, nullptr);
  ASSERT_EQ(music->items().size(), 2u);
  EXPECT_EQ(music->items().begin()->first, "a") << "name order";
  const VS_SOUND_ITEM* a = music->find("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->path, "data/m a2.ogg") << "the later item of a name is kept";
  EXPECT_TRUE(a->streamed);
  EXPECT_FALSE(a->looped);
  EXPECT_EQ(a->cnt_buffers, 0);
  EXPECT_EQ(a->sound, nullptr);
  const VS_SOUND_ITEM* b = music->find("b");
  EXPECT_TRUE(b->looped);
  EXPECT_FALSE(b->streamed);
  EXPECT_EQ(b->cnt_buffers, 4);
  EXPECT_FLOAT_EQ(music->gain(), 1.0f);
  EXPECT_FALSE(music->playing());

  VCSoundGroup* sounds = bank.findGroup("sounds");
  ASSERT_NE(sounds, nullptr);
  EXPECT_EQ(sounds->find("old"), nullptr) << "a repeated group replaces the earlier one";
  EXPECT_TRUE(sounds->find("click")->looped);
  EXPECT_FALSE(sounds->find("click")->streamed);
  ASSERT_NE(bank.findGroup(""), nullptr);
  EXPECT_EQ(bank.findGroup("")->find("")->path, "");
  EXPECT_EQ(bank.findGroup("sound"), nullptr);

  bank.destroy();
  EXPECT_EQ(bank.findGroup("music"), nullptr);
}

TEST(SoundBank, PlaySoundAnswersMinusOneForWhatIsMissing) {
  pugi::xml_document document;
  VCSoundBank bank;
  EXPECT_EQ(bank.playSound("click"), -1) << "no group sounds";
  bank.load(parse(document,
                  R"(<sound><group name="sounds"><item name="click" path="nowhere.ogg"/></group></sound>)"));
  bank.findGroup("sounds")->acquireSounds();  // the file does not exist: the item stays silent
  EXPECT_EQ(bank.findGroup("sounds")->find("click")->sound, nullptr);
  EXPECT_EQ(bank.playSound("click"), -1) << "item without a sound";
  EXPECT_EQ(bank.playSound("levelwin"), -1) << "no such item";
  EXPECT_EQ(bank.soundDuration("click"), 0.0f);
  EXPECT_EQ(bank.soundDuration("levelwin"), 0.0f);

  VCSoundGroup empty;
  EXPECT_EQ(empty.play(), -1);
  EXPECT_FALSE(empty.playing());
}

class SoundBankPlaying : public WaveTest {
 protected:
  // A group of items named by the letters, each with its own short sound.
  VCSoundGroup& makeGroup(const char* groupName, const std::string& names, float seconds, bool whole = true) {
    std::string text = "<sound><group name=\"" + std::string(groupName) + "\">";
    for (char name : names) text += std::string("<item name=\"") + name + "\"/>";
    text += "</group></sound>";
    EXPECT_TRUE(document.load_string(text.c_str()));
    bank.load(document.child("sound"));
    VCSoundGroup& group = *bank.findGroup(groupName);
    float frequency = 330.0f;
    for (char name : names) {
      bytes.push_back(toneOgg(seconds, 2, frequency += 110.0f, 0.2f));
      group.find(std::string(1, name))->sound =
          system.createSound(bytes.back().data(), bytes.back().size(), 2, whole);
    }
    return group;
  }

  VCSound* soundOf(VCSoundGroup& group, const char* name) { return group.find(name)->sound; }

  float sourceGain(VCSound* sound) {
    float gain = -1.0f;
    alGetSourcef(sound->source(), AL_GAIN, &gain);
    return gain;
  }

  pugi::xml_document document;
  VCSoundBank bank;
  std::vector<std::vector<unsigned char>> bytes;
};

TEST_F(SoundBankPlaying, PlaylistMovesFromAToBToCAndBackToA) {
  VCSoundGroup& music = makeGroup("music", "cab", 0.2f, false);
  bank.setEnabled(true);
  bank.setInterval(2.5f);
  bank.setAccumulator(0.0f);
  EXPECT_EQ(music.play(), 1);
  EXPECT_TRUE(music.playing());
  for (const char* name : {"a", "b", "c", "a"}) {
    ASSERT_NE(music.currentItem(), nullptr);
    EXPECT_EQ(music.currentItem()->name, name);
    VCSound* sound = soundOf(music, name);
    EXPECT_TRUE(sound->isPlaying()) << name;
    // A check while it plays changes nothing.
    gFrameDelta = 2.5f;
    bank.update();
    EXPECT_EQ(music.currentItem()->name, name);
    ASSERT_TRUE(pumpUntil(system, [sound] { return sound->source() == 0; }));
    // The next check, at most one interval later, moves on.
    gFrameDelta = 0.5f;
    for (int i = 0; i < 4; ++i) bank.update();
    EXPECT_EQ(music.currentItem()->name, name) << "before the interval is up";
    bank.update();
  }
}

TEST_F(SoundBankPlaying, AtGainZeroThePlaylistAdvancesSilently) {
  VCSoundGroup& music = makeGroup("music", "abc", 0.2f);
  music.setGain(0.0f);
  EXPECT_EQ(music.play(), 1);
  EXPECT_TRUE(music.playing());
  bank.setEnabled(true);
  bank.setInterval(2.5f);
  gFrameDelta = 2.5f;
  for (const char* name : {"a", "b", "c", "a", "b"}) {
    EXPECT_EQ(music.currentItem()->name, name);
    EXPECT_EQ(VCSound::sourcesInUse(), 0);
    bank.update();
  }
  bank.setEnabled(false);
  bank.update();
  EXPECT_EQ(music.currentItem()->name, "c") << "no advance while disabled";
}

TEST_F(SoundBankPlaying, GroupGainsReachEverySoundAndEveryPlay) {
  VCSoundGroup& music = makeGroup("music", "ab", 0.3f, false);
  VCSoundGroup& sounds = makeGroup("sounds", "xy", 0.3f);
  music.setGain(0.5f);
  music.play();
  VCSound* a = soundOf(music, "a");
  EXPECT_FLOAT_EQ(sourceGain(a), 0.5f);
  music.setGain(0.25f);
  EXPECT_FLOAT_EQ(sourceGain(a), 0.25f) << "the playing source follows";
  EXPECT_FLOAT_EQ(soundOf(music, "b")->gain(), 0.25f) << "and so does the next play";

  sounds.setGain(0.75f);
  EXPECT_EQ(bank.playSound("x"), 1);
  VCSound* x = soundOf(sounds, "x");
  EXPECT_FLOAT_EQ(sourceGain(x), 0.75f);
  EXPECT_FLOAT_EQ(sourceGain(a), 0.25f) << "groups keep their own gains";

  EXPECT_EQ(bank.playSound("x"), 1) << "played again from the start";
  EXPECT_TRUE(x->isPlaying());

  sounds.setGain(0.0f);
  x->stop();
  EXPECT_EQ(bank.playSound("y"), 1) << "silenced group: 1 without playing";
  EXPECT_EQ(soundOf(sounds, "y")->source(), 0u);
}

TEST_F(SoundBankPlaying, SoundDurationIsTheStreamLength) {
  makeGroup("sounds", "w", 0.4f);
  EXPECT_NEAR(bank.soundDuration("w"), 0.4f, 0.001f);
  EXPECT_EQ(bank.soundDuration("v"), 0.0f);
}

}  // namespace
