// The options window on the shipped window file, driven by pointer moves, presses and releases
// through the window manager: live changes, Cancel putting back and applying what was stored, OK
// saving, the small desktop and the window without a profile.
#include "game/windows/options_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_slider.h"
#include "engine/platform/app_frame.h"
#include "game/gameplay/game_events.h"
#include "tests/game/windows/screen_test_support.h"

namespace {

constexpr int kLeftButton = 1;

// Gives each test a profile with known volumes (sound 0.8, music 0.6), a sound bank with the two
// groups, a desktop large enough for the fullscreen box and a save folder of its own. The pointer
// helpers act as the system would, so a widget's change passes through the window manager to the
// window.
class OptionsWindowTest : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The global will point at a member of this fixture, so the old pointer is kept and must be
    // put back before the fixture dies.
    savedSettings_ = gAppSettings;
    settings_.desktopWidth = 1280;
    settings_.desktopHeight = 1024;
    gAppSettings = &settings_;
    const char* home = std::getenv("XDG_DATA_HOME");
    // Copied into a string, because the setenv below may invalidate what getenv returned. An empty
    // optional means the variable was not set, which TearDown restores by unsetting it, not by
    // setting it to empty text.
    savedHome_ = home ? std::optional<std::string>(home) : std::nullopt;
    setenv("XDG_DATA_HOME", (resources() / "user").c_str(), 1);
    VCPropertyMap& config = gcSettings::instance().gameConfig;
    config.setString("company", "Test");
    config.setString("product", "Options");
    config.setBool("fullscreen", false);
    pugi::xml_document sounds;
    // These are the group names that gain() looks up; it dereferences the result, so both must be
    // in the bank.
    ASSERT_TRUE(sounds.load_string("<sound><g name=\"music\"/><g name=\"sounds\"/></sound>"));
    context->soundBank.load(sounds.child("sound"));
    loadShipped({"Options", "Credits"});
    player = addProfile(L"Ann");
    ASSERT_NE(player, nullptr);
    player->soundVolume = 0.8f;
    player->musicVolume = 0.6f;
    player->gameCursor = true;
    // The three fields above are plain assignments that notify nobody, so the change of player is
    // announced only once they hold their values.
    game->onCurrentPlayerChanged(&context->playerManager, player);
    options = window<gcWindow_Options>("Options");
  }
  void TearDown() override {
    gAppSettings = savedSettings_;
    if (savedHome_)
      setenv("XDG_DATA_HOME", savedHome_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    ScreenTest::TearDown();
  }

  void open() {
    game->openWindow("Options", false);
    settle();
    ASSERT_TRUE(isOpen("Options"));
  }
  // Null when the id is missing or belongs to another kind of widget; the tests dereference it
  // directly, so the shipped file must keep these ids on sliders.
  VEL::VC_GUI_SIMPLE_SLIDER* slider(int id) {
    return dynamic_cast<VEL::VC_GUI_SIMPLE_SLIDER*>(options->guiTree->root->findById(id));
  }
  VEL::VC_GUI_CHECKBOX_INTERFACE* box(int id) {
    return dynamic_cast<VEL::VC_GUI_CHECKBOX_INTERFACE*>(options->guiTree->root->findById(id));
  }
  float gain(const char* group) { return context->soundBank.findGroup(group)->gain(); }

  // The manager's call takes no position, so the input state has to be updated first.
  void moveTo(int x, int y) {
    input_.pointerMoved(x, y);
    manager().pointerMoved();
  }
  void press() {
    input_.setKeyState(kLeftButton, kKeyPressed);
    manager().pointerPressed(kLeftButton);
  }
  // The released state lasts only for the manager's call. The button is then set to up, so that
  // nothing later takes it for a fresh release.
  void release() {
    input_.setKeyState(kLeftButton, kKeyReleased);
    manager().pointerReleased(kLeftButton);
    input_.setKeyState(kLeftButton, kKeyUp);
  }
  // A click on the widget's centre, as the player makes it. A pointer arrives with more than one
  // move: the first may only tell the widget it leaves that the pointer has gone.
  void click(int id) {
    const VS_POINT3 at = options->guiTree->root->findById(id)->transform->world().position;
    moveTo(static_cast<int>(at.x) - 1, static_cast<int>(at.y));
    moveTo(static_cast<int>(at.x), static_cast<int>(at.y));
    press();
    release();
    settle();
  }
  // The runner taken at its place and let go at each x in turn; `after` runs after every move.
  template <class After>
  void drag(int id, std::initializer_list<int> xs, After after) {
    VEL::VC_GUI_SIMPLE_SLIDER* found = slider(id);
    // Read anew for each drag, which therefore starts wherever the runner now stands. The height
    // stays fixed and only x changes.
    const VS_POINT3 knob = found->runnerTransform.world().position;
    const int y = static_cast<int>(knob.y);
    moveTo(static_cast<int>(knob.x), y);
    press();
    for (int x : xs) {
      moveTo(x, y);
      // Runs before the next move and before the release, so it sees what the drag alone has done.
      after(x);
    }
    // No settle() here, unlike in click(): what a test reads after a drag has to be in place
    // without further frames.
    release();
  }
  void drag(int id, std::initializer_list<int> xs) {
    drag(id, xs, [](int) {});
  }
  // The slider's left end and travel on screen.
  float left(int id) { return slider(id)->trackTransform.world().position.x - slider(id)->travel / 2.0f; }

  VS_APP_SETTINGS settings_;
  VS_APP_SETTINGS* savedSettings_ = nullptr;
  std::optional<std::string> savedHome_;
  gcPlayer* player = nullptr;
  gcWindow_Options* options = nullptr;
};

