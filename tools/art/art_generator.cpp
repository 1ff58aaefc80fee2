// Draws every generated texture and writes them as PNGs: the level scene's into one folder, the
// GUI's and the loading screen's into their own when they are given.
//
//   art_generator --fonts Resources/data/share/font --out Resources/data/share/gameplay
//                 [--gui-out Resources/data/share/image/gui]
//                 [--loading-out Resources/data/share/image/loading]
//                 [--icon-out desktop/icons]
//
// The fonts folder supplies the digits of the hint count badge.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/art/texture_list.h"

namespace {

// Draws every recipe and writes it into the folder, which is created when missing.
bool writeTextures(const std::vector<TextureRecipe>& recipes, const std::string& out) {
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (!std::filesystem::is_directory(out, error)) {
    std::fprintf(stderr, "cannot create %s\n", out.c_str());
    return false;
  }
  for (const TextureRecipe& recipe : recipes) {
    ArtCanvas canvas(recipe.width, recipe.height);
    recipe.draw(canvas);
    if (!canvas.save(out + "/" + recipe.file)) {
      std::fprintf(stderr, "cannot write %s/%s\n", out.c_str(), recipe.file.c_str());
      return false;
    }
  }
  std::printf("wrote %zu textures to %s\n", recipes.size(), out.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string fonts, out, guiOut, loadingOut, iconOut;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--fonts") == 0) fonts = argv[i + 1];
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    if (std::strcmp(argv[i], "--gui-out") == 0) guiOut = argv[i + 1];
    if (std::strcmp(argv[i], "--loading-out") == 0) loadingOut = argv[i + 1];
    if (std::strcmp(argv[i], "--icon-out") == 0) iconOut = argv[i + 1];
  }
  if (fonts.empty() || out.empty()) {
    std::fprintf(
        stderr,
        "usage: art_generator --fonts FONT_FOLDER --out FOLDER [--gui-out FOLDER] [--loading-out FOLDER]"
        " [--icon-out FOLDER]\n");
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
  if (!writeTextures(recipes, out)) return 1;
  if (!guiOut.empty() && !writeTextures(guiTextures(), guiOut)) return 1;
  if (!loadingOut.empty()) {
    const std::vector<TextureRecipe> loading = loadingTextures();
    if (loading.empty()) {
      std::fprintf(stderr, "cannot read the Comfortaa font for the loading art\n");
      return 1;
    }
    if (!writeTextures(loading, loadingOut)) return 1;
  }
  if (!iconOut.empty() && !writeTextures(iconTextures(), iconOut)) return 1;
  return 0;
}
