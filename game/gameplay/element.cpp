#include "game/gameplay/element.h"

#include "engine/animation/bot_list.h"
#include "game/gameplay/level_timer.h"

namespace {

int fireOpen(std::intptr_t cell) {
  reinterpret_cast<gcElement*>(cell)->onOpenTick();
  return 0;
}

}  // namespace

gcElement::gcElement(int column, int row, int type) : column(column), row(row), type(type) {}

gcElement::~gcElement() { clearBotSequence(botQueue); }

bool gcElement::open(GEElement::Type mark, void* openOwner, OpenCallback callback, float delay) {
  if (opened || isPending()) return false;
  owner = openOwner;
  openCallback = callback;
  botQueue.push_back(newLevelTimer(delay, &fireOpen, reinterpret_cast<std::intptr_t>(this)));
  openedRight = (mark == type);
  return true;
}

void gcElement::onOpenTick() {
  opened = true;
  if (openCallback) openCallback(owner, this, openedRight);
}

void gcElement::updateOpens() { updateBotSequence(botQueue); }

gcCellPos gcElement::position() const { return {column, row}; }

GEElement::Type markTypeFromName(const std::string& name) {
  return name == "cross" ? GEElement::CROSSED : GEElement::FILLED;
}
