// Text set in Comfortaa (Debian's fonts-comfortaa) straight from its outlines, for titles and
// cards drawn into textures at their final size.
#pragma once
#include <cairo.h>

#include <string>

#include "tools/art/art_canvas.h"

enum class TextWeight { REGULAR, BOLD };
enum class TextAlign { LEFT, CENTRE, RIGHT };

// True when both weights of the font can be read; the drawing functions need it.
bool loadComfortaa();
// The advance width of one line at the pixel size.
double textWidth(cairo_t* cr, const std::string& text, double size, TextWeight weight);
// One line with its baseline at y, aligned on x.
void drawText(cairo_t* cr, const std::string& text, double x, double baseline, double size, TextWeight weight,
              Rgba colour, TextAlign align = TextAlign::LEFT);
