// The game's configuration (game.xml, the edition, the gameplay settings), the save folder, the
// display mode with its letterbox bars, the two sound groups' volumes, and the start-up and exit
// of everything the application context owns.
#pragma once
#include <memory>
#include <string>

#include "engine/resources/property_map.h"
#include "game/shell/app_context.h"

class gcSettings {
 public:
  // Built with initialize on first use.
  static gcSettings& instance();
  // Empty maps and a new application context, whose window manager plays its sounds through
  // playWindowSound.
  void initialize();

  VCPropertyMap gameConfig;        // game.xml
  VCPropertyMap gameplaySettings;  // the gameplay settings file the edition names
  VCPropertyMap edition;           // the selected edition, accumulated over editions.xml
  std::unique_ptr<gcAppContext> context;
};

// The context of the singleton (built on first use); null after releaseGameData.
gcAppContext* appContext();

// Start-up from INIT: repositories, game.xml, the edition, the language, data.xml, the user's
// game.xml, the display mode and the game object. False stops the start-up.
bool loadGameConfiguration();
// Walks editions.xml accumulating each edition until one's "type" equals game.xml's "edition",
// then loads the gameplay settings file; true when one matched.
bool selectEdition();
// The letterbox sprites; false when "data data.xml" is missing.
bool loadDataXml();
// Reads "fullscreen" back from the user's game.xml; false when that file does not exist.
bool loadUserGameConfig();
// Writes the user's game.xml into the save folder (temporary file, fsync, rename); false when
// nothing could be written.
bool saveGameConfig();
// The application-data folder + "/" company "/" product "/"; empty when no per-user folder exists
// or a name is empty or unsafe (nothing is saved then).
std::string getSaveFolder();
// The display-mode rule: fullscreen forced on a small desktop, the screen size, the bars' sides.
void applyDisplayMode();
void setFullscreen(bool fullscreen);
// The edition's platform kind (0 desktop, 1 other desktop, 2 and 3 mobile).
int editionPlatformKind();
bool isMobilePlatform();
bool isDesktopPlatform();
// Last in every frame: the bars beside or above and below the 4:3 picture in fullscreen.
void drawLetterboxBars();
void muteSoundGroups();
// The current player's volumes (0.8 for both without one) on "music" and "sounds".
void restoreSoundVolumes();
// The window manager's sound hook: the item of that name in the group "sounds".
void playWindowSound(void* userData, const std::string& name);
void openShareRepositories();
void closeShareRepositories();
// Exit: the game unloaded (and saved), windows and packs gone, repositories closed, the context
// deleted.
void releaseGameData();
