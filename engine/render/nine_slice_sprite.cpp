#include "engine/render/nine_slice_sprite.h"

#include <pugixml.hpp>

#include "engine/platform/engine_utilities.h"

VCNineSliceSprite::VCNineSliceSprite() { link(); }

void VCNineSliceSprite::link() {
  namespace RS = VE_RENDER_STATE;
  for (VEL::G_SPRITE& slice : slices) slice.transform->parent = &transform;
  // Edges repeat along their stretched axis, the middle along both.
  for (VE_SLICE edge : {UP, DN}) slices[edge].state = (slices[edge].state | RS::WRAP_U) & ~RS::WRAP_V;
  for (VE_SLICE edge : {LT, RT}) slices[edge].state = (slices[edge].state | RS::WRAP_V) & ~RS::WRAP_U;
  slices[MID].state |= RS::WRAP_U | RS::WRAP_V;
}

void VCNineSliceSprite::load(const pugi::xml_node& element) {
  static const char* const kNames[SLICE_COUNT] = {"ul", "up", "ur", "rt", "dr", "dn", "dl", "lt", "mid"};
  std::array<std::string, SLICE_COUNT> names;
  for (int i = 0; i < SLICE_COUNT; ++i) names[i] = element.attribute(kNames[i]).as_string();
  setTextures(names);
}

void VCNineSliceSprite::setTextures(const std::array<std::string, SLICE_COUNT>& names) {
  for (int i = 0; i < SLICE_COUNT; ++i)
    if (!names[i].empty()) slices[i].setFileName(names[i]);
}

float VCNineSliceSprite::widthOf(VE_SLICE first, VE_SLICE second) const {
  if (isRealTexture(slices[first].texture)) return slices[first].width;
  if (isRealTexture(slices[second].texture)) return slices[second].width;
  return 0.0f;
}

float VCNineSliceSprite::heightOf(VE_SLICE first, VE_SLICE second) const {
  if (isRealTexture(slices[first].texture)) return slices[first].height;
  if (isRealTexture(slices[second].texture)) return slices[second].height;
  return 0.0f;
}

float VCNineSliceSprite::leftWidth() const { return widthOf(UL, DL); }
float VCNineSliceSprite::rightWidth() const { return widthOf(UR, DR); }
float VCNineSliceSprite::topHeight() const { return heightOf(UL, UR); }
float VCNineSliceSprite::bottomHeight() const { return heightOf(DL, DR); }

void VCNineSliceSprite::acquire() {
  for (VEL::G_SPRITE& slice : slices) slice.acquire();
  minWidth = leftWidth() + rightWidth();
  minHeight = topHeight() + bottomHeight();
  if (requestedWidth == -1.0f) requestedWidth = minWidth;
  if (requestedHeight == 0.0f) requestedHeight = minHeight;
  layout();
}

void VCNineSliceSprite::release() {
  for (VEL::G_SPRITE& slice : slices) slice.release();
}

void VCNineSliceSprite::layout() {
  const float innerWidth = requestedWidth - leftWidth() - rightWidth();
  const float innerHeight = requestedHeight - topHeight() - bottomHeight();
  slices[MID].setSize(innerWidth, innerHeight);
  slices[UP].setSize(innerWidth, slices[UP].height);
  slices[DN].setSize(innerWidth, slices[DN].height);
  slices[LT].setSize(slices[LT].width, innerHeight);
  slices[RT].setSize(slices[RT].width, innerHeight);
  const float q = widthOf(MID, isRealTexture(slices[UP].texture) ? UP : DN) / 2.0f;
  const float r = heightOf(MID, isRealTexture(slices[LT].texture) ? LT : RT) / 2.0f;
  // Each slice's hot-spot point lands on the origin moved by the negated offset.
  slices[MID].setHotSpot(0.0f, 0.0f, HS_MID);
  slices[UL].setHotSpot(q, r, HS_DR);
  slices[UP].setHotSpot(0.0f, r, HS_MD);
  slices[UR].setHotSpot(-q, r, HS_DL);
  slices[LT].setHotSpot(q, 0.0f, HS_MR);
  slices[RT].setHotSpot(-q, 0.0f, HS_ML);
  slices[DL].setHotSpot(q, -r, HS_UR);
  slices[DN].setHotSpot(0.0f, -r, HS_MU);
  slices[DR].setHotSpot(-q, -r, HS_UL);
}

void VCNineSliceSprite::draw() {
  for (VEL::G_SPRITE& slice : slices)
    if (isRealTexture(slice.texture)) slice.draw();
}
