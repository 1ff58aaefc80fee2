// The GUI folder's textures, gathered from every area of the game.
#include "tools/art/texture_list.h"

namespace {

void append(std::vector<TextureRecipe>& all, std::vector<TextureRecipe> area) {
  all.insert(all.end(), std::make_move_iterator(area.begin()), std::make_move_iterator(area.end()));
}

}  // namespace

std::vector<TextureRecipe> guiTextures() {
  std::vector<TextureRecipe> all;
  append(all, shellTextures());
  append(all, packsTextures());
  append(all, levelWindowsTextures());
  append(all, titleTextures());
  append(all, trophiesTextures());
  append(all, shopTextures());
  append(all, tutorialTextures());
  append(all, optionsTextures());
  append(all, helpTextures());
  return all;
}
