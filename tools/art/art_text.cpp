// Comfortaa through FreeType and cairo's FreeType font faces.
#include "tools/art/art_text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/comfortaa/";

// Loaded once and kept for the run: the generator is a short-lived tool.
struct Faces {
  FT_Library library = nullptr;
  cairo_font_face_t* regular = nullptr;
  cairo_font_face_t* bold = nullptr;
};

Faces& faces() {
  static Faces loaded;
  return loaded;
}

cairo_font_face_t* openFace(FT_Library library, const std::string& file) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, (kFontFolder + file).c_str(), 0, &face) != 0) return nullptr;
  return cairo_ft_font_face_create_for_ft_face(face, 0);
}

void selectFace(cairo_t* cr, double size, TextWeight weight) {
  cairo_set_font_face(cr, weight == TextWeight::BOLD ? faces().bold : faces().regular);
  cairo_set_font_size(cr, size);
  // Outlines without hinting: the same shapes on every machine with the same font.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

}  // namespace

bool loadComfortaa() {
  Faces& loaded = faces();
  if (loaded.regular && loaded.bold) return true;
  if (!loaded.library && FT_Init_FreeType(&loaded.library) != 0) return false;
  if (!loaded.regular) loaded.regular = openFace(loaded.library, "Comfortaa-Regular.ttf");
  if (!loaded.bold) loaded.bold = openFace(loaded.library, "Comfortaa-Bold.ttf");
  return loaded.regular && loaded.bold;
}

double textWidth(cairo_t* cr, const std::string& text, double size, TextWeight weight) {
  cairo_save(cr);
  selectFace(cr, size, weight);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_restore(cr);
  return extents.x_advance;
}

void drawText(cairo_t* cr, const std::string& text, double x, double baseline, double size, TextWeight weight,
              Rgba colour, TextAlign align) {
  const double width = textWidth(cr, text, size, weight);
  const double left = align == TextAlign::LEFT ? x : align == TextAlign::CENTRE ? x - width / 2 : x - width;
  cairo_save(cr);
  selectFace(cr, size, weight);
  setColour(cr, colour);
  cairo_move_to(cr, left, baseline);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}
