#include "engine/windows/confirm_window.h"

#include "engine/gui/gui_label.h"
#include "engine/platform/text_conversion.h"
#include "engine/windows/window_manager.h"

void VCWindow_Confirm::onGuiLoaded(const pugi::xml_node&) {
  VEL::VC_GUI_OBJECT* widget = guiTree->root->findById(ID_MESSAGE);
  messageLabel =
      widget && widget->type == GUI_TYPE_LABEL ? static_cast<VEL::VC_GUI_WLABEL*>(widget) : nullptr;
}

void VCWindow_Confirm::onCommand(int widgetId) {
  bool yes = false;
  int answer = 0;
  switch (widgetId) {
    case ID_YES:
      yes = true;
      answer = 1;
      break;
    case ID_NO:
      answer = -1;
      break;
    case ID_CLOSE:
      break;
    default:
      return;
  }
  if (yesNoHook.function) yesNoHook.function(yesNoHook.userData, yes);
  if (answerHook.function) answerHook.function(answerHook.userData, answer);
  if (manager)
    if (VCWindow* self = manager->findOpenWindow(name)) self->hide(false);
}

const wchar_t* VCWindow_Confirm::messageFormatText() {
  if (!messageLabel) return nullptr;
  if (messageFormat.empty()) messageFormat = messageLabel->text;
  return messageFormat.c_str();
}

void VCWindow_Confirm::applyMessage(const wchar_t* text) { messageLabel->setText(wideToUtf8(text)); }

VCWindow* createConfirmWindow() { return new VCWindow_Confirm(); }
