/*
 * Drives the profile list window by sending it command ids directly, as its buttons would, and
 * checks what the list, the buttons and the player manager hold afterwards. The tests add profiles
 * first, then open the list, and run frames until the windows rest before they answer a dialog.
 * Two states are kept apart: the row selected in the list and the manager's current profile, which
 * can differ until the selection is taken.
 */
#include "game/windows/players_window.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_linebox.h"
#include "engine/gui/gui_listbox.h"
#include "engine/windows/editbox_window.h"
#include "game/windows/confirm_ex_window.h"
#include "game/windows/profile_dialog.h"
#include "game/windows/title_top_window.h"
#include "tests/game/windows/screen_test_support.h"

namespace {

// The shipped profile list (six rows), its name dialog and delete question, over a title stand-in.
class PlayersWindowTest : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The base set-up must run first, as it creates the context and registers the window types
    // these files name.
    loadShipped({"Players", "Players_EditBox", "Players_Confirm_Del", "Title_Top"});
    loadStandIn("Title", "G_WINDOW_SIMPLE");
    players = window<gcWindow_Players>("Players");
    ASSERT_NE(players, nullptr);
  }
  // The opening effect is played out here, so a test can send commands to the list at once.
  void show() {
    game->openWindow("Players", false);
    settle();
  }
  std::vector<std::wstring> listed() const { return players->list->items; }
  // The list gives null when nothing is selected, and a std::wstring must not be built from null,
  // so that case becomes an empty string.
  std::wstring selected() const {
    const wchar_t* text = players->list->getSelectedText();
    return text ? text : L"";
  }

  gcWindow_Players* players = nullptr;
};

TEST_F(PlayersWindowTest, TheListHoldsAtMostItsRowsAndTheNewButtonSaysWhenItIsFull) {
  ASSERT_EQ(players->list->maxItems, 6);
  // The cases build on each other: profiles are added and not removed, so the counts must rise.
  // Going from 5 to 6 adds one profile and disables the new button; going on to 8 adds two more,
  // yet the list stays at its 6 rows.
  struct Case {
    int profiles;
    std::size_t listed;
    int newState, deleteState;
  } cases[] = {
      {0, 0, VEL::VC_GUI_BUTTON5::NORMAL, VEL::VC_GUI_BUTTON5::DISABLED},
      {5, 5, VEL::VC_GUI_BUTTON5::NORMAL, VEL::VC_GUI_BUTTON5::NORMAL},
      {6, 6, VEL::VC_GUI_BUTTON5::DISABLED, VEL::VC_GUI_BUTTON5::NORMAL},
      {8, 6, VEL::VC_GUI_BUTTON5::DISABLED, VEL::VC_GUI_BUTTON5::NORMAL},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profiles);
    while (made < c.profiles) ASSERT_NE(addProfile(L"P" + std::to_wstring(made++)), nullptr);
    show();
    EXPECT_EQ(listed().size(), c.listed);
    EXPECT_EQ(players->newButton->state, c.newState);
    EXPECT_EQ(players->deleteButton->state, c.deleteState);
    // The list is closed so that the next case opens it afresh with the profiles added since.
    players->hide(true);
    settle();
  }
  // The first profile was made current; the list shows the manager's order.
  EXPECT_EQ(listed().front(), L"P0");
  EXPECT_EQ(selected(), L"P0");
}

