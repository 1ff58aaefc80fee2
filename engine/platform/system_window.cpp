#include "engine/platform/system_window.h"

#include <SDL.h>

#include <memory>

#include "engine/platform/app_frame.h"
#include "engine/platform/input.h"
#include "engine/platform/message_box.h"

int gDesktopWidth = 0;
int gDesktopHeight = 0;
VCSystemWindow* gSystemWindow = nullptr;

VCSystemWindow::VCSystemWindow(int width, int height) : width_(width), height_(height) {
  SDL_DisplayMode mode;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    gDesktopWidth = mode.w;
    gDesktopHeight = mode.h;
  }
}

VCSystemWindow::~VCSystemWindow() {
  if (window_) SDL_DestroyWindow(window_);
}

bool VCSystemWindow::create(const std::string& title, std::string* error) {
  // The renderer's device is an OpenGL 3.3 core context on this window's surface.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  window_ = SDL_CreateWindow(title.c_str(), 0, 0, width_, height_, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) {
    if (error) *error = SDL_GetError();
    return false;
  }
  applyStyle();
  setMode(width_, height_, fullscreen_, keepAspect_);
  SDL_ShowWindow(window_);
  platformSetMessageBoxParent(window_);
  return true;
}

void VCSystemWindow::applyStyle() {
  if (fullscreen_ || !window_) return;
  // Minimise and maximise boxes belong to the window manager here; a window that cannot be
  // resized offers no maximise box anyway.
  SDL_SetWindowBordered(window_, decorated ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowResizable(window_, resizable ? SDL_TRUE : SDL_FALSE);
}

void VCSystemWindow::setMode(int width, int height, bool fullscreen, bool keepAspect) {
  width_ = width;
  height_ = height;
  fullscreen_ = fullscreen;
  keepAspect_ = keepAspect;
  if (window_) {
    if (fullscreen) {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      SDL_SetWindowAlwaysOnTop(window_, SDL_TRUE);
    } else {
      SDL_SetWindowFullscreen(window_, 0);
      applyStyle();
      SDL_SetWindowSize(window_, width, height);
      if (gDesktopWidth > 0 && gDesktopHeight > 0)
        SDL_SetWindowPosition(window_, gDesktopWidth / 2 - width / 2, gDesktopHeight / 2 - height / 2);
      else
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      SDL_SetWindowAlwaysOnTop(window_, SDL_FALSE);
    }
    SDL_ShowWindow(window_);
  }
  updateLetterbox();
}

void VCSystemWindow::updateLetterbox() {
  if (!fullscreen_) return;
  if (gDesktopWidth == width_ && gDesktopHeight == height_) {
    letterboxScale_ = 1.0f;
    letterboxOffsetX_ = 0.0f;
    letterboxOffsetY_ = 0.0f;
    return;
  }
  const float scaleX = static_cast<float>(gDesktopWidth) / static_cast<float>(width_);
  const float scaleY = static_cast<float>(gDesktopHeight) / static_cast<float>(height_);
  letterboxScale_ = scaleX < scaleY ? scaleX : scaleY;
  letterboxOffsetX_ =
      (static_cast<float>(gDesktopWidth) - static_cast<float>(width_) * letterboxScale_) / 2.0f;
  letterboxOffsetY_ =
      (static_cast<float>(gDesktopHeight) - static_cast<float>(height_) * letterboxScale_) / 2.0f;
}

void VCSystemWindow::mapPointer(int& x, int& y) const {
  if (!fullscreen_) return;
  if (keepAspect_) {
    if (letterboxScale_ <= 0.0f) return;
    x = static_cast<int>((static_cast<float>(x) - letterboxOffsetX_) / letterboxScale_);
    y = static_cast<int>((static_cast<float>(y) - letterboxOffsetY_) / letterboxScale_);
  } else if (gDesktopWidth > 0 && gDesktopHeight > 0) {
    // The desktop-sized window stretches the picture, so the pointer is stretched back.
    x = static_cast<int>(static_cast<float>(x) * static_cast<float>(width_) /
                         static_cast<float>(gDesktopWidth));
    y = static_cast<int>(static_cast<float>(y) * static_cast<float>(height_) /
                         static_cast<float>(gDesktopHeight));
  }
}

void VCSystemWindow::setTitle(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void VCSystemWindow::setSystemCursorVisible(bool visible) {
  systemCursor_ = visible;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

std::string getSystemLocale() { return "no locale"; }

VIFrameInput* createInputAndWindow(VS_APP_SETTINGS& settings) {
  // A close request raises CLOSE and nothing else; the game decides whether to end.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    platformMessageBox("error", std::string("The game window cannot be opened: ") + SDL_GetError());
    return nullptr;
  }
  auto input = std::make_unique<VCInput>();
  auto window = std::make_unique<VCSystemWindow>(settings.width, settings.height);
  settings.desktopWidth = gDesktopWidth;
  settings.desktopHeight = gDesktopHeight;
  std::string error;
  if (!window->create(settings.title, &error)) {
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    platformMessageBox("error", "The game window cannot be opened: " + error);
    return nullptr;
  }
  gSystemWindow = window.release();
  gInput = input.release();
  gPointerPosition = &gInput->pointer();
  return gInput;
}

void destroyInput() {
  delete gInput;
  gInput = nullptr;
  gPointerPosition = nullptr;
}

void destroyWindow() {
  if (!gSystemWindow) return;
  platformSetMessageBoxParent(nullptr);
  delete gSystemWindow;
  gSystemWindow = nullptr;
  // Video stays up until the process ends, with the GL library the device keeps loaded:
  // stopping it would strand that library's state.
}
