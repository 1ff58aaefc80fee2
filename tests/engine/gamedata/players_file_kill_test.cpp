// A game killed at any moment of a save: the players file is always the old or the new complete
// version, and it loads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/gamedata/player_manager.h"
#include "tests/engine/gamedata/gamedata_test_support.h"
#include "tests/support/save_faults.h"

namespace {

using namespace gamedata_test;
using PlayersFileKill = DataFolderTest;

// A manager with one player of that name and enough progress that a save takes a while.
std::unique_ptr<VCPlayerManager> playersNamed(const std::wstring& name) {
  auto manager = std::make_unique<VCPlayerManager>();
  auto player = std::make_unique<VCPlayer>();
  player->name = name;
  for (int i = 0; i < 400; ++i) {
    VCPropertyMap progress;
    progress.setString("stars", "3");
    progress.setFloat("time", static_cast<float>(i) + 0.5f);
    player->setLevelProperties("pack01 level" + std::to_string(i) + ".xml", progress);
  }
  VCPlayer* added = manager->addPlayer(std::move(player));
  manager->setCurrentPlayer(added);
  return manager;
}

TEST_F(PlayersFileKill, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
  TemporaryFolder folder;
  const fs::path file = folder.path / "players.xml";
  const auto oldPlayers = playersNamed(L"Old");
  const auto newPlayers = playersNamed(L"New");
  ASSERT_TRUE(newPlayers->save(folder.slashed()));
  const std::string newText = readFile(file);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(oldPlayers->save(folder.slashed()));
  const auto saveTime = std::chrono::steady_clock::now() - started;
  const std::string oldText = readFile(file);
  ASSERT_NE(oldText, newText);

  // Kill moments from before the save begins to well after it should have ended.
  const auto latest = std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 3).count() + 200;
  std::mt19937 random(16);
  std::uniform_int_distribution<long long> moment(0, latest);
  int oldSeen = 0;
  int newSeen = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    if (readFile(file) != oldText) {
      ASSERT_TRUE(oldPlayers->save(folder.slashed()));
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      const char go = 1;
      if (write(ready[1], &go, 1) != 1) _exit(2);
      newPlayers->save(folder.slashed());
      // Parked until the kill, so that every round ends by SIGKILL.
      for (;;) pause();
    }
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);  // the child is about to save
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const std::string text = readFile(file);
    ASSERT_TRUE(text == oldText || text == newText) << text.size() << " bytes";
    (text == oldText ? oldSeen : newSeen)++;
    VCPlayerManager loaded;
    ASSERT_TRUE(loaded.load(folder.slashed()));
    ASSERT_EQ(loaded.playerNames(), (std::vector<std::wstring>{text == oldText ? L"Old" : L"New"}));
  }
  // Both outcomes came up, so the kills did fall inside saves.
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
  // What the killed saves left behind goes with the next save.
  ASSERT_TRUE(oldPlayers->save(folder.slashed()));
  EXPECT_TRUE(test_support::temporariesBeside(file).empty());
}

}  // namespace
