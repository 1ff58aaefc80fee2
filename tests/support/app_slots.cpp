/*
 * Swaps application slot records during a test and restores copies of the earlier ones on
 * destruction.
 */
#include "tests/support/app_slots.h"

#include <algorithm>
#include <memory>

namespace test_support {

ScopedAppSlots::~ScopedAppSlots() {
  for (auto saved = mSaved.rbegin(); saved != mSaved.rend(); ++saved)
    appSetSlot(saved->first, saved->second ? std::make_unique<VS_CALLBACK>(*saved->second) : nullptr);
}

void ScopedAppSlots::set(AppEvent slot, int (*function)(std::intptr_t), std::intptr_t userData) {
  const bool noted =
      std::any_of(mSaved.begin(), mSaved.end(), [slot](const auto& s) { return s.first == slot; });
  // Only the first call for a slot saves its record. Saving on a second call would store the
  // test's own callback and restore that instead.
  if (!noted) {
    const VS_CALLBACK* previous = gAppEvents[slot];
    mSaved.emplace_back(slot, previous ? std::optional<VS_CALLBACK>(*previous) : std::nullopt);
  }
  auto record = std::make_unique<VS_CALLBACK>();
  record->function = function;
  record->userData = userData;
  appSetSlot(slot, std::move(record));
}

}  // namespace test_support
