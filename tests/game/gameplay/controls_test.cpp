// The on-screen controls: the input tool, the hint, pause, store and reset-selection buttons, the
// panel's commands and the shipped descriptions.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/platform/input.h"
#include "engine/resources/property_map.h"
#include "game/gameplay/command_tokens.h"
#include "game/gameplay/control_panel.h"
#include "game/gameplay/gameplay.h"

namespace {

using namespace gameplay_test;

// Keeps the control ids in the order they arrive, so a test sees both which control reported and
// how often.
class Delegate : public gcControl_Delegate {
 public:
  void onEvent(int controlId) override { events.push_back(controlId); }
  std::vector<int> events;
};

// Stands in for the window system and shows nothing. opened is the full history of openings, while
// open holds only the windows not yet hidden, so a test can tell a window that was closed from one
// that never opened.
class Windows : public gcControlWindows {
 public:
  bool openWindow(const std::string& name) override {
    opened.push_back(name);
    open.push_back(name);
    return true;
  }
  void setShowFinished(const std::string& name, std::function<void()> callback) override {
    showFinished = std::move(callback);
    showFinishedFor = callback ? name : std::string();
  }
  // Removes one entry by name and returns false when no such window is open; the history in opened
  // stays as it was.
  bool hideWindow(const std::string& name) override {
    const auto found = std::find(open.begin(), open.end(), name);
    if (found == open.end()) return false;
    open.erase(found);
    return true;
  }
  std::vector<std::string> opened;
  std::vector<std::string> open;
  std::function<void()> showFinished;
  std::string showFinishedFor;
};

// Screen places of the test descriptions.
constexpr int kSwitchX = 900, kSwitchY = 400;
constexpr int kHintX = 900, kHintY = 300;  // the badge sits 20 20 from it
constexpr int kPauseX = 970, kPauseY = 50;
constexpr int kResetX = 900, kResetY = 500;

// Pairs of a settings key and its XML. The key also gives the file name, "ctl" folder aside. The
// hint and the store button share the place 900 300, so the tests depend on only one of them
// taking a press there at a time.
const char* const kDescriptions[][2] = {
    {"check_mode",
     "<check_mode><CHECKBOX_IOS ID='0' TX_PANEL='ctl panel.png' TX_BTN='ctl knob.png'>"
     "<POSITION>900 400</POSITION></CHECKBOX_IOS></check_mode>"},
    {"hint_button",
     "<hint_button speed='0.5'><TRANSFORM>900 300 0 0 0 0 0 0 0 1 1 1</TRANSFORM>"
     "<background><FILE>ctl icon.png</FILE></background>"
     "<hint><FILE>ctl icon.png</FILE><ANIMATION grid='1 1'/></hint>"
     "<button_sprite><FILE>ctl count.png</FILE><POS>20 20</POS></button_sprite></hint_button>"},
    {"pause_button",
     "<pause_button><TRANSFORM>970 50 0 0 0 0 0 0 0 1 1 1</TRANSFORM>"
     "<BUTTON5 ID='0' TEXTURE='ctl pause.png'/></pause_button>"},
    {"store_button",
     "<store_button speed='0.5'><TRANSFORM>900 300 0 0 0 0 0 0 0 1 1 1</TRANSFORM>"
     "<BUTTON5 ID='0' TEXTURE='ctl store.png'/></store_button>"},
    {"reset_selection",
     "<reset_selection time='0.5' begin_color='16 1 2 3' mid_color='32 4 5 6' "
     "end_color='255 7 8 9'><TRANSFORM>900 500 0 0 0 0 0 0 0 1 1 1</TRANSFORM>"
     "<sprite><FILE>ctl reset.png</FILE><ANIMATION grid='1 1'/></sprite></reset_selection>"},
};

// Loads a panel from the descriptions above, joins it to the recording delegate and windows and
// activates it. The helpers play the pointer: they change the input first and then call the
// panel's handler. Between helpers the frame time is 0, so animations move on only in settle()
// and, by 0.2 s, in moveTo().
class ControlsTest : public RecordedSceneTest {
 protected:
  void SetUp() override {
    RecordedSceneTest::SetUp();
    const std::filesystem::path& resources = gameplayResources();
    // Some expected numbers follow from these sizes: count.png is 100 x 20 and so has five columns
    // of 20, and the store button's hidden offset of 56 equals the height of store.png.
    ASSERT_TRUE(test_support::writeMissingPngs(resources / "ctl", {{"panel.png", 92, 44},
                                                                   {"knob.png", 44, 44},
                                                                   {"count.png", 100, 20},
                                                                   {"icon.png", 56, 56},
                                                                   {"pause.png", 240, 48},
                                                                   {"store.png", 280, 56},
                                                                   {"reset.png", 48, 48}}));
    for (const auto& [key, xml] : kDescriptions) {
      const std::string file = std::string(key) + ".xml";
      // An existing file is kept, so an edited description above takes effect only where the old
      // file is gone.
      if (!std::filesystem::exists(resources / "ctl" / file)) writeFile(resources / "ctl" / file, xml);
      settings_.setString(key, ("ctl " + file).c_str());
    }
    openRepository("ctl");
    // Both pointers are set before the panel is built and cleared in TearDown after it is
    // destroyed, so they lead to a live input for as long as the panel exists.
    gInput = &input_;
    gPointerPosition = &input_.pointer();
    setFrame(0.0f);
    owned_ = std::make_unique<gcControlPanel>(dispatcher_, nullptr);
    panel_ = owned_.get();
    ASSERT_TRUE(panel_->loadAll(settings_));
    panel_->addDelegate(&delegate_);
    panel_->addDelegate(&delegate_);  // once each
    panel_->setWindows(&windows_);
    panel_->activateAll();
  }
  // The widgets give their textures back so that the next renderer makes its own.
  void TearDown() override {
    // panel_ is null when a test gave the panel to a level: that level, and the panel with it, is
    // already destroyed by now.
    if (panel_) panel_->deactivateAll();
    owned_.reset();
    gInput = nullptr;
    gPointerPosition = nullptr;
    RecordedSceneTest::TearDown();
  }

