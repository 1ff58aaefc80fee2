// A step of the title screens whose window is missing from the window list is skipped with a
// warning, and the screen stays where it was.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/app_frame.h"
#include "game/windows/players_window.h"
#include "game/windows/title_top_window.h"
#include "game/windows/title_window.h"
#include "tests/game/windows/screen_test_support.h"

namespace {

class MissingWindowsTest : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    settings_.running = true;
    savedSettings_ = gAppSettings;
    gAppSettings = &settings_;
  }
  void TearDown() override {
    gAppSettings = savedSettings_;
    ScreenTest::TearDown();
  }
  VS_APP_SETTINGS settings_;
  VS_APP_SETTINGS* savedSettings_ = nullptr;
};

TEST_F(MissingWindowsTest, AStepWithoutItsWindowIsSkippedWithAWarning) {
  loadShipped({"Title", "Title_Top", "Players"});
  for (const char* name : {"Pack_Title", "Packs"}) loadStandIn(name, "G_WINDOW_SIMPLE");
  // A window of the right name but the wrong kind counts as missing too.
  loadStandIn("Players_Confirm_Del", "G_WINDOW_SIMPLE");
  game->openWindow("Title", false);
  settle();
  auto* title = window<gcWindow_Title>("Title");
  auto* top = window<gcWindow_TitleTop>("Title_Top");
  auto* players = window<gcWindow_Players>("Players");

  const struct {
    const char* step;
    const char* missing;
    std::function<void()> act;
  } steps[] = {
      {"play without a profile", "Players_EditBox", [&] { title->onCommand(gcWindow_Title::ID_PLAY); }},
      {"options without a profile", "Players_EditBox", [&] { title->onCommand(gcWindow_Title::ID_OPTIONS); }},
      {"exit", "Confirm_Exit", [&] { title->onCommand(gcWindow_Title::ID_EXIT); }},
      {"profile link without a profile", "Players_EditBox",
       [&] {
         top->linkHovered = true;
         top->onCommand(gcWindow_TitleTop::ID_LINK);
       }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    testing::internal::CaptureStderr();
    s.act();
    settle();
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find(s.missing), std::string::npos) << warning;
    EXPECT_TRUE(isOpen("Title"));
    EXPECT_EQ(manager().openWindows.size(), 2u);  // the title and its greeting, nothing more
    EXPECT_TRUE(settings_.running);
    EXPECT_EQ(game->currentPlayer(), nullptr);
  }

  addProfile(L"Ann");
  top->linkHovered = true;
  top->onCommand(gcWindow_TitleTop::ID_LINK);
  settle();
  ASSERT_TRUE(isOpen("Players"));
  for (int command : {gcWindow_Players::ID_NEW, gcWindow_Players::ID_DELETE}) {
    SCOPED_TRACE(command);
    testing::internal::CaptureStderr();
    players->onCommand(command);
    settle();
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  command == gcWindow_Players::ID_NEW ? "Players_EditBox" : "Players_Confirm_Del"),
              std::string::npos);
    EXPECT_EQ(manager().openWindows.front(), players);
    EXPECT_NE(context->playerManager.findPlayer(L"Ann"), nullptr);
  }

  // Play with a profile but without the fade goes to the packs at once.
  players->onCommand(gcWindow_Players::ID_TAKE);
  settle();
  testing::internal::CaptureStderr();
  title->onCommand(gcWindow_Title::ID_PLAY);
  settle();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Fade_Transition"), std::string::npos);
  EXPECT_TRUE(isOpen("Packs"));
  EXPECT_FALSE(isOpen("Title"));
}

}  // namespace
