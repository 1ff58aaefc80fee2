// The tiles of the pack screen brought up to date with their packs: open or closed look, the
// marker of the newest open pack, the star score or the stars still needed, and the lock with its
// price.
#pragma once
#include <string>
#include <vector>

class VCPack;
class VCStringTable;

// "stars/most", three stars a level (for example 12/30).
std::string packScoreText(const VCPack& pack);
// The price label's text: the translation of "packs_price" used as a format for the decimal price
// only when it asks for exactly one text; otherwise the translation as it stands.
std::wstring packPriceText(const VCStringTable* strings, unsigned price);
// Each pack's widgets named by its "gui_*" properties, in order; a missing property or widget is
// passed over.
void updatePackItems(const std::vector<VCPack*>& packs, const VCStringTable* strings);
