// A one-line text entry window with a validator and OK and cancel buttons, and the simple window
// whose buttons do nothing by themselves.
#pragma once
#include <cstdint>
#include <string>

#include "engine/windows/window.h"

namespace VEL {
class VC_GUI_BUTTON5;
class VC_GUI_LINEBOX;
class VC_GUI_WLABEL;
}  // namespace VEL

class VCWindow_Editbox : public VCWindow {
 public:
  enum : int { ID_LINE = 2, ID_OK = 3, ID_CANCEL = 4, ID_ERROR = 5 };
  // The characters a name may not contain.
  static const wchar_t kForbiddenCharacters[];

  // Judges the text after every click and key.
  VS_GUI_EVENT* pointerReleased(int button) override;
  void onGuiLoaded(const pugi::xml_node& gui) override;
  // "text_color" and "text_color_error", hexadecimal ARGB.
  void onSettings(const pugi::xml_node& settings) override;
  // Starts empty and invalid.
  void onShowBegin() override;
  // The line box takes the keyboard.
  void onShowFinished() override;
  void onCommand(int widgetId) override;

  // The line box's text, "" without one.
  std::wstring text() const;
  // OK enabled (frame 0) or disabled (frame 4); the error label shows for a non-empty invalid text.
  void setValid(bool valid);

  VEL::VC_GUI_LINEBOX* lineBox = nullptr;
  VEL::VC_GUI_BUTTON5* okButton = nullptr;
  VEL::VC_GUI_WLABEL* errorLabel = nullptr;
  std::uint32_t textColor = 0xFFFFFFFF;
  std::uint32_t errorTextColor = 0xFFFF0000;
  VS_WINDOW_HOOK<void (*)(void*, int ok, const std::wstring& text)> resultHook;
  VS_WINDOW_HOOK<bool (*)(void*, const std::wstring& text)> validatorHook;
};

class VCWindow_Simple : public VCWindow {
 public:
  void onCommand(int) override {}
};
