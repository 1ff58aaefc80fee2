// A window's paged grid as its file's "pages" child describes it: the grid file, moving with the
// window, swiping only on a mobile platform, and the linked page-number widget.
#pragma once

namespace pugi {
class xml_node;
}
class VCPages;
class VCWindow;

// Loads the grid file named by "file" of the root's "pages" child into the grid, under the
// window's GUI root; false (and nothing done) without that child.
bool loadWindowGrid(VCWindow& window, VCPages& grid, const pugi::xml_node& root);
// Links the page-number widget whose id the "gui" attribute of "pages" names (the window file's
// "GUI" element given); none when the window has no such widget.
void linkGridPageNumber(VCWindow& window, VCPages& grid, const pugi::xml_node& gui);
