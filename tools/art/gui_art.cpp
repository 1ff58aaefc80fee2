// The GUI folder's recipes: each screen area appends its own.
#include "tools/art/texture_list.h"

std::vector<TextureRecipe> guiTextures() {
  std::vector<TextureRecipe> recipes;
  for (auto area : {&titleTextures}) {
    std::vector<TextureRecipe> more = area();
    recipes.insert(recipes.end(), more.begin(), more.end());
  }
  return recipes;
}
