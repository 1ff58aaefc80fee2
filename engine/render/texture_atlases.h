// The atlas descriptions the game has read: which named images lie in which pixel rectangle of
// which atlas texture, so that their sprites draw from the atlas and batch together.
#pragma once
#include <mutex>
#include <string>
#include <unordered_map>

// Where one image lies: the atlas's resource name and the image's pixel rectangle in it.
struct VS_ATLAS_ENTRY {
  std::string atlas;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class VCTextureAtlases {
 public:
  // Adds the images of one description: root "atlas" with the atlas's resource name in
  // "texture" and a "region" per image ("name", "x", "y", "width", "height"). False, adding
  // nothing, when the description is missing or malformed. An image already known keeps its
  // first rectangle.
  bool load(const std::string& descriptionName);
  // The entry of an image by its resource name; false when it is in no atlas.
  bool find(const std::string& imageName, VS_ATLAS_ENTRY& entry) const;
  void clear();

 private:
  // Looked up from the loader thread while the main thread may load a description.
  mutable std::mutex mutex_;
  std::unordered_map<std::string, VS_ATLAS_ENTRY> entries_;
};

// The engine's atlases, consulted whenever a texture resource is first loaded.
VCTextureAtlases& textureAtlases();
