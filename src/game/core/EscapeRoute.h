#pragma once
// The way out through Escape. Menus that are showing take the key first, newest first, and lead
// back through their panels; when none takes it, the settings object quits the game. So Escape
// pressed again and again always ends in leaving the game.
namespace gloam {

class EscapeHandler {
 public:
  // True when the menu used the key (went back a panel, opened its pause menu, ...).
  virtual bool OnEscape() = 0;

 protected:
  ~EscapeHandler() = default;
};

void addEscapeHandler(EscapeHandler& handler);
void removeEscapeHandler(EscapeHandler& handler);
// Offers the key to the handlers; false when none took it.
bool offerEscape();

}  // namespace gloam
