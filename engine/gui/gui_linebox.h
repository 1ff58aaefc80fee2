// The one-line text input: a background, a text in a glyph-by-glyph font, a blinking caret,
// limits in characters and pixels, forbidden characters and three alignments.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/gui/gui_object.h"

class VCQuad;
class VCQuadFont;

struct VS_TEXTURE;

namespace VEL {

// The "font" element of the named description read into a glyph font over the atlas; a missing
// or broken description gives a font without glyphs.
std::unique_ptr<VCQuadFont> loadQuadFont(const std::string& descriptionName, VS_TEXTURE* atlas);

class VC_GUI_LINEBOX : public VC_GUI_OBJECT {
 public:
  VC_GUI_LINEBOX(int id, const std::string& backgroundTexture, const std::string& fontTexture,
                 const std::string& fontDescription);
  ~VC_GUI_LINEBOX() override;

  void resetDefaults();
  // Refused (text unchanged) when too long by count or by pixels; the caret goes to 0.
  void setText(const std::wstring& text);
  std::wstring getText() const { return text; }
  void setInputArea(float left, float top, float right, float bottom);
  // Anchors 0..8; only their column counts: left, centre or right.
  void setTextAlignment(int anchor);

  VS_GUI_EVENT* tick() override;
  void draw() override;
  VS_GUI_EVENT* onPointerPressed() override;
  void loadResources() override;
  void releaseResources() override;
  void onAlphaChanged(float alpha) override;

  float insetLeft = 0.0f;
  float insetTop = 0.0f;
  float insetRight = 0.0f;
  float insetBottom = 0.0f;
  int spacing = 0;
  std::wstring text;
  std::wstring forbidden;
  std::unique_ptr<VS_HIT_AREA> hitArea;
  VCQuadFont* font = nullptr;  // owned while ownsFont
  std::unique_ptr<VCQuad> background;
  std::string backgroundTextureName;
  std::string fontTextureName;
  std::string fontDescriptionName;
  std::uint32_t textColor = 0xFFFFFFFF;
  std::unique_ptr<VS_TRANSFORM3> textTransform;
  int textAnchor = 3;  // 3 left, 4 centre, 5 right
  int caret = 0;
  int maxLength = -1;  // compared as unsigned: -1 is unlimited
  int maxWidth = 2147483647;
  bool caretShown = true;
  bool keyboardOnly = false;
  float blinkPeriod = 0.5f;
  float blinkCountdown = 0.5f;
  bool ownsFont = true;

 private:
  void createParts();
  float inputWidth() const { return hitArea ? hitArea->width : 0.0f; }

  std::unique_ptr<VS_TRANSFORM3> hitTransform_;
  std::uint32_t appliedTextColor_ = 0xFFFFFFFF;  // the colour the glyph quad holds
  // A text handed over before the font exists; tried once the parts are built.
  std::wstring pendingText_;
  bool hasPendingText_ = false;
};

}  // namespace VEL
