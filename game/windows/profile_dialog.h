// The new-profile dialog every screen opens ("Players_EditBox", an edit box) with the check that a
// new profile's name is not taken, and the creation of a profile that becomes the current one.
#pragma once
#include <string>

#include "engine/windows/editbox_window.h"

class gcPlayer;

// The name of the dialog's window.
extern const char* const kProfileDialogName;

// The validator of every new-profile dialog: true when no profile bears exactly this name (letter
// case counts).
bool isUniquePlayerName(void* userData, const std::wstring& name);

using ProfileResult = void (*)(void* userData, int ok, const std::wstring& name);

// Opens the dialog with the unique-name check and the given result hook; null (with a warning)
// when the dialog is missing, so the caller's step ends as if cancelled.
VCWindow_Editbox* openProfileDialog(void* userData, ProfileResult result);

// A new profile of that name made current and saved; null when the name is taken or there is no
// game.
gcPlayer* createCurrentProfile(const std::wstring& name);
