// The input tool beside the board: a check box that says which mouse button fills (checked: the
// left one) and which crosses.
#pragma once
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_tree.h"
#include "game/gameplay/control_base.h"

class VCStringTable;

class gcControl_CheckMode : public gcControl_Base {
 public:
  gcControl_CheckMode();

  // The root's children as a widget tree, once; the widget with id 0 is the check box.
  bool load(const pugi::xml_node& root) override;
  void draw() override;
  int update() override;
  int pointerPressed(int button) override;
  void activate() override;
  void deactivate() override;
  void command(const VS_STRING_QUEUE& tokens) override;
  void commandString(const std::string& /*text*/) override {}
  // Every level starts with the left button filling.
  void reset() override;

  bool loaded = false;
  bool guiActive = false;
  VS_GUI_EVENT* lastGuiEvent = nullptr;
  VCGuiTree gui;
  VEL::VC_GUI_CHECKBOX_INTERFACE* checkBox = nullptr;  // in the tree; null without one
  const VCStringTable* strings = nullptr;              // translates the labels; not owned
};
