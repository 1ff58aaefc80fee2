// The game's own mouse cursor: one sprite whose texture a small XML file names, its upper left
// corner being the pointer's hot point.
#pragma once
#include <memory>
#include <string>

#include "engine/render/sprite.h"

class VCCursor {
 public:
  // Reads the root element's "file" (the texture name); the first load creates the sprite and
  // later ones rename it. False when the file is missing or malformed.
  bool load(const std::string& resourceName);
  void destroy();

  std::unique_ptr<VEL::G_SPRITE> sprite;
};