TEST_F(PlayersWindowTest, DeletingTheCurrentProfileLeavesNoneCurrentAndSelectsTheFirst) {
  for (const wchar_t* name : {L"Ann", L"Bob", L"Cleo"}) addProfile(name);
  // Ann, added first, is current until now. Bob is chosen so that the deleted profile is the
  // current one but not the first row.
  ASSERT_TRUE(context->playerManager.selectPlayer(L"Bob"));
  auto* top = window<gcWindow_TitleTop>("Title_Top");
  // The greeting takes Bob's name before the deletion, so the empty name at the end proves a
  // change.
  top->refresh();
  ASSERT_EQ(top->playerName, L"Bob");
  show();
  ASSERT_EQ(selected(), L"Bob");

  players->onCommand(gcWindow_Players::ID_DELETE);
  auto* question = window<gcWindow_ConfirmEx>("Players_Confirm_Del");
  ASSERT_TRUE(isOpen("Players_Confirm_Del"));
  EXPECT_EQ(question->extraText, L"Bob");
  settle();
  // No frame runs between this call and the checks, so the deletion, the refilled list, the new
  // selection and the greeting must all be done when it returns.
  question->onCommand(VCWindow_Confirm::ID_YES);

  EXPECT_EQ(context->playerManager.currentPlayer, nullptr);
  EXPECT_EQ(context->playerManager.findPlayer(L"Bob"), nullptr);
  EXPECT_EQ(listed(), (std::vector<std::wstring>{L"Ann", L"Cleo"}));
  EXPECT_EQ(selected(), L"Ann");
  EXPECT_EQ(players->deleteButton->state, VEL::VC_GUI_BUTTON5::NORMAL);
  // The greeting no longer names the deleted profile.
  EXPECT_EQ(top->playerName, L"");
}

TEST_F(PlayersWindowTest, NoToTheQuestionKeepsTheProfile) {
  addProfile(L"Ann");
  show();
  players->onCommand(gcWindow_Players::ID_DELETE);
  settle();
  window<gcWindow_ConfirmEx>("Players_Confirm_Del")->onCommand(VCWindow_Confirm::ID_NO);
  EXPECT_NE(context->playerManager.findPlayer(L"Ann"), nullptr);
  EXPECT_EQ(listed(), (std::vector<std::wstring>{L"Ann"}));
}

TEST_F(PlayersWindowTest, TheNameDialogTakesFifteenCharactersAndOnlyAnExactlyNewName) {
  addProfile(L"Ann");
  show();
  players->onCommand(gcWindow_Players::ID_NEW);
  auto* dialog = window<VCWindow_Editbox>("Players_EditBox");
  ASSERT_TRUE(isOpen("Players_EditBox"));
  EXPECT_EQ(dialog->lineBox->maxLength, gcWindow_Players::kNameLength);
  // The hook is a plain function with its user data, called by hand below, so a null function has
  // to end the test here.
  ASSERT_NE(dialog->validatorHook.function, nullptr);
  const struct {
    const wchar_t* name;
    bool valid;
  } cases[] = {{L"Ann", false}, {L"ann", true}, {L"ANN", true}, {L"Ann2", true}, {L"An", true}};
  // With Ann present only the exact spelling is refused. Other letter case (ann, ANN), a longer
  // name (Ann2) and a mere beginning (An) all count as new.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name);
    EXPECT_EQ(dialog->validatorHook.function(dialog->validatorHook.userData, c.name), c.valid);
    // The same rule is asked without the dialog and with null as the first argument, so its answer
    // must not depend on that argument.
    EXPECT_EQ(isUniquePlayerName(nullptr, c.name), c.valid);
  }

  settle();
  dialog->lineBox->text = L"ann";
  dialog->onCommand(VCWindow_Editbox::ID_OK);
  EXPECT_EQ(listed(), (std::vector<std::wstring>{L"Ann", L"ann"}));
  EXPECT_EQ(selected(), L"ann");
  // The first profile stays current; the new one is only selected in the list.
  EXPECT_EQ(context->playerManager.currentPlayer->name, L"Ann");
}

TEST_F(PlayersWindowTest, TakeMakesTheSelectionCurrentAndWithoutOneOnlyCloses) {
  show();
  // There are no profiles yet, so nothing is selected: the command must cope with that, close the
  // list and leave the current profile null.
  players->onCommand(gcWindow_Players::ID_TAKE);
  settle();
  EXPECT_FALSE(isOpen("Players"));
  EXPECT_EQ(context->playerManager.currentPlayer, nullptr);
  EXPECT_TRUE(isOpen("Title"));  // the title screen comes back

  addProfile(L"Ann");
  addProfile(L"Bob");
  show();
  // Ann is current as the first profile added, so picking the other row shows that the command
  // follows the selection.
  players->list->selectItemByText(L"Bob");
  players->onCommand(gcWindow_Players::ID_TAKE);
  EXPECT_EQ(context->playerManager.currentPlayer->name, L"Bob");
}

}  // namespace
