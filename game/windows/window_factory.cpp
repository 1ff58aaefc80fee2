/*
 * Builds a window by matching the "_type" of its file's root against a table of type names and
 * creators, then loads and positions it before handing it over. The names come from accessor
 * functions, so each string is built on first use and then lives in one shared map. The
 * translation of labels stands apart from this and takes its strings from the app context.
 */
#include "game/windows/window_factory.h"

#include <map>
#include <pugixml.hpp>

#include "engine/gui/gui_loader.h"
#include "engine/windows/editbox_window.h"
#include "engine/windows/window.h"
#include "engine/windows/window_manager.h"
#include "game/shell/app_context.h"
#include "game/shell/settings.h"
#include "game/windows/health_bar_window.h"
#include "game/windows/help_window.h"
#include "game/windows/money_bar_window.h"
#include "game/windows/offerwall_window.h"
#include "game/windows/options_window.h"
#include "game/windows/shop_window.h"
#include "game/windows/sidebar_window.h"
#include "game/windows/trophy_get_window.h"
#include "game/windows/trophy_window.h"
#include "game/windows/window_level.h"

namespace {

const std::string& name(const char* text) {
  // Each accessor keeps its own string; the map only gives the storage a home.
  static std::map<std::string, std::string> names;
  // Asking again for the same text returns the string already stored. A std::map never moves its
  // elements, so the references handed out stay valid as more names are added.
  return names.emplace(text, text).first->second;
}

// Holds functions, not strings: the table then needs no code to run at start-up and does not
// depend on the order in which static objects are built.
struct FactoryEntry {
  const std::string& (*typeName)();
  std::unique_ptr<VCWindow> (*create)();
};

// The compared order; the screens of the game add their classes here as they come.
const FactoryEntry kFactory[] = {
    {&typeOptions, &createWindow<gcWindow_Options>},
    {&typeSidebar, &createWindow<gcWindow_Sidebar>},
    {&typeEditbox, &createWindow<VCWindow_Editbox>},
    {&typeLevel, &createLevelWindow},
    {&typeHelp, &createWindow<gcWindow_Help>},
    {&typeTrophy, &createWindow<gcWindow_Trophy>},
    {&typeSimple, &createWindow<VCWindow_Simple>},
    {&typeTrophyGet, &createWindow<gcWindow_TrophyGet>},
    {&typeMoneyBar, &createWindow<gcWindow_BarMoney>},
    {&typeShop, &createWindow<gcWindow_Shop>},
    {&typeHealthBar, &createWindow<gcWindow_BarHealth>},
    {&typeOfferwall, &createWindow<gcWindow_Offerwall>},
};

}  // namespace

const std::string& typeOptions() { return name("GG_WINDOW_OPTIONS"); }
const std::string& typeSidebar() { return name("WindowSidebar"); }
const std::string& typeEditbox() { return name("G_WINDOW_EDITBOX"); }
const std::string& typeLevel() { return name("GG_WINDOW_LEVEL"); }
const std::string& typeHelp() { return name("GG_WINDOW_HELP"); }
const std::string& typeTrophy() { return name("GG_WINDOW_TROPHY"); }
const std::string& typeSimple() { return name("G_WINDOW_SIMPLE"); }
const std::string& typeTrophyGet() { return name("GG_WINDOW_TROPHY_GET"); }
const std::string& typeMoneyBar() { return name("GG_WINDOW_SUNIME"); }
const std::string& typeShop() { return name("GG_WINDOW_SHOP"); }
const std::string& typeHealthBar() { return name("GG_WINDOW_HEALTH"); }
const std::string& typeOfferwall() { return name("GG_WINDOW_OFFERWALL"); }

std::unique_ptr<VCWindow> createGameWindow(const pugi::xml_document& document) {
  const pugi::xml_node root = document.document_element();
  const pugi::xml_attribute type = root.attribute("_type");
  // "_name" only has to be present; its value is not looked at here.
  if (!type || !root.attribute("_name")) return nullptr;
  for (const FactoryEntry& entry : kFactory) {
    // The first match wins, so two entries must not share a type name. A "_type" of
    // "gg_window_help" matches nothing and ends in null.
    if (entry.typeName() != type.value()) continue;
    std::unique_ptr<VCWindow> window = entry.create();
    // Loading comes before positioning, which needs the loaded content.
    window->loadXml(root);
    window->computePositions();
    return window;
  }
  return nullptr;
}

void localizeGuiTree(VEL::VC_GUI_OBJECT* object) {
  gcAppContext* context = appContext();
  // Without a context a null string table is passed on.
  localizeLabels(object, context ? &context->strings : nullptr);
}
