#include "engine/platform/callback.h"

std::unique_ptr<VS_CALLBACK> newCallback(int (*function)(std::intptr_t)) {
  auto record = std::make_unique<VS_CALLBACK>();
  record->function = function;
  return record;
}

int invokeCallback(const VS_CALLBACK* record, void* widget) {
  if (!record) return -108;
  if (!record->function) return 0;
  if (widget) return record->function(reinterpret_cast<std::intptr_t>(widget));
  return record->function(record->userData);
}
