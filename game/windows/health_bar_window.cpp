/*
 * Shows the current player's hearts on two labels. Loading fetches the labels and the text for a
 * full stock; showing the window refreshes both labels, and the frame update repeats this on a
 * one-second timer. A click works apart from that, arming and opening a separate notice window.
 */
#include "game/windows/health_bar_window.h"

#include <string>

#include "engine/gui/gui_label.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/engine_utilities.h"
#include "engine/platform/text_conversion.h"
#include "engine/resources/string_table.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/window_steps.h"

namespace {

const char* const kNotice = "FeedBack_Heart";

}  // namespace

void gcWindow_BarHealth::onGuiLoaded(const pugi::xml_node&) {
  countLabel = findLabel(*this, ID_COUNT);
  timerLabel = findLabel(*this, ID_TIMER);
  if (!timerLabel) return;
  gcAppContext* context = appContext();
  // The label still holds its key here; refreshLabels later writes over it, so the key must be
  // read now. Without a context the key itself becomes the text.
  const std::string key = wideToUtf8(timerLabel->text);
  fullText = context ? context->strings.getWideByString(key) : timerLabel->text;
}

void gcWindow_BarHealth::onShowBegin() { refreshLabels(); }

void gcWindow_BarHealth::onUpdate() {
  seconds += gFrameDelta;
  if (seconds < 1.0f) return;
  // The excess is dropped: frames of 0.3 s refresh after 1.2 s, then count from 0 again.
  seconds = 0.0f;
  refreshLabels();
}

void gcWindow_BarHealth::onCommand(int) {
  gcGame* game = currentGame();
  if (!game) return;
  // The callback goes first: a notice that shows at once would otherwise never hide.
  game->setShowFinished(kNotice, [game] { game->hideWindow(kNotice, false); });
  game->openWindow(kNotice, false);
}

void gcWindow_BarHealth::refreshLabels() {
  gcGame* game = currentGame();
  const gcPlayer* player = game ? game->currentPlayer() : nullptr;
  if (!player) return;
  setLabelText(countLabel, std::to_string(player->health.count));
  if (player->health.countdown <= 0.0)
    setLabelText(timerLabel, fullText);
  else
    setLabelText(timerLabel, formatTime(static_cast<float>(player->health.countdown)));
}
