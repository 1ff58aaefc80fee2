// Staged effects: stages of bots that run one after another, each stage a bot list that may call a
// function with its own argument when it ends; and the functions that run a vector of effects.
#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/animation/bot_list.h"

namespace VEL {

class G_EFFECT_BASE {
 public:
  G_EFFECT_BASE() = default;
  // Deletes the bots that the stages still hold.
  virtual ~G_EFFECT_BASE();
  G_EFFECT_BASE(const G_EFFECT_BASE&) = delete;
  G_EFFECT_BASE& operator=(const G_EFFECT_BASE&) = delete;

  // False without stages. Otherwise updates the front stage once; true when it has no bots left.
  // The stage stays.
  virtual bool update();
  // Appends an empty stage; its bots go into lastStage().
  virtual void addStage();

  // The stage that users fill right after adding it; null when there is none.
  VCBotList* lastStage() { return stages.empty() ? nullptr : &stages.back(); }

  std::deque<VCBotList> stages;
};

template <class T>
class G_EFFECT_T : public G_EFFECT_BASE {
 public:
  // Called with the stage's argument when the stage ends; function may be null.
  struct VS_STAGE_CALLBACK {
    void* context = nullptr;
    void (*function)(void* context, T argument) = nullptr;
  };

  // Appends an empty stage with its end callback and argument.
  void addStage(T argument, VS_STAGE_CALLBACK callback) {
    G_EFFECT_BASE::addStage();
    mCallbacks.push_back(callback);
    mArguments.push_back(argument);
  }
  // A stage without callback.
  void addStage() override { addStage(T{}, VS_STAGE_CALLBACK{}); }

  // Runs the front stage; when it has ended, calls its callback and removes it. True when no stage
  // is left.
  bool update() override {
    if (!G_EFFECT_BASE::update()) return false;
    const VS_STAGE_CALLBACK callback = mCallbacks.front();
    const T argument = mArguments.front();
    stages.pop_front();
    mCallbacks.pop_front();
    mArguments.pop_front();
    if (callback.function) callback.function(callback.context, argument);
    return stages.empty();
  }

 private:
  // In step with the stages: the n-th entries belong to the n-th stage.
  std::deque<VS_STAGE_CALLBACK> mCallbacks;
  std::deque<T> mArguments;
};

// Updates every effect once, in order; one whose update answers true is removed and deleted, and the
// one behind it is still updated in this call.
void updateEffects(std::vector<std::unique_ptr<G_EFFECT_BASE>>& effects);
// Deletes every effect and frees the vector.
void deleteEffects(std::vector<std::unique_ptr<G_EFFECT_BASE>>& effects);

}  // namespace VEL
