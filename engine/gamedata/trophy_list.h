// The trophies of the trophies file, the reporting of values to them by name, and the event
// that tells listeners of an awarded trophy.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/event_dispatcher.h"
#include "engine/gamedata/trophy.h"

// Delivered with the trophy when it is awarded.
constexpr VT_EVENT_ID<void (*)(VEL::G_TROPHY*)> kTrophyAwardedEvent{-1};

class VCTrophyList {
 public:
  VCTrophyList() = default;
  VCTrophyList(const VCTrophyList&) = delete;
  VCTrophyList& operator=(const VCTrophyList&) = delete;

  // Appends one trophy per child of the "trophies" element; false when the resource is missing
  // or has none.
  bool load(const std::string& resourceName);
  void clear();
  VEL::G_TROPHY* find(const std::string& name) const;
  // Checks the named trophy with the value; an award is told to the listeners.
  bool report(const std::string& name, const VS_TROPHY_VALUE& value);
  void notifyAchieved(VEL::G_TROPHY* trophy);

  std::vector<std::unique_ptr<VEL::G_TROPHY>> trophies;  // in file order
  VCEventDispatcher* dispatcher = nullptr;
};
