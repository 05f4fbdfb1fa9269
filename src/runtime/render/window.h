#pragma once
// The desktop window with its OpenGL 3.3 core context. Each frame it reads the SDL events,
// hands every one to its listeners (input), and answers the window's own: focus loss and return
// pause and resume the world, closing asks the program to quit, F11 toggles full screen and
// resizing changes the screen size.
#include <functional>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace gloam {

class World;

class Window {
 public:
  // Throws std::runtime_error when no window or OpenGL 3.3 context can be had.
  Window(int width, int height, const std::string& title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void addEventListener(std::function<void(const SDL_Event&)> listener);
  void pumpEvents(World& world);
  void swap();
  // Waits for the display refresh (1) or not (0).
  void setSwapInterval(int interval);
  void setSize(int width, int height, bool fullScreen);
  void toggleFullScreen();
  bool fullScreen() const { return fullScreen_; }
  int drawableWidth() const;
  int drawableHeight() const;
  // Of the display the window is on; 0 when the display does not say.
  int refreshRate() const;
  // Set when the window's size changed since the last call.
  bool takeResize(int& width, int& height);

 private:
  void handle(const SDL_Event& event, World& world);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::vector<std::function<void(const SDL_Event&)>> listeners_;
  bool fullScreen_ = false;
  bool resized_ = false;
};

}  // namespace gloam
