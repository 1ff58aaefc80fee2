// A grid item's properties as the pack and level screens read them: a missing key has a plain
// answer, and a "gui_*" key names a widget of the item's own tree.
#pragma once
#include <string>

class VCPagesItem;
namespace VEL {
class VC_GUI_OBJECT;
}

int itemInt(VCPagesItem& item, const std::string& key, int missing = 0);
unsigned itemUnsigned(VCPagesItem& item, const std::string& key);
// The int value is not 0.
bool itemFlag(VCPagesItem& item, const std::string& key);
// "" when missing.
std::string itemText(VCPagesItem& item, const std::string& key);
// The widget the key names; null without the key, the tree or the widget.
VEL::VC_GUI_OBJECT* itemWidget(VCPagesItem& item, const std::string& key);
// Shows or hides that widget with its descendants; nothing without the key.
void showItemWidget(VCPagesItem& item, const std::string& key, bool visible);
