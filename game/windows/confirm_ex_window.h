// A yes-no question that also draws one line given by its caller, such as the name of the profile
// about to be deleted.
#pragma once
#include <string>

#include "engine/platform/maths.h"
#include "engine/windows/confirm_window.h"

class VCFont;

class gcWindow_ConfirmEx : public VCWindow_Confirm {
 public:
  void setExtraText(const std::wstring& text) { extraText = text; }

  // The question, then the extra line centred on the GUI root (so it follows the show and hide
  // movement), drawn as it stands: it may be a name the player typed.
  void draw() override;
  // "font_extra_text": the name of the extra line's font.
  void onSettings(const pugi::xml_node& settings) override;
  // The font of that name from the game's fonts; none when the set lacks it.
  void onLoadResources() override;

  std::wstring extraText;
  VS_VECTOR2 textOffset;
  std::string fontName;
  VCFont* font = nullptr;  // into the application's font set
};
