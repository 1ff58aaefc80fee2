// Small symbols drawn in more than one texture.
#pragma once
#include <cairo.h>

// A coin seen at an angle: horizontal radius `rx` (down to a sliver while it turns), vertical `ry`.
void drawCoin(cairo_t* cr, double cx, double cy, double rx, double ry);
