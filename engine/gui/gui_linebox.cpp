#include "engine/gui/gui_linebox.h"

#include <pugixml.hpp>

#include "engine/gui/gui_button.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/input.h"
#include "engine/render/quad.h"
#include "engine/render/quad_font.h"
#include "engine/render/texture_reference.h"
#include "engine/resources/resource_manager.h"

namespace VEL {

namespace {

// The text keeps this far inside the input area's side it is aligned to.
constexpr float kTextInset = 10.0f;

}  // namespace

std::unique_ptr<VCQuadFont> loadQuadFont(const std::string& descriptionName, VS_TEXTURE* atlas) {
  pugi::xml_document* document = getXmlResource(descriptionName);
  auto font = std::make_unique<VCQuadFont>(document ? document->child("font") : pugi::xml_node(), atlas);
  if (document) releaseResource(document);
  return font;
}

VC_GUI_LINEBOX::VC_GUI_LINEBOX(int id, const std::string& backgroundTexture, const std::string& fontTexture,
                               const std::string& fontDescription)
    : VC_GUI_OBJECT(id),
      backgroundTextureName(backgroundTexture),
      fontTextureName(fontTexture),
      fontDescriptionName(fontDescription) {
  resetDefaults();
}

VC_GUI_LINEBOX::~VC_GUI_LINEBOX() {
  if (ownsFont) delete font;
}

void VC_GUI_LINEBOX::resetDefaults() {
  type = GUI_TYPE_LINEBOX;
  insetLeft = insetTop = insetRight = insetBottom = 4.0f;
  spacing = 0;
  text.clear();
  forbidden.clear();
  textColor = 0xFFFFFFFF;
  if (!textTransform) textTransform = std::make_unique<VS_TRANSFORM3>();
  textAnchor = 3;
  caret = 0;
  maxLength = -1;
  maxWidth = 2147483647;
  caretShown = true;
  keyboardOnly = false;
  blinkPeriod = 0.5f;
  blinkCountdown = 0.5f;
  ownsFont = true;
}

void VC_GUI_LINEBOX::setText(const std::wstring& value) {
  if (!font || !hitArea) {
    pendingText_ = value;
    hasPendingText_ = true;
    return;
  }
  if (value.size() > static_cast<unsigned>(maxLength)) return;
  const int width = font->lineWidth(value.c_str());
  if (static_cast<float>(width) > inputWidth() || width > maxWidth) return;
  text = value;
  caret = 0;
}

void VC_GUI_LINEBOX::setInputArea(float left, float top, float right, float bottom) {
  insetLeft = left;
  insetTop = top;
  insetRight = right;
  insetBottom = bottom;
  if (!hitArea || !background) return;
  hitArea->width = background->pixelWidth() - left - right;
  hitArea->height = background->pixelHeight() - top - bottom;
  hitTransform_->position = {(left - right) / 2.0f, (top - bottom) / 2.0f, 0.0f};
  setTextAlignment(textAnchor);
}

void VC_GUI_LINEBOX::setTextAlignment(int anchor) {
  if (anchor < 0 || anchor > 8) return;
  const int column = anchor % 3;
  // Before the font exists only the choice is kept, for the first load to apply.
  textAnchor = 3 + column;
  if (!font) return;
  const float w = inputWidth();
  const float x = column == 0 ? kTextInset - w / 2.0f : column == 1 ? 0.0f : w / 2.0f - kTextInset;
  textTransform->position = {x, 0.0f, 0.0f};
}

VS_GUI_EVENT* VC_GUI_LINEBOX::onPointerPressed() {
  event.code = GUI_EVENT_NONE;
  if (!gInput) return nullptr;
  if (leftButtonPressed() && !keyboardOnly) {
    const bool inside = hitArea && hitTestArea(*hitArea, pointerX, pointerY);
    setFocus(inside);
    if (inside) event.code = GUI_EVENT_PRESSED;
  } else if (focus) {
    const int key = gInput->lastKey();
    if (key != 0) {
      caretShown = true;
      blinkCountdown = blinkPeriod;
    }
    const int length = static_cast<int>(text.size());
    if (caret > length) caret = length;
    if (key == VK_BACKSPACE) {
      if (caret > 0) text.erase(static_cast<std::size_t>(--caret), 1);
    } else if (key == VK_LEFT) {
      if (caret > 0) --caret;
    } else if (key == VK_RIGHT) {
      if (caret < length) ++caret;
    } else if (key == VK_DELETE) {
      if (caret < length) text.erase(static_cast<std::size_t>(caret), 1);
    } else {
      const wchar_t typed = gInput->typedChar();
      if (typed != 0 && typed != L'\t' && font && hitArea && text.size() < static_cast<unsigned>(maxLength) &&
          font->lineWidth(text.c_str()) < maxWidth && !isControlKey(key) &&
          forbidden.find(typed) == std::wstring::npos &&
          inputWidth() >
              static_cast<float>(font->lineWidth(text.c_str()) + 2 * (font->glyphAdvance(typed) + spacing)) &&
          caret <= length) {
        text.insert(static_cast<std::size_t>(caret), 1, typed);
        ++caret;
        event.code = GUI_EVENT_VALUE_CHANGED;
      }
    }
  }
  return event.code != GUI_EVENT_NONE ? &event : nullptr;
}

VS_GUI_EVENT* VC_GUI_LINEBOX::tick() {
  if (!focus) {
    caretShown = false;
    return nullptr;
  }
  if (blinkCountdown > 0.0f) blinkCountdown -= gFrameDelta;
  if (blinkCountdown <= 0.0f) {
    blinkCountdown = blinkPeriod;
    caretShown = !caretShown;
  }
  return nullptr;
}

void VC_GUI_LINEBOX::draw() {
  if (background) background->draw();
  if (!font) return;
  // The owner changes the colour at any time (the edit box shows errors in its own colour).
  if (textColor != appliedTextColor_) {
    font->quad.setColor(textColor);
    setMeshAlpha(&font->quad, alpha);
    appliedTextColor_ = textColor;
  }
  VS_TRANSFORM3 world = textTransform->world();
  world.parent = nullptr;
  VS_TRANSFORM3* const savedParent = font->quad.transform->parent;
  const int savedAlignment = font->alignment;
  font->quad.transform->parent = &world;
  font->alignment = textAnchor;

  const float y = -static_cast<float>(truncateToInt(insetBottom));
  float pen = static_cast<float>(font->lineStartX(text.c_str()));
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (caretShown && static_cast<int>(i) == caret) font->drawGlyph('|', pen - 2.0f, y);
    const int advance = font->drawGlyph(static_cast<int>(text[i]), pen, y);
    if (advance != 0) pen += static_cast<float>(advance + spacing);
  }
  if (caretShown && caret >= static_cast<int>(text.size())) font->drawGlyph('|', pen - 2.0f, y);

