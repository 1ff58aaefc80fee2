#include "game/gameplay/control_check_mode.h"

#include <pugixml.hpp>

#include "engine/gui/gui_loader.h"
#include "game/gameplay/command_tokens.h"

gcControl_CheckMode::gcControl_CheckMode() : gcControl_Base("check_mode", "check_mode") {
  gui.root->transform->parent = &transform;
}

bool gcControl_CheckMode::load(const pugi::xml_node& root) {
  if (loaded) return true;
  if (!root) return false;
  gui.loadXml(root);
  localizeLabels(gui.root.get(), strings);
  checkBox = dynamic_cast<VEL::VC_GUI_CHECKBOX_INTERFACE*>(gui.root->findById(0));
  loaded = true;
  return true;
}

void gcControl_CheckMode::draw() { gui.draw(); }

int gcControl_CheckMode::update() {
  gui.root->dispatchTick();
  return 0;
}

int gcControl_CheckMode::pointerPressed(int /*button*/) {
  if (blocked) return 0;
  lastGuiEvent = gui.root->dispatchPointerPressed();
  if (!lastGuiEvent || lastGuiEvent->id != 0) return 0;
  tellDelegates(0);
  return kControlTookEvent;
}

void gcControl_CheckMode::activate() {
  if (guiActive) return;
  gui.loadResources();
  guiActive = active = true;
}

void gcControl_CheckMode::deactivate() {
  if (guiActive) gui.releaseResources();
  guiActive = active = false;
}

void gcControl_CheckMode::command(const VS_STRING_QUEUE& tokens) {
  gcControl_Base::command(tokens);
  if (commandToken(tokens, 0) != name || commandToken(tokens, 1) != "tool") return;
  if (checkBox) checkBox->setChecked(controlFlag(commandToken(tokens, 2)), false);
  tellDelegates(0);
}

void gcControl_CheckMode::reset() {
  // A switch still sliding refuses a new state: let it arrive first.
  if (auto* slider = dynamic_cast<VEL::VC_GUI_CHECKBOX_IOS*>(checkBox); slider && !slider->idle) {
    slider->bots.clear();
    slider->idle = true;
  }
  if (checkBox) checkBox->setChecked(true, true);
  tellDelegates(0);
}
