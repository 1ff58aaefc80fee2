#include "engine/gui/gui_tree.h"

#include <utility>

#include "engine/gui/gui_loader.h"

VCGuiTree::VCGuiTree() : root(new VEL::VC_GUI_OBJECT(0)) {}

VCGuiTree::~VCGuiTree() { delete root; }

void VCGuiTree::loadXml(const pugi::xml_node& node) {
  // A tree is loaded once; a root's former children may belong to others (a paged grid lends
  // its items' roots), so they are not deleted here.
  root->children.clear();
  addGuiObjects(root, node);
  depthLists.clear();
  buildDepthLists(-1, root);
  groupByBatchKey();
}

void VCGuiTree::buildDepthLists(int depth, VEL::VC_GUI_OBJECT* object) {
  const std::size_t level = static_cast<std::size_t>(depth + 1);
  if (level == depthLists.size()) depthLists.emplace_back();
  for (VEL::VC_GUI_OBJECT* child : object->children) {
    depthLists[level].push_back(child);
    buildDepthLists(depth + 1, child);
  }
}

void VCGuiTree::groupByBatchKey() {
  for (auto& list : depthLists) {
    std::size_t i = 0;
    for (std::size_t j = 0; j < list.size(); ++j) {
      const void* key = list[j]->getBatchKey();
      for (std::size_t k = i; k < list.size(); ++k) {
        if (list[k]->getBatchKey() == key) {
          std::swap(list[i], list[k]);
          ++i;
        }
      }
    }
  }
}

void VCGuiTree::draw() {
  for (const auto& list : depthLists) {
    const std::vector<VEL::VC_GUI_OBJECT*> snapshot = list;  // a widget may change the lists
    for (VEL::VC_GUI_OBJECT* widget : snapshot) widget->draw();
  }
}

void VCGuiTree::loadResources() {
  root->loadResources();
  for (VEL::VC_GUI_OBJECT* child : root->children) child->loadResourcesTree();
}

void VCGuiTree::releaseResources() {
  root->releaseResources();
  for (VEL::VC_GUI_OBJECT* child : root->children) child->releaseResourcesTree();
}
