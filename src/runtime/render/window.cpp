/*
 * Owns an SDL window with its OpenGL 3.3 core context and turns window events into requests on the
 * world. pumpEvents() hands each event to the listeners first, then to handle(), which sets the
 * quit flag, pauses or resumes the world, or marks a resize. A resize is only noted in a flag,
 * which the caller collects through takeResize().
 */
#include "runtime/render/window.h"

#include <stdexcept>

#include "runtime/core/world.h"
#include "runtime/input/sdl_library.h"

namespace gloam {

// Each failure undoes the earlier steps by hand, since the destructor does not run for an object
// whose constructor throws.
Window::Window(int width, int height, const std::string& title) {
  if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("cannot start video: ") + sdl().GetError());
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = sdl().CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    // Copied before the cleanup, whose own SDL calls may replace the message.
    std::string error = sdl().GetError();
    sdl().QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open a window: " + error);
  }
  context_ = sdl().GL_CreateContext(window_);
  if (!context_) {
    std::string error = sdl().GetError();
    sdl().DestroyWindow(window_);
    sdl().QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot make an OpenGL 3.3 context: " + error);
  }
  sdl().GL_MakeCurrent(window_, context_);
  // The swap interval belongs to the current context, so this comes after GL_MakeCurrent.
  setSwapInterval(1);
}

// Releases in reverse order of creation: the context needs its window, and the window needs the
// video subsystem.
Window::~Window() {
  sdl().GL_DeleteContext(context_);
  sdl().DestroyWindow(window_);
  sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::addEventListener(std::function<void(const SDL_Event&)> listener) { listeners_.push_back(std::move(listener)); }

void Window::pumpEvents(World& world) {
  SDL_Event event;
  while (sdl().PollEvent(&event)) {
    // A listener must not add another from inside its call, as growing the vector would invalidate
    // this loop.
    for (const auto& listener : listeners_) listener(event);
    handle(event, world);
  }
}

void Window::handle(const SDL_Event& event, World& world) {
  switch (event.type) {
    case SDL_QUIT: world.app().quitRequested = true; break;
    case SDL_KEYDOWN:
      // Ignoring key repeat makes a held F11 switch once instead of flickering.
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) toggleFullScreen();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: world.pause(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: world.pause(false); break;
        // SDL sends this for resizes by the user and by the program alike.
        case SDL_WINDOWEVENT_SIZE_CHANGED: resized_ = true; break;
        case SDL_WINDOWEVENT_CLOSE: world.app().quitRequested = true; break;
        default: break;
      }
      break;
    default: break;
  }
}

void Window::swap() { sdl().GL_SwapWindow(window_); }
void Window::setSwapInterval(int interval) { sdl().GL_SetSwapInterval(interval); }

void Window::setSize(int width, int height, bool fullScreen) {
  if (fullScreen != fullScreen_) {
    sdl().SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    fullScreen_ = fullScreen;
  }
  // Runs after full screen has been left, so that the size applies to the ordinary window.
  if (!fullScreen) sdl().SetWindowSize(window_, width, height);
  resized_ = true;
}

void Window::toggleFullScreen() {
  int w, h;
  sdl().GetWindowSize(window_, &w, &h);
  setSize(w, h, !fullScreen_);
}

// In pixels, which can exceed the window's size on a high-DPI display: 800 units at a scale of 2
// give 1600.
int Window::drawableWidth() const {
  int w, h;
  sdl().GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w, h;
  sdl().GL_GetDrawableSize(window_, &w, &h);
  return h;
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  // 0 means that the rate is unknown, so callers must not divide by it unchecked.
  return sdl().GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

// Reports several changes since the last call as one, with the size as it is now. On false, width
// and height are left untouched.
bool Window::takeResize(int& width, int& height) {
  if (!resized_) return false;
  resized_ = false;
  width = drawableWidth();
  height = drawableHeight();
  return true;
}

}  // namespace gloam
