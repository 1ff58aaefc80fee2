// Application slots filled for the life of a test, with what they held before put back afterwards.
#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/platform/app_frame.h"

namespace test_support {

class ScopedAppSlots {
 public:
  ScopedAppSlots() = default;
  // Puts back a copy of every slot's earlier record (or empties it), last set first.
  ~ScopedAppSlots();
  ScopedAppSlots(const ScopedAppSlots&) = delete;
  ScopedAppSlots& operator=(const ScopedAppSlots&) = delete;

  // Fills the slot through the frame; the first time a slot is set its earlier record is noted.
  void set(AppEvent slot, int (*function)(std::intptr_t), std::intptr_t userData = 0);

 private:
  std::vector<std::pair<AppEvent, std::optional<VS_CALLBACK>>> mSaved;
};

}  // namespace test_support
