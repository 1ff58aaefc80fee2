/*
 * Equips the shared name dialog and creates profiles. The dialog gets its name check and the
 * caller's result handler right after it has been opened, and a created profile becomes current
 * before the save, so that the save follows both changes.
 */
#include "game/windows/profile_dialog.h"

#include "game/windows/screen_step.h"

const char* const kProfileDialogName = "Players_EditBox";

bool isUniquePlayerName(void*, const std::wstring& name) {
  gcAppContext* context = appContext();
  // Without a context no name passes.
  return context && !context->playerManager.findPlayer(name);
}

VCWindow_Editbox* openProfileDialog(void* userData, ProfileResult result) {
  VCWindow_Editbox* dialog = openStepWindow<VCWindow_Editbox>(kProfileDialogName, "new profile");
  if (!dialog) return nullptr;
  dialog->validatorHook = {nullptr, &isUniquePlayerName};
  dialog->resultHook = {userData, result};
  return dialog;
}

gcPlayer* createCurrentProfile(const std::wstring& name) {
  gcGame* game = currentGame();
  if (!game) return nullptr;
  gcPlayer* player = game->createPlayer(name);
  if (!player) return nullptr;
  appContext()->playerManager.setCurrentPlayer(player);
  game->saveGameState();
  return player;
}
