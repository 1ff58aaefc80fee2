// Whether the hearts keep a player from starting a level of the level screen.
#pragma once

class VCPack;
class VCPropertyMap;
class gcPlayer;

// True only when the edition's "heart" switch is on, the pack is no tutorial pack and the player
// has no heart left. Without a player or a pack nothing is kept back.
bool heartsStopLevelStart(const VCPropertyMap& edition, const VCPack* pack, const gcPlayer* player);
