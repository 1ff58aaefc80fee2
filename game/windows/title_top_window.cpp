/*
 * Draws two lines of text on the title screen and makes the lower one a clickable link. The
 * settings choose the fonts, colours and shift; the link is then measured with the chosen font, so
 * the settings must be read before the resources load. Pointer moves keep the hover flag and the
 * link's colour, which drawing and clicking only read. A click leads to the players window, by way
 * of the name dialog when there is no profile yet.
 */
#include "game/windows/title_top_window.h"

#include <pugixml.hpp>

#include "engine/platform/input.h"
#include "engine/platform/text_conversion.h"
#include "game/windows/players_window.h"
#include "game/windows/profile_dialog.h"
#include "game/windows/screen_step.h"

const char* const gcWindow_TitleTop::kName = "Title_Top";

namespace {

constexpr int kLeftButton = 1;

// Without an application context the key itself is the text, so there is still something to draw.
std::wstring localized(const char* key) {
  gcAppContext* context = appContext();
  return context ? context->strings.getWide(key) : utf8ToWide(key);
}

// A missing font counts as height 0, which puts the link on the greeting's own line.
int greetingLineHeight(const VS_TEXT_STYLE& style) {
  return style.font ? static_cast<int>(style.font->lineHeight) : 0;
}

}  // namespace

VS_VECTOR2 gcWindow_TitleTop::textOrigin() const {
  const VS_TRANSFORM3* from = anchor ? anchor : guiRoot.get();
  const VS_POINT3 at = from->world().position;
  return {at.x + shift.x, at.y + shift.y};
}

void gcWindow_TitleTop::draw() {
  VCWindow::draw();
  const VS_VECTOR2 at = textOrigin();
  if (VCFont* font = greetingStyle.font) {
    font->color = greetingStyle.color;
    font->alignment = greetingStyle.hotSpot;
    font->printChecked(at.x, at.y, greeting.c_str(), "s", playerName.c_str());
  }
  if (VCFont* font = linkStyle.font) {
    font->color = linkColor;
    font->alignment = linkStyle.hotSpot;
    font->printText(at.x, at.y + static_cast<float>(greetingLineHeight(greetingStyle)), linkText);
  }
}

bool gcWindow_TitleTop::pointerOverLink(int px, int py) const {
  const VS_VECTOR2 at = textOrigin();
  // The comparisons below are strict, so a half width of 0, as without a link font, leaves no
  // pixel that hits. With the origin at 400, 100, half width 60, half height 10 and a greeting
  // height of 30, centreY is 107 and the hits are x 341 to 459 and y 98 to 146.
  const float w = linkHalfWidth;
  const float h = halfLineHeight;
  const float below = static_cast<float>(greetingLineHeight(greetingStyle));
  const float centreY = at.y + 0.7f * h;
  return truncateToInt(at.x - w) < px && px < truncateToInt(at.x + w) && truncateToInt(centreY - h) < py &&
         py < truncateToInt(centreY + h + below);
}

VS_GUI_EVENT* gcWindow_TitleTop::pointerMoved() {
  VS_GUI_EVENT* result = VCWindow::pointerMoved();
  // Without a pointer position the last hover state stays.
  if (gPointerPosition) setLinkHovered(pointerOverLink(gPointerPosition->x, gPointerPosition->y));
  return result;
}

VS_GUI_EVENT* gcWindow_TitleTop::pointerReleased(int button) {
  VS_GUI_EVENT* result = VCWindow::pointerReleased(button);
  // The release itself carries no position, so the click counts by the hover state of the last
  // move.
  if (button == kLeftButton && linkHovered) onCommand(ID_LINK);
  return result;
}

// Flag and colour change together here, so a highlighted link is also a clickable one.
void gcWindow_TitleTop::setLinkHovered(bool hovered) {
  linkHovered = hovered;
  linkColor = hovered ? highlightColor : normalColor;
}

void gcWindow_TitleTop::onGuiLoaded(const pugi::xml_node&) {
  VEL::VC_GUI_OBJECT* object = guiTree->root->findById(ID_ANCHOR);
  anchor = object ? object->transform : nullptr;
}

void gcWindow_TitleTop::onSettings(const pugi::xml_node& settings) {
  if (const pugi::xml_attribute a = settings.attribute("text_color_highlight"))
    parseHexColor(a.value(), highlightColor);
  if (const pugi::xml_attribute a = settings.attribute("shift")) parseVector2(a.value(), shift);
  gcAppContext* context = appContext();
  const VCFontSet* fonts = context ? &context->fonts : nullptr;
  linkStyle.load(settings.child("font_med"), fonts);
  // Kept apart from linkColor, which hovering overwrites, so the colour can be restored when the
  // pointer leaves.
  normalColor = linkStyle.color;
  // Until the first pointer move the link shows in its own colour, not in white on the card.
  linkColor = normalColor;
  greetingStyle.load(settings.child("font_big"), fonts);
}

// Otherwise the hover flag would outlast the window's activity and a later click could count
// without a new move.
void gcWindow_TitleTop::onDeactivate() { setLinkHovered(false); }

void gcWindow_TitleTop::refresh() {
  gcGame* game = currentGame();
  gcPlayer* player = game ? game->currentPlayer() : nullptr;
  greeting = localized(player ? "title_txt_hello_profile" : "title_txt_hello");
  playerName = player ? player->name : std::wstring();
}

void gcWindow_TitleTop::onLoadResources() {
  linkText = localized("title_txt_profile_change");
  const VCFont* font = linkStyle.font;
  linkHalfWidth = font ? static_cast<float>(font->lineWidth(linkText.c_str()) / 2) : 0.0f;
  // The height is halved in whole numbers: a line height of 25 gives 12.
  halfLineHeight = font ? static_cast<float>(static_cast<int>(font->lineHeight) / 2) : 0.0f;
}

void gcWindow_TitleTop::onCommand(int widgetId) {
  // The hover test is repeated because the command may also arrive by another way than
  // pointerReleased.
  if (widgetId != ID_LINK || !linkHovered) return;
  gcGame* game = currentGame();
  if (!game) return;
  if (game->currentPlayer())
    game->openWindow(gcWindow_Players::kName, false);
  else
    openProfileDialog(this, &onNameEntered);
}

void gcWindow_TitleTop::onNameEntered(void*, int ok, const std::wstring& name) {
  gcGame* game = currentGame();
  // The checks run from left to right: no profile is created when ok is 0 or there is no game, and
  // the list opens only after a successful creation.
  if (ok && game && createCurrentProfile(name)) game->openWindow(gcWindow_Players::kName, false);
}
