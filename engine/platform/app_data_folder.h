// The per-user application-data folder, where the save folder lives.
#pragma once
#include <string>

// $XDG_DATA_HOME, else $HOME/.local/share, as an absolute path without a trailing slash.
// Empty when neither is set to an absolute path: nothing is saved then (never at the root).
std::string platformAppDataFolder();