  // Two long frames let running slides and fades reach their end, which the tests comparing final
  // positions and colours rely on. The frame time then returns to 0 so that later updates move
  // nothing.
  void settle(float seconds = 1.0f) {
    setFrame(seconds);
    panel_->update();
    panel_->update();
    setFrame(0.0f);
  }
  // The position goes into the input first, because onPointerMove() is given no coordinates.
  void moveTo(int x, int y) {
    input_.pointerMoved(x, y);
    panel_->onPointerMove();
    setFrame(0.2f);  // buttons re-check the hover
    panel_->update();
    setFrame(0.0f);
  }
  // Moves there first so that the hover is up to date. The key reads as pressed only during the
  // call and is up again afterwards. A result of 0 means that no control took the press.
  int press(int x, int y, int button = 1) {
    moveTo(x, y);
    input_.setKeyState(button, kKeyPressed);
    const int result = panel_->onPointerDown(button);
    input_.setKeyState(button, kKeyUp);
    return result;
  }
  // Releases wherever the pointer already is, so a test can end a drag over a control that never
  // saw the press.
  int release(int button = 1) {
    input_.setKeyState(button, kKeyReleased);
    const int result = panel_->onPointerUp(button);
    input_.setKeyState(button, kKeyUp);
    return result;
  }
  // Answers with the press if that was taken and otherwise with the release, so the caller need
  // not know which of the two a control acts on.
  int click(int x, int y, int button = 1) {
    const int pressed = press(x, y, button);
    const int released = release(button);
    return pressed ? pressed : released;
  }
  // "check_mode::tool::0" becomes three parts, the first naming the control; a text that starts
  // with "is_block" goes to all of them.
  void command(const std::string& text) { panel_->command(splitStringAt(text, "::")); }
  // The four numbers of a description's colour are packed one to a byte: '16 1 2 3' reads back as
  // 0x10010203.
  std::uint32_t resetColor() { return panel_->resetSelection().sprite.vertices[0].color; }

