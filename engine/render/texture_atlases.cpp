#include "engine/render/texture_atlases.h"

#include <pugixml.hpp>
#include <vector>

#include "engine/platform/trace.h"
#include "engine/resources/resource_manager.h"

namespace {

bool readEntry(const pugi::xml_node& region, const std::string& atlas, std::string& name,
               VS_ATLAS_ENTRY& entry) {
  name = region.attribute("name").as_string();
  entry.atlas = atlas;
  entry.x = region.attribute("x").as_int(-1);
  entry.y = region.attribute("y").as_int(-1);
  entry.width = region.attribute("width").as_int(0);
  entry.height = region.attribute("height").as_int(0);
  return !name.empty() && entry.x >= 0 && entry.y >= 0 && entry.width > 0 && entry.height > 0;
}

}  // namespace

bool VCTextureAtlases::load(const std::string& descriptionName) {
  pugi::xml_document* document = getXmlResource(descriptionName);
  if (!document) {
    traceWarning("atlas description \"%s\" is missing or malformed", descriptionName.c_str());
    return false;
  }
  const pugi::xml_node root = document->child("atlas");
  const std::string atlas = root.attribute("texture").as_string();
  std::vector<std::pair<std::string, VS_ATLAS_ENTRY>> read;
  bool valid = root && !atlas.empty();
  for (pugi::xml_node region = root.child("region"); valid && region;
       region = region.next_sibling("region")) {
    read.emplace_back();
    valid = readEntry(region, atlas, read.back().first, read.back().second);
  }
  releaseResource(document);
  if (!valid) {
    traceWarning("atlas description \"%s\" is malformed: its images are drawn from their own files",
                 descriptionName.c_str());
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& entry : read) entries_.emplace(std::move(entry.first), std::move(entry.second));
  return true;
}

bool VCTextureAtlases::find(const std::string& imageName, VS_ATLAS_ENTRY& entry) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = entries_.find(imageName);
  if (found == entries_.end()) return false;
  entry = found->second;
  return true;
}

void VCTextureAtlases::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

VCTextureAtlases& textureAtlases() {
  static VCTextureAtlases atlases;
  return atlases;
}
