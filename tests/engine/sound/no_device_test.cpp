// Without an audio device the game runs silent and every sound operation is harmless. The audio
// library reads its driver list once per process, so the cases run in a child process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/sound/sound_bank.h"
#include "tests/engine/sound/sound_test_support.h"
#include "tests/support/app_slots.h"

extern char** environ;

namespace {

using namespace soundtest;

bool isChild() { return std::getenv("NONOGRAM_SOUND_TEST_CHILD") != nullptr; }

// Runs this test program again with the given filter and an unknown audio driver; its exit
// status, with everything it printed in output.
int runChild(const std::string& filter, std::string& output) {
  const std::string log = waveOutputPath() + ".child.log";
  std::vector<std::string> environment = {"NONOGRAM_SOUND_TEST_CHILD=1",
                                          "NONOGRAM_TEST_ALSOFT_DRIVERS=nosuchdriver",
                                          "NONOGRAM_NO_MESSAGE_BOX=1"};
  for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string program = "/proc/self/exe";
  std::string filterArgument = "--gtest_filter=" + filter;
  char* argv[] = {program.data(), filterArgument.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  std::stringstream text;
  text << std::ifstream(log).rdbuf();
  output = text.str();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(NoSoundDevice, EverySoundOperationIsHarmless) {
  if (isChild()) GTEST_SKIP();
  std::string output;
  EXPECT_EQ(runChild("NoSoundDeviceChild.*", output), 0) << output;
  EXPECT_NE(output.find("No sound device has been detected. The game will continue without audio."),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("[  PASSED  ] 2 tests"), std::string::npos) << output;
}

TEST(NoSoundDeviceChild, SoundsAreMadeButNeverPlay) {
  if (!isChild()) GTEST_SKIP() << "runs in the child of NoSoundDevice";
  VCSoundSystem system;
  EXPECT_EQ(system.init(), -1);
  EXPECT_FALSE(system.hasDevice());
  const auto bytes = toneOgg(0.1f, 2);
  VCSound* whole = system.createSound(bytes.data(), bytes.size(), 2, true);
  VCSound* piecewise = system.createSound(bytes.data(), bytes.size(), 2, false);
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(piecewise, nullptr);
  EXPECT_NEAR(whole->totalTime(), 0.1f, 0.001f);
  for (VCSound* sound : {whole, piecewise}) {
    EXPECT_FALSE(sound->hasContext());
    EXPECT_FALSE(sound->play());
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(sound->restart(0.5f));
    sound->setGain(0.3f);
    sound->update();
    sound->stop();
    EXPECT_EQ(sound->source(), 0u);
  }
  system.updateSounds();
  EXPECT_EQ(VCSound::sourcesInUse(), 0);

  pugi::xml_document document;
  document.load_string(R"(<sound><group name="sounds"><item name="a"/><item name="b"/></group></sound>)");
  VCSoundBank bank;
  bank.load(document.child("sound"));
  VCSoundGroup* sounds = bank.findGroup("sounds");
  sounds->find("a")->sound = whole;
  sounds->find("b")->sound = piecewise;
  sounds->setGain(0.8f);
  EXPECT_EQ(bank.playSound("a"), 1);
  EXPECT_EQ(sounds->play(), 1);
  bank.setEnabled(true);
  bank.setInterval(0.0f);
  bank.update();
  EXPECT_EQ(sounds->currentItem()->name, "b") << "the silent playlist still moves on";

  EXPECT_EQ(system.deleteSound(whole), 1);
  system.destroy();
  EXPECT_EQ(system.soundCount(), 0u);
}

int noInit(std::intptr_t) { return 0; }

TEST(NoSoundDeviceChild, StartUpWarnsAndRunsSilent) {
  if (!isChild()) GTEST_SKIP() << "runs in the child of NoSoundDevice";
  installSoundModule();
  gAppSettings = appInitGlobals();
  test_support::ScopedAppSlots slots;
  slots.set(AppEvent::INIT, &noInit);
  EXPECT_EQ(appInit(""), 0);
  ASSERT_NE(gSoundSystem, nullptr);
  EXPECT_EQ(gSoundPump, gSoundSystem);
  EXPECT_FALSE(gSoundPump->hasDevice());
  const auto bytes = toneOgg(0.1f, 1);
  VCSound* sound = gSoundSystem->createSound(bytes.data(), bytes.size(), 0, true);
  EXPECT_FALSE(sound->play());
  appShutdown();
  EXPECT_EQ(gSoundSystem, nullptr);
  gEngineModules = VS_ENGINE_MODULES{};
}

}  // namespace
