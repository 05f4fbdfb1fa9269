#pragma once
// The application as the game sees it: quitting, the platform, the frame rate, where saves live,
// and opening the maker's web pages.
#include <filesystem>
#include <string>
#include <string_view>

namespace gloam {

class App {
 public:
  static void quit();
  static bool quitRequested();
  // "desktop" on Linux and other desktops; phones report "android" or "ios".
  static std::string platform();
  static bool headless();
  static int targetFrameRate();
  static void setTargetFrameRate(int framesPerSecond);
  static const std::filesystem::path& persistentDataPath();
  // Opens an https address from the project's list in the user's browser, without a shell.
  // Returns false (and logs why) for anything else. Headless runs only record the address.
  static bool openUrl(std::string_view url);
};

// The folder for saves: $XDG_DATA_HOME/gloam when that is an absolute path, else
// ~/.local/share/gloam.
std::filesystem::path defaultDataPath();

}  // namespace gloam