TEST_F(OptionsWindowTest, ChangesApplyAtOnceAndCancelPutsBackAndAppliesTheStoredValues) {
  open();
  // Shown to the whole pixel of the runner's travel.
  const float pixel = 1.0f / slider(gcWindow_Options::ID_SOUND)->travel;
  EXPECT_NEAR(slider(gcWindow_Options::ID_SOUND)->value, 0.8f, pixel);
  EXPECT_NEAR(slider(gcWindow_Options::ID_MUSIC)->value, 0.6f, pixel);
  EXPECT_TRUE(box(gcWindow_Options::ID_GAME_CURSOR)->isChecked());
  EXPECT_FALSE(box(gcWindow_Options::ID_FULLSCREEN)->isChecked());

  drag(gcWindow_Options::ID_SOUND, {static_cast<int>(left(gcWindow_Options::ID_SOUND))});
  // 20 pixels from the left end are a volume of 20 / travel, which is below 0.2 for any travel
  // above 100 pixels.
  drag(gcWindow_Options::ID_MUSIC, {static_cast<int>(left(gcWindow_Options::ID_MUSIC) + 20)});
  click(gcWindow_Options::ID_GAME_CURSOR);
  click(gcWindow_Options::ID_FULLSCREEN);
  // Live: heard, shown and switched before any button of the window is pressed.
  EXPECT_FLOAT_EQ(gain("sounds"), 0.0f);
  EXPECT_LT(gain("music"), 0.2f);
  EXPECT_FALSE(player->gameCursor);
  EXPECT_FALSE(game->drawGameCursor);
  // The display in use is settings_.fullscreen, while the stored option is the "fullscreen" entry
  // of gameConfig. Both are checked after Cancel, since one could be put back without the other.
  EXPECT_TRUE(settings_.fullscreen);

  // The command is sent directly, without a click on the button; only the sliders and boxes are
  // worked by pointer here.
  options->onCommand(gcWindow_Options::ID_CANCEL);
  settle();
  EXPECT_FALSE(isOpen("Options"));
  EXPECT_FLOAT_EQ(player->soundVolume, 0.8f);
  EXPECT_FLOAT_EQ(player->musicVolume, 0.6f);
  EXPECT_TRUE(player->gameCursor);
  EXPECT_EQ(gcSettings::instance().gameConfig.find("fullscreen")->i, 0);
  // And applied again: the gains, the pointer and the display are what is stored.
  EXPECT_FLOAT_EQ(gain("sounds"), 0.8f);
  EXPECT_FLOAT_EQ(gain("music"), 0.6f);
  EXPECT_TRUE(game->drawGameCursor);
  EXPECT_FALSE(settings_.fullscreen);
}

