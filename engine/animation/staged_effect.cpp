#include "engine/animation/staged_effect.h"

#include <algorithm>

namespace VEL {

G_EFFECT_BASE::~G_EFFECT_BASE() {
  // A bot list leaves its objects alone when it is destroyed; an effect deleted before its last
  // stage ended still owns the bots of every stage.
  for (VCBotList& stage : stages) stage.clear();
}

bool G_EFFECT_BASE::update() {
  if (stages.empty()) return false;
  VCBotList& front = stages.front();
  front.update();
  return front.empty();
}

void G_EFFECT_BASE::addStage() { stages.emplace_back(); }

void updateEffects(std::vector<std::unique_ptr<G_EFFECT_BASE>>& effects) {
  // Indices: a stage callback may start a new effect in this same vector.
  for (std::size_t i = 0; i < effects.size();) {
    G_EFFECT_BASE* effect = effects[i].get();
    if (!effect->update()) {
      ++i;
      continue;
    }
    const auto found =
        std::find_if(effects.begin(), effects.end(),
                     [effect](const std::unique_ptr<G_EFFECT_BASE>& e) { return e.get() == effect; });
    if (found == effects.end()) continue;
    i = static_cast<std::size_t>(found - effects.begin());
    effects.erase(found);
  }
}

void deleteEffects(std::vector<std::unique_ptr<G_EFFECT_BASE>>& effects) {
  std::vector<std::unique_ptr<G_EFFECT_BASE>> doomed;
  doomed.swap(effects);
  doomed.clear();
  effects.shrink_to_fit();
}

}  // namespace VEL
