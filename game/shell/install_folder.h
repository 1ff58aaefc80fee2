// Where an installed game finds its data: the folder beside its program that holds Resources/,
// whatever folder the game was started from.
#pragma once
#include <string>

// The data folder of a game installed with its program at programPath and its data at programPath's
// folder followed by relative (for example "../share/nonogram"): that folder, resolved, when it holds
// a Resources/ folder; empty otherwise (a program run where it was built, which takes its data from
// the folder it starts in) and for a relative path that is absolute.
std::string installedDataFolder(const std::string& programPath, const std::string& relative);

// The running program's own path, resolved through links; empty when the system does not say.
std::string runningProgramPath();

// Makes the installed data folder the current folder when the running program has one; true when
// it did. Called before the engine reads its start-up folder.
bool enterInstalledDataFolder();
