// The game's event ids, each with the payload kind it is registered and delivered with, and which
// ids wait in the dispatcher's queue until the end of the game object's update.
#pragma once
#include <string>
#include <vector>

#include "engine/animation/event_dispatcher.h"
#include "game/gameplay/element_type.h"

class gcElement;
class VCProperty;
namespace VEL {
class G_TROPHY;
}

// Payload kinds: the function type of the Closure that an id is stored and delivered with.
using gcPayloadNone = void (*)();
using gcPayloadText = void (*)(std::string);
using gcPayloadCell = void (*)(gcElement*);
using gcPayloadCellMark = void (*)(gcElement*, GEElement::Type);
using gcPayloadCells = void (*)(const std::vector<gcElement*>*);
using gcPayloadProperty = void (*)(std::string, const VCProperty*);
using gcPayloadTrophy = void (*)(VEL::G_TROPHY*);
// The ids that wait in the queue until the end of the game object's update carry no payload.
using gcQueuedEventId = VT_EVENT_ID<gcPayloadNone, true>;

struct gcGameEvent {
  static constexpr VT_EVENT_ID<gcPayloadNone> SOUNDS_VOLUME_CHANGED{0};
  static constexpr VT_EVENT_ID<gcPayloadNone> MUSIC_VOLUME_CHANGED{1};
  static constexpr VT_EVENT_ID<gcPayloadNone> DISPLAY_MODE_CHANGED{2};
  static constexpr VT_EVENT_ID<gcPayloadNone> CURSOR_CHANGED{3};
  static constexpr VT_EVENT_ID<gcPayloadNone> LEVEL_LOADED{4};
  static constexpr VT_EVENT_ID<gcPayloadNone> LEVEL_FINISHING{5};
  static constexpr VT_EVENT_ID<gcPayloadNone> LEVEL_COMPLETED{6};
  static constexpr gcQueuedEventId GAMEPLAY_PAUSED{7};
  static constexpr gcQueuedEventId GAMEPLAY_RESUMED{8};
  static constexpr VT_EVENT_ID<gcPayloadNone> POINTER_OVER_GRID{9};
  static constexpr VT_EVENT_ID<gcPayloadNone> POINTER_OFF_GRID{10};
  static constexpr VT_EVENT_ID<gcPayloadText> ITEM_BOUGHT{11};  // the item name
  static constexpr VT_EVENT_ID<gcPayloadCellMark> SELECTION_STARTING{12};
  static constexpr VT_EVENT_ID<gcPayloadCellMark> SELECTION_STARTED{13};
  static constexpr VT_EVENT_ID<gcPayloadCellMark> SELECTION_CHANGING{14};
  static constexpr VT_EVENT_ID<gcPayloadCellMark> SELECTION_CHANGED{15};
  static constexpr VT_EVENT_ID<gcPayloadNone> SELECTION_RESETTING{16};
  static constexpr VT_EVENT_ID<gcPayloadNone> SELECTION_RESET{17};
  static constexpr VT_EVENT_ID<gcPayloadCell> CELL_OPENED_RIGHT{18};
  static constexpr VT_EVENT_ID<gcPayloadCell> CELL_OPENED_WRONG{19};
  static constexpr VT_EVENT_ID<gcPayloadCells> COMMAND_DONE_RIGHT{20};
  static constexpr VT_EVENT_ID<gcPayloadCells> COMMAND_DONE_WRONG{21};
  static constexpr VT_EVENT_ID<gcPayloadCells> COMMAND_UNDONE{22};
  static constexpr VT_EVENT_ID<gcPayloadNone> HINT_STARTED{23};
  static constexpr gcQueuedEventId HINT_USED{24};
  static constexpr VT_EVENT_ID<gcPayloadNone> SHOP_OPENED{25};
  static constexpr gcQueuedEventId SHOP_SHOWN{26};
  static constexpr gcQueuedEventId SHOP_CLOSED{27};
  static constexpr VT_EVENT_ID<gcPayloadProperty> PROPERTY_CHANGED{28};  // key and value
  // The trophy list delivers it through the same dispatcher with the awarded trophy.
  static constexpr VT_EVENT_ID<gcPayloadTrophy> TROPHY_AWARDED{-1};
};
