// One step of the guided tutorial: what it says and runs when it shows and hides, what finishes it
// (a move over given cells, or an action such as a hint or the shop), and the flash and undo of a
// move it did not ask for.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/bot_list.h"
#include "engine/animation/event_dispatcher.h"
#include "engine/platform/maths.h"
#include "engine/resources/property_map.h"
#include "engine/windows/window.h"

class gcElement;
class gcTutorialManager;
namespace VEL {
class VC_GUI_IMAGE;
}

class gcWindow_TutorialStep : public VCWindow, public VEL::gListener {
 public:
  struct Message {
    std::string command;
    float delay = 0.0f;  // seconds of running level time
  };
  using Cell = std::pair<int, int>;  // column, row

  ~gcWindow_TutorialStep() override;

  // "messages_start", "messages_end" and "finish".
  void onLoadXml(const pugi::xml_node& root) override;
  // The settings map, and the error flash when "error_time" is given.
  void onSettings(const pugi::xml_node& settings) override;
  // Listens, counts the awaited cells afresh and runs the start messages.
  void onShowBegin() override;
  // Drops the delayed start messages still waiting and runs the end messages.
  void onHideBegin() override;
  void onHideFinished() override;
  // The delayed messages, and the undo an error asked for.
  void onUpdate() override;
  void onCommand(int widgetId) override;

  // "is_in_stack" is present and not 0: the sequencer queues the step.
  bool isInStack() const;
  // Shown again while it shows: the end messages, then the start messages.
  void restartMessages();
  // Takes the move back (once the move's events have been delivered) and flashes the error image.
  void signalError();

  // The fade's callback: the first level of the first ordinary pack, the tutorial put away.
  void startGame();

  gcTutorialManager* sequencer = nullptr;  // set by the sequencer that loads the step; not owned
  VCPropertyMap settings;
  VCBotList messageBots;  // the delayed start messages
  std::vector<Message> startMessages;
  std::vector<Message> endMessages;
  bool elements = false;  // the step waits for cells
  std::vector<Cell> expectedCells;
  std::vector<Cell> remainingCells;
  std::vector<std::string> actions;
  VEL::VC_GUI_IMAGE* errorImage = nullptr;  // in the window's GUI
  float errorTime = 0.0f;
  VS_COLORf errorColorStart{1.0f, 1.0f, 1.0f, 1.0f};
  VS_COLORf errorColorEnd{1.0f, 1.0f, 1.0f, 1.0f};

 private:
  // The handlers act only while the step is on screen and not on its way out.
  bool listening() const { return shown && !hiding; }
  bool hasAction(const std::string& action) const;
  void nextStep();
  void runStartMessages();
  void runEndMessages();
  void dropPendingMessages();
  void runPendingUndos();
  void showErrorImage(const VS_COLORf& color);
  void startFlash(const VS_COLORf& from, const VS_COLORf& to, bool back);
  void flashBack();
  void registerHandlers();

  void onCommandRight(const std::vector<gcElement*>* cells);
  void onCommandWrong(const std::vector<gcElement*>* cells);
  void onSelectionReset();
  void onHintUsed();
  void onShopOpened();
  void onShopClosed();
  void onItemBought(std::string item);
  void onLevelCompleted();
  void onPaused();
  void onResumed();
  void onAction(const std::string& action);

  VCEventDispatcher* mDispatcher = nullptr;  // the one it listens to while shown; not owned
  int mPendingUndos = 0;
};
