// The message pump: drains the platform's event queue once per performed update and turns each
// event into the input state and the frame's key, pointer, focus and close slots.
#pragma once

// Handles every queued event; 0.
int pumpMessages();
