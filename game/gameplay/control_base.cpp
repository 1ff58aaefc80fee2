#include "game/gameplay/control_base.h"

#include <algorithm>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/platform/engine_utilities.h"
#include "engine/resources/property_map.h"
#include "engine/resources/resource_manager.h"
#include "game/gameplay/command_tokens.h"
#include "game/gameplay/game_events.h"

bool controlFlag(const std::string& token) {
  if (token == "true") return true;
  if (token == "false") return false;
  return std::strtol(token.c_str(), nullptr, 10) != 0;
}

void parseByteColor(const char* text, std::uint32_t& color) {
  std::istringstream in(text ? text : "");
  unsigned bytes[4] = {};
  for (unsigned& byte : bytes)
    if (!(in >> byte)) return;
  color = ((bytes[0] & 0xFFu) << 24) | ((bytes[1] & 0xFFu) << 16) | ((bytes[2] & 0xFFu) << 8) |
          (bytes[3] & 0xFFu);
}

namespace {

bool flagText(const char* text) {
  return text && (*text == '1' || *text == 'T' || *text == 't' || *text == 'Y' || *text == 'y');
}

void readCommon(VEL::VC_GUI_OBJECT* widget, const pugi::xml_node& node) {
  if (const pugi::xml_attribute enable = node.attribute("ENABLE"))
    widget->setEnabled(flagText(enable.value()));
  if (const pugi::xml_attribute shown = node.attribute("VISIBLE")) {
    widget->visible = flagText(shown.value());
    for (VEL::VC_GUI_OBJECT* child : widget->children) child->setVisible(widget->visible);
  }
  if (const pugi::xml_node place = node.child("TRANSFORM")) widget->transform->parseText(place.child_value());
  int a = 0, b = 0;
  if (const pugi::xml_node size = node.child("SIZE")) {
    parseIntPair(size.child_value(), a, b);
    widget->setSize(a, b);
  }
  if (const pugi::xml_node position = node.child("POSITION")) {
    a = b = 0;
    parseIntPair(position.child_value(), a, b);
    widget->setPosition(static_cast<float>(a), static_cast<float>(b), 0.0f);
  }
}

}  // namespace

VEL::VC_GUI_OBJECT* readControlWidget(const pugi::xml_node& node) {
  if (node.type() != pugi::node_element) return nullptr;
  const std::string element = node.name();
  auto is = [&](const char* name) {
    return std::equal(element.begin(), element.end(), name, name + std::char_traits<char>::length(name),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
  };
  const pugi::xml_attribute id = node.attribute("ID");
  if (!id) return nullptr;
  VEL::VC_GUI_OBJECT* widget = nullptr;
  if (is("BUTTON5")) {
    if (!node.attribute("TEXTURE")) return nullptr;
    auto* button = new VEL::VC_GUI_BUTTON5(id.as_int(), node.attribute("TEXTURE").value());
    readCommon(button, node);
    if (node.attribute("ENABLE") && !flagText(node.attribute("ENABLE").value())) button->setState(4);
    return button;
  }
  if (is("CHECKBOX")) {
    if (!node.attribute("TEXTURE")) return nullptr;
    widget = new VEL::VC_GUI_CHECKBOX5(id.as_int(), node.attribute("TEXTURE").value());
  } else if (is("CHECKBOX_IOS")) {
    if (!node.attribute("TX_PANEL") || !node.attribute("TX_BTN")) return nullptr;
    widget = new VEL::VC_GUI_CHECKBOX_IOS(id.as_int(), node.attribute("TX_PANEL").value(),
                                          node.attribute("TX_BTN").value());
  } else {
    return nullptr;
  }
  readCommon(widget, node);
  return widget;
}

gcControl_Base::gcControl_Base(std::string controlName, std::string settingsKey)
    : name(std::move(controlName)), key(std::move(settingsKey)) {}

gcControl_Base::~gcControl_Base() {
  if (mDispatcher) mDispatcher->removeListener(this);
}

bool gcControl_Base::loadResource(const VCPropertyMap& gameplaySettings) {
  const VCProperty* resource = gameplaySettings.find(key);
  pugi::xml_document* document = resource ? getXmlResource(resource->text) : nullptr;
  if (!document) fatalLoadError("gameplay." + key);
  const bool loaded = load(document->first_child());
  releaseResource(document);
  return loaded;
}

void gcControl_Base::listenTo(VCEventDispatcher& dispatcher) {
  mDispatcher = &dispatcher;
  listen<&gcControl_Base::onLevelLoaded>(dispatcher, gcGameEvent::LEVEL_LOADED, this);
}

void gcControl_Base::onLevelLoaded() {
  reset();
  setBlocked(false);
}

void gcControl_Base::addDelegate(gcControl_Delegate* delegate) {
  if (delegate && std::find(delegates.begin(), delegates.end(), delegate) == delegates.end())
    delegates.push_back(delegate);
}

void gcControl_Base::tellDelegates(int controlId) {
  // A copy: a delegate may add another while it is told.
  const std::vector<gcControl_Delegate*> told = delegates;
  for (gcControl_Delegate* delegate : told) delegate->onEvent(controlId);
}

void gcControl_Base::draw() {
  if (background) background->draw();
}

void gcControl_Base::place() {
  // A fraction of 0 stands for none given: the loaded position stays.
  if (transform.autoX != 0.0f) transform.position.x = static_cast<float>(gScreenWidth) * transform.autoX;
  if (transform.autoY != 0.0f) transform.position.y = static_cast<float>(gScreenHeight) * transform.autoY;
}

void gcControl_Base::activate() {
  if (active) return;
  if (background) background->acquire();
  active = true;
}

void gcControl_Base::deactivate() {
  if (background) background->release();
  active = false;
}

void gcControl_Base::command(const VS_STRING_QUEUE& tokens) {
  if (commandToken(tokens, 0) != name) return;
  const std::string& what = commandToken(tokens, 1);
  if (what == "is_block") {
    setBlocked(controlFlag(commandToken(tokens, 2)));
  } else if (what == "visible") {
    visible = controlFlag(commandToken(tokens, 2));
  }
}

void gcControl_Base::commandString(const std::string& text) { command(splitStringAt(text, "::")); }

void gcControl_Base::loadCommon(const pugi::xml_node& root) {
  background.reset();
  if (const pugi::xml_node sprite = root.child("background")) {
    background = std::make_unique<VEL::G_SPRITE>(sprite);
    adopt(*background);
  }
  transform.load(root.child("TRANSFORM"));
}

void gcControl_Base::adopt(VEL::G_SPRITE& sprite) {
  if (sprite.transform) sprite.transform->parent = &transform;
}
