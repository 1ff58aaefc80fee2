// Undoable commands and the history that executes them in order and undoes the newest one that
// may be undone; the puzzle board keeps its reveal commands in one.
#pragma once
#include <list>
#include <memory>
#include <string>

class VICommandBase {
 public:
  virtual ~VICommandBase() = default;
  // Performs the command; false means it did nothing and is not kept.
  virtual bool execute() = 0;
  virtual void undo() = 0;
  // Whether undo may pick this command now.
  virtual bool canUndo() = 0;

  std::string name;
};

class VICommandHistoryDelegate {
 public:
  virtual ~VICommandHistoryDelegate() = default;
  virtual void onPushed(VICommandBase* command) = 0;
  virtual void onUndone(VICommandBase* command) = 0;
};

class VCCommandHistory {
 public:
  // Executes and keeps the command; a refused command is deleted at once.
  bool push(std::unique_ptr<VICommandBase> command);
  // Undoes and deletes the newest command that can be undone; false when there is none.
  bool undo();
  void clear();

  int count() const { return static_cast<int>(commands_.size()); }
  const std::list<std::unique_ptr<VICommandBase>>& commands() const { return commands_; }

  VICommandHistoryDelegate* delegate = nullptr;  // not owned

 private:
  std::list<std::unique_ptr<VICommandBase>> commands_;  // oldest first
};
