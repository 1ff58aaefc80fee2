#include "engine/animation/command_history.h"

bool VCCommandHistory::push(VICommandBase* command) {
  if (!command) return false;
  std::unique_ptr<VICommandBase> owned(command);
  if (!owned->execute()) return false;
  commands_.push_back(std::move(owned));
  if (delegate) delegate->onPushed(command);
  return true;
}

bool VCCommandHistory::undo() {
  for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
    if (!(*it)->canUndo()) continue;
    (*it)->undo();
    if (delegate) delegate->onUndone(commands_.back().get());
    commands_.erase(std::next(it).base());
    return true;
  }
  return false;
}

void VCCommandHistory::clear() { commands_.clear(); }
