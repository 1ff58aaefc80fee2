/*
 * Edits the player's volumes and pointer option and the fullscreen setting live. Showing the
 * window takes a copy of the player and of the fullscreen flag; slider moves and commands then
 * write straight to the player or the configuration and fire an event so that listeners apply the
 * change. OK saves the state as it stands, while Cancel writes the remembered values back and
 * fires the same events. The player pointer is taken when the window is shown, and without it no
 * setting is changed.
 */
#include "game/windows/options_window.h"

#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_slider.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/trace.h"
#include "engine/windows/window_manager.h"
#include "game/gameplay/game_events.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/window_steps.h"

namespace {

constexpr float kInitialVolume = 0.5f;
constexpr int kSmallestDesktopWidth = 1024;
constexpr int kSmallestDesktopHeight = 768;
const char* const kHelpName = "Help";
const char* const kCreditsName = "Credits";

bool fullscreenConfigured() {
  const VCProperty* value = gcSettings::instance().gameConfig.find("fullscreen");
  return value && value->i != 0;
}

// A desktop too small for the window leaves fullscreen no choice (the display rule forces it).
// An unknown desktop, as without a display, is not a small one.
bool desktopTooSmall() {
  if (!gAppSettings || gAppSettings->desktopWidth <= 0 || gAppSettings->desktopHeight <= 0) return false;
  // One short side is enough: 1280 x 720 counts as too small because 720 is below 768.
  return gAppSettings->desktopWidth < kSmallestDesktopWidth ||
         gAppSettings->desktopHeight < kSmallestDesktopHeight;
}

void fire(VT_EVENT_ID<gcPayloadNone> id) {
  if (gcAppContext* context = appContext()) context->dispatcher.fire(id);
}

}  // namespace

// Null when the widget is missing or of another kind, so callers test the result before use.
VEL::VC_GUI_SIMPLE_SLIDER* gcWindow_Options::slider(int id) const {
  return dynamic_cast<VEL::VC_GUI_SIMPLE_SLIDER*>(guiTree->root->findById(id));
}

VEL::VC_GUI_CHECKBOX_INTERFACE* gcWindow_Options::checkBox(int id) const {
  return dynamic_cast<VEL::VC_GUI_CHECKBOX_INTERFACE*>(guiTree->root->findById(id));
}

void gcWindow_Options::onGuiLoaded(const pugi::xml_node&) {
  for (int id : {ID_SOUND, ID_MUSIC})
    if (VEL::VC_GUI_SIMPLE_SLIDER* found = slider(id)) found->setValue(kInitialVolume);
  if (VEL::VC_GUI_CHECKBOX_INTERFACE* box = checkBox(ID_FULLSCREEN)) box->setChecked(false, true);
  if (VEL::VC_GUI_CHECKBOX_INTERFACE* box = checkBox(ID_GAME_CURSOR)) box->setChecked(true, true);
}

void gcWindow_Options::onShowBegin() {
  gcGame* game = currentGame();
  // Taken anew at each showing, since the current player may differ from last time. A null here
  // also turns off the slider, checkbox and restore code, which test it.
  mPlayer = game ? game->currentPlayer() : nullptr;
  if (!mPlayer) return;
  mCopy = std::make_unique<gcPlayer>(*mPlayer);
  // The copy only remembers: its statistics report to no one.
  mCopy->statistics.listener = nullptr;
  mCopy->statistics.listenerData = nullptr;
  // The fullscreen flag lives in the configuration, not in the player, so the copy above does not
  // hold it.
  mSavedFullscreen = fullscreenConfigured();
  if (VEL::VC_GUI_SIMPLE_SLIDER* music = slider(ID_MUSIC)) music->setValue(mPlayer->musicVolume);
  if (VEL::VC_GUI_SIMPLE_SLIDER* sound = slider(ID_SOUND)) sound->setValue(mPlayer->soundVolume);
  // The pointer and fullscreen options are for the desktop; restore leaves them out on mobile in
  // the same way.
  if (isMobilePlatform()) return;
  if (VEL::VC_GUI_CHECKBOX_INTERFACE* box = checkBox(ID_GAME_CURSOR))
    box->setChecked(mPlayer->gameCursor, true);
  VEL::VC_GUI_CHECKBOX_INTERFACE* fullscreen = checkBox(ID_FULLSCREEN);
  VEL::VC_GUI_OBJECT* caption = guiTree->root->findById(ID_FULLSCREEN_CAPTION);
  // The box and its caption are hidden or shown together, so neither stands alone on the screen.
  if (fullscreen && caption) {
    const bool offered = !desktopTooSmall();
    fullscreen->setEnabled(offered);
    fullscreen->setVisible(offered);
    caption->setVisible(offered);
  }
  if (fullscreen) fullscreen->setChecked(mSavedFullscreen, true);
}

