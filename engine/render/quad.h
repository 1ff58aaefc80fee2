// The light textured quad of the widgets and the glyph-by-glyph font: a UV rectangle that may
// come from a region of a texture lying rotated by 90 degrees.
#pragma once
#include <array>
#include <memory>

#include "engine/render/mesh.h"

// An image inside a texture: its pixel size and its UV rectangle.
struct VS_QUAD_IMAGE {
  VS_TEXTURE* texture = nullptr;
  float width = 0.0f;
  float height = 0.0f;
  float uMin = 0.0f;
  float vMin = 0.0f;
  float uMax = 1.0f;
  float vMax = 1.0f;
  bool rotated = false;  // the image lies turned by 90 degrees in its texture
};

class VCQuad : public VEL::VC_MESH {
 public:
  VCQuad();
  // The whole texture; a null transform gives the quad an identity transform of its own.
  VCQuad(VS_TEXTURE* image, VS_TRANSFORM3* useTransform);
  ~VCQuad() = default;
  VCQuad(const VCQuad&) = delete;
  VCQuad& operator=(const VCQuad&) = delete;

  // setup with the texture's pixel size and the full UV rectangle.
  int setImage(VS_TEXTURE* image, VS_TRANSFORM3* useTransform);
  // -1 without a description or a texture; else the quad shows the image, white, and 1.
  int setup(const VS_QUAD_IMAGE* image, VS_TRANSFORM3* useTransform);
  // A given transform is used, not owned; null: a new identity transform of the quad's own.
  void setTransform(VS_TRANSFORM3* useTransform);
  // -1 without vertices; else the texture, with the textured state bit set for a texture, 1.
  int setTexture(VS_TEXTURE* image);
  // Frame i of n equal frames side by side in the UV rectangle (along v from the bottom up when
  // rotated). Counts below 1 are read as 1.
  void selectFrame(int n, int i);
  // UVs that repeat the texture over the quad's pixel size.
  void fitTexCoords();
  // The pivot rule; hot spots outside 0..8 count as the centre.
  void setHotSpot(float xOffset, float yOffset, int hotSpot);
  void applyHotSpot(float xOffset, float yOffset, int hotSpot) { setHotSpot(xOffset, yOffset, hotSpot); }
  void draw();
  // Draws at (x, y) turned and scaled (scale y 0: scale x), without the parent chain, and
  // restores the transform's position, rotation and scale afterwards.
  void drawAt(float x, float y, float rotation, float scaleX, float scaleY);
  // Draws the region a (left), b (top), c (right), d (bottom), fractions of the UV rectangle, at
  // (x, y) with pixel size w x h and the pivot at its upper left corner.
  void drawRegion(float x, float y, float a, float b, float c, float d, float w, float h);

  float pixelWidth() const { return vertices[2].x - vertices[0].x; }
  float pixelHeight() const { return vertices[2].y - vertices[0].y; }
  bool ownsTransform() const { return ownedTransform_ && transform == ownedTransform_.get(); }

  VS_TRANSFORM3* transform = nullptr;
  float uMin = 0.0f;
  float vMin = 0.0f;
  float uMax = 1.0f;
  float vMax = 1.0f;
  bool rotated = false;

 private:
  void allocVertices();
  // UVs of a region given as fractions of the UV rectangle along the image's own axes.
  void setRegionUVs(float a, float b, float c, float d);

  std::unique_ptr<VS_TRANSFORM3> ownedTransform_;
  std::array<VS_VERTEX, 4> vertexStorage_{};
};
