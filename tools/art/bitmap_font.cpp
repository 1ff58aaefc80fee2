// Bitmap text for the generated textures and the scene mock-up.
#include "tools/art/bitmap_font.h"

#include <pugixml.hpp>

BitmapFont::~BitmapFont() {
  if (atlas_) cairo_surface_destroy(atlas_);
}

bool BitmapFont::load(const std::string& xmlPath, const std::string& pngPath) {
  pugi::xml_document document;
  if (!document.load_file(xmlPath.c_str())) return false;
  pugi::xml_node font = document.child("font");
  lineHeight_ = font.child("common").attribute("lineHeight").as_int();
  for (pugi::xml_node node : font.child("chars").children("char")) {
    glyphs_[node.attribute("id").as_int()] = {
        node.attribute("x").as_int(),       node.attribute("y").as_int(),
        node.attribute("width").as_int(),   node.attribute("height").as_int(),
        node.attribute("xoffset").as_int(), node.attribute("yoffset").as_int(),
        node.attribute("xadvance").as_int()};
  }
  if (atlas_) cairo_surface_destroy(atlas_);
  atlas_ = cairo_image_surface_create_from_png(pngPath.c_str());
  return cairo_surface_status(atlas_) == CAIRO_STATUS_SUCCESS && !glyphs_.empty();
}

int BitmapFont::lineWidth(const std::string& text) const {
  int width = 0;
  for (unsigned char c : text) {
    auto found = glyphs_.find(c);
    if (found != glyphs_.end()) width += found->second.xadvance;
  }
  return width;
}

void BitmapFont::draw(cairo_t* cr, double x, double y, const std::string& text, Rgba colour,
                      int hotSpot) const {
  if (!atlas_) return;
  const int column = hotSpot % 3;
  const int row = hotSpot / 3;
  // Whole pixels, as the game's integer font metrics give for the line box.
  double penX = x - column * lineWidth(text) / 2;
  const double top = y - row * lineHeight_ / 2;
  for (unsigned char c : text) {
    auto found = glyphs_.find(c);
    if (found == glyphs_.end()) continue;
    const Glyph& glyph = found->second;
    const double left = penX + glyph.xoffset;
    const double glyphTop = top + glyph.yoffset;
    cairo_save(cr);
    cairo_rectangle(cr, left, glyphTop, glyph.width, glyph.height);
    cairo_clip(cr);
    setColour(cr, colour);
    cairo_mask_surface(cr, atlas_, left - glyph.x, glyphTop - glyph.y);
    cairo_restore(cr);
    penX += glyph.xadvance;
  }
}
