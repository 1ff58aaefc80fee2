#include "engine/gui/gui_listbox.h"

#include <algorithm>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_linebox.h"
#include "engine/platform/input.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/quad.h"
#include "engine/render/quad_font.h"
#include "engine/render/texture_reference.h"

namespace VEL {

namespace {

constexpr int kEveryRow = 99999;

std::unique_ptr<VCQuad> centredSprite(const std::string& textureName, VS_TRANSFORM3* transform) {
  auto sprite = std::make_unique<VCQuad>(acquireTextureResource(textureName), transform);
  sprite->setHotSpot(0.0f, 0.0f, HS_MID);
  return sprite;
}

}  // namespace

VC_GUI_LISTBOX::VC_GUI_LISTBOX(int id, const std::string& highlightTexture, const std::string& panelTexture,
                               const std::string& sliderTexture, const std::string& fontTexture,
                               const std::string& fontDescription, float sliderDistance)
    : VC_GUI_OBJECT(id),
      highlightTextureName(highlightTexture),
      fontTextureName(fontTexture),
      sliderTextureName(sliderTexture),
      panelTextureName(panelTexture),
      fontDescriptionName(fontDescription),
      background(std::make_unique<VC_GUI_PANEL>(1, panelTexture)),
      sliderButtonDistance(sliderDistance) {
  type = GUI_TYPE_LISTBOX;
  background->movable = 0;
  background->transform->parent = transform;
}

VC_GUI_LISTBOX::~VC_GUI_LISTBOX() = default;

void VC_GUI_LISTBOX::addItem(const std::string& utf8Text) {
  if (items.size() < static_cast<unsigned>(maxItems)) items.push_back(utf8ToWide(utf8Text));
}

const wchar_t* VC_GUI_LISTBOX::getSelectedText() const {
  if (selected < 0 || static_cast<std::size_t>(selected) >= items.size()) return nullptr;
  return items[static_cast<std::size_t>(selected)].c_str();
}

std::wstring VC_GUI_LISTBOX::getFirstItemText() const {
  return items.empty() ? std::wstring() : items.front();
}

void VC_GUI_LISTBOX::selectItemByText(const std::wstring& text) {
  for (std::size_t i = items.size(); i-- > 0;) {
    if (items[i] == text) {
      selected = static_cast<int>(i);
      return;
    }
  }
}

void VC_GUI_LISTBOX::backgroundSize(float& width, float& height) const {
  const VCQuad* sprite = background->sprite.get();
  width = sprite ? sprite->pixelWidth() : 0.0f;
  height = sprite ? sprite->pixelHeight() : 0.0f;
}

void VC_GUI_LISTBOX::setVisibleCount(int count) {
  visibleCount = count;
  // No rows to share the height among: no step.
  float width = 0.0f, height = 0.0f;
  backgroundSize(width, height);
  rowStep = count > 0 ? truncateToInt(height / static_cast<float>(count)) : 0;
}

void VC_GUI_LISTBOX::setFontColor(std::uint32_t color) {
  normalColor = selectedColor = color;
  if (font) setGlyphColor(color);
}

void VC_GUI_LISTBOX::setRowTexture(const std::string& name, int drawCount) {
  rowTextureName = name;
  visibleCount = drawCount != 0 ? drawCount : kEveryRow;
}

void VC_GUI_LISTBOX::setGlyphColor(std::uint32_t color) {
  font->quad.setColor(color);
  if (alpha < 1.0f) setMeshAlpha(&font->quad, alpha);
}

VS_GUI_EVENT* VC_GUI_LISTBOX::onPointerMoved() {
  // The focus flag serves as the hovered flag.
  focus = hitArea && hitTestArea(*hitArea, pointerX, pointerY);
  return nullptr;
}

VS_GUI_EVENT* VC_GUI_LISTBOX::onPointerPressed() {
  event.code = GUI_EVENT_NONE;
  if (!focus || !gInput || !leftButtonPressed() || !hitArea || !hitTestArea(*hitArea, pointerX, pointerY))
    return nullptr;
  const float listY = transform->world().position.y;
  float width = 0.0f, height = 0.0f;
  backgroundSize(width, height);
  const auto count = static_cast<int>(items.size());
  // Without a row step no row can be told; the press still counts.
  if (rowStep > 0) {
    selected = truncateToInt((pointerY - listY + height / 2.0f) / static_cast<float>(rowStep));
    if (static_cast<unsigned>(selected) >= static_cast<unsigned>(count)) selected = count - 1;
  }
  event.code = GUI_EVENT_PRESSED;
  return &event;
}

VS_GUI_EVENT* VC_GUI_LISTBOX::onPointerReleased() {
  if (!focus || !gInput) return nullptr;
  const auto count = static_cast<int>(items.size());
  if (gInput->keyState(VK_DOWN) == kKeyReleased)
    selected = selected >= count - 1 ? count - 1 : selected + 1;
  else if (gInput->keyState(VK_UP) == kKeyReleased)
    selected = std::max(0, selected - 1);
  return nullptr;
}

void VC_GUI_LISTBOX::draw() {
  if (!built) return;
  background->draw();
  float w = 0.0f, h = 0.0f;
  backgroundSize(w, h);
  const VS_TRANSFORM3 world = background->transform->world();
  const int lineHeight = font ? font->lineHeight : 0;
  const float x0 = world.position.x - w / 2.0f + w / static_cast<float>(indentDivisor);
  const float y0 =
      world.position.y - h / 2.0f + static_cast<float>(rowStep / 2) - static_cast<float>(lineHeight / 2);
  const int n = std::min(static_cast<int>(items.size()), visibleCount);
  for (int i = 0; i < n; ++i) {
    const float rowY = static_cast<float>(i * rowStep) - h / 2.0f + static_cast<float>(rowStep / 2);
    if (row) {
      row->transform->position = {0.0f, rowY, 0.0f};
      row->draw();
    }
    if (i == selected && highlight) {
      highlight->transform->position = {0.0f, rowY, 0.0f};
      highlight->draw();
    }
    if (!font) continue;
    setGlyphColor(i == selected ? selectedColor : normalColor);
    // A row is a player's or the data's text: never a format.
    font->printText(static_cast<float>(truncateToInt(x0) + leftMargin),
                    static_cast<float>(truncateToInt(static_cast<float>(i * rowStep) + y0) + upperMargin),
                    items[static_cast<std::size_t>(i)].c_str());
  }
}

void VC_GUI_LISTBOX::setSize(int width, int height) {
  if (!built) return;
  hitArea->width = static_cast<float>(width);
  hitArea->height = static_cast<float>(height);
  rowStep = visibleCount > 0 ? height / visibleCount : 0;
  background->setSize(width, height);
  if (!font) return;
  for (VCQuad* sprite : {highlight.get(), row.get()}) {
    if (!sprite) continue;
    setQuadCorners(sprite->vertices, static_cast<float>(width), static_cast<float>(font->lineHeight));
    sprite->setHotSpot(0.0f, 0.0f, HS_MID);
  }
}

void VC_GUI_LISTBOX::loadResources() {
  if (built) {
    restoreQuadTexture(highlight.get(), highlightTextureName);
    restoreQuadTexture(row.get(), rowTextureName);
    if (font) restoreQuadTexture(&font->quad, fontTextureName);
    background->loadResources();
    onAlphaChanged(alpha);
    return;
  }
  VS_TEXTURE* atlas = acquireTextureResource(fontTextureName);
  background->loadResources();
  font = loadQuadFont(fontDescriptionName, atlas);
  createParts();
  onAlphaChanged(alpha);
}

void VC_GUI_LISTBOX::createParts() {
  setVisibleCount(visibleCount);
  font->quad.setColor(normalColor);
  highlightTransform_ = std::make_unique<VS_TRANSFORM3>();
  highlightTransform_->parent = transform;
  rowTransform_ = std::make_unique<VS_TRANSFORM3>();
  rowTransform_->parent = transform;
  if (!rowTextureName.empty()) {
    row = centredSprite(rowTextureName, rowTransform_.get());
    rowStep = truncateToInt(row->pixelHeight());
  }
  highlight = centredSprite(highlightTextureName, highlightTransform_.get());
  float w = 0.0f, h = 0.0f;
  backgroundSize(w, h);
  hitArea = std::make_unique<VS_HIT_AREA>();
  hitArea->shape = VS_HIT_AREA::RECTANGLE;
  hitArea->width = w;
  hitArea->height = h;
  hitArea->transform = background->transform;
  built = true;
}

void VC_GUI_LISTBOX::releaseResources() {
  releaseQuadTexture(highlight.get());
  releaseQuadTexture(row.get());
  if (font) releaseQuadTexture(&font->quad);
  background->releaseResources();
}

void VC_GUI_LISTBOX::onAlphaChanged(float value) {
  setMeshAlpha(row.get(), value);
  setMeshAlpha(highlight.get(), value);
  if (font) setMeshAlpha(&font->quad, value);
  background->setAlpha(value);
}

}  // namespace VEL
