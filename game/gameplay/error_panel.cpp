#include "game/gameplay/error_panel.h"

#include <pugixml.hpp>

#include "engine/animation/bot_list.h"
#include "engine/animation/tick_bot.h"
#include "engine/platform/engine_utilities.h"
#include "game/gameplay/animation_start.h"
#include "game/gameplay/element.h"
#include "game/gameplay/game_events.h"

gcDecorationErrorPanel::gcDecorationErrorPanel(VCEventDispatcher& dispatcher) {
  listen<&gcDecorationErrorPanel::onCellWrong>(dispatcher, gcGameEvent::CELL_OPENED_WRONG, this);
  listen<&gcDecorationErrorPanel::onCommandUndone>(dispatcher, gcGameEvent::COMMAND_UNDONE, this);
}

gcDecorationErrorPanel::~gcDecorationErrorPanel() { clear(); }

bool gcDecorationErrorPanel::load(const pugi::xml_node& element) {
  if (!element) return false;
  const pugi::xml_attribute pos = element.attribute("pos");
  const pugi::xml_attribute grid = element.attribute("grid");
  const pugi::xml_attribute interval = element.attribute("interval");
  const pugi::xml_attribute ping = element.attribute("ping");
  if (!pos || !grid || !interval || !ping) return false;
  parseVector2(pos.as_string(), mPosition);
  parseIntPair(grid.as_string(), mColumns, mRows);
  parseIntPair(interval.as_string(), mIntervalX, mIntervalY);
  parseFloat(mPing, ping.as_string());
  // The slots are laid out row by row: without a column there is no slot to place a mark in.
  if (mColumns < 1) return false;
  if (!mMark.load(element.child("sprite")) || !mLock.load(element.child("sprite_lock"))) return false;
  mHasBackground = mBackground.load(element.child("background"));
  return true;
}

void gcDecorationErrorPanel::activate() {
  mMark.acquire();
  mLock.acquire();
  if (mHasBackground) mBackground.acquire();
  // A mark without its texture's size takes no room beyond the interval.
  mMarkWidth = mMark.width > 0.0f ? truncateToInt(mMark.width) : 0;
  mMarkHeight = mMark.height > 0.0f ? truncateToInt(mMark.height) : 0;
}

void gcDecorationErrorPanel::deactivate() {
  mMark.release();
  mLock.release();
  mBackground.release();
}

void gcDecorationErrorPanel::update() {
  if (mHasBackground) mBackground.update();
  for (auto& mark : mShown) mark->update();
  updateBotSequence(mPending);
}

VS_VECTOR2 gcDecorationErrorPanel::slotPosition(int n) const {
  const int columns = mColumns > 0 ? mColumns : 1;
  return {mPosition.x + static_cast<float>((n % columns) * (mIntervalX + mMarkWidth)),
          mPosition.y + static_cast<float>((n / columns) * (mIntervalY + mMarkHeight))};
}

void gcDecorationErrorPanel::draw() {
  if (!visible) return;
  if (mHasBackground) mBackground.draw();
  for (auto& mark : mShown) mark->draw();
  if (!mLock.transform) return;
  for (int n = slotCount() - 1; n >= allowedErrors && n >= 0; --n) {
    const VS_VECTOR2 at = slotPosition(n);
    mLock.transform->position = {at.x, at.y, 0.0f};
    mLock.draw();
  }
}

void gcDecorationErrorPanel::command(const VS_STRING_QUEUE& tokens) {
  if (tokens.size() >= 2 && tokens[0] == "is_visible") visible = stringToBool(tokens[1]);
}

void gcDecorationErrorPanel::clear() {
  clearBotSequence(mPending);
  mShown.clear();
  mMarkCount = 0;
}

void gcDecorationErrorPanel::onCellWrong(gcElement*) {
  if (mMarkCount + 1 > allowedErrors) return;
  ++mMarkCount;
  auto* wait = new VCBot_Tick(mPing);
  wait->setCompletion(&gcDecorationErrorPanel::onPingOver, reinterpret_cast<std::intptr_t>(this));
  mPending.push_back(wait);
}

int gcDecorationErrorPanel::onPingOver(std::intptr_t panel) {
  reinterpret_cast<gcDecorationErrorPanel*>(panel)->showMark();
  return 0;
}

void gcDecorationErrorPanel::showMark() {
  auto mark = std::make_unique<VEL::G_ANIMATION>(mMark);
  const VS_VECTOR2 at = slotPosition(static_cast<int>(mShown.size()));
  if (mark->transform) mark->transform->position = {at.x, at.y, 0.0f};
  playFromStart(*mark);
  mShown.push_back(std::move(mark));
}

void gcDecorationErrorPanel::onCommandUndone(const std::vector<gcElement*>* cells) {
  if (!cells) return;
  for (const gcElement* cell : *cells) {
    if (cell->openedRight) continue;
    if (!mPending.empty()) {
      popBotSequenceBack(mPending);
      --mMarkCount;
    } else if (!mShown.empty()) {
      mShown.pop_back();
      --mMarkCount;
    }
  }
}
