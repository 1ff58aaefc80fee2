#include "engine/animation/bot_list.h"

#include <algorithm>
#include <utility>

using VEL::VC_BASE;

void VCBotList::add(VC_BASE* object) {
  if (object) mObjects.push_back(object);
}

bool VCBotList::passes(std::uint8_t group, std::uint8_t level) const {
  switch (filterMode) {
    case FILTER_AT_MOST:
      return group <= level;
    case FILTER_EQUAL:
      return group == level;
    case FILTER_AT_LEAST:
      return group >= level;
    case FILTER_NOT_EQUAL:
      return group != level;
    default:
      return true;
  }
}

bool VCBotList::compareSortKey(const VC_BASE* left, const VC_BASE* right) {
  return left->sortKey > right->sortKey;
}

int VCBotList::update() {
  if (mObjects.empty() || paused) return 0;
  VC_BASE* current = nullptr;
  // Indices, not iterators: an object may append to this list while it runs (a looping move
  // appends its next leg), which invalidates deque iterators but not positions.
  for (std::size_t i = 0; i < mObjects.size();) {
    VC_BASE* object = mObjects[i];
    const VC_BASE* previous = current ? current : object;
    current = object;
    if (current->sortKey > previous->sortKey) mSortNeeded = true;
    if (!passes(object->updateGroup, updateLevel)) {
      ++i;
      continue;
    }
    const int result = object->handleMessage(VC_BASE::MSG_UPDATE, 0.0f, 0.0f, 0.0f, 0);
    if (i >= mObjects.size() || mObjects[i] != object) {
      // Its callbacks took objects out of this list; one taken out is no longer ours to delete.
      const auto found = std::find(mObjects.begin(), mObjects.end(), object);
      if (found == mObjects.end()) {
        current = nullptr;
        if (result == VC_BASE::RESULT_HANDLED) return VC_BASE::RESULT_HANDLED;
        continue;
      }
      i = static_cast<std::size_t>(found - mObjects.begin());
    }
    if (result == VC_BASE::RESULT_FINISHED) {
      mObjects.erase(mObjects.begin() + static_cast<std::ptrdiff_t>(i));
      delete object;
      current = nullptr;
      continue;
    }
    if (result == VC_BASE::RESULT_HANDLED) return VC_BASE::RESULT_HANDLED;
    ++i;
  }
  if (mSortNeeded) {
    // Stable, so that objects of one key (scripted bots all keep 0) stay in insertion order.
    std::stable_sort(mObjects.begin(), mObjects.end(), compareSortKey);
    mSortNeeded = false;
  }
  return 0;
}

void VCBotList::draw() {
  for (std::size_t i = mObjects.size(); i-- > 0;) {
    if (i >= mObjects.size()) continue;
    VC_BASE* object = mObjects[i];
    if (!passes(object->drawGroup, drawLevel)) continue;
    if (object->handleMessage(VC_BASE::MSG_DRAW, 0.0f, 0.0f, 0.0f, 0) == VC_BASE::RESULT_HANDLED) return;
  }
}

int VCBotList::broadcast(int message, float a, float b, float c, std::intptr_t data, std::int32_t id) {
  int result = 0;
  for (std::size_t i = 0; i < mObjects.size(); ++i) {
    VC_BASE* object = mObjects[i];
    if (id != 0 && object->id != id) continue;
    result = object->handleMessage(message, a, b, c, data);
  }
  return result;
}

bool VCBotList::detach(VC_BASE* object) {
  const auto found = std::find(mObjects.begin(), mObjects.end(), object);
  if (found == mObjects.end()) return false;
  mObjects.erase(found);
  object->owner = nullptr;
  return true;
}

void VCBotList::clear() {
  // Emptied first, so that a destructor that reaches this list finds nothing to delete twice.
  std::deque<VC_BASE*> objects;
  objects.swap(mObjects);
  for (VC_BASE* object : objects) delete object;
}

bool updateBotSequence(VS_BOT_SEQUENCE& queue) {
  if (queue.empty()) return false;
  while (!queue.empty()) {
    if (queue.front()->handleMessage(VC_BASE::MSG_UPDATE, 0.0f, 0.0f, 0.0f, 0) != VC_BASE::RESULT_FINISHED)
      return true;
    // Out of the queue before it is deleted, so that its destructor finds the queue as it is.
    std::unique_ptr<VC_BASE> finished = std::move(queue.front());
    queue.pop_front();
  }
  return true;
}

void popBotSequenceBack(VS_BOT_SEQUENCE& queue) {
  if (queue.empty()) return;
  std::unique_ptr<VC_BASE> back = std::move(queue.back());
  queue.pop_back();
}

void clearBotSequence(VS_BOT_SEQUENCE& queue) {
  while (!queue.empty()) {
    std::unique_ptr<VC_BASE> front = std::move(queue.front());
    queue.pop_front();
  }
}
