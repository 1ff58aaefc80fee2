#include "game/gameplay/board_decoration.h"

#include <algorithm>
#include <pugixml.hpp>
#include <utility>

#include "engine/platform/engine_utilities.h"
#include "engine/resources/resource_manager.h"

namespace {

// The left strip is the upper one turned a quarter to the left about its lower left corner.
constexpr float kLeftEarRotation = -kPi / 2.0f;

}  // namespace

gcBoardDecoration::gcBoardDecoration(VCEventDispatcher& dispatcher, const VCFontSet* fonts,
                                     std::string ambientResource)
    : highlight(dispatcher),
      errorPanel(dispatcher),
      mFonts(fonts),
      mAmbientResource(std::move(ambientResource)) {}

bool gcBoardDecoration::load(const gcGridSettings& settings) {
  pugi::xml_document* document = getXmlResource(mAmbientResource);
  if (!document) fatalLoadError("gameplay.ambient");
  const bool loaded = loadAmbient(settings, document->first_child());
  releaseResource(document);
  return loaded;
}

bool gcBoardDecoration::loadAmbient(const gcGridSettings& settings, const pugi::xml_node& root) {
  // A level loaded while the scene holds the textures: the parts are read afresh and take them
  // again.
  const bool wasActive = mActive;
  if (wasActive) deactivate();
  mGrid = &settings;
  blockSprite = settings.blockSprite;
  blockSprite.setHotSpot(0.0f, 0.0f, HS_UL);
  const bool loaded = loadParts(root);
  if (wasActive) activate();
  return loaded;
}

bool gcBoardDecoration::loadParts(const pugi::xml_node& root) {
  if (!root) return false;
  hasBorder = false;
  if (const pugi::xml_node frame = root.child("border")) {
    border.load(frame);
    border.transform.position = {mGrid->origin.x + static_cast<float>(mGrid->size.x / 2),
                                 mGrid->origin.y + static_cast<float>(mGrid->size.y / 2), 0.0f};
    hasBorder = true;
  }
  return loadEars(root) && highlight.load(root.child("highlight"), *mGrid) &&
         errorPanel.load(root.child("error_panel")) && loadMoneyText(root.child("sunime"));
}

bool gcBoardDecoration::loadEars(const pugi::xml_node& root) {
  const pugi::xml_node left = root.child("left_ear");
  const pugi::xml_node up = root.child("up_ear");
  if (!leftEar.load(left, static_cast<float>(mGrid->size.y))) return false;
  leftEar.setLines(mGrid->elSize.y, mGrid->grid.y, mGrid->block.y,
                   static_cast<float>(mGrid->shiftBlock.y) * 0.5f);
  leftEar.transform.position = {mGrid->origin.x, mGrid->origin.y + static_cast<float>(mGrid->size.y), 0.0f};
  leftEar.transform.rotation.z = kLeftEarRotation;
  if (!upEar.load(up, static_cast<float>(mGrid->size.x))) return false;
  upEar.setLines(mGrid->elSize.x, mGrid->grid.x, mGrid->block.x,
                 static_cast<float>(mGrid->shiftBlock.x) * 0.5f);
  upEar.transform.position = {mGrid->origin.x, mGrid->origin.y, 0.0f};
  return true;
}

bool gcBoardDecoration::loadMoneyText(const pugi::xml_node& element) {
  if (!element || !moneyStyle.load(element, mFonts)) return false;
  parseIntPair(element.attribute("pos").as_string(), moneyPosition.x, moneyPosition.y);
  moneyEnabled = true;
  return true;
}

void gcBoardDecoration::activate() {
  mActive = true;
  blockSprite.acquire();
  if (hasBorder && mGrid) {
    border.acquire();
    border.requestedWidth =
        std::max(border.minWidth, static_cast<float>(mGrid->size.x) +
                                      static_cast<float>(truncateToInt(border.minWidth * 0.5f)));
    border.requestedHeight =
        std::max(border.minHeight, static_cast<float>(mGrid->size.y) +
                                       static_cast<float>(truncateToInt(border.minHeight * 0.5f)));
    border.layout();
  }
  leftEar.activate();
  upEar.activate();
  highlight.activate();
  errorPanel.activate();
}

void gcBoardDecoration::deactivate() {
  mActive = false;
  blockSprite.release();
  border.release();
  leftEar.deactivate();
  upEar.deactivate();
  highlight.deactivate();
  errorPanel.deactivate();
}

void gcBoardDecoration::update() { errorPanel.update(); }

void gcBoardDecoration::drawBlocks() {
  if (!mGrid || !blockSprite.transform) return;
  VS_TRANSFORM3& own = *blockSprite.transform;
  const VS_TRANSFORM3 saved = own;
  own.rotation = {};
  own.scale = {1.0f, 1.0f, 1.0f};
  const float stepX = static_cast<float>(mGrid->shiftBlock.x) + blockSprite.width;
  const float stepY = static_cast<float>(mGrid->shiftBlock.y) + blockSprite.height;
  for (int i = 0; i < mGrid->blocksAcross; ++i) {
    for (int j = 0; j < mGrid->blocksDown; ++j) {
      own.position = {mGrid->origin.x + static_cast<float>(i) * stepX,
                      mGrid->origin.y + static_cast<float>(j) * stepY, 0.0f};
      blockSprite.draw();
    }
  }
  own = saved;
}

void gcBoardDecoration::drawEars() {
  upEar.draw();
  leftEar.draw();
}

void gcBoardDecoration::drawHighlight() { highlight.draw(); }

void gcBoardDecoration::draw() {
  if (hasBorder) border.draw();
  errorPanel.draw();
  if (!moneyEnabled || !moneyStyle.font) return;
  VCFont& font = *moneyStyle.font;
  font.color = moneyStyle.color;
  font.alignment = moneyStyle.hotSpot;
  font.print(static_cast<float>(moneyPosition.x), static_cast<float>(moneyPosition.y), L"%i", money);
}

void gcBoardDecoration::command(const VS_STRING_QUEUE& tokens) {
  if (tokens.empty() || tokens.front() != "errors") return;
  errorPanel.command(VS_STRING_QUEUE(tokens.begin() + 1, tokens.end()));
}
