/*
 * Shows awarded trophies from a queue, one for each showing. An award only joins the queue; the
 * start of a showing takes the front trophy, fills in texts, picture and reward, and pauses the
 * gameplay, which resumes once the window has finished hiding. Trophies still queued wait for
 * further showings, which this code does not start itself.
 */
#include "game/windows/trophy_get_window.h"

#include <pugixml.hpp>

#include "engine/gamedata/trophy.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/text_conversion.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/window_steps.h"

const char* const gcWindow_TrophyGet::kName = "Trophy_Get";

namespace {

void loadStyle(const pugi::xml_node& element, VS_TEXT_STYLE& style, VS_VECTOR2& shift) {
  // A missing element leaves the style and the shift at their earlier values.
  if (!element) return;
  gcAppContext* context = appContext();
  style.load(element, context ? &context->fonts : nullptr);
  parseVector2(element.attribute("shift").value(), shift);
}

void printStyled(const VS_TEXT_STYLE& style, const VS_POINT3& at, const VS_VECTOR2& shift,
                 const std::wstring& text) {
  VCFont* font = style.font;
  if (!font) return;
  // Colour and alignment belong to the font object, which other texts may share, so they are set
  // before each print.
  font->color = style.color;
  font->alignment = style.hotSpot;
  font->printText(at.x + shift.x, at.y + shift.y, text);
}

}  // namespace

void gcWindow_TrophyGet::addTrophy(VEL::G_TROPHY* trophy) {
  // Null is dropped here because onShowBegin dereferences whatever it takes from the queue.
  if (trophy) queue.push_back(trophy);
}

void gcWindow_TrophyGet::onSettings(const pugi::xml_node& settings) {
  loadStyle(settings.child("fontTitle"), titleStyle, titleShift);
  loadStyle(settings.child("fontDescription"), descriptionStyle, descriptionShift);
}

void gcWindow_TrophyGet::onGuiLoaded(const pugi::xml_node&) {
  // The cast gives null for a missing widget as well as for one of another type; showTrophy then
  // leaves the picture out.
  image = dynamic_cast<VEL::VC_GUI_IMAGE*>(guiTree->root->findById(ID_IMAGE));
  rewardLabel = findLabel(*this, ID_REWARD);
}

void gcWindow_TrophyGet::onShowBegin() {
  if (queue.empty()) return;
  // The first awarded is the first shown, so trophies won together are told in their order.
  VEL::G_TROPHY* next = queue.front();
  queue.pop_front();
  showTrophy(*next);
}

void gcWindow_TrophyGet::showTrophy(const VEL::G_TROPHY& trophy) {
  gcAppContext* context = appContext();
  const auto localized = [context](const std::string& key) {
    return context ? context->strings.getWideByString(key) : utf8ToWide(key);
  };
  title = localized(trophy.name);
  description = localized(trophy.desc);
  if (image) image->setTextureName(trophy.image_open.fileName);
  if (rewardLabel) {
    // The label's text is both the format and the place for the result. After the first trophy it
    // holds a finished number, so the format is saved before it is overwritten and every later
    // trophy is formatted from that copy.
    if (!rewardFormatTaken) {
      rewardFormat = rewardLabel->text;
      rewardFormatTaken = true;
    }
    setLabelText(rewardLabel, formatNumber(rewardFormat, trophy.bonus));
  }
  if (gcGame* game = currentGame()) game->executeCommand("gameplay::pause");
}

void gcWindow_TrophyGet::onHideFinished() {
  gcGame* game = currentGame();
  // The notice can also close with no level active, and then there is nothing to resume.
  if (game && game->gameplay.isActive()) game->executeCommand("gameplay::resume");
}

void gcWindow_TrophyGet::onDrawAfter() {
  // The position is read at each draw, so the texts follow the window while it moves.
  const VS_POINT3 at = guiRoot->world().position;
  printStyled(titleStyle, at, titleShift, title);
  printStyled(descriptionStyle, at, descriptionShift, description);
}

void gcWindow_TrophyGet::onCommand(int widgetId) {
  if (widgetId == ID_CLOSE) closeSelf(*this);
}
