// A resizable frame of nine sprites centred on its own transform: corners that keep their size,
// edges that stretch along one axis and a middle that stretches along both.
#pragma once
#include <array>
#include <string>

#include "engine/render/sprite.h"

class VCNineSliceSprite {
 public:
  enum VE_SLICE { UL = 0, UP, UR, RT, DR, DN, DL, LT, MID, SLICE_COUNT };

  VCNineSliceSprite();
  VCNineSliceSprite(const VCNineSliceSprite&) = delete;
  VCNineSliceSprite& operator=(const VCNineSliceSprite&) = delete;

  // The attributes "ul", "up", "ur", "lt", "mid", "rt", "dl", "dn" and "dr" name the textures.
  void load(const pugi::xml_node& element);
  // Names in slice order; an empty name keeps the slice's texture.
  void setTextures(const std::array<std::string, SLICE_COUNT>& names);
  // Every slice takes its texture; the minimum size follows and fills an unset requested size.
  void acquire();
  // Every slice gives its texture back.
  void release();
  // Sizes and places the slices for the requested size (never below the minimum).
  void layout();
  void draw();

  float leftWidth() const;
  float rightWidth() const;
  float topHeight() const;
  float bottomHeight() const;

  VS_TRANSFORM3 transform;  // the parent of every slice
  std::array<VEL::G_SPRITE, SLICE_COUNT> slices;
  float requestedWidth = -1.0f;  // -1: unset
  float requestedHeight = 0.0f;  // 0: unset
  float minWidth = 0.0f;
  float minHeight = 0.0f;

 private:
  void link();
  // The size of the first slice that holds a real texture, else 0.
  float widthOf(VE_SLICE first, VE_SLICE second) const;
  float heightOf(VE_SLICE first, VE_SLICE second) const;
};
