// The widgets' one way of turning an alpha into the alpha byte of their vertices.
#pragma once
#include <cstdint>

#include "engine/render/mesh.h"

// 255 at 1 or above, 0 at 0 or below, else rounded to the nearest byte.
std::uint8_t widgetAlphaByte(float alpha);
// Writes that byte into the alpha of every vertex of the mesh; nothing for null.
void applyWidgetAlpha(VEL::VC_MESH* mesh, float alpha);
