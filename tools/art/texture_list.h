// One generated texture: its file name in its output folder, its pixel size and how to draw it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/art/art_canvas.h"

struct TextureRecipe {
  std::string file;
  int width = 0;
  int height = 0;
  std::function<void(ArtCanvas&)> draw;
};

// Cells, selection frames, block backgrounds (each in every cell size), clue marks, border, ears and
// highlight bars.
std::vector<TextureRecipe> boardTextures();
// The file name of a cell texture drawn for that cell size: "block.png" at the base size, else
// "block_32.png".
std::string cellTextureName(const std::string& base, int cell);
// Error panel, on-screen controls; `fontFolder` holds the game's fonts (digits of the hint count).
// Empty when font_small cannot be read there.
std::vector<TextureRecipe> panelTextures(const std::string& fontFolder);
// Hint, money, end-of-level and tutorial animations, particle sprites and the level background.
std::vector<TextureRecipe> effectTextures();
// The loading screen: background, logo, loading sign and splash cards. Empty when the Comfortaa
// font cannot be read.
std::vector<TextureRecipe> loadingTextures();

// The launcher icon of the installed game, one square PNG per icon-theme size ("nonogram_48.png" ...).
std::vector<TextureRecipe> iconTextures();

// Everything of Resources/data/share/image/gui: the areas' lists below, in this order.
std::vector<TextureRecipe> guiTextures();
// The game shell: the game's pointer, the letterbox bars and the fade panel of screen changes.
std::vector<TextureRecipe> shellTextures();
// Pack and level selection: backdrop, pack cards, level tiles, stars, markers, page buttons and
// question dialogs.
std::vector<TextureRecipe> packsTextures();
// The windows over a level: level-start, pause and finish cards, question cards, their buttons
// and the finish stars.
std::vector<TextureRecipe> levelWindowsTextures();
// The title screens: backdrop, buttons, the dialogs' card, the profile list and the name box.
std::vector<TextureRecipe> titleTextures();
// Trophies, the side menu and the offer wall: a badge per trophy (open and closed), the list's
// entry card, the notice card, the side menu's panel and buttons.
std::vector<TextureRecipe> trophiesTextures();
// The shop and the menu bars: the shop's card and entries, item icons, buy button, sold-out
// badge and money pill; the hearts bar, the money bar and the hearts notice.
std::vector<TextureRecipe> shopTextures();
// The tutorial's steps: the message card, the error frame round the board and the pointing arrow.
std::vector<TextureRecipe> tutorialTextures();
// The options window and the credits: card, volume slider track and knob, check box.
std::vector<TextureRecipe> optionsTextures();
// The help windows: card, section tabs and the pages' board diagrams. Empty when the Comfortaa
// font cannot be read.
std::vector<TextureRecipe> helpTextures();