VS_GUI_EVENT* gcWindow_Options::pointerMoved() {
  if (animating) return nullptr;
  // The base class handles the move before the loop looks at lastEvent and the sliders' values.
  VCWindow::pointerMoved();
  if (!mPlayer) return nullptr;
  // Ties a slider's id to the player field it sets and the event that announces it, so one loop
  // serves both volumes.
  const struct {
    int id;
    float gcPlayer::*volume;
    VT_EVENT_ID<gcPayloadNone> event;
  } volumes[] = {{ID_SOUND, &gcPlayer::soundVolume, gcGameEvent::SOUNDS_VOLUME_CHANGED},
                 {ID_MUSIC, &gcPlayer::musicVolume, gcGameEvent::MUSIC_VOLUME_CHANGED}};
  for (const auto& v : volumes) {
    VEL::VC_GUI_SIMPLE_SLIDER* found = slider(v.id);
    // Only the slider that answered this move: a stale code of an earlier drag is not a change.
    if (!found || lastEvent != &found->event || found->event.code == GUI_EVENT_NONE) continue;
    // The field is written before the event fires, so a listener that reads the player finds the
    // new volume.
    mPlayer->*v.volume = found->value;
    fire(v.event);
  }
  return nullptr;
}

void gcWindow_Options::onCommand(int widgetId) {
  gcGame* game = currentGame();
  // Two switches on purpose: these buttons work without a player, while the settings in the second
  // one need one and come after the null test.
  switch (widgetId) {
    case ID_OK:
      if (game) game->saveGameState();
      closeSelf(*this);
      return;
    case ID_CANCEL:
      // Runs before the window closes, while the player pointer and the copy from this showing are
      // still the ones to use.
      restore();
      closeSelf(*this);
      return;
    case ID_HELP:
      // Without the help the options stay, so the player is never left on an empty screen.
      if (!manager || !manager->getWindow(kHelpName)) {
        traceWarning("no window \"%s\" in the window list; the options stay", kHelpName);
        return;
      }
      closeSelf(*this);
      if (game) game->openWindow(kHelpName, false);
      return;
    case ID_CREDITS:
      // The options are not closed here. The hook carries the credits window as its user data, so
      // the static handler closes the credits and not the options.
      if (VCWindow* credits = game ? game->openWindow(kCreditsName, false) : nullptr)
        credits->buttonHook = {credits, &onCreditsButton};
      return;
    default:
      break;
  }
  if (!mPlayer) return;
  switch (widgetId) {
    case ID_FULLSCREEN:
      if (VEL::VC_GUI_CHECKBOX_INTERFACE* box = checkBox(ID_FULLSCREEN)) {
        setFullscreen(box->isChecked());
        fire(gcGameEvent::DISPLAY_MODE_CHANGED);
      }
      return;
    case ID_GAME_CURSOR:
      if (VEL::VC_GUI_CHECKBOX_INTERFACE* box = checkBox(ID_GAME_CURSOR)) {
        mPlayer->gameCursor = box->isChecked();
        fire(gcGameEvent::CURSOR_CHANGED);
      }
      return;
    case ID_SOUND:
      if (VEL::VC_GUI_SIMPLE_SLIDER* found = slider(ID_SOUND)) {
        mPlayer->soundVolume = found->value;
        fire(gcGameEvent::SOUNDS_VOLUME_CHANGED);
      }
      return;
    case ID_MUSIC:
      if (VEL::VC_GUI_SIMPLE_SLIDER* found = slider(ID_MUSIC)) {
        mPlayer->musicVolume = found->value;
        fire(gcGameEvent::MUSIC_VOLUME_CHANGED);
      }
      return;
    default:
      return;
  }
}

void gcWindow_Options::restore() {
  if (!mPlayer || !mCopy) return;
  const bool desktop = !isMobilePlatform();
  // Values first, events after: all fields are back before the first event fires, so a listener
  // that reads several of them never sees a mix of old and new.
  if (desktop) {
    mPlayer->gameCursor = mCopy->gameCursor;
    gcSettings::instance().gameConfig.setBool("fullscreen", mSavedFullscreen);
  }
  // The copy holds the whole player, but just the settings this window edits are put back; other
  // changes made meanwhile stay.
  mPlayer->musicVolume = mCopy->musicVolume;
  mPlayer->soundVolume = mCopy->soundVolume;
  // The changes were applied as they were made; what is put back is applied the same way, so the
  // gains, the display and the pointer are again what is stored.
  fire(gcGameEvent::SOUNDS_VOLUME_CHANGED);
  fire(gcGameEvent::MUSIC_VOLUME_CHANGED);
  if (!desktop) return;
  fire(gcGameEvent::DISPLAY_MODE_CHANGED);
  fire(gcGameEvent::CURSOR_CHANGED);
}

void gcWindow_Options::onCreditsButton(void* userData, int widgetId) {
  // A static function has no window of its own; the one to close comes in through userData.
  if (widgetId == kCreditsClose && userData) closeSelf(*static_cast<VCWindow*>(userData));
}
