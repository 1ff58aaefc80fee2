// Starting an animation the way the board's marks, clues and effects all do: playing forward
// without a delay from its first frame (its last frame when its "reverese" flag is clear).
#pragma once
#include "engine/render/animation.h"

void playFromStart(VEL::G_ANIMATION& animation);
