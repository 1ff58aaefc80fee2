// The list of wide-text rows over a panel background, with a row sprite under every row, a
// highlight under the selected one and separate colours for normal and selected text.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/gui_object.h"
#include "engine/gui/gui_panel.h"

class VCQuadFont;

namespace VEL {

class VC_GUI_LISTBOX : public VC_GUI_OBJECT {
 public:
  VC_GUI_LISTBOX(int id, const std::string& highlightTexture, const std::string& panelTexture,
                 const std::string& sliderTexture, const std::string& fontTexture,
                 const std::string& fontDescription, float sliderButtonDistance);
  ~VC_GUI_LISTBOX() override;

  // Appended while there are fewer items than the maximum; else ignored.
  void addItem(const std::string& utf8Text);
  // Null when nothing, or no existing item, is selected.
  const wchar_t* getSelectedText() const;
  std::wstring getFirstItemText() const;
  // Selects the last item equal to the text; unchanged when none is.
  void selectItemByText(const std::wstring& text);
  void setVisibleCount(int count);
  void setFontColor(std::uint32_t color);
  // A draw count of 0 draws every item.
  void setRowTexture(const std::string& name, int drawCount);

  void draw() override;
  VS_GUI_EVENT* onPointerReleased() override;
  VS_GUI_EVENT* onPointerPressed() override;
  VS_GUI_EVENT* onPointerMoved() override;
  void setSize(int width, int height) override;
  void loadResources() override;
  void releaseResources() override;
  void onAlphaChanged(float alpha) override;

  std::string rowTextureName;
  std::string highlightTextureName;
  std::string fontTextureName;
  std::string sliderTextureName;  // kept, not drawn
  std::string panelTextureName;
  std::string fontDescriptionName;
  std::unique_ptr<VS_HIT_AREA> hitArea;
  bool built = false;
  int maxItems = -1;  // compared as unsigned: -1 is unlimited
  int visibleCount = 3;
  int selected = 0;  // -1: none
  int indentDivisor = 20;
  int rowStep = 0;
  std::unique_ptr<VC_GUI_PANEL> background;  // not a child
  std::unique_ptr<VCQuadFont> font;
  std::uint32_t normalColor = 0xFF000000;
  std::uint32_t selectedColor = 0xFF000000;
  std::unique_ptr<VCQuad> highlight;
  std::unique_ptr<VCQuad> row;
  std::vector<std::wstring> items;
  int leftMargin = 0;
  int upperMargin = 0;
  float sliderButtonDistance = 0.0f;  // kept, nothing uses it

 private:
  void createParts();
  // The font's glyphs in that colour, keeping a fade the widget is in.
  void setGlyphColor(std::uint32_t color);
  // The size of the background's sprite; zeros before it has one.
  void backgroundSize(float& width, float& height) const;

  std::unique_ptr<VS_TRANSFORM3> highlightTransform_;
  std::unique_ptr<VS_TRANSFORM3> rowTransform_;
};

}  // namespace VEL
