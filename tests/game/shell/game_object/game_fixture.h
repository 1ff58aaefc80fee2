// A game object on its own application context, with no data files: players, packs, trophies
// and sound groups are made in memory, saving is off, and a listener records the events the game
// raises.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/gamedata/pack.h"
#include "engine/gamedata/trophy.h"
#include "game/gameplay/game_events.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"

namespace game_test {

// Records trophy and property events in the order they arrive.
class EventLog : public VEL::gListener {
 public:
  explicit EventLog(VCEventDispatcher& dispatcher) {
    listen<&EventLog::onTrophy>(dispatcher, gcGameEvent::TROPHY_AWARDED, this);
    listen<&EventLog::onProperty>(dispatcher, gcGameEvent::PROPERTY_CHANGED, this);
  }
  void onTrophy(VEL::G_TROPHY* trophy) { trophies.push_back(trophy ? trophy->name : "(null)"); }
  void onProperty(std::string key, const VCProperty* value) {
    properties.emplace_back(std::move(key), value ? value->i : -1);
  }

  std::vector<std::string> trophies;
  std::vector<std::pair<std::string, int>> properties;
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gcSettings::instance().edition = VCPropertyMap();
    context = std::make_unique<gcAppContext>();
    context->game = std::make_unique<gcGame>(*context);
    game().savingAllowed = false;  // no test writes into the user's save folder
    context->playerManager.delegate = &game();
    log = std::make_unique<EventLog>(context->dispatcher);
  }
  void TearDown() override {
    log.reset();
    context.reset();
    gcSettings::instance().edition = VCPropertyMap();
  }

  gcGame& game() { return *context->game; }
  // For one case of a table: a new context and game.
  void freshGame() {
    TearDown();
    SetUp();
  }

  // A profile added to the player manager (not made current).
  gcPlayer* addPlayer(const std::wstring& name) {
    auto player = std::make_unique<gcPlayer>();
    player->name = name;
    return static_cast<gcPlayer*>(context->playerManager.addPlayer(std::move(player)));
  }

  // A pack of the kind whose levels have these stars.
  VCPack& addPack(const std::string& name, const std::vector<unsigned>& stars,
                  int kind = VCPack::KIND_NORMAL) {
    VCPack& pack = context->packManager.packs[kind].emplace_back();
    pack.kind = kind;
    pack.properties.setName(name);
    for (unsigned s : stars) {
      auto level = std::make_unique<VCLevel>();
      level->properties.setUnsigned("stars", s);
      pack.levelPages.items.push_back(std::move(level));
    }
    return pack;
  }

  static void setStars(VCPack& pack, std::size_t level, unsigned stars) {
    pack.levels()[level]->properties.setUnsigned("stars", stars);
  }

  // A trophy with one condition of the type and operator on the value (as its file would give it).
  VEL::G_TROPHY* addTrophy(const std::string& name, int type, double value, int bonus = 0,
                           int op = VS_TROPHY_CONDITION::OP_GREATER_EQUAL) {
    auto owned = std::make_unique<VEL::G_TROPHY>();
    VEL::G_TROPHY* trophy = owned.get();
    trophy->name = name;
    trophy->bonus = bonus;
    VS_TROPHY_CONDITION condition;
    condition.valueType = type;
    condition.op = op;
    condition.boolValue = value != 0.0;
    condition.floatValue = static_cast<float>(value);
    condition.intValue = static_cast<int>(value);
    condition.uintValue = static_cast<unsigned>(value);
    trophy->conditions.push_back(condition);
    context->trophies.trophies.push_back(std::move(owned));
    return trophy;
  }

  // The groups "music" and "sounds", empty.
  void addSoundGroups() {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<sound><g name=\"music\"/><g name=\"sounds\"/></sound>"));
    context->soundBank.load(document.child("sound"));
  }
  float gain(const char* group) {
    VCSoundGroup* found = context->soundBank.findGroup(group);
    return found ? found->gain() : -1.0f;
  }

  std::unique_ptr<gcAppContext> context;
  std::unique_ptr<EventLog> log;
};

}  // namespace game_test
