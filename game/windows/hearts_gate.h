// Whether the hearts let the player restart the level: the gate of the pause menu's restart and
// of the second chance's "try again".
#pragma once

// True when the edition has no hearts (its "heart" switch is 0 or absent), the current pack is a
// tutorial pack, or the current player has at least one heart.
bool heartsAllowRestart();
