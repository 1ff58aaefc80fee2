// One level of a pack: its properties (open, stars, best time ...) and its tutorial step files.
#pragma once
#include <string>

#include "engine/gui/pages_item.h"
#include "engine/platform/text_conversion.h"

class VCLevel : public VCPagesItem {
 public:
  VCLevel();
  // An item of a pack's "pages.xml", then the defaults.
  VCLevel(const pugi::xml_node& element, int index, const VCStringTable* strings = nullptr);

  // Takes the files of that data-folder folder as the tutorial files and opens it as a repository;
  // nothing when it does not exist or is empty.
  void loadTutorialFolder(const std::string& folder);
  // Closes the tutorial repository.
  void onUnload() override;

  std::string tutorialFolder;
  VS_STRING_QUEUE tutorialFiles;  // "folder file" resource names

 private:
  void setDefaults();
};

// Stands for a missing level in the lookups.
VCLevel& emptyLevel();
