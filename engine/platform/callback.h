// The small callback record through which engine slots, bots, timers and widgets call their owners.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

// A plain record; whoever holds it through a std::unique_ptr owns it.
struct VS_CALLBACK {
  std::intptr_t userData = 0;
  std::string name;  // never read by the engine; the GUI loader keeps the action name here
  int (*function)(std::intptr_t) = nullptr;
};

// A new record with user data 0, an empty name and the given function.
std::unique_ptr<VS_CALLBACK> newCallback(int (*function)(std::intptr_t));

// -108 for a null record, 0 for a record without a function; otherwise the function's result,
// called with the widget when one is given, else with the record's user data.
int invokeCallback(const VS_CALLBACK* record, void* widget = nullptr);
inline int invokeCallback(const std::unique_ptr<VS_CALLBACK>& record, void* widget = nullptr) {
  return invokeCallback(record.get(), widget);
}
