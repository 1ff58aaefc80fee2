// One cell of a paged grid: a size, a property map and its own widget tree, placed and driven by
// the grid through bot messages.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/animation/base_object.h"
#include "engine/gui/gui_tree.h"
#include "engine/platform/maths.h"
#include "engine/resources/property_map.h"

class VCStringTable;
namespace pugi {
class xml_node;
}

class VCPagesItem : public VEL::VC_BASE {
 public:
  // Fills a new tree from an item's "GUI" element and translates its labels through the table
  // (which may be null). The GUI description loader by default; while it is null an item's
  // tree keeps only its root.
  using GuiLoader = void (*)(VCGuiTree& tree, const pugi::xml_node& element, const VCStringTable* table);
  static GuiLoader guiLoader;

  VCPagesItem();
  VCPagesItem(const pugi::xml_node& element, int index, const VCStringTable* table);
  ~VCPagesItem() override;
  VCPagesItem(const VCPagesItem&) = delete;
  VCPagesItem& operator=(const VCPagesItem&) = delete;

  // 1 update hook; 2 draw; 12 place at (a, b); 23 width; 24 height; 32 parent transform = data;
  // 47 to 49 pointer; 50 load, 51 release, 56 refresh (each 1).
  int handleMessage(int message, float a, float b, float c, std::intptr_t data) override;

  // Derived items free what they built for showing.
  virtual void onUnload() {}
  // The property of that key, or null.
  virtual VCProperty* findProperty(const std::string& key);
  virtual void loadResources();
  virtual void releaseResources();
  virtual void draw();
  virtual void onUpdate() {}
  // RESULT_HANDLED when a widget yielded an event or the pointer lies on the cell.
  virtual int onPointerReleased(int button);
  virtual int onPointerPressed(int button);
  virtual int onPointerMoved();
  // Derived items bring their widgets up to date with their properties.
  virtual void onRefresh() {}

  // "size", child "GUI" and child "property".
  void loadXml(const pugi::xml_node& element, const VCStringTable* table);
  // Shows or hides the widget of that id with all its descendants.
  void setGuiVisible(int id, bool visible);

  int width = 0;
  int height = 0;
  VCPropertyMap properties;
  std::unique_ptr<VCGuiTree> guiTree;
  VS_TRANSFORM3 transform;  // its parent is the grid's base transform
};
