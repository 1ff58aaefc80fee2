// The launcher icon of the installed game, in the sizes the desktop's icon theme asks for: a
// solved 5x5 heart of teal cells on a paper card with a slate edge.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/art_style.h"
#include "tools/art/texture_list.h"

namespace {

using namespace art;

constexpr int kIconSizes[] = {48, 64, 128, 256};

void drawIcon(ArtCanvas& canvas) {
  static const char* const kHeart[5] = {".#.#.", "#####", "#####", ".###.", "..#.."};
  cairo_t* cr = canvas.cr();
  const double side = canvas.width();
  const double margin = std::round(side / 16);
  const double card = side - 2 * margin;
  const double radius = side / 8;
  // A soft shadow below the card, the paper card, and its edge.
  fillRoundedRect(cr, margin, margin + side / 48, card, card, radius, faded(kInk, 0.25));
  fillRoundedRect(cr, margin, margin, card, card, radius, kPaper);
  strokeRoundedRectInside(cr, margin, margin, card, card, radius, std::max(1.0, side / 64), kInk);
  // The picture: five cells and four gaps fill the card's middle.
  const double gap = std::max(1.0, std::round(side / 64));
  const double cell = std::floor((card * 0.72 - 4 * gap) / 5);
  const double picture = 5 * cell + 4 * gap;
  const double left = std::round((side - picture) / 2);
  const double top = std::round((side - picture) / 2);
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column) {
      const bool filled = kHeart[row][column] == '#';
      fillRoundedRect(cr, left + column * (cell + gap), top + row * (cell + gap), cell, cell, cell / 6,
                      filled ? kTeal : kCellLine);
    }
}

}  // namespace

std::vector<TextureRecipe> iconTextures() {
  std::vector<TextureRecipe> recipes;
  for (int size : kIconSizes)
    recipes.push_back({"nonogram_" + std::to_string(size) + ".png", size, size, drawIcon});
  return recipes;
}
