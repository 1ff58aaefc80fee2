#include "game/gameplay/control_base.h"

#include <algorithm>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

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

gcControl_Base::gcControl_Base(std::string controlName, std::string settingsKey)
    : name(std::move(controlName)), key(std::move(settingsKey)) {}

gcControl_Base::~gcControl_Base() = default;

bool gcControl_Base::loadResource(const VCPropertyMap& gameplaySettings) {
  const VCProperty* resource = gameplaySettings.find(key);
  pugi::xml_document* document = resource ? getXmlResource(resource->text) : nullptr;
  if (!document) fatalLoadError("gameplay." + key);
  const bool loaded = load(document->first_child());
  releaseResource(document);
  return loaded;
}

void gcControl_Base::listenTo(VCEventDispatcher& dispatcher) {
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
