// What the game object asks of the trophy-notice window "Trophy_Get": the trophies it is to
// announce, in the order they were awarded.
#pragma once

namespace VEL {
class G_TROPHY;
}

class gcTrophyNotice {
 public:
  virtual ~gcTrophyNotice() = default;
  // Appends the trophy (not owned) to the ones the window shows.
  virtual void addTrophy(VEL::G_TROPHY* trophy) = 0;
};
