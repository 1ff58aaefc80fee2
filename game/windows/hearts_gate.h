// Whether the hearts keep a player from starting or restarting a level: the gate of the level
// screen, of the pause menu's restart and of the second chance's "try again".
#pragma once

class VCPack;
class VCPropertyMap;
class gcPlayer;

// True only when the edition's "heart" switch is on, the pack is no tutorial pack and the player
// has no heart left. Without a player or a pack nothing is kept back.
bool heartsStopLevelStart(const VCPropertyMap& edition, const VCPack* pack, const gcPlayer* player);
// True when the edition has no hearts (its "heart" switch is 0 or absent), the current pack is a
// tutorial pack, or the current player has at least one heart.
bool heartsAllowRestart();
