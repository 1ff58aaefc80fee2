// Draws every texture of the level scene and of the screens and writes them as PNGs.
//
//   art_generator --fonts Resources/data/share/font --out Resources/data/share/gameplay
//                 [--gui Resources/data/share/image/gui]
//
// The fonts folder supplies the digits of the hint count badge; the GUI folder gets the screens'
// art.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/art/texture_list.h"

namespace {

// Creates the folder and writes every recipe into it; false (with a message) on the first failure.
bool writeTextures(const std::string& folder, const std::vector<TextureRecipe>& recipes) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder, error)) {
    std::fprintf(stderr, "cannot create %s\n", folder.c_str());
    return false;
  }
  for (const TextureRecipe& recipe : recipes) {
    ArtCanvas canvas(recipe.width, recipe.height);
    recipe.draw(canvas);
    if (!canvas.save(folder + "/" + recipe.file)) {
      std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), recipe.file.c_str());
      return false;
    }
  }
  std::printf("wrote %zu textures to %s\n", recipes.size(), folder.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string fonts, out, gui;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--fonts") == 0) fonts = argv[i + 1];
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    if (std::strcmp(argv[i], "--gui") == 0) gui = argv[i + 1];
  }
  if (fonts.empty() || out.empty()) {
    std::fprintf(stderr, "usage: art_generator --fonts FONT_FOLDER --out FOLDER [--gui FOLDER]\n");
    return 2;
  }
  std::vector<TextureRecipe> recipes = boardTextures();
  std::vector<TextureRecipe> panel = panelTextures(fonts);
  if (panel.empty()) {
    std::fprintf(stderr, "cannot read font_small from %s\n", fonts.c_str());
    return 1;
  }
  std::vector<TextureRecipe> effects = effectTextures();
  recipes.insert(recipes.end(), panel.begin(), panel.end());
  recipes.insert(recipes.end(), effects.begin(), effects.end());
  if (!writeTextures(out, recipes)) return 1;
  if (!gui.empty() && !writeTextures(gui, guiTextures())) return 1;
  return 0;
}
