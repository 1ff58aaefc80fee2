// The list box's background: one textured rectangle centred on its transform, as large as its
// texture until given a size. It stands where the panel widget will, behind the two calls of
// the list box header.
#include <memory>

#include "engine/gui/gui_alpha.h"
#include "engine/gui/gui_listbox.h"
#include "engine/render/quad.h"
#include "engine/render/texture_reference.h"

namespace VEL {

namespace {

class VC_GUI_LIST_BACKGROUND : public VC_GUI_OBJECT {
 public:
  explicit VC_GUI_LIST_BACKGROUND(const std::string& texture) : VC_GUI_OBJECT(1), textureName(texture) {
    type = 7;
  }

  void draw() override {
    if (sprite && visible) sprite->draw();
  }
  void setSize(int w, int h) override {
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    if (!sprite) return;
    setQuadCorners(sprite->vertices, width, height);
    sprite->setHotSpot(0.0f, 0.0f, 4);
  }
  void loadResources() override {
    if (!sprite) {
      sprite = std::make_unique<VCQuad>(acquireTextureResource(textureName), transform);
      sprite->setHotSpot(0.0f, 0.0f, 4);
      width = sprite->pixelWidth();
      height = sprite->pixelHeight();
    } else if (!isRealTexture(sprite->texture)) {
      sprite->setTexture(acquireTextureResource(textureName));
    }
    onAlphaChanged(alpha);
  }
  void releaseResources() override {
    if (!sprite) return;
    releaseTextureRef(sprite->texture);
    sprite->setTexture(rendererDefaultTexture());
  }
  void onAlphaChanged(float value) override { applyWidgetAlpha(sprite.get(), value); }

  std::string textureName;
  std::unique_ptr<VCQuad> sprite;
  float width = 0.0f;
  float height = 0.0f;
};

}  // namespace

VC_GUI_OBJECT* createListBackground(const std::string& texture) {
  return new VC_GUI_LIST_BACKGROUND(texture);
}

bool listBackgroundSize(VC_GUI_OBJECT& background, float& width, float& height) {
  auto& panel = static_cast<VC_GUI_LIST_BACKGROUND&>(background);
  width = panel.sprite ? panel.sprite->pixelWidth() : 0.0f;
  height = panel.sprite ? panel.sprite->pixelHeight() : 0.0f;
  return panel.sprite != nullptr;
}

}  // namespace VEL
