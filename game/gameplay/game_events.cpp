#include "game/gameplay/game_events.h"

bool isQueuedGameEvent(int id) {
  switch (id) {
    case gcGameEvent::GAMEPLAY_PAUSED:
    case gcGameEvent::GAMEPLAY_RESUMED:
    case gcGameEvent::HINT_USED:
    case gcGameEvent::SHOP_SHOWN:
    case gcGameEvent::SHOP_CLOSED:
      return true;
    default:
      return false;
  }
}

void fireGameEvent(VCEventDispatcher& dispatcher, VT_EVENT_ID<gcPayloadNone> id) {
  dispatcher.fire(id, isQueuedGameEvent(id));
}
