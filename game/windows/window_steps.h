// Steps the level's windows share: the game and the current pack and level, a window closing
// itself, confirm questions that count as "no" when their window is missing, and labels.
#pragma once
#include <string>

class gcGame;
class gcPlayer;
class VCLevel;
class VCPack;
class VCWindow;
class VCWindow_Confirm;
namespace VEL {
class VC_GUI_OBJECT;
class VC_GUI_WLABEL;
}  // namespace VEL

// The game object of the application context; null before it exists.
gcGame* currentGame();
// The current pack, null without one.
VCPack* currentPack();
// The selected level of the current pack; null without one.
VCLevel* currentLevel();
// True when the current pack is a tutorial pack.
bool inTutorialPack();
// The level's property as an unsigned number (0 when absent), as text ("" when absent).
unsigned levelNumber(const VCLevel* level);
std::string levelName(const VCLevel* level);

// Finds the window among the open ones by its own name and hides it (not instant).
void closeSelf(VCWindow& window);

// Opens the confirm window of that name, its yes-no answer going to the function (any earlier
// answer callback is cleared). Null, with a warning, when the window list has no confirm window of
// that name: the caller then goes on as if the answer were "no".
VCWindow_Confirm* askYesNo(const std::string& name, void* userData, void (*function)(void*, bool));
// The same with the three-way answer (1 yes, -1 no, 0 closed); any yes-no callback is cleared.
VCWindow_Confirm* askAnswer(const std::string& name, void* userData, void (*function)(void*, int));
// The confirm window of that name without opening it; null (with a warning) when it is missing.
VCWindow_Confirm* findConfirm(const std::string& name);

// The text label of that id in the window's GUI, or null.
VEL::VC_GUI_WLABEL* findLabel(VCWindow& window, int id);
// The text label of that id below the widget (or the widget itself), or null.
VEL::VC_GUI_WLABEL* findLabelBelow(VEL::VC_GUI_OBJECT* root, int id);
// The label shows the text as it stands; nothing for a null label.
void setLabelText(VEL::VC_GUI_WLABEL* label, const std::wstring& text);
void setLabelText(VEL::VC_GUI_WLABEL* label, const std::string& utf8);
// The player's "money" statistic as its text; "0" without a player or the statistic.
std::string moneyText(const gcPlayer* player);
// The translated format applied to one number when it asks for exactly one integer; otherwise
// the format itself, literally.
std::wstring formatNumber(const std::wstring& format, int number);
