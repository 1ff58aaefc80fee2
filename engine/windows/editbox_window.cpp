#include "engine/windows/editbox_window.h"

#include <cstdlib>
#include <pugixml.hpp>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/gui_linebox.h"
#include "engine/windows/window_manager.h"

namespace {

template <class Widget>
Widget* findAs(VEL::VC_GUI_OBJECT* root, int id) {
  return dynamic_cast<Widget*>(root->findById(id));
}

}  // namespace

const wchar_t VCWindow_Editbox::kForbiddenCharacters[] = L" \\*/.-+=_?&^!@#$%(){}[]|><,`~;:";

void VCWindow_Editbox::onGuiLoaded(const pugi::xml_node&) {
  VEL::VC_GUI_OBJECT* root = guiTree->root;
  okButton = findAs<VEL::VC_GUI_BUTTON5>(root, ID_OK);
  lineBox = findAs<VEL::VC_GUI_LINEBOX>(root, ID_LINE);
  if (lineBox) {
    lineBox->keyboardOnly = true;
    lineBox->forbidden = kForbiddenCharacters;
  }
  VEL::VC_GUI_OBJECT* label = root->findById(ID_ERROR);
  errorLabel = label && label->type == GUI_TYPE_LABEL ? static_cast<VEL::VC_GUI_WLABEL*>(label) : nullptr;
}

void VCWindow_Editbox::onSettings(const pugi::xml_node& settings) {
  if (pugi::xml_attribute a = settings.attribute("text_color"))
    textColor = static_cast<std::uint32_t>(std::strtoul(a.value(), nullptr, 16));
  if (pugi::xml_attribute a = settings.attribute("text_color_error"))
    errorTextColor = static_cast<std::uint32_t>(std::strtoul(a.value(), nullptr, 16));
}

void VCWindow_Editbox::onShowBegin() {
  if (!lineBox) return;
  lineBox->textColor = textColor;
  lineBox->setText(L"");
  setValid(false);
}

void VCWindow_Editbox::onShowFinished() {
  if (lineBox) lineBox->setFocus(true);
}

VS_GUI_EVENT* VCWindow_Editbox::pointerReleased(int button) {
  VS_GUI_EVENT* result = VCWindow::pointerReleased(button);
  if (!lineBox) return result;
  const std::wstring current = text();
  if (current.empty()) {
    setValid(false);
  } else if (validatorHook.function) {
    const bool valid = validatorHook.function(validatorHook.userData, current);
    setValid(valid);
    lineBox->textColor = valid ? textColor : errorTextColor;
  } else {
    setValid(true);
  }
  return result;
}

void VCWindow_Editbox::onCommand(int widgetId) {
  int ok = 0;
  if (widgetId == ID_OK)
    ok = 1;
  else if (widgetId != ID_CANCEL)
    return;
  if (resultHook.function) resultHook.function(resultHook.userData, ok, text());
  if (manager)
    if (VCWindow* self = manager->findOpenWindow(name)) self->hide(false);
}

std::wstring VCWindow_Editbox::text() const { return lineBox ? lineBox->getText() : std::wstring(); }

void VCWindow_Editbox::setValid(bool valid) {
  if (!okButton) return;
  if (errorLabel) errorLabel->setVisible(false);
  if (valid) {
    okButton->setState(VEL::VC_GUI_BUTTON5::NORMAL);
  } else {
    okButton->setState(VEL::VC_GUI_BUTTON5::DISABLED);
    if (errorLabel && !text().empty()) errorLabel->setVisible(true);
  }
}
