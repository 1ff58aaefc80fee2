// The questions the pack and level screens ask: a confirm window opened by name, or, when the
// window list lacks it, a warning and no question at all (the step reads as answered "no").
#pragma once
#include <string>

class VCWindowManager;
class VCWindow_Confirm;

// One line on stderr for a window the flow skips.
void warnWindowSkipped(const std::string& name);
// Opens the confirm window of that name; null, with a warning, when there is none or the window
// of that name is no confirm window (then nothing is opened).
VCWindow_Confirm* openConfirmStep(VCWindowManager& windows, const std::string& name);
