#pragma once
// The screen as the game sees it: the resolution drawn at, and whether it fills the display.
namespace gloam {

class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  static void setResolution(int width, int height, bool fullScreen);
};

}  // namespace gloam
