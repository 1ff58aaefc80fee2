// The XML-described sprite: one textured quad named by its texture resource, placed by its own
// (or a shared) transform with a hot spot; the base of the frame animation.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/render/mesh.h"

namespace pugi {
class xml_node;
}

namespace VEL {

class G_SPRITE : public VC_MESH {
 public:
  G_SPRITE();
  explicit G_SPRITE(const std::string& fileName);
  explicit G_SPRITE(const pugi::xml_node& node);
  // Shares the source's transform when the source does not own it, else owns a copy; takes its
  // own reference on the source's texture when that is a real one.
  G_SPRITE(const G_SPRITE& other);
  G_SPRITE& operator=(const G_SPRITE& other);
  virtual ~G_SPRITE();

  // Reads FILE (or the attribute TEXTURE), HOT_SPOT, POS, TRANSFORM, SIZE, COLOR and TEXEL, all
  // optional; false only for a null node. Takes no texture.
  virtual bool load(const pugi::xml_node& node);
  // With the default texture and a file name: the named texture with one reference, or the
  // default texture when it cannot be had. Does nothing while a real texture is held.
  virtual void acquire();
  // Gives a held real texture's reference back and returns to the default texture.
  virtual void release();

  // Renames; a held real texture is released and the new one acquired.
  void setFileName(const std::string& name);
  // A real texture gives its pixel size to a sprite whose size is unset (-1).
  void setTexture(VS_TEXTURE* newTexture);
  // UVs that repeat the texture over the sprite's size instead of stretching it.
  void fitTexCoords();
  // Stores the hot spot and places the pivot by it (no placement outside 0..8).
  void setHotSpot(float xOffset, float yOffset, int spot);
  // New pixel size: the corners follow and the hot spot is reapplied.
  void setSize(float newWidth, float newHeight);
  void draw();
  // The pointer inside the sprite's rectangle at its world position, edges included; the
  // sprite's own scale and rotation are not taken into account.
  bool containsPointer() const;
  bool ownsTransform() const { return ownedTransform_ && transform == ownedTransform_.get(); }

  VS_TRANSFORM3* transform = nullptr;
  std::string fileName;  // the texture's resource name
  float width = -1.0f;   // -1: the texture's size
  float height = -1.0f;
  int hotSpot = HS_MID;

 protected:
  // Applies the stored hot spot with no offset, when it is 0..8.
  void reapplyHotSpot();
  // The state after default construction, with the given transform.
  void copyFrom(const G_SPRITE& other);

 private:
  void freeOwned();

  std::unique_ptr<VS_TRANSFORM3> ownedTransform_;
  std::array<VS_VERTEX, 4> vertexStorage_{};
};

}  // namespace VEL
