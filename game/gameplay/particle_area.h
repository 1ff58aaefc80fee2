// Moving a particle emitter's area so that it is centred on a point (its size kept), as the hint
// and the bonus flights do with their trails.
#pragma once
#include "engine/platform/maths.h"
#include "engine/render/particle_system.h"

void placeParticleArea(VEL::VC_PARTICLE_SYSTEM& system, const VS_VECTOR2& point);
