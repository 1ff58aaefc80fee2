// The tiles of the level screen brought up to date with their levels: open or closed look, the
// level's number, the marker of the newest open level and three stars drawn from halves of one
// texture (left half empty, right half earned).
#pragma once

class VCPages;
namespace VEL {
class VC_GUI_OBJECT;
}

// An image widget shows the right half of its texture when earned, else the left half; other
// widgets and null are left alone.
void showStarHalf(VEL::VC_GUI_OBJECT* widget, bool earned);
// Every item of the grid, in order, by its "gui_*" properties; missing properties or widgets are
// passed over.
void updateLevelItems(VCPages& grid);
