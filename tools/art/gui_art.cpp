// The GUI art's recipe list: every area's recipes, written into the GUI folder.
#include "tools/art/texture_list.h"

std::vector<TextureRecipe> guiTextures() {
  std::vector<TextureRecipe> recipes;
  for (std::vector<TextureRecipe> (*area)() : {&levelWindowsTextures}) {
    std::vector<TextureRecipe> more = area();
    recipes.insert(recipes.end(), more.begin(), more.end());
  }
  return recipes;
}
