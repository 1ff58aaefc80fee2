// The one game window: 1024 x 768 logical pixels, framed and centred on the desktop or covering
// it (fullscreen), with the letterbox factors that map pointer positions back to logical pixels.
#pragma once
#include <string>

struct SDL_Window;
struct VS_APP_SETTINGS;
class VIFrameInput;

// The primary screen's size, read when the window object is constructed.
extern int gDesktopWidth;
extern int gDesktopHeight;

class VCSystemWindow {
 public:
  // Reads the desktop size into gDesktopWidth and gDesktopHeight when video is available.
  VCSystemWindow(int width, int height);
  ~VCSystemWindow();
  VCSystemWindow(const VCSystemWindow&) = delete;
  VCSystemWindow& operator=(const VCSystemWindow&) = delete;

  // Creates the window (with an OpenGL surface) and applies the stored mode; false when the
  // platform gives no window (the reason is in error).
  bool create(const std::string& title, std::string* error = nullptr);
  // Windowed: framed, w x h client area, centred on the desktop. Fullscreen: the whole desktop,
  // on top. Then the letterbox factors.
  void setMode(int width, int height, bool fullscreen, bool keepAspect);
  // The windowed style from the four switches.
  void applyStyle();
  // In fullscreen: scale and offsets of the w x h picture on the desktop.
  void updateLetterbox();
  // Window pixels to logical pixels (truncated toward zero).
  void mapPointer(int& x, int& y) const;
  void setTitle(const std::string& title);
  // Shows or hides the system cursor and keeps the flag.
  void setSystemCursorVisible(bool visible);

  SDL_Window* handle() const { return window_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool fullscreen() const { return fullscreen_; }
  bool keepAspect() const { return keepAspect_; }
  float letterboxScale() const { return letterboxScale_; }
  float letterboxOffsetX() const { return letterboxOffsetX_; }
  float letterboxOffsetY() const { return letterboxOffsetY_; }
  bool systemCursorVisible() const { return systemCursor_; }

  // Style switches of the windowed mode.
  bool decorated = true;
  bool resizable = false;
  bool minimiseBox = true;
  bool maximiseBox = false;

 private:
  SDL_Window* window_ = nullptr;
  int width_;
  int height_;
  bool fullscreen_ = false;
  bool systemCursor_ = true;
  float letterboxScale_ = 1.0f;
  float letterboxOffsetX_ = 0.0f;
  float letterboxOffsetY_ = 0.0f;
  bool keepAspect_ = false;
};

// The window, created with the input state; null outside appInit..appShutdown.
extern VCSystemWindow* gSystemWindow;

// The platform's locale name; always "no locale" here.
std::string getSystemLocale();

// The window-and-input module of the frame: starts video, creates the input state and the window
// (copying the desktop size into the settings). Null, after a message naming the reason, when no
// window can be had.
VIFrameInput* createInputAndWindow(VS_APP_SETTINGS& settings);
void destroyInput();
// Destroys the window (video stays up for the process); harmless without a window.
void destroyWindow();
