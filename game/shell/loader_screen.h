// The loading screen: background, logo and animation with splashes fading in front while the
// loader thread loads the game; done once the load has finished, every splash has gone and the
// fade window has covered the screen.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/bot_list.h"
#include "engine/platform/loader.h"
#include "engine/render/animation.h"
#include "engine/render/quad.h"
#include "engine/render/sprite.h"

namespace pugi {
class xml_node;
}
class VCWindowManager;

// The loading function: the game object's init, then its window set-up; 1, or -112 on failure.
int gameLoaderTask(void* loader);

class gcLoaderScreen : public VEL::VC_LOADER {
 public:
  // Reads "data/share/main/other screen_loading.xml" (nothing shows when it is missing). The
  // window manager (not owned) runs "Fade_Transition" once the splashes have gone.
  explicit gcLoaderScreen(VCWindowManager* windows, LoadingFunction task = &gameLoaderTask);
  // Waits for the loader thread first: it still writes into this screen until it returns.
  ~gcLoaderScreen() override;

  void start() override;
  bool isDone() override;
  void draw() override;
  void update() override;
  // A press: the current splash fades at once and the next one starts.
  void skipSplash();
  // The background's, logo's and animation's textures.
  void acquireTextures();
  void releaseTextures();

  // Loader thread: stores the task's result, then sets progress 100, in that order.
  void publishResult(int code);
  // The task's result, read after joining the loader thread (0 when it never started). Main
  // thread only; waits for the task to return when it has not yet.
  int result();
  // Every splash has faded (or was skipped).
  bool splashesGone() const { return splashIndex >= splashes.size(); }
  // The loader thread fills the window manager until progress is 100; the main thread may run the
  // fade window only after that, and only once the splashes are gone.
  bool windowsReady() const { return progress.load() >= 100 && splashesGone(); }

  VEL::G_SPRITE background;
  VEL::G_SPRITE logo;
  VEL::G_ANIMATION animation;
  float timeFade = 0.2f;
  float timePerSplash = 2.0f;
  VEL::G_SPRITE backLayer;
  std::vector<std::unique_ptr<VCQuad>> splashes;
  bool finished = false;
  std::uint32_t splashIndex = 0;
  float splashTimer = 0.0f;
  VCBotList fadeBots;

 private:
  void loadDescription();
  void loadSplashes(const pugi::xml_node& element);
  void createBackLayer(std::uint32_t color);
  void fadeSplash(std::uint32_t index);
  static int runTask(void* loader);
  static void onFadeShown(void* screen);

  VCWindowManager* mWindows;
  LoadingFunction mTask;
  std::atomic<int> mResult{0};
  VS_TEXTURE* mBackTexture = nullptr;  // made here, released by the destructor
};
