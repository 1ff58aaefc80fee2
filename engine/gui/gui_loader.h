// Turns GUI descriptions (XML) into widgets: the element name picks the widget class, then the
// attributes and children every widget shares; labels are translated through a string table.
#pragma once
#include <memory>

#include "engine/gui/gui_object.h"

class VCGuiTree;
class VCStringTable;
namespace pugi {
class xml_node;
}

// A new widget, or null for an unknown element, a node that is not an element or a missing
// required attribute.
std::unique_ptr<VEL::VC_GUI_OBJECT> createGuiObject(const pugi::xml_node& node);
// Every child of the node that makes a widget is appended to the parent's children.
void addGuiObjects(VEL::VC_GUI_OBJECT* parent, const pugi::xml_node& node);
// "ENABLE", "VISIBLE", "TRANSFORM", "SIZE", "POSITION" and the nested widgets of "CONTEXT".
void loadGuiObjectCommon(VEL::VC_GUI_OBJECT* widget, const pugi::xml_node& node);
// Every text label, at any depth, takes its text as a key and shows the table's value for it.
void localizeLabels(VEL::VC_GUI_OBJECT* widget, const VCStringTable* table);
// A tree from a "GUI" element with its labels translated (a null table leaves them).
void loadLocalizedGui(VCGuiTree& tree, const pugi::xml_node& element, const VCStringTable* table);
