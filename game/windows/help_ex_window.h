// A help section: pages of a grid with buttons that lead to the other sections, back to the help's
// first section or to the options. A page of the solving section leads into the tutorial packs.
#pragma once
#include <string>

#include "engine/resources/property_map.h"
#include "game/windows/help_pages.h"

// The settings key of a section button and the window it opens.
struct gcHelpSection {
  const char* key;
  const char* window;
  bool required;
};

class gcWindow_HelpEx : public gcWindow_HelpPages {
 public:
  static const gcHelpSection kSections[5];
  static const char* const kSolvingName;

  // The GUI ids of the section buttons.
  void onSettings(const pugi::xml_node& settings) override;
  // Hides this section and opens the one of the button; a missing key matches no id.
  void onCommand(int widgetId) override;
  // Only in the solving section: into the tutorial packs, behind the fade.
  void onItemClicked(VCPagesItem* item) override;

  // The window the id leads to, or null when it matches no key of the settings.
  const gcHelpSection* sectionOf(int widgetId) const;

  VCPropertyMap settings;
};