TEST_F(OptionsWindowTest, OkKeepsTheChangesAndSavesThem) {
  open();
  // The target is cut to a whole pixel, so it lies at the end or just left of it and the volume
  // becomes exactly 0. The saved text is compared with "0", where a small remainder would fail.
  drag(gcWindow_Options::ID_MUSIC, {static_cast<int>(left(gcWindow_Options::ID_MUSIC))});
  click(gcWindow_Options::ID_FULLSCREEN);
  options->onCommand(gcWindow_Options::ID_OK);
  settle();
  EXPECT_FALSE(isOpen("Options"));
  EXPECT_FLOAT_EQ(player->musicVolume, 0.0f);
  EXPECT_FLOAT_EQ(gain("music"), 0.0f);
  EXPECT_TRUE(settings_.fullscreen);
  // The file names are appended as they are, so the folder has to end in a separator. An empty one
  // would make the test read from the working directory.
  const std::string folder = getSaveFolder();
  ASSERT_FALSE(folder.empty());
  std::ifstream players(folder + "players.xml");
  std::stringstream saved;
  saved << players.rdbuf();
  EXPECT_NE(saved.str().find("music_volume=\"0\""), std::string::npos) << saved.str();
  // The volume belongs to the profile and is looked for in players.xml; the fullscreen option
  // belongs to the whole game and is looked for in game.xml.
  std::ifstream config(folder + "game.xml");
  std::stringstream savedConfig;
  savedConfig << config.rdbuf();
  EXPECT_NE(savedConfig.str().find("key=\"fullscreen\" value=\"1\""), std::string::npos) << savedConfig.str();
}

TEST_F(OptionsWindowTest, EveryMoveOfADraggedSliderChangesItsVolume) {
  open();
  const float start = left(gcWindow_Options::ID_SOUND);
  const float travel = slider(gcWindow_Options::ID_SOUND)->travel;
  int moves = 0;
  drag(gcWindow_Options::ID_SOUND,
       {static_cast<int>(start + travel * 0.75f), static_cast<int>(start + travel * 0.5f),
        static_cast<int>(start + travel * 0.25f), static_cast<int>(start)},
       [&](int x) {
         SCOPED_TRACE(x);
         ++moves;
         // The end is truncated as the targets are. With a start of 300.6 and a travel of 200, the
         // first target is 450.6, cut to 450, and (450 - 300) / 200 gives 0.75. The tolerance of
         // one and a half pixels takes up what the cutting of the knob's and the targets' places
         // leaves over.
         const float expected = (static_cast<float>(x) - std::trunc(start)) / travel;
         EXPECT_NEAR(player->soundVolume, expected, 1.5f / travel);
         EXPECT_FLOAT_EQ(gain("sounds"), player->soundVolume) << "no event after the move";
       });
  // Guards the checks above: they prove nothing if the callback did not run for each of the four
  // places.
  EXPECT_EQ(moves, 4);
  // The music was left alone.
  EXPECT_FLOAT_EQ(gain("music"), 0.6f);
}

