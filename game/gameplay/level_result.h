// The counters of the running level, read by the finish window.
#pragma once

struct gcLevelResult {
  bool inappSwitch = false;  // the edition's "inapp" is not 0
  float time = 0.0f;         // seconds played
  int errors = 0;
  int hintsEarned = 0;
  int hintsHeld = 0;
  int hintsUsed = 0;
  int moneyEarned = 0;

  // Three stars without errors, two with one, one with more.
  static int starsForErrors(int errors) { return errors <= 0 ? 3 : errors == 1 ? 2 : 1; }
};
