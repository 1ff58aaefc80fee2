// Everything drawn around and under the board that is not a cell or a clue: the block
// backgrounds, the frame, the two clue strips, the highlight bars, the error panel and the money
// earned in the level, all described by the "ambient" resource.
#pragma once
#include <string>

#include "engine/animation/event_dispatcher.h"
#include "engine/render/font_set.h"
#include "engine/render/nine_slice_sprite.h"
#include "engine/render/sprite.h"
#include "game/gameplay/decoration_ear.h"
#include "game/gameplay/decoration_highlight.h"
#include "game/gameplay/error_panel.h"
#include "game/gameplay/grid_settings.h"
#include "game/gameplay/level_parts.h"

class gcBoardDecoration : public gcLevelDecoration {
 public:
  // The dispatcher must outlive the decoration; the font set (not owned) supplies the money
  // text's font. ambientResource names the "ambient" description.
  gcBoardDecoration(VCEventDispatcher& dispatcher, const VCFontSet* fonts, std::string ambientResource);

  // Reads the "ambient" resource (missing: the fatal load error "gameplay.ambient"). The grid
  // settings are the level controller's and must outlive the decoration.
  bool load(const gcGridSettings& settings) override;
  // The same from the description's root element. False at the first required part that is
  // missing or cannot be read.
  bool loadAmbient(const gcGridSettings& settings, const pugi::xml_node& root);
  void activate() override;
  void deactivate() override;
  void update() override;
  void drawBlocks() override;
  void drawEars() override;
  void drawHighlight() override;
  void draw() override;
  // "errors" and the error panel's command.
  void command(const VS_STRING_QUEUE& tokens) override;
  void setAllowedErrors(int allowed) override { errorPanel.allowedErrors = allowed; }
  void clearErrors() override { errorPanel.clear(); }
  void addMoney(int amount) override { money += amount; }
  void resetMoney() override { money = 0; }

  VEL::G_SPRITE blockSprite;
  VCNineSliceSprite border;
  bool hasBorder = false;
  gcDecorationEar leftEar;
  gcDecorationEar upEar;
  gcDecorationHighlight highlight;
  gcDecorationErrorPanel errorPanel;
  bool moneyEnabled = false;
  int money = 0;  // earned in the running level
  VS_TEXT_STYLE moneyStyle;
  gcIntPair moneyPosition;

 private:
  bool loadParts(const pugi::xml_node& root);
  bool loadEars(const pugi::xml_node& root);
  bool loadMoneyText(const pugi::xml_node& element);

  const VCFontSet* mFonts;
  std::string mAmbientResource;
  const gcGridSettings* mGrid = nullptr;  // of the level loaded last; not owned
  bool mActive = false;
};
