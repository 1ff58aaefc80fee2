// One entry of the trophy list: the trophy's name, description and reward, and its open or its
// closed picture as the trophy is achieved or not; an award switches the entry at once.
#pragma once
#include <string>

#include "engine/animation/event_dispatcher.h"
#include "engine/gui/pages_item.h"

class VCStringTable;
namespace VEL {
class G_TROPHY;
}

class gcPagesItem_Trophy : public VCPagesItem, public VEL::gListener {
 public:
  enum { ID_IMAGE_CLOSE = 0, ID_IMAGE_OPEN = 1, ID_NAME = 2, ID_DESC = 3, ID_BONUS = 4 };

  // Listens for awards on the application's dispatcher from now on.
  gcPagesItem_Trophy(const pugi::xml_node& element, int index, const VCStringTable* table);

  // The widgets' resources, then the trophy's texts, pictures and state.
  void loadResources() override;
  // Shows the trophy's current state.
  void onRefresh() override;
  // The open picture exactly when achieved, the closed one otherwise.
  void showAchieved(bool achieved);
  // The entry's "trophy": the name of the trophy it shows.
  std::string trophyName() const;

 private:
  void onTrophyAwarded(VEL::G_TROPHY* trophy);
  // The trophy of the entry's "trophy" in the application's list; null when there is none.
  VEL::G_TROPHY* trophy() const;

  const VCStringTable* mStrings;  // not owned; may be null
};
