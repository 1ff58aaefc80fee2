// The five on-screen controls of a level by id: 0 the input tool, 1 hint, 2 pause, 3 store,
// 4 reset selection. The level drives them through this panel.
#pragma once
#include <map>
#include <memory>

#include "engine/animation/event_dispatcher.h"
#include "game/gameplay/control_buttons.h"
#include "game/gameplay/control_check_mode.h"
#include "game/gameplay/level_parts.h"

class VCPropertyMap;
class gcGameplay;

class gcControlPanel : public gcLevelControls {
 public:
  // The hint button runs the level's hint operation (nothing with a null level). The dispatcher
  // must outlive the panel.
  gcControlPanel(VCEventDispatcher& dispatcher, gcGameplay* level);
  ~gcControlPanel() override;

  // Once while the game loads, from the descriptions the gameplay settings name; false at the
  // first control that fails.
  bool loadAll(const VCPropertyMap& gameplaySettings);
  void activateAll() override;
  void deactivateAll() override;
  int update() override;
  int onPointerDown(int button) override;
  int onPointerUp(int button) override;
  void onPointerMove() override;
  void draw() override;
  bool isCheckModeOn() override;
  void setHintCount(int hints) override;
  void addDelegate(gcControl_Delegate* delegate) override;
  void command(const VS_STRING_QUEUE& tokens) override;

  // Not owned; null opens no window, or plays nothing.
  void setWindows(gcControlWindows* windows);
  void setSoundBank(VCSoundBank* soundBank);
  // Before loadAll: the table that translates the input tool's labels. Not owned.
  void setStringTable(const VCStringTable* table) { mCheckMode->strings = table; }

  gcControl_Base* control(int id);
  gcControl_CheckMode& checkMode() { return *mCheckMode; }
  gcControl_ButtonHint& hint() { return *mHint; }
  gcControl_ButtonPause& pause() { return *mPause; }
  gcControl_ButtonStore& store() { return *mStore; }
  gcControl_ButtonResetSelection& resetSelection() { return *mReset; }

  std::map<int, std::unique_ptr<gcControl_Base>> controls;

 private:
  gcControl_CheckMode* mCheckMode;
  gcControl_ButtonHint* mHint;
  gcControl_ButtonPause* mPause;
  gcControl_ButtonStore* mStore;
  gcControl_ButtonResetSelection* mReset;
};
