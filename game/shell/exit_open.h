// At exit the edition may name a document of the game's folder to open (a page, a read-me).
#pragma once
#include <string>

// The canonical path of start-up folder + name when it lies inside the start-up folder and
// exists; empty otherwise (a name that leads outside, or nothing there).
std::string exitDocumentPath(const std::string& startupFolder, const std::string& name);
// Opens the document with the desktop's default program (xdg-open started with an argument
// vector, never through a shell); false when nothing could be started.
bool openDocument(const std::string& path);
