// Message boxes that never block a test: with no usable display, or when the environment
// variable NONOGRAM_NO_MESSAGE_BOX is set to anything but "0", the caption and text go to stderr.
#pragma once
#include <string>

// Shows an OK box with UTF-8 caption and text; returns once it is dismissed (at once on stderr).
// overWindow: attach it to the game window; ignored off the main thread.
void platformMessageBox(const std::string& caption, const std::string& text, bool overWindow = true);

// True when boxes are shown on screen rather than written to stderr.
bool platformMessageBoxesVisible();

// The window boxes are attached to (an SDL_Window*), set by the system window once it exists.
void platformSetMessageBoxParent(void* sdlWindow);
