#include "runtime/core/app.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/core/world.h"

extern char** environ;

namespace gloam {

void App::quit() { World::current().app().quitRequested = true; }
bool App::quitRequested() { return World::current().app().quitRequested; }

std::string App::platform() {
#if defined(__ANDROID__)
  return "android";
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE)
  return "ios";
#else
  return "desktop";
#endif
}

bool App::headless() { return World::current().app().headless; }
int App::targetFrameRate() { return World::current().app().targetFrameRate; }
void App::setTargetFrameRate(int fps) { World::current().app().targetFrameRate = fps; }
const std::filesystem::path& App::persistentDataPath() { return World::current().app().dataPath; }

bool App::openUrl(std::string_view url) {
  World& world = World::current();
  const auto& allowed = world.settings().allowedUrls;
  bool listed = std::find(allowed.begin(), allowed.end(), url) != allowed.end();
  if (url.substr(0, 8) != "https://" || !listed) {
    Log::write("Refused to open an address that is not on the project's list");
    return false;
  }
  world.app().openedUrls.emplace_back(url);
  if (world.app().headless) return true;
  // The address goes to xdg-open as one argument; no shell ever sees it.
  std::string arg(url);
  char program[] = "xdg-open";
  char* argv[] = {program, arg.data(), nullptr};
  // xdg-open hands the address to the browser and exits; earlier ones are reaped here so that
  // none lingers as a zombie.
  static std::vector<pid_t> launched;
  std::erase_if(launched, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
  pid_t pid;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    Log::write("Could not start xdg-open");
    return false;
  }
  launched.push_back(pid);
  return true;
}

std::filesystem::path defaultDataPath() {
  // The XDG base directory rules: a relative path in the variable is invalid and ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "gloam";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "gloam";
  return std::filesystem::current_path() / "gloam-data";
}

}  // namespace gloam
