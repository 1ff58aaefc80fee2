// The help windows: the section buttons of a help section by its settings (a missing key matches no
// id), the plain help's close button, a page of the solving section leading into the tutorial packs
// over whatever screen it was opened from, and the shipped sections' pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/windows/help_ex_window.h"
#include "game/windows/help_window.h"
#include "tests/game/windows/screen_test_support.h"

namespace {

constexpr int kLeftButton = 1;

class HelpWindowsTest : public screen_test::ScreenTest {
 protected:
  // The screens the help leads to, as plain windows that show and hide at once.
  void addTargets() {
    for (const char* name : {"Help_Solving", "Help_Gameplay", "Help_TipsTricks", "Options", "Help"})
      loadStandIn(name, "G_WINDOW_SIMPLE");
  }
  // The open windows' names, top first.
  std::string openNames() {
    std::string names;
    for (VCWindow* w : manager().openWindows) names += w->name + " ";
    return names;
  }
  void closeAll() {
    const std::vector<VCWindow*> open = manager().openWindows;
    for (VCWindow* w : open) w->hide(true);
    settle();
    ASSERT_TRUE(manager().openWindows.empty()) << openNames();
  }
  // A left click at a screen point through the window manager, as the player makes it.
  void clickAt(int x, int y) {
    input_.pointerMoved(x, y);
    manager().pointerMoved();
    input_.setKeyState(kLeftButton, kKeyPressed);
    manager().pointerPressed(kLeftButton);
    input_.setKeyState(kLeftButton, kKeyReleased);
    manager().pointerReleased(kLeftButton);
    input_.setKeyState(kLeftButton, kKeyUp);
    settle();
  }
};

TEST_F(HelpWindowsTest, ASectionButtonOpensItsWindowAndAMissingKeyMatchesNoId) {
  addTargets();
  // No "gui_tips" (required) and no "gui_back": neither id 3 nor id 5, nor the id 0 a missing
  // number would read as, leads anywhere.
  loadStandIn("Help_Section", "TWindow_HelpEx",
              "<settings><param key=\"gui_solving\" value=\"1\"/><param key=\"gui_gameplay\" value=\"2\"/>"
              "<param key=\"gui_close\" value=\"4\"/></settings>");
  loadStandIn("Help_WithBack", "TWindow_HelpEx",
              "<settings><param key=\"gui_solving\" value=\"1\"/><param key=\"gui_gameplay\" value=\"2\"/>"
              "<param key=\"gui_tips\" value=\"3\"/><param key=\"gui_close\" value=\"4\"/>"
              "<param key=\"gui_back\" value=\"5\"/></settings>");
  const struct {
    const char* window;
    int id;
    const char* opens;  // null: the section stays
  } cases[] = {
      {"Help_Section", 1, "Help_Solving"},
      {"Help_Section", 2, "Help_Gameplay"},
      {"Help_Section", 3, nullptr},
      {"Help_Section", 4, "Options"},
      {"Help_Section", 5, nullptr},
      {"Help_Section", 0, nullptr},
      {"Help_WithBack", 3, "Help_TipsTricks"},
      {"Help_WithBack", 5, "Help"},
      {"Help_WithBack", 6, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " id " + std::to_string(c.id));
    game->openWindow(c.window, false);
    settle();
    window<gcWindow_HelpEx>(c.window)->onCommand(c.id);
    settle();
    EXPECT_EQ(isOpen(c.window), c.opens == nullptr) << openNames();
    EXPECT_EQ(manager().openWindows.size(), 1u) << openNames();
    if (c.opens) EXPECT_TRUE(isOpen(c.opens)) << openNames();
    closeAll();
  }
}

TEST_F(HelpWindowsTest, AMissingSectionKeepsTheHelpButClosingStillCloses) {
  loadStandIn("Help_Section", "TWindow_HelpEx",
              "<settings><param key=\"gui_solving\" value=\"1\"/><param key=\"gui_gameplay\" value=\"2\"/>"
              "<param key=\"gui_tips\" value=\"3\"/><param key=\"gui_close\" value=\"4\"/></settings>");
  auto* help = window<gcWindow_HelpEx>("Help_Section");
  for (int id : {1, 2, 3}) {
    SCOPED_TRACE(id);
    game->openWindow("Help_Section", false);
    settle();
    testing::internal::CaptureStderr();
    help->onCommand(id);
    settle();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Help_"), std::string::npos);
    EXPECT_TRUE(isOpen("Help_Section"));
  }
  help->onCommand(4);
  settle();
  EXPECT_FALSE(isOpen("Help_Section")) << openNames();
}

TEST_F(HelpWindowsTest, ThePlainHelpClosesOnlyOnItsButton) {
  loadStandIn("Help_Plain", "GG_WINDOW_HELP");
  auto* help = window<gcWindow_Help>("Help_Plain");
  game->openWindow("Help_Plain", false);
  settle();
  for (int id : {1, 3, 4, 0}) {
    help->onCommand(id);
    settle();
    EXPECT_TRUE(isOpen("Help_Plain")) << id;
  }
  help->onCommand(gcWindow_Help::ID_CLOSE);
  settle();
  EXPECT_FALSE(isOpen("Help_Plain"));
}

TEST_F(HelpWindowsTest, APageOfTheSolvingSectionEndsAtTheTutorialPacksOverWhateverWasBelow) {
  loadShipped({"Help_Solving", "Help_Gameplay"});
  for (const char* name : {"Fade_Transition", "Tutorial", "Title"}) loadStandIn(name, "G_WINDOW_SIMPLE");
  loadStandIn("GP_Menu", "G_WINDOW_SIMPLE");
  const struct {
    const char* below;  // the screen the help was opened over
    const char* section;
    bool tutorial;  // the click ends at the tutorial packs
  } cases[] = {
      {"GP_Menu", "Help_Solving", true},
      {"Title", "Help_Solving", true},
      {"GP_Menu", "Help_Gameplay", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " over " + c.below);
    game->openWindow(c.below, true);
    game->openWindow(c.section, false);
    settle();
    // The middle of the page, below the tabs and above the page arrows.
    clickAt(512, 404);
    EXPECT_EQ(isOpen("Tutorial"), c.tutorial) << openNames();
    EXPECT_EQ(isOpen(c.below), !c.tutorial) << openNames();
    EXPECT_EQ(isOpen(c.section), !c.tutorial) << openNames();
    EXPECT_FALSE(isOpen("Fade_Transition"));
    closeAll();
  }
}

TEST_F(HelpWindowsTest, WithoutTheTutorialPacksAPageClickLeavesTheHelpWhereItIs) {
  loadShipped({"Help_Solving"});
  loadStandIn("GP_Menu", "G_WINDOW_SIMPLE");
  game->openWindow("GP_Menu", true);
  game->openWindow("Help_Solving", false);
  settle();
  testing::internal::CaptureStderr();
  clickAt(512, 404);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Tutorial"), std::string::npos);
  EXPECT_TRUE(isOpen("Help_Solving"));
  EXPECT_TRUE(isOpen("GP_Menu"));
}

TEST_F(HelpWindowsTest, TheShippedSectionsLeadToEachOtherAndTurnTheirPagesByTheArrowsOnly) {
  const char* const sections[] = {"Help", "Help_Gameplay", "Help_Solving", "Help_TipsTricks"};
  loadShipped({"Help", "Help_Gameplay", "Help_Solving", "Help_TipsTricks"});
  loadStandIn("Options", "G_WINDOW_SIMPLE");
  for (const char* name : sections) {
    SCOPED_TRACE(name);
    auto* help = window<gcWindow_HelpEx>(name);
    ASSERT_NE(help, nullptr);
    EXPECT_GE(help->grid->pageCount, 3);
    ASSERT_NE(help->grid->pageNumber, nullptr);
    // Every required key names a button of the window; the first section has no way back.
    for (const gcHelpSection& section : gcWindow_HelpEx::kSections) {
      const VCProperty* id = help->settings.find(section.key);
      if (!section.required) {
        EXPECT_EQ(id == nullptr, std::string(name) == "Help");
        continue;
      }
      ASSERT_NE(id, nullptr) << section.key;
      EXPECT_NE(help->guiTree->root->findById(id->i), nullptr) << section.key;
    }
    game->openWindow(name, false);
    settle();
    const int first = help->grid->currentPage;
    help->grid->pageNumber->setCurrentPage(1);
    help->grid->goToChosenPage();
    settle();
    for (int frame = 0; frame < 40 && help->grid->currentPage == first; ++frame) game->update();
    EXPECT_EQ(help->grid->currentPage, 1);
    // On the desktop a drag across the page turns nothing: only the arrows and dots do.
    input_.pointerMoved(700, 404);
    manager().pointerMoved();
    input_.setKeyState(kLeftButton, kKeyPressed);
    manager().pointerPressed(kLeftButton);
    for (int x = 660; x >= 300; x -= 40) {
      input_.pointerMoved(x, 404);
      manager().pointerMoved();
      game->update();
    }
    input_.setKeyState(kLeftButton, kKeyReleased);
    manager().pointerReleased(kLeftButton);
    input_.setKeyState(kLeftButton, kKeyUp);
    settle();
    for (int frame = 0; frame < 20; ++frame) game->update();
    EXPECT_EQ(help->grid->currentPage, 1);
    help->hide(true);
    settle();
  }
}

}  // namespace
