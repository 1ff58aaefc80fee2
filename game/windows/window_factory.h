// The game's window factory: the window types the window manager's registry does not know, by the
// "_type" of their files, and the translation of a GUI tree's labels.
#pragma once
#include <memory>
#include <string>

namespace pugi {
class xml_document;
}
namespace VEL {
class VC_GUI_OBJECT;
}
class VCWindow;

// The type names the factory knows, in the order they are compared.
const std::string& typeOptions();    // "GG_WINDOW_OPTIONS"
const std::string& typeSidebar();    // "WindowSidebar"
const std::string& typeEditbox();    // "G_WINDOW_EDITBOX"
const std::string& typeLevel();      // "GG_WINDOW_LEVEL"
const std::string& typeHelp();       // "GG_WINDOW_HELP"
const std::string& typeTrophy();     // "GG_WINDOW_TROPHY"
const std::string& typeSimple();     // "G_WINDOW_SIMPLE"
const std::string& typeTrophyGet();  // "GG_WINDOW_TROPHY_GET"
const std::string& typeMoneyBar();   // "GG_WINDOW_SUNIME"
const std::string& typeShop();       // "GG_WINDOW_SHOP"
const std::string& typeHealthBar();  // "GG_WINDOW_HEALTH"
const std::string& typeOfferwall();  // "GG_WINDOW_OFFERWALL"

// A window of the file's "_type", loaded and positioned; null without "_type" or "_name", or for
// a type it does not know (exact, case-sensitive comparison).
std::unique_ptr<VCWindow> createGameWindow(const pugi::xml_document& document);
// Every text label below the object takes the translation of its text (a missing key keeps it).
void localizeGuiTree(VEL::VC_GUI_OBJECT* object);