  VCInput input_;
  VCPropertyMap settings_;
  // The panel is built on this dispatcher, so it is declared before owned_ and outlives it.
  VCEventDispatcher dispatcher_;
  Delegate delegate_;
  Windows windows_;
  std::unique_ptr<gcControlPanel> owned_;
  gcControlPanel* panel_ = nullptr;  // owned here, or by the level a test hands it to
};

TEST_F(ControlsTest, InputToolSwapsTheMarkOfEachButtonAndEveryLevelStartsFilling) {
  gcGameplay level(dispatcher_, nullptr);
  gcControlPanel* panel = panel_;
  // The level owns the panel from here on; the plain pointer stays good while the level lives.
  level.setControls(std::move(owned_));
  EXPECT_TRUE(panel->isCheckModeOn());
  EXPECT_EQ(level.markTypeForButton(1), GEElement::FILLED);

  // The press alone flips the switch, no release is needed. 30 px to the right is still on it,
  // while 100 px is more than the 92 px width of its picture.
  EXPECT_EQ(press(kSwitchX + 30, kSwitchY), kControlTookEvent);
  EXPECT_FALSE(panel->isCheckModeOn());
  EXPECT_EQ(level.markTypeForButton(1), GEElement::CROSSED);
  EXPECT_EQ(level.markTypeForButton(2), GEElement::FILLED);
  EXPECT_EQ(delegate_.events, std::vector<int>{0});
  EXPECT_EQ(press(kSwitchX + 100, kSwitchY), 0) << "beside the switch";

  // A new level puts the tool back to filling, so button 1 fills and button 2 crosses again.
  dispatcher_.fire(gcGameEvent::LEVEL_LOADED);
  EXPECT_TRUE(panel->isCheckModeOn());
  EXPECT_EQ(level.markTypeForButton(2), GEElement::CROSSED);

  settle();
  command("check_mode::tool::0");
  EXPECT_FALSE(panel->isCheckModeOn());
  command("check_mode::is_block::true");
  EXPECT_EQ(press(kSwitchX, kSwitchY), 0);
  EXPECT_FALSE(panel->isCheckModeOn());
  // The level destroys the panel at the end of this body, before TearDown runs, so the widgets are
  // given back here and panel_ is cleared.
  panel->deactivateAll();
  panel_ = nullptr;
}

TEST_F(ControlsTest, HintBadgeShowsTheCountFromItsStrip) {
  gcControl_ButtonHint& hint = panel_->hint();
  EXPECT_FLOAT_EQ(hint.countSprite.width, 20.0f) << "one column of the five";
  // Each of the five columns is 0.2 wide in u. Count 4 shows column 4, from 0.8 to 1.0. Count 7 is
  // 5 + 2, so it shows column 2, from 0.4 to 0.6, one row further down, with v from 1 to 2.
  struct Case {
    int count;
    float u0, u1, v0, v1;
  } cases[] = {{1, 0.2f, 0.4f, 0.0f, 1.0f}, {4, 0.8f, 1.0f, 0.0f, 1.0f}, {7, 0.4f, 0.6f, 1.0f, 2.0f}};
  for (const Case& c : cases) {
    panel_->setHintCount(c.count);
    const VS_VERTEX* v = hint.countSprite.vertices;
    EXPECT_NEAR(v[0].u, c.u0, 1e-5f) << c.count;
    EXPECT_NEAR(v[2].u, c.u1, 1e-5f) << c.count;
    EXPECT_NEAR(v[0].v, c.v0, 1e-5f) << c.count;
    EXPECT_NEAR(v[2].v, c.v1, 1e-5f) << c.count;
  }
  settle();
  EXPECT_FLOAT_EQ(hint.countSprite.transform->position.y, 20.0f) << "shown";
  // The badge rests at y 20 from its POS; its height of 20 is added when no hints are left, which
  // gives 40.
  panel_->setHintCount(0);
  settle();
  EXPECT_FLOAT_EQ(hint.countSprite.transform->position.y, 40.0f) << "moved down by its height";
}

TEST_F(ControlsTest, HintPressTakesOnlyTheLeftButtonAndStartsTheHintWhenTheBadgeHasFlown) {
  gcControl_ButtonHint& hint = panel_->hint();
  int started = 0;
  hint.startHint = [&] { ++started; };
  panel_->setHintCount(2);
  dispatcher_.fire(gcGameEvent::LEVEL_LOADED);
  settle();
  const int badgeX = kHintX + 20, badgeY = kHintY + 20;

  EXPECT_EQ(press(badgeX, badgeY, 2), 0) << "right button";
  EXPECT_EQ(press(badgeX + 40, badgeY), 0) << "off the badge";
  EXPECT_EQ(press(badgeX, badgeY), kControlTookEvent);
  // The press only starts the flight. The block holds off a second press meanwhile, and startHint
  // runs once, when the flight ends.
  EXPECT_TRUE(hint.blocked) << "while it flies away";
  EXPECT_EQ(press(badgeX, badgeY), 0);
  EXPECT_EQ(started, 0);
  settle();
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(hint.blocked);

  // No hints left, then hints bought during the level: pressable again; a tutorial block stays.
  panel_->setHintCount(0);
  EXPECT_TRUE(hint.blocked);
  panel_->setHintCount(4);
  EXPECT_FALSE(hint.blocked);
  panel_->setHintCount(0);
  // The count is still 0, so the control is now blocked for two reasons. A new count lifts only
  // the block that the zero set, not the one from the command.
  command("hint::is_block::true");
  panel_->setHintCount(4);
  EXPECT_TRUE(hint.blocked);
}

TEST_F(ControlsTest, StoreButtonShowsOnlyWithoutHintsAndOpensTheShop) {
  gcControl_ButtonStore& store = panel_->store();
  panel_->setHintCount(3);
  settle();
  EXPECT_FLOAT_EQ(store.button->transform->position.y, 56.0f) << "hidden below its place";
  // Aims at 300 + 56, where the hidden button now stands, so the press is refused because the
  // button is hidden and not because it missed.
  EXPECT_EQ(press(kHintX, kHintY + 56), 0);
  EXPECT_TRUE(windows_.opened.empty());

  panel_->setHintCount(0);
  settle();
  EXPECT_FLOAT_EQ(store.button->transform->position.y, 0.0f) << "slid in";
  EXPECT_EQ(press(kHintX, kHintY), kControlTookEvent);
  release();
  EXPECT_EQ(windows_.opened, std::vector<std::string>{"Shop"});
}

TEST_F(ControlsTest, BlockCommandStopsEveryControlButThePauseButton) {
  panel_->setHintCount(0);
  settle();
  command("is_block::true");
  for (const auto& [id, control] : panel_->controls) EXPECT_TRUE(control->blocked) << id;
  EXPECT_EQ(press(kHintX, kHintY), 0) << "store";
  // The loop above found the pause control's blocked flag set as well, yet it takes the click and
  // opens the menu.
  EXPECT_EQ(click(kPauseX, kPauseY), kControlTookEvent);
  EXPECT_EQ(windows_.opened, std::vector<std::string>{"GP_Menu"});
  // The switch value may be a digit or a word: "0" lifts the block that "true" set.
  command("is_block::0");
  for (const auto& [id, control] : panel_->controls) EXPECT_FALSE(control->blocked) << id;
  // A control's name in front limits the command to that one, so the hint stays visible.
  command("store::visible::false");
  EXPECT_FALSE(panel_->store().visible);
  EXPECT_TRUE(panel_->hint().visible);
}

TEST_F(ControlsTest, ResetSelectionCancelsADragAndOtherwiseShowsTheFeedbackOnce) {
  EXPECT_EQ(resetColor(), 0x10010203u);
  // The colour follows the state: begin colour at rest, mid colour while a selection runs, end
  // colour once the pointer is over the button as well. The cell may be null here, as only the
  // start of the drag matters.
  dispatcher_.fireElementMark(gcGameEvent::SELECTION_STARTED, nullptr, GEElement::FILLED);
  settle();
  EXPECT_EQ(resetColor(), 0x20040506u);
  moveTo(kResetX, kResetY);
  EXPECT_TRUE(panel_->resetSelection().focus);
  settle();
  EXPECT_EQ(resetColor(), 0xFF070809u);
  // No press came before this release: the drag began elsewhere and is dropped on the button. The
  // control reports its id, 4, and fades back to the begin colour.
  EXPECT_EQ(release(), kControlTookEvent);
  EXPECT_EQ(delegate_.events, std::vector<int>{4});
  settle();
  EXPECT_EQ(resetColor(), 0x10010203u);

  // No selection: the feedback window opens and closes itself once shown.
  EXPECT_EQ(release(), 0);
  EXPECT_EQ(windows_.opened, std::vector<std::string>{"GP_FeedBack_Reset"});
  ASSERT_TRUE(windows_.showFinished);
  // Called by hand, because the recording windows never finish showing anything. The callback is
  // what hides the feedback window.
  windows_.showFinished();
  EXPECT_TRUE(windows_.open.empty());
  EXPECT_TRUE(windows_.showFinishedFor.empty());
  EXPECT_EQ(delegate_.events, std::vector<int>{4});
}

TEST_F(ControlsTest, ResetSelectionWithoutASpriteStaysDisabled) {
  gcControl_ButtonResetSelection reset;
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<reset_selection><TRANSFORM>0 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></reset_selection>"));
  EXPECT_TRUE(reset.load(document.first_child()));
  EXPECT_FALSE(reset.enabled);
  reset.addDelegate(&delegate_);
  // The command goes round the pointer and the panel, and the disabled control still tells its
  // delegate nothing.
  reset.command(splitStringAt("reset_selection::reset", "::"));
  EXPECT_TRUE(delegate_.events.empty());
}

// A missing button makes load() fail, unlike the missing sprite in the test before, which only
// leaves its control disabled.
TEST_F(ControlsTest, PauseDescriptionWithoutAButtonFailsToLoad) {
  gcControl_ButtonPause pause;
  pugi::xml_document document;
  ASSERT_TRUE(
      document.load_string("<pause_button><TRANSFORM>0 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></pause_button>"));
  EXPECT_FALSE(pause.load(document.first_child()));
}

// The shipped descriptions, read from Resources/ as the game reads them.
TEST(ShippedControls, FiveDescriptionsLoadWithTheirWidgets) {
  const std::string folder = std::string(NONOGRAM_SOURCE_DIR) + "/Resources/data/share/gameplay/";
  VCEventDispatcher dispatcher;
  gcControlPanel panel(dispatcher, nullptr);
  // The order matters: a file's index is the id of the control that loads it, from 0 for the input
  // tool to 4 for the reset button.
  const char* const files[] = {"control_check_mode.xml", "control_hint_button.xml",
                               "control_pause_button.xml", "control_store_button.xml",
                               "control_reset_selection.xml"};
  for (int id = 0; id < 5; ++id) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((folder + files[id]).c_str())) << files[id];
    EXPECT_TRUE(panel.control(id)->load(document.first_child())) << files[id];
  }
  EXPECT_NE(panel.checkMode().checkBox, nullptr);
  EXPECT_NE(panel.pause().button, nullptr);
  EXPECT_NE(panel.store().button, nullptr);
  EXPECT_TRUE(panel.resetSelection().enabled);
  EXPECT_FALSE(panel.hint().countSprite.fileName.empty());
  EXPECT_FLOAT_EQ(panel.pause().transform.position.x, 978.0f);
  // Every texture they name is shipped.
  for (const std::string& name : {panel.hint().countSprite.fileName, panel.hint().hintAnimation.fileName,
                                  panel.pause().button->textureName, panel.store().button->textureName,
                                  panel.resetSelection().sprite.fileName}) {
    // rfind() with position 0 tests for a prefix. That prefix is 20 characters long including the
    // space that parts folder from file, so substr(20) leaves the bare file name.
    ASSERT_EQ(name.rfind("data/share/gameplay ", 0), 0u) << name;
    EXPECT_TRUE(std::filesystem::exists(folder + name.substr(20))) << name;
  }
}

}  // namespace
