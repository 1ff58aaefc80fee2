// A base object whose answers a test scripts, which records what it was sent and when it died.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/base_object.h"

struct ScriptedObject : VEL::VC_BASE {
  // Appends "<name>:<message>" to the shared log for every message.
  ScriptedObject(std::string label, std::vector<std::string>* log, float key = 0.0f)
      : label(std::move(label)), log(log) {
    sortKey = key;
  }
  ~ScriptedObject() override {
    if (log) log->push_back(label + ":deleted");
  }

  int handleMessage(int message, float, float, float, std::intptr_t) override {
    if (log) log->push_back(label + ":" + std::to_string(message));
    return answer ? answer(message) : 0;
  }

  std::string label;
  std::vector<std::string>* log;
  std::function<int(int message)> answer;
};
