#include "engine/animation/event_dispatcher.h"

#include <algorithm>

namespace VEL {

gListener& gListener::operator=(const gListener& other) {
  handlers = other.handlers;
  return *this;
}

gListener::~gListener() {
  // Copied: each removal takes its dispatcher out of the list.
  const std::vector<VCEventDispatcher*> joined = mDispatchers;
  for (VCEventDispatcher* dispatcher : joined) dispatcher->removeListener(this);
}

const boost::any* gListener::findHandler(int id) const {
  const auto found = handlers.find(id);
  return found == handlers.end() ? nullptr : &found->second;
}

}  // namespace VEL

VCEventDispatcher::~VCEventDispatcher() {
  for (VEL::gListener* listener : mListeners)
    if (listener) noteLeft(listener);
  for (VEL::gListener* listener : mPendingAdditions) noteLeft(listener);
}

void VCEventDispatcher::noteJoined(VEL::gListener* listener) {
  std::vector<VCEventDispatcher*>& joined = listener->mDispatchers;
  if (std::find(joined.begin(), joined.end(), this) == joined.end()) joined.push_back(this);
}

void VCEventDispatcher::noteLeft(VEL::gListener* listener) {
  std::vector<VCEventDispatcher*>& joined = listener->mDispatchers;
  joined.erase(std::remove(joined.begin(), joined.end(), this), joined.end());
}

bool VCEventDispatcher::isRegistered(const VEL::gListener* listener) const {
  return std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end();
}

void VCEventDispatcher::addListener(VEL::gListener* listener) {
  if (!listener || isRegistered(listener)) return;
  if (mDispatching > 0) {
    // Twice within one delivery still registers once.
    if (std::find(mPendingAdditions.begin(), mPendingAdditions.end(), listener) == mPendingAdditions.end())
      mPendingAdditions.push_back(listener);
    noteJoined(listener);
    return;
  }
  mListeners.push_back(listener);
  noteJoined(listener);
}

void VCEventDispatcher::removeListener(VEL::gListener* listener) {
  if (!listener) return;
  noteLeft(listener);
  mPendingAdditions.erase(std::remove(mPendingAdditions.begin(), mPendingAdditions.end(), listener),
                          mPendingAdditions.end());
  if (mDispatching > 0) {
    // The walk in progress skips an empty slot; the listener may be destroyed right after this.
    std::replace(mListeners.begin(), mListeners.end(), listener, static_cast<VEL::gListener*>(nullptr));
    return;
  }
  mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

void VCEventDispatcher::dispatchQueued() {
  // A nested call leaves the queue to the call already walking it.
  if (mQueued.empty() || mDeliveringQueue) return;
  mDeliveringQueue = true;
  beginDelivery();
  // By index: handlers may queue further ids, which are reached in this same call.
  for (std::size_t i = 0; i < mQueued.size(); ++i) deliverTo(mQueued[i]);
  mQueued.clear();
  mDeliveringQueue = false;
  endDelivery();
}

void VCEventDispatcher::endDelivery() {
  if (--mDispatching == 0) applyPending();
}

void VCEventDispatcher::applyPending() {
  // Inside a delivery the vector being walked must keep its shape; the outermost one applies it.
  if (mDispatching > 0) return;
  for (VEL::gListener* listener : mPendingAdditions)
    if (!isRegistered(listener)) mListeners.push_back(listener);
  mPendingAdditions.clear();
  mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), nullptr), mListeners.end());
}

std::size_t VCEventDispatcher::listenerCount() const {
  return static_cast<std::size_t>(std::count_if(mListeners.begin(), mListeners.end(),
                                                [](const VEL::gListener* l) { return l != nullptr; }));
}
