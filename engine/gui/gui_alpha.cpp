#include "engine/gui/gui_alpha.h"

std::uint8_t widgetAlphaByte(float alpha) {
  if (alpha >= 1.0f) return 255;
  if (alpha <= 0.0f) return 0;
  return static_cast<std::uint8_t>(static_cast<int>(alpha * 255.0f + 0.5f));
}

void applyWidgetAlpha(VEL::VC_MESH* mesh, float alpha) {
  if (!mesh || !mesh->vertices) return;
  const std::uint32_t byte = static_cast<std::uint32_t>(widgetAlphaByte(alpha)) << 24;
  for (int i = 0; i < mesh->vertexCount; ++i)
    mesh->vertices[i].color = (mesh->vertices[i].color & 0x00FFFFFFu) | byte;
}
