#include "engine/animation/command_history.h"

bool VCCommandHistory::push(std::unique_ptr<VICommandBase> command) {
  if (!command || !command->execute()) return false;
  commands_.push_back(std::move(command));
  if (delegate) delegate->onPushed(commands_.back().get());
  return true;
}

bool VCCommandHistory::undo() {
  for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
    if (!(*it)->canUndo()) continue;
    (*it)->undo();
    // The one undone, which need not be the newest.
    if (delegate) delegate->onUndone(it->get());
    commands_.erase(std::next(it).base());
    return true;
  }
  return false;
}

void VCCommandHistory::clear() { commands_.clear(); }