TEST_F(OptionsWindowTest, ASmallDesktopHidesTheFullscreenBoxAndItsCaption) {
  const struct {
    int width, height;
    // The limit is 1024x768 and includes that size. The first case fails by its width alone and
    // the second by its height alone, so both sides must be large enough.
    bool offered;
  } cases[] = {{1000, 800, false}, {1280, 700, false}, {1024, 768, true}, {1920, 1080, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Set while the window is closed: each opening has to judge the desktop anew and also bring
    // back what an earlier one hid.
    settings_.desktopWidth = c.width;
    settings_.desktopHeight = c.height;
    open();
    VEL::VC_GUI_CHECKBOX_INTERFACE* fullscreen = box(gcWindow_Options::ID_FULLSCREEN);
    EXPECT_EQ(fullscreen->visible, c.offered);
    EXPECT_EQ(fullscreen->enabled, c.offered);
    EXPECT_EQ(options->guiTree->root->findById(gcWindow_Options::ID_FULLSCREEN_CAPTION)->visible, c.offered);
    // The game pointer's box stays whatever the desktop.
    EXPECT_TRUE(box(gcWindow_Options::ID_GAME_CURSOR)->visible);
    // Closed without OK or Cancel, so the next round opens it from a closed state.
    options->hide(true);
    settle();
  }
}

TEST_F(OptionsWindowTest, WithoutAProfileTheWindowChangesNothing) {
  // Clearing the pointer notifies nobody, so the two volume events are fired by hand. The gains
  // read after them are the baseline that the drags below must leave alone.
  context->playerManager.currentPlayer = nullptr;
  context->dispatcher.fire(gcGameEvent::SOUNDS_VOLUME_CHANGED);
  context->dispatcher.fire(gcGameEvent::MUSIC_VOLUME_CHANGED);
  const float sounds = gain("sounds"), music = gain("music");
  open();
  // Without a profile the sliders stand in the middle, whatever the gains are.
  EXPECT_FLOAT_EQ(slider(gcWindow_Options::ID_SOUND)->value, 0.5f);
  EXPECT_FLOAT_EQ(slider(gcWindow_Options::ID_MUSIC)->value, 0.5f);
  EXPECT_TRUE(box(gcWindow_Options::ID_GAME_CURSOR)->isChecked());
  EXPECT_FALSE(box(gcWindow_Options::ID_FULLSCREEN)->isChecked());
  drag(gcWindow_Options::ID_SOUND, {static_cast<int>(left(gcWindow_Options::ID_SOUND))});
  drag(gcWindow_Options::ID_MUSIC, {static_cast<int>(left(gcWindow_Options::ID_MUSIC))});
  click(gcWindow_Options::ID_FULLSCREEN);
  click(gcWindow_Options::ID_GAME_CURSOR);
  EXPECT_FLOAT_EQ(gain("sounds"), sounds);
  EXPECT_FLOAT_EQ(gain("music"), music);
  EXPECT_EQ(gcSettings::instance().gameConfig.find("fullscreen")->i, 0);
  EXPECT_FALSE(settings_.fullscreen);
  // The click on the pointer's box must not reach the template either, nor the drag Ann's profile,
  // which still exists though it is no longer current.
  EXPECT_TRUE(game->playerTemplate.gameCursor);
  EXPECT_FLOAT_EQ(player->soundVolume, 0.8f);
  options->onCommand(gcWindow_Options::ID_CANCEL);
  settle();
  EXPECT_FALSE(isOpen("Options"));
  EXPECT_FLOAT_EQ(gain("sounds"), sounds);
}

TEST_F(OptionsWindowTest, OnAMobilePlatformTheBoxesKeepTheirStatesAndCancelPutsBackOnlyTheVolumes) {
  gcSettings::instance().edition.setString("platform", "Android");
  // Both options are set to the opposite of what the boxes will show, so a box that followed its
  // option, or an option overwritten from its box, would be noticed.
  player->gameCursor = false;
  gcSettings::instance().gameConfig.setBool("fullscreen", true);
  open();
  EXPECT_TRUE(box(gcWindow_Options::ID_GAME_CURSOR)->isChecked());
  EXPECT_FALSE(box(gcWindow_Options::ID_FULLSCREEN)->isChecked());
  drag(gcWindow_Options::ID_MUSIC, {static_cast<int>(left(gcWindow_Options::ID_MUSIC))});
  // Shown on though the option is off: the first click turns it off, the second on.
  click(gcWindow_Options::ID_GAME_CURSOR);
  click(gcWindow_Options::ID_GAME_CURSOR);
  // The option was off at opening and the two clicks leave it on. Cancel on a desktop would put it
  // back to off; here it has to stay on, while the music returns to 0.6.
  ASSERT_TRUE(player->gameCursor);
  options->onCommand(gcWindow_Options::ID_CANCEL);
  settle();
  EXPECT_FLOAT_EQ(player->musicVolume, 0.6f);
  EXPECT_FLOAT_EQ(gain("music"), 0.6f);
  EXPECT_TRUE(player->gameCursor) << "the cursor option is not the window's to put back here";
  // Still on, although its box was shown unchecked: neither opening nor Cancel may write the box's
  // state into the option.
  EXPECT_EQ(gcSettings::instance().gameConfig.find("fullscreen")->i, 1);
}

TEST_F(OptionsWindowTest, CreditsCloseOnTheirButtonAndAMissingHelpKeepsTheOptions) {
  open();
  options->onCommand(gcWindow_Options::ID_CREDITS);
  settle();
  ASSERT_TRUE(isOpen("Credits"));
  VCWindow* credits = window<VCWindow>("Credits");
  // click() looks for widgets in the options window only, so the button of the credits is found
  // and pressed by hand. Its place is read after settle(), when the opening has come to rest.
  const VS_POINT3 close =
      credits->guiTree->root->findById(gcWindow_Options::kCreditsClose)->transform->world().position;
  moveTo(static_cast<int>(close.x), static_cast<int>(close.y));
  press();
  release();
  settle();
  EXPECT_FALSE(isOpen("Credits"));
  EXPECT_TRUE(isOpen("Options"));

  testing::internal::CaptureStderr();
  // Only the options and the credits were loaded, so there is no help window to open. The warning
  // has to name it, and the options must not close in favour of a screen that never comes.
  options->onCommand(gcWindow_Options::ID_HELP);
  settle();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Help"), std::string::npos);
  EXPECT_TRUE(isOpen("Options"));
}

}  // namespace
