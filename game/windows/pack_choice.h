// The pack a tile of the pack screens names, and the purchase of a locked pack with game money.
#pragma once
#include <string>

class VCPack;
class VCPackManager;
class gcPlayer;

// The ordinary pack of that name, else the tutorial pack of that name, else null.
VCPack* findPackOfAnyKind(VCPackManager& packs, const std::string& name);
// With at least the pack's "price" in "money": pays it, unlocks and opens the pack and its first
// level, true. With less nothing changes and the answer is false.
bool buyPack(gcPlayer& player, VCPack& pack);
