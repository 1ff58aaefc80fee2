#include "game/windows/title_window.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_linebox.h"
#include "engine/platform/app_frame.h"
#include "engine/windows/confirm_window.h"
#include "engine/windows/editbox_window.h"
#include "tests/game/windows/screen_test_support.h"

namespace {

// The shipped title screen with its name dialog and exit question; the fade, the packs and the
// options are stand-ins that show at once.
class TitleWindowTest : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    loadShipped({"Title", "Title_Top", "Players_EditBox", "Confirm_Exit"});
    for (const char* name : {"Fade_Transition", "Pack_Title", "Packs", "Options"})
      loadStandIn(name, "G_WINDOW_SIMPLE");
    settings_.running = true;
    savedSettings_ = gAppSettings;
    gAppSettings = &settings_;
    title = window<gcWindow_Title>("Title");
    game->openWindow("Title", false);
    settle();
  }
  void TearDown() override {
    gAppSettings = savedSettings_;
    ScreenTest::TearDown();
  }
  // The open name dialog with the name typed, as the player types it.
  VCWindow_Editbox* typeName(const std::wstring& name) {
    auto* dialog = window<VCWindow_Editbox>("Players_EditBox");
    EXPECT_TRUE(isOpen("Players_EditBox"));
    settle();
    dialog->lineBox->text = name;
    dialog->pointerReleased('A');
    return dialog;
  }

  gcWindow_Title* title = nullptr;
  VS_APP_SETTINGS settings_;
  VS_APP_SETTINGS* savedSettings_ = nullptr;
};

TEST_F(TitleWindowTest, TheTitleBringsItsGreetingAndTakesItAwayAtOnce) {
  EXPECT_TRUE(isOpen("Title_Top"));
  title->hide(false);
  // Two frames of the title's fade: the greeting has already gone, the title has not.
  game->update();
  game->update();
  EXPECT_FALSE(isOpen("Title_Top"));
  EXPECT_TRUE(isOpen("Title"));
}

TEST_F(TitleWindowTest, WithoutAProfileTheNameDialogLeadsToWhereTheButtonWent) {
  const struct {
    int button;
    const char* destination;
  } cases[] = {{gcWindow_Title::ID_PLAY, "Packs"}, {gcWindow_Title::ID_OPTIONS, "Options"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination);
    ASSERT_EQ(game->currentPlayer(), nullptr);
    title->onCommand(c.button);
    VCWindow_Editbox* dialog = typeName(L"Ann");
    ASSERT_EQ(dialog->okButton->state, VEL::VC_GUI_BUTTON5::NORMAL);
    dialog->onCommand(VCWindow_Editbox::ID_OK);
    settle();
    ASSERT_NE(game->currentPlayer(), nullptr);
    EXPECT_EQ(game->currentPlayer()->name, L"Ann");
    EXPECT_TRUE(isOpen(c.destination));
    EXPECT_FALSE(isOpen("Players_EditBox"));
    EXPECT_FALSE(isOpen("Fade_Transition"));
    // Play leaves the title behind the fade; Options opens over it.
    EXPECT_EQ(isOpen("Title"), c.button == gcWindow_Title::ID_OPTIONS);
    // Back to a title screen without profiles for the next case.
    context->playerManager.removePlayer(L"Ann");
    game->openWindow("Title", false);
    settle();
  }
}

TEST_F(TitleWindowTest, ATakenNameCannotBeConfirmedAndCancelChangesNothing) {
  title->onCommand(gcWindow_Title::ID_PLAY);
  // A profile made meanwhile (by another screen) takes the name.
  addProfile(L"Ann");
  context->playerManager.currentPlayer = nullptr;
  VCWindow_Editbox* dialog = typeName(L"Ann");
  EXPECT_EQ(dialog->okButton->state, VEL::VC_GUI_BUTTON5::DISABLED);
  dialog->onCommand(VCWindow_Editbox::ID_CANCEL);
  settle();
  EXPECT_EQ(game->currentPlayer(), nullptr);
  EXPECT_TRUE(isOpen("Title"));
  EXPECT_FALSE(isOpen("Packs"));
}

TEST_F(TitleWindowTest, WithAProfilePlayFadesToThePacks) {
  addProfile(L"Ann");
  title->onCommand(gcWindow_Title::ID_PLAY);
  EXPECT_TRUE(isOpen("Fade_Transition"));
  EXPECT_FALSE(isOpen("Players_EditBox"));
  settle();
  EXPECT_TRUE(isOpen("Packs"));
  EXPECT_TRUE(isOpen("Pack_Title"));
  EXPECT_FALSE(isOpen("Title"));
  EXPECT_FALSE(isOpen("Fade_Transition"));
}

TEST_F(TitleWindowTest, OnlyAYesToTheExitQuestionEndsTheLoop) {
  const struct {
    int answer;
    bool running;
  } cases[] = {
      {VCWindow_Confirm::ID_NO, true}, {VCWindow_Confirm::ID_CLOSE, true}, {VCWindow_Confirm::ID_YES, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    title->onCommand(gcWindow_Title::ID_EXIT);
    ASSERT_TRUE(isOpen("Confirm_Exit"));
    settle();
    window<VCWindow_Confirm>("Confirm_Exit")->onCommand(c.answer);
    settle();
    EXPECT_EQ(settings_.running, c.running);
    EXPECT_FALSE(isOpen("Confirm_Exit"));
    EXPECT_TRUE(isOpen("Title"));
  }
}

}  // namespace
