#include "game/gameplay/animation_start.h"

void playFromStart(VEL::G_ANIMATION& animation) {
  animation.playing = true;
  animation.direction = 1;
  animation.startDelay = 0.0f;
  animation.setFrame(animation.reverese ? 0 : animation.count - 1);
}
