// A text label with a bitmap font of its own; its text is set at run time and drawn literally.
#pragma once
#include <string>

#include "engine/gui/gui_object.h"
#include "engine/render/font.h"

namespace VEL {

class VC_GUI_WLABEL : public VC_GUI_OBJECT {
 public:
  VC_GUI_WLABEL(int id, const std::string& fontFileName, const std::string& fontTextureName,
                const std::wstring& text);

  // The UTF-8 text becomes the label's wide text; the glyph buffers grow to hold it.
  void setText(const std::string& utf8);

  void draw() override;
  void loadResources() override;
  void releaseResources() override;
  void onAlphaChanged(float alpha) override;

  std::wstring text;
  VCFont font;  // colour and alignment are the label's
  std::string fontFileName;
  std::string fontTextureName;
  unsigned lineHeightOverride = 0;  // 0 keeps the font's
  bool fontLoaded = false;
};

}  // namespace VEL
