#include "engine/gui/gui_tree.h"

#include <utility>

#include "engine/gui/gui_loader.h"

VCGuiTree::VCGuiTree() : root(std::make_unique<VEL::VC_GUI_OBJECT>(0)) {}

VCGuiTree::~VCGuiTree() = default;

void VCGuiTree::loadXml(const pugi::xml_node& node) {
  depthLists.clear();
  root->children.clear();
  addGuiObjects(root.get(), node);
  buildDepthLists(-1, root.get());
  groupByBatchKey();
}

void VCGuiTree::buildDepthLists(int depth, VEL::VC_GUI_OBJECT* object) {
  const std::size_t level = static_cast<std::size_t>(depth + 1);
  if (level == depthLists.size()) depthLists.emplace_back();
  for (auto& child : object->children) {
    depthLists[level].push_back(child.get());
    buildDepthLists(depth + 1, child.get());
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
  for (auto& child : root->children) child->loadResourcesTree();
}

void VCGuiTree::releaseResources() {
  root->releaseResources();
  for (auto& child : root->children) child->releaseResourcesTree();
}
