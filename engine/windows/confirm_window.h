// A question window with yes, no and close buttons whose answer goes to two callbacks.
#pragma once
#include <string>
#include <type_traits>

#include "engine/render/format_check.h"
#include "engine/windows/window.h"

namespace VEL {
class VC_GUI_WLABEL;
}

class VCWindow_Confirm : public VCWindow {
 public:
  enum : int { ID_MESSAGE = 2, ID_YES = 3, ID_NO = 4, ID_CLOSE = 5 };

  void onGuiLoaded(const pugi::xml_node& gui) override;
  void onCommand(int widgetId) override;
  // Formats the label's text as loaded (printf style: wide strings and integers). The text comes
  // from the translations, so it is used as a format only when it holds exactly the conversions of
  // the arguments given; otherwise it is shown as it stands. 0 without a message label.
  template <class... Arguments>
  int setMessage(Arguments... arguments) {
    const wchar_t* format = messageFormatText();
    if (!format) return 0;
    static_assert(((std::is_convertible_v<Arguments, const wchar_t*> || std::is_integral_v<Arguments>)&&...),
                  "confirm messages take wide strings and integers");
    const char conversions[] = {(std::is_integral_v<Arguments> ? 'd' : 's')..., '\0'};
    wchar_t buffer[512] = {};
    const int written = formatChecked(buffer, 512, format, conversions, asFormatArgument(arguments)...);
    applyMessage(buffer);
    return written;
  }

  VS_WINDOW_HOOK<void (*)(void*, bool)> yesNoHook;  // set by game windows
  VS_WINDOW_HOOK<void (*)(void*, int)> answerHook;  // set by the manager's openConfirm
  VEL::VC_GUI_WLABEL* messageLabel = nullptr;
  std::wstring messageFormat;  // taken from the label on first use, so it can be set again

 private:
  // What the wide formatter reads: a 32-bit int for %d, a wide string for %s.
  template <class T>
  static auto asFormatArgument(T value) {
    if constexpr (std::is_integral_v<T>)
      return static_cast<int>(value);
    else
      return static_cast<const wchar_t*>(value);
  }
  // Null without a message label.
  const wchar_t* messageFormatText();
  void applyMessage(const wchar_t* text);
};

VCWindow* createConfirmWindow();
