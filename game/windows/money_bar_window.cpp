/*
 * Puts the star total and the player's money on two labels. Money arrives by two paths: read from
 * the player when the bar is shown, and taken from the change event's own value afterwards.
 */
#include "game/windows/money_bar_window.h"

#include "engine/gui/gui_label.h"
#include "engine/resources/property_map.h"
#include "game/gameplay/game_events.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/window_steps.h"

gcWindow_BarMoney::gcWindow_BarMoney() {
  if (gcAppContext* context = appContext())
    listen<&gcWindow_BarMoney::onPropertyChanged>(context->dispatcher, gcGameEvent::PROPERTY_CHANGED, this);
}

void gcWindow_BarMoney::onGuiLoaded(const pugi::xml_node&) {
  moneyLabel = findLabel(*this, ID_MONEY);
  starsLabel = findLabel(*this, ID_STARS);
}

void gcWindow_BarMoney::onShowBegin() {
  gcAppContext* context = appContext();
  if (!context) return;
  setLabelText(starsLabel, std::to_string(context->packManager.totalStars()));
  // The stars are already set by now, as they need no player; without one the money label keeps
  // its text.
  gcGame* game = context->game.get();
  const gcPlayer* player = game ? game->currentPlayer() : nullptr;
  if (player) setLabelText(moneyLabel, moneyText(player));
}

void gcWindow_BarMoney::onPropertyChanged(std::string name, const VCProperty* value) {
  // The event covers other statistics too, so the name is checked first.
  if (name == "money" && value) setLabelText(moneyLabel, value->text);
}
