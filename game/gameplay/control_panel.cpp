#include "game/gameplay/control_panel.h"

#include "game/gameplay/command_tokens.h"
#include "game/gameplay/gameplay.h"

namespace {

template <class T>
T* put(std::map<int, std::unique_ptr<gcControl_Base>>& controls, int id, std::unique_ptr<T> control) {
  T* raw = control.get();
  controls[id] = std::move(control);
  return raw;
}

}  // namespace

gcControlPanel::gcControlPanel(VCEventDispatcher& dispatcher, gcGameplay* level) {
  mCheckMode = put(controls, 0, std::make_unique<gcControl_CheckMode>());
  mHint = put(controls, 1, std::make_unique<gcControl_ButtonHint>([level] {
                if (level) level->startHint();
              }));
  mPause = put(controls, 2, std::make_unique<gcControl_ButtonPause>());
  mStore = put(controls, 3, std::make_unique<gcControl_ButtonStore>());
  mReset = put(controls, 4, std::make_unique<gcControl_ButtonResetSelection>());
  for (auto& [id, control] : controls) control->listenTo(dispatcher);
}

gcControlPanel::~gcControlPanel() = default;

bool gcControlPanel::loadAll(const VCPropertyMap& gameplaySettings) {
  for (auto& [id, control] : controls)
    if (!control->loadResource(gameplaySettings)) return false;
  return true;
}

void gcControlPanel::activateAll() {
  for (auto& [id, control] : controls) control->activate();
}

void gcControlPanel::deactivateAll() {
  for (auto& [id, control] : controls) control->deactivate();
}

int gcControlPanel::update() {
  for (auto& [id, control] : controls)
    if (const int result = control->update()) return result;
  return 0;
}

int gcControlPanel::onPointerDown(int button) {
  for (auto& [id, control] : controls)
    if (const int result = control->pointerPressed(button)) return result;
  return 0;
}

int gcControlPanel::onPointerUp(int button) {
  for (auto& [id, control] : controls)
    if (const int result = control->pointerReleased(button)) return result;
  return 0;
}

void gcControlPanel::onPointerMove() {
  for (auto& [id, control] : controls) control->pointerMoved();
}

void gcControlPanel::draw() {
  for (const int id : {1, 3, 4, 0, 2}) controls[id]->draw();
}

bool gcControlPanel::isCheckModeOn() { return !mCheckMode->checkBox || mCheckMode->checkBox->isChecked(); }

void gcControlPanel::setHintCount(int hints) {
  mHint->setCount(hints);
  mStore->setCount(hints);
}

void gcControlPanel::addDelegate(gcControl_Delegate* delegate) {
  for (auto& [id, control] : controls) control->addDelegate(delegate);
}

void gcControlPanel::command(const VS_STRING_QUEUE& tokens) {
  if (commandToken(tokens, 0) == "is_block") {
    const bool value = controlFlag(commandToken(tokens, 1));
    for (auto& [id, control] : controls) control->setBlocked(value);
    return;
  }
  for (auto& [id, control] : controls) control->command(tokens);
}

void gcControlPanel::setWindows(gcControlWindows* windows) {
  for (auto& [id, control] : controls) control->windows = windows;
}

void gcControlPanel::setSoundBank(VCSoundBank* soundBank) { mHint->soundBank = soundBank; }

gcControl_Base* gcControlPanel::control(int id) {
  const auto found = controls.find(id);
  return found == controls.end() ? nullptr : found->second.get();
}
