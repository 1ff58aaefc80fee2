// The side menu in the game: where its back button leads from each screen and platform, its
// section buttons, and the windows it opens being absent.
#include "game/windows/sidebar_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gamedata/pack.h"
#include "engine/gui/gui_object.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "tests/game/windows/pack_screens_fixture.h"

namespace {

using screens_test::PackScreens;

class SidebarTest : public PackScreens {
 protected:
  // The side menu listed before "Levels", which it finds only when it needs it.
  void startWithSidebar(std::vector<std::string> windows = {"Sidebar"},
                        const std::vector<std::string>& standIns = {"Heart", "Shop", "Title"}) {
    windows.insert(windows.end(), kAllWindows.begin(), kAllWindows.end());
    startGame(windows, standIns);
    player(0, 5);
  }
  gcWindow_Sidebar* sidebar() { return windowAs<gcWindow_Sidebar>("Sidebar"); }
  bool backShown() {
    VEL::VC_GUI_OBJECT* back = sidebar()->guiTree->root->findById(gcWindow_Sidebar::ID_BACK);
    return back && back->visible && back->enabled;
  }
  void showPacks() {
    game->showPacks();
    ASSERT_TRUE(settle());
  }
};

TEST_F(SidebarTest, TheBackButtonLeadsToThePackListOrTheTitleAsThePlatformAllows) {
  const struct Case {
    const char* from;
    const char* platform;
    const char* pack;  // the levels of this pack are shown; null: the ordinary pack list
    int kind;
    const char* lands;  // the window open afterwards; null: nothing changes
    bool backShown;     // the back button on the screen before
  } cases[] = {
      {"levels of a tutorial pack", "PC", "tutorial01", VCPack::KIND_TUTORIAL, "Tutorial", true},
      {"levels of an ordinary pack", "PC", "pack01", VCPack::KIND_NORMAL, "Packs", true},
      {"the pack list on a desktop", "PC", nullptr, 0, "Title", true},
      {"levels on a mobile platform", "iPhone", "pack01", VCPack::KIND_NORMAL, "Packs", true},
      {"the pack list on a mobile platform", "Android", nullptr, 0, nullptr, false},
  };
  // One game for all the cases, in this order: the back button's state carries over.
  startWithSidebar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    setEdition("platform", c.platform);
    game->hideWindow("Title", true);
    showPacks();
    if (c.pack) showLevelsOf(c.pack, c.kind);
    ASSERT_TRUE(isOpen("Sidebar"));
    EXPECT_EQ(backShown(), c.backShown);
    const std::string before = c.pack ? "Levels" : "Packs";
    sidebar()->onCommand(gcWindow_Sidebar::ID_BACK);
    const bool faded = isOpen("Fade_Transition");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(runUntil([&] { return !isOpen("Fade_Transition"); }));
    ASSERT_TRUE(settle());
    if (!c.lands) {
      EXPECT_TRUE(isOpen(before));
      EXPECT_FALSE(isOpen("Title"));
      EXPECT_FALSE(faded);
    } else {
      EXPECT_TRUE(isOpen(c.lands));
      EXPECT_FALSE(isOpen(before));
      EXPECT_EQ(faded, std::string(c.lands) == "Title");
      // The title stands alone: the sections and the menu bars are gone.
      if (std::string(c.lands) == "Title")
        for (const char* gone : {"Pack_Title", "Packs", "Sidebar", "Heart"})
          EXPECT_FALSE(isOpen(gone)) << gone;
    }
    // On a mobile platform the back button follows the level selection.
    if (c.pack && std::string(c.platform) != "PC") EXPECT_FALSE(backShown());
  }
}

TEST_F(SidebarTest, ASectionButtonOfTheShownSectionDoesNothing) {
  startWithSidebar({"Sidebar", "Trophy_Title", "Trophy"});
  setEdition("free", "1");
  const struct {
    int button;
    const char* section;
    std::function<void()> show;
  } cases[] = {
      {gcWindow_Sidebar::ID_PACKS, "Packs", [&] { game->showPacks(); }},
      {gcWindow_Sidebar::ID_TUTORIAL, "Tutorial", [&] { game->showTutorial(); }},
      {gcWindow_Sidebar::ID_TROPHIES, "Trophy", [&] { game->showTrophies(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    c.show();
    ASSERT_TRUE(settle());
    VCWindow* section = window(c.section);
    sidebar()->onCommand(c.button);
    EXPECT_TRUE(isOpen(c.section));
    EXPECT_FALSE(section->hiding);
    EXPECT_FALSE(section->animating);
  }
  // From the trophies each button leads to its section, the trophies' windows going.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("to ") + c.section);
    game->showTrophies();
    ASSERT_TRUE(settle());
    if (c.button != gcWindow_Sidebar::ID_TROPHIES) {
      sidebar()->onCommand(c.button);
      ASSERT_TRUE(settle());
      EXPECT_FALSE(isOpen("Trophy"));
      EXPECT_FALSE(isOpen("Trophy_Title"));
    }
    EXPECT_TRUE(isOpen(c.section));
    EXPECT_TRUE(isOpen("Sidebar"));
  }
}

TEST_F(SidebarTest, AWindowMissingFromTheListLeavesTheScreenAsItIs) {
  // No trophies, no title, no options, no offer wall.
  startWithSidebar({"Sidebar"}, {"Heart"});
  const struct {
    int button;
    const char* missing;
  } cases[] = {{gcWindow_Sidebar::ID_TROPHIES, "Trophy"},
               {gcWindow_Sidebar::ID_BACK, "Title"},
               {gcWindow_Sidebar::ID_OPTIONS, "Options"},
               {gcWindow_Sidebar::ID_SHOP, "Shop"},
               {gcWindow_Sidebar::ID_OFFERWALL, "Offerwall"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    showPacks();
    ::testing::internal::CaptureStderr();
    sidebar()->onCommand(c.button);
    ASSERT_TRUE(settle());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(c.missing), std::string::npos);
    for (const char* open : {"Pack_Title", "Packs", "Sidebar", "Heart"}) EXPECT_TRUE(isOpen(open)) << open;
  }
}

}  // namespace
