#pragma once
// The screen as the game sees it: the resolution drawn at, and whether it fills the display.
namespace gloam {

class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  static int refreshRate();
  // A refresh rate of 0 keeps the current one.
  static void setResolution(int width, int height, bool fullScreen, int refreshRate = 0);
};

}  // namespace gloam
