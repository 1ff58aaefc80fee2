// A window's or page item's tree of widgets: owns the root, keeps the widgets in lists by depth
// for drawing and groups each depth by texture so that equal textures batch together.
#pragma once
#include <memory>
#include <vector>

#include "engine/gui/gui_object.h"

namespace pugi {
class xml_node;
}

class VCGuiTree {
 public:
  VCGuiTree();
  ~VCGuiTree();
  VCGuiTree(const VCGuiTree&) = delete;
  VCGuiTree& operator=(const VCGuiTree&) = delete;

  // The node's children become the root's widgets in place of the old ones, then the depth lists
  // are built anew.
  void loadXml(const pugi::xml_node& node);
  // Appends the children of object below the given depth (start with -1 and the root).
  void buildDepthLists(int depth, VEL::VC_GUI_OBJECT* object);
  // Within each depth, puts widgets with equal batch keys together, groups in first-member order.
  void groupByBatchKey();
  // Draws depth by depth; each widget decides about its own visibility.
  void draw();
  void loadResources();
  void releaseResources();

  VS_GUI_EVENT* lastEvent = nullptr;
  std::unique_ptr<VEL::VC_GUI_OBJECT> root;
  std::vector<std::vector<VEL::VC_GUI_OBJECT*>> depthLists;  // not owning
};
