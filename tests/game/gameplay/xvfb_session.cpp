/*
 * Runs the engine with a real window while a shell script plays the user, and supplies the start
 * folder, scene loading, drag text and pixel comparison around that. start() installs the engine
 * modules and points the application slots at free functions, which reach the game through one
 * global, so a single session can run at a time. play() keeps the engine loop on the calling
 * thread and the script on a second one; marker files tell the script what the game has reached,
 * and a flag tells the game that the script has ended. stop() takes everything down in reverse.
 */
#include "xvfb_session.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "engine/render/render_modules.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "engine/sound/sound_system.h"
#include "game/gameplay/board_decoration.h"
#include "game/gameplay/bonus_flights.h"

namespace gameplay_test {

namespace fs = std::filesystem;

// ---- start folder

void XvfbPlay::SetUp() {
  if (!std::getenv("NONOGRAM_XVFB_TEST")) GTEST_SKIP() << "needs the private X server of run_with_xvfb.sh";
  previous_ = fs::current_path();
  // mkdtemp writes the unique name into this array, so it cannot be a string literal.
  char pattern[] = "/tmp/nonogram_play_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  start_ = pattern;
  fs::create_directories(start_ / "Resources");
  fs::current_path(start_);
  clearAppPaths();
}

void XvfbPlay::TearDown() {
  // A skipped test still gets here, with previous_ empty because SetUp() returned before setting
  // it; there is then nothing to undo.
  if (previous_.empty()) return;
  clearAppPaths();
  fs::current_path(previous_);
  std::error_code error;
  // Linked resources are removed as links, without following them, so the source tree keeps its
  // files.
  fs::remove_all(start_, error);
}

void XvfbPlay::linkResource(const std::string& name) {
  const fs::path source = fs::path(NONOGRAM_SOURCE_DIR) / "Resources" / name;
  // Both calls throw if the name already exists, so a test can link each entry only once.
  if (fs::is_directory(source))
    fs::create_directory_symlink(source, start_ / "Resources" / name);
  else
    fs::create_symlink(source, start_ / "Resources" / name);
}

// ---- the game's frame

bool readGameplaySettings(VCPropertyMap& names) {
  pugi::xml_document* document = getXmlResource("data/share/main/other gameplay.xml");
  if (!document) return false;
  // The map is filled before the document is given back, because loadXml reads its nodes.
  names.loadXml(document->first_child());
  releaseResource(document);
  return true;
}

bool loadGameplaySettings(gcGameplay& level) {
  VCPropertyMap names;
  if (!readGameplaySettings(names)) return false;
  level.loadSettings(names);
  level.loadEffects(names);
  return true;
}

// The level keeps the fonts pointer, so the caller's fonts must outlive it. The game's release
// callback is a fitting place to free them, since stop() calls it after the level is gone.
bool loadDecoratedScene(XvfbGame& game, const VCFontSet* fonts) {
  VCPropertyMap names;
  if (!readGameplaySettings(names)) return false;
  const VCProperty* ambient = names.find("ambient");
  if (!ambient) return false;
  game.level->fonts = fonts;
  auto decoration = std::make_unique<gcBoardDecoration>(game.dispatcher, fonts, ambient->text);
  game.decoration = decoration.get();
  game.level->setDecoration(std::move(decoration));
  // Before the effects: the flights read their part of them.
  auto flights =
      std::make_unique<gcBonusFlights>(&game.level->gridSettings(), game.decoration, fonts, nullptr);
  game.bonusFlights = flights.get();
  game.level->setBonusEffects(std::move(flights));
  game.level->loadSettings(names);
  game.level->loadEffects(names);
  return true;
}

void openShippedRepositories() {
  const fs::path resources = fs::path(NONOGRAM_SOURCE_DIR) / "Resources";
  openRepository("");
  openRepository("data");
  std::vector<std::string> folders;
  std::error_code error;
  // With an error code passed in, a missing data/share gives an empty walk instead of an
  // exception. Paths are made relative to Resources/, as in "data/share/gameplay".
  for (fs::recursive_directory_iterator it(resources / "data/share", error), end; !error && it != end;
       it.increment(error))
    if (it->is_directory()) folders.push_back(fs::relative(it->path(), resources).generic_string());
  std::sort(folders.begin(), folders.end());
  for (const std::string& folder : folders) openRepository(folder.c_str());
  openRepository("pack01");
}

namespace {

// The slot functions receive only an integer, so they find the game here. Set by start() and
// cleared by stop().
XvfbGame* gGame = nullptr;

// Runs the test's setUp from the init slot; a missing or failing setUp gives -1.
int gameInit(std::intptr_t) {
  gAppSettings->updateCap = 60;
  gAppSettings->drawCap = 60;
  gGame->loaded = gGame->setUp && gGame->setUp(*gGame);
  return gGame->loaded ? 1 : -1;
}

// One frame of the game, then the checks that steer the run. Moments are tested after the queued
// events are dispatched, so they see what this frame's listeners did. The frame counter moves only
// once driverDone is set, because the && stops before the increment; the deadline ends a run whose
// script hangs.
int gameDraw(std::intptr_t) {
  XvfbGame& game = *gGame;
  game.level->update();
  game.level->draw();
  game.dispatcher.dispatchQueued();
  for (XvfbGame::Moment& moment : game.moments)
    if (!moment.reached && moment.holds()) {
      // Marked as reached so that the file is written once, even if the condition stops holding
      // and holds again later.
      moment.reached = true;
      writeText(moment.file, "");
    }
  // A few frames after the last drag the opens and the end have all happened.
  if ((game.driverDone && ++game.framesAfterDriver > game.framesToFinish) ||
      std::chrono::steady_clock::now() > game.deadline)
    gAppSettings->running = false;
  return 0;
}

int pointerDown(std::intptr_t button) { return gGame->level->onPointerDown(static_cast<int>(button)); }
int pointerUp(std::intptr_t button) {
  gGame->level->onPointerUp(static_cast<int>(button));
  return 0;
}
int pointerMove(std::intptr_t) { return gGame->level->onPointerMove(); }
// Closing the window ends the loop in the same way as a finished script or a passed deadline.
int closeRequested(std::intptr_t) {
  gAppSettings->running = false;
  return 1;
}

// The script as one argument of sh -c.
std::string shellQuoted(const std::string& script) {
  // A quote inside the script closes the string, adds an escaped quote and opens it again: a'b
  // becomes 'a'\''b'. Within single quotes the outer shell leaves $wid alone, so the inner one
  // expands it.
  std::string quoted = "'";
  for (char c : script) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

XvfbSession::XvfbSession(XvfbGame& game, std::string title) : game_(game), title_(std::move(title)) {}

XvfbSession::~XvfbSession() { stop(); }

// The global and the slots are set before appInit(), because the init slot already uses the game.
// started_ is set before it as well, so stop() also cleans up after a start that failed.
int XvfbSession::start(bool withSound) {
  gGame = &game_;
  gAppSettings = appInitGlobals();
  slots_ = std::make_unique<test_support::ScopedAppSlots>();
  slots_->set(AppEvent::INIT, &gameInit);
  slots_->set(AppEvent::DRAW, &gameDraw);
  slots_->set(AppEvent::KEY_DOWN, &pointerDown);
  slots_->set(AppEvent::KEY_UP, &pointerUp);
  slots_->set(AppEvent::MOUSE_MOVE, &pointerMove);
  slots_->set(AppEvent::CLOSE, &closeRequested);
  installWindowAndRendererModules();
  if (withSound) installSoundModule();
  installResourceManagerModule();
  started_ = true;
  withSound_ = withSound;
  return appInit(title_);
}

// Finds the window by its exact title, then runs the commands with its id in $wid. The pipe
// reports the status of head, not of the search, so the separate test for an empty id is what
// stops the script when no window turns up. Returns the status of std::system, 0 when the whole
// chain succeeded.
int XvfbSession::play(const std::string& commands, std::chrono::seconds limit) {
  const std::string script = "wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^" + title_ +
                             "$' | head -n 1) && [ -n \"$wid\" ] && " + commands;
  int status = -1;
  std::thread driver([&] {
    status = std::system(("sh -c " + shellQuoted(script)).c_str());
    game_.driverDone = true;
  });
  game_.deadline = std::chrono::steady_clock::now() + limit;
  appRun();
  // The join also makes status ready to read. After a passed deadline it still waits for the
  // script to end by itself.
  driver.join();
  return status;
}

// May be called twice, by the test and again by the destructor; the second call does nothing. The
// level goes first, then what the test holds, then the engine, whose resources both of them use.
void XvfbSession::stop() {
  if (!started_) return;
  started_ = false;
  if (game_.level) {
    game_.level->deactivateResources();
    game_.level.reset();
  }
  game_.decoration = nullptr;
  game_.bonusFlights = nullptr;
  if (game_.release) game_.release();
  appShutdown();
  slots_.reset();
  // The next session decides about sound afresh.
  if (withSound_) {
    gEngineModules.createSoundSystem = nullptr;
    gEngineModules.destroySoundSystem = nullptr;
  }
  gGame = nullptr;
}

// ---- drags and screenshots

std::string dragCommands(const CellCentre& centre, int xButton, int c0, int r0, int c1, int r1,
                         const DragPace& pace) {
  // Trims the six decimals of to_string: 0.08 goes from "0.080000" to "0.08", and 2.0 ends as "2".
  const auto seconds = [](double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  };
  const auto moveTo = [&](int column, int row) {
    const ScreenPoint at = centre(column, row);
    return "mousemove --window $wid " + std::to_string(at.x) + " " + std::to_string(at.y);
  };
  std::string script = moveTo(c0, r0) + " sleep " + seconds(pace.settle) + " mousedown " +
                       std::to_string(xButton) + " sleep " + seconds(pace.press);
  // One move for each cell along the longer side, so a straight drag skips none: from (2, 1) to
  // (2, 4) there are three steps, to rows 2, 3 and 4.
  const int steps = std::max(std::abs(c1 - c0), std::abs(r1 - r0));
  for (int k = 1; k <= steps; ++k)
    script +=
        " " + moveTo(c0 + (c1 - c0) * k / steps, r0 + (r1 - r0) * k / steps) + " sleep " + seconds(pace.step);
  return script + " mouseup " + std::to_string(xButton) + " sleep " + seconds(pace.release);
}

// A shell command of its own, not an xdotool one, so it is joined with &&. It needs the $wid that
// play() sets, and a path without single quotes.
std::string screenshotCommand(const fs::path& file) {
  return "import -window \"$wid\" '" + file.string() + "'";
}

// Looks for the file ten times a second: 20 seconds allow 200 pauses, and the next miss exits. The
// braces open no subshell, so exit 1 ends the whole script and play() returns a non-zero status.
std::string waitCommand(const fs::path& file, int seconds) {
  return "{ i=0; until [ -e '" + file.string() + "' ]; do i=$((i+1)); [ $i -le " +
         std::to_string(seconds * 10) + " ] || exit 1; sleep 0.1; done; }";
}

// Sums the absolute differences of red, green and blue, leaving alpha out: 0 for equal pixels, 765
// between black and white. Pixels are stored row by row, four bytes each, and both points must lie
// inside the image, which tests check with covers() first.
int Screenshot::difference(ScreenPoint a, ScreenPoint b) const {
  int sum = 0;
  for (int channel = 0; channel < 3; ++channel)
    sum += std::abs(image.rgba[(static_cast<std::size_t>(a.y) * image.width + a.x) * 4 + channel] -
                    image.rgba[(static_cast<std::size_t>(b.y) * image.width + b.x) * 4 + channel]);
  return sum;
}

const Picture kSmallLevelPicture = {"#####", "....#", "..#.#", "....#", "..#.#"};

std::string smallLevelFile(const std::string& texturePrefix) {
  const auto sprite = [&](const char* name, const char* file, const char* hotSpot, const char* size) {
    return std::string("<") + name + "><FILE>" + texturePrefix + file + "</FILE><HOT_SPOT>" + hotSpot +
           "</HOT_SPOT><SIZE>" + size + "</SIZE></" + name + ">";
  };
  // The block picture is 328 pixels wide, the 320 of the grid plus 4 on each side, which is why
  // shiftBlock is -4.
  std::string xml =
      "<level><settings elSize='64 64' grid='5 5' block='5 5' shiftBlock='-4 -4' position='453 425' "
      "bonuses='0'>" +
      sprite("block", "block.png", "HS_UL", "328 328") +
      sprite("selection_yes", "selection_yes.png", "HS_MID", "64 64") +
      sprite("selection_no", "selection_no.png", "HS_MID", "64 64") + "</settings><gElements>";
  // Cells are written row by row from the top, 25 in all, with type 100 for a filled cell and 101
  // for an empty one.
  for (const std::string& row : kSmallLevelPicture)
    for (char c : row) xml += c == '#' ? "<c type='100'/>" : "<c type='101'/>";
  return xml + "</gElements></level>";
}

}  // namespace gameplay_test
