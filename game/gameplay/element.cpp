#include "game/gameplay/element.h"

#include <string>

#include "engine/animation/bot_list.h"
#include "engine/platform/member_callback.h"
#include "game/gameplay/animation_start.h"
#include "game/gameplay/grid_settings.h"
#include "game/gameplay/level_timer.h"

gcElement::gcElement(int column, int row, int type) : column(column), row(row), type(type) {}

gcElement::~gcElement() { clearBotSequence(botQueue); }

bool gcElement::open(GEElement::Type mark, void* openOwner, OpenCallback callback, float delay) {
  if (opened || isPending()) return false;
  owner = openOwner;
  openCallback = callback;
  botQueue.push_back(
      newLevelTimer(delay, VEL::memberCallback<&gcElement::onOpenTick>, VEL::callbackData(this)));
  openedRight = (mark == type);
  return true;
}

void gcElement::onOpenTick() {
  opened = true;
  // The mark of the cell's true type, whatever the move's mark was.
  if (type == GEElement::FILLED)
    playFromStart(fillMark);
  else if (type == GEElement::CROSSED)
    playFromStart(crossMark);
  if (openCallback) openCallback(owner, this, openedRight);
}

void gcElement::updateOpens() { updateBotSequence(botQueue); }

namespace {

// The marks are drawn in a few cell sizes: "square_40" is the fill mark of 40-pixel cells. A size
// the effects do not hold takes the plain animation.
const VEL::G_ANIMATION* markForCell(const gcGridSettings& settings, const std::string& name) {
  if (const VEL::G_ANIMATION* sized = settings.findAnimation(name + "_" + std::to_string(settings.elSize.x)))
    return sized;
  return settings.findAnimation(name);
}

}  // namespace

void gcElement::applySkin(const gcGridSettings& settings) {
  if (const VEL::G_ANIMATION* square = markForCell(settings, "square")) fillMark = *square;
  if (const VEL::G_ANIMATION* cross = markForCell(settings, "cross")) crossMark = *cross;
  selectionYesFrame = settings.selectionYes;
  selectionNoFrame = settings.selectionNo;
  for (VEL::G_SPRITE* drawable :
       {static_cast<VEL::G_SPRITE*>(&fillMark), static_cast<VEL::G_SPRITE*>(&crossMark), &selectionYesFrame,
        &selectionNoFrame}) {
    if (drawable->transform) drawable->transform->parent = &transform;
    drawable->acquire();
  }
}

void gcElement::releaseSkin() {
  fillMark.release();
  crossMark.release();
}

void gcElement::playEffect(const VEL::G_ANIMATION& animation) {
  effectAnimation = animation;
  if (effectAnimation.transform) effectAnimation.transform->parent = &transform;
  effectAnimation.acquire();
  playFromStart(effectAnimation);
}

gcCellPos gcElement::position() const { return {column, row}; }

GEElement::Type markTypeFromName(const std::string& name) {
  return name == "cross" ? GEElement::CROSSED : GEElement::FILLED;
}
