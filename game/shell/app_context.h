// The application context: every manager that lives for the whole run, owned in one place.
#pragma once
#include <memory>

#include "engine/animation/event_dispatcher.h"
#include "engine/gamedata/leaderboard_table.h"
#include "engine/gamedata/pack_manager.h"
#include "engine/gamedata/player_manager.h"
#include "engine/gamedata/store_item.h"
#include "engine/gamedata/trophy_list.h"
#include "engine/render/font_set.h"
#include "engine/resources/language_manager.h"
#include "engine/resources/string_table.h"
#include "engine/sound/sound_bank.h"
#include "engine/windows/window_manager.h"
#include "game/shell/game_lifetime.h"

class gcAppContext {
 public:
  // The window manager gets the string table; the trophy list gets the dispatcher.
  gcAppContext();
  // The game goes first: its level and windows still reach the managers while they end.
  ~gcAppContext();
  gcAppContext(const gcAppContext&) = delete;
  gcAppContext& operator=(const gcAppContext&) = delete;

  VCStoreItemList storeItems;
  VCStringTable strings;
  VCWindowManager windowManager;
  VCPackManager packManager;
  VCSoundBank soundBank;
  VCPlayerManager playerManager;
  VCFontSet fonts;
  VCTrophyList trophies;
  VCLeaderboardTable leaderboards;
  // Created by loadGameConfiguration; unloaded at exit and deleted with the context.
  gcGameOwner game;
  VCEventDispatcher dispatcher;
  VCLanguageManager languages;
};