  font->quad.transform->parent = savedParent;
  font->alignment = savedAlignment;
}

void VC_GUI_LINEBOX::loadResources() {
  if (!font) {
    VS_TEXTURE* backgroundTexture = acquireTextureResource(backgroundTextureName);
    font = loadQuadFont(fontDescriptionName, acquireTextureResource(fontTextureName)).release();
    ownsFont = true;
    background = std::make_unique<VCQuad>(backgroundTexture, transform);
    createParts();
  } else {
    // Only a released texture is taken again, so that a second load holds no extra reference.
    restoreQuadTexture(background.get(), backgroundTextureName);
    restoreQuadTexture(&font->quad, fontTextureName);
  }
  onAlphaChanged(alpha);
}

void VC_GUI_LINEBOX::createParts() {
  font->quad.setColor(textColor);
  appliedTextColor_ = textColor;
  font->spacing = spacing;
  background->setHotSpot(0.0f, 0.0f, HS_MID);
  hitTransform_ = std::make_unique<VS_TRANSFORM3>();
  hitTransform_->copy(*transform);
  hitTransform_->parent = transform;
  hitArea = std::make_unique<VS_HIT_AREA>();
  hitArea->shape = VS_HIT_AREA::RECTANGLE;
  hitArea->width = background->pixelWidth();
  hitArea->height = background->pixelHeight();
  hitArea->transform = hitTransform_.get();
  textTransform->parent = hitTransform_.get();
  setInputArea(insetLeft, insetTop, insetRight, insetBottom);
  if (hasPendingText_) {
    hasPendingText_ = false;
    setText(pendingText_);
    pendingText_.clear();
  }
}

void VC_GUI_LINEBOX::releaseResources() {
  if (font) releaseQuadTexture(&font->quad);
  releaseQuadTexture(background.get());
}

void VC_GUI_LINEBOX::onAlphaChanged(float value) {
  setMeshAlpha(background.get(), value);
  if (font) setMeshAlpha(&font->quad, value);
}

}  // namespace VEL
