// The GUI folder's recipes: every screen area's textures in one list.
#include "tools/art/texture_list.h"

std::vector<TextureRecipe> guiTextures() {
  std::vector<TextureRecipe> recipes;
  for (std::vector<TextureRecipe> area : {packsTextures()})
    recipes.insert(recipes.end(), area.begin(), area.end());
  return recipes;
}
