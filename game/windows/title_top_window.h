// The greeting above the title screen's buttons, with or without the profile's name, and the text
// link under it that opens the profile list.
#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/maths.h"
#include "engine/render/font_set.h"
#include "engine/windows/window.h"

class gcWindow_TitleTop : public VCWindow {
 public:
  enum : int { ID_ANCHOR = 1, ID_LINK = 2 };
  static const char* const kName;

  // The greeting (a format for the profile's name, used only when it asks for exactly that) and
  // the link below it.
  void draw() override;
  // A left click on the highlighted link opens the profile list.
  VS_GUI_EVENT* pointerReleased(int button) override;
  // Highlights the link while the pointer is over it.
  VS_GUI_EVENT* pointerMoved() override;
  void onGuiLoaded(const pugi::xml_node& gui) override;
  // "text_color_highlight", "shift", and the text styles "font_med" (link) and "font_big" (greeting).
  void onSettings(const pugi::xml_node& settings) override;
  void onDeactivate() override;
  // The greeting for the current profile, or the one without a name.
  void refresh() override;
  // The link's text and the size it takes.
  void onLoadResources() override;
  void onCommand(int widgetId) override;

  // Where the greeting is drawn: the anchor's world position plus the shift.
  VS_VECTOR2 textOrigin() const;
  // Whether the pointer is over the link (the bounds are truncated to whole pixels).
  bool pointerOverLink(int x, int y) const;

  VS_TEXT_STYLE linkStyle;
  VS_TEXT_STYLE greetingStyle;
  std::uint32_t highlightColor = 0xFFFFFFFF;
  std::uint32_t normalColor = 0xFFFFFFFF;
  VS_VECTOR2 shift;
  VS_TRANSFORM3* anchor = nullptr;  // GUI object 1's transform; the GUI root's without it
  std::wstring greeting;
  std::wstring playerName;
  std::wstring linkText;
  std::uint32_t linkColor = 0xFFFFFFFF;
  // Set by the hover test alone: the two colours may well be equal.
  bool linkHovered = false;
  float linkHalfWidth = 0.0f;
  float halfLineHeight = 0.0f;

 private:
  void setLinkHovered(bool hovered);
  static void onNameEntered(void* self, int ok, const std::wstring& name);
};
