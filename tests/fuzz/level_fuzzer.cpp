// Level files through the level scene: the board, its clues, decoration and effects loaded from
// the shipped gameplay descriptions, then played with the pointer and keys, and closed.
#include <cstdint>
#include <memory>

#include "engine/animation/event_dispatcher.h"
#include "engine/render/font_set.h"
#include "engine/render/renderer.h"
#include "engine/resources/property_map.h"
#include "engine/resources/resource_manager.h"
#include "game/gameplay/board_decoration.h"
#include "game/gameplay/gameplay.h"
#include "game/gameplay/input_source.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/fake_game_host.h"

namespace {

// Holds everything a level needs, built once and shared by all inputs. The level is declared last
// and so destroyed first, while the dispatcher, host and fonts it was given still exist.
struct Scene {
  VCEventDispatcher dispatcher;
  test_support::FakeHost host;
  VCFontSet fonts;
  VCPropertyMap names;
  std::unique_ptr<gcGameplay> level;

  Scene() {
    fuzz_support::useShippedResources();
    pugi::xml_document* gameplay = getXmlResource("data/share/main/other gameplay.xml");
    names.loadXml(gameplay->document_element());
    // The document goes back only after the names have been read from it.
    releaseResource(gameplay);
    fonts.load("data/share/font fonts.xml");
    level = std::make_unique<gcGameplay>(dispatcher, &host);
    level->setInput(&gcEngineInput::instance());
    level->fonts = &fonts;
    // If the descriptions have no "ambient" entry, the decoration gets an empty text.
    const VCProperty* ambient = names.find("ambient");
    level->setDecoration(
        std::make_unique<gcBoardDecoration>(dispatcher, &fonts, ambient ? ambient->text : ""));
    level->loadSettings(names);
    level->loadEffects(names);
  }
};

// Hands the steps to the level with their button number; each frame updates before it draws.
struct LevelTarget : fuzz_support::VS_FUZZ_TARGET {
  gcGameplay& level;
  explicit LevelTarget(gcGameplay& played) : level(played) {}
  void pressed(int button) override { level.onPointerDown(button); }
  void released(int button) override { level.onPointerUp(button); }
  void moved() override { level.onPointerMove(); }
  void frame() override {
    level.update();
    level.draw();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so the shared descriptions are loaded once; each level that loads must therefore be
  // closed and its resources deactivated before the next input.
  static Scene scene;
  const fuzz_support::VS_FUZZ_INPUT input = fuzz_support::splitInput(data, size);
  pugi::xml_document document;
  if (!fuzz_support::parse(document, input.text)) return 0;
  if (scene.level->loadLevelDocument("fuzz_level.xml", document.document_element())) {
    scene.level->activateResources();
    LevelTarget target(*scene.level);
    fuzz_support::playSteps(input.steps, target);
    scene.level->close();
    scene.level->deactivateResources();
  }
  // Runs even when the level was refused, so that events still queued do not reach the next
  // input's level.
  scene.dispatcher.dispatchQueued();
  fuzz_support::finishInput();
  return 0;
}
