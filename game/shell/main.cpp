// Program entry: everything happens in the slot the game registered as MAIN.
#include "engine/platform/app_frame.h"
#include "game/shell/game_entry.h"

int main() {
  gameRegisterMain();
  return appMain();
}
