#include "game/gameplay/element.h"

#include "engine/animation/bot_list.h"
#include "engine/animation/sleep_bots.h"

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
  VS_CALLBACK completion;
  completion.userData = reinterpret_cast<std::intptr_t>(this);
  completion.function = &fireOpen;
  botQueue.push_back(new VEL::VC_BOT_SLEEP(delay, &completion));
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
