#include "game/gameplay/particle_area.h"

void placeParticleArea(VEL::VC_PARTICLE_SYSTEM& system, const VS_VECTOR2& point) {
  const float dx = point.x - system.x0 + system.x1 * 0.5f;
  const float dy = point.y - system.y0 + system.y1 * 0.5f;
  system.x0 += dx;
  system.y0 += dy;
  if (system.x1 != 0.0f) system.x1 += dx;
  if (system.y1 != 0.0f) system.y1 += dy;
}
