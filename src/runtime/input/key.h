#pragma once
// Key codes: keyboard keys first, then mouse buttons, then the buttons of the first gamepad. The
// order is part of the contract: the gamepad set-up takes "the highest held code", so a gamepad
// button always outranks a mouse button, which outranks any keyboard key.
#include <cstdint>
#include <optional>
#include <string_view>

namespace gloam {

// clang-format off
#define GLOAM_KEYS(X) \
  X(None) X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Quote) X(Comma) X(Minus) X(Period) \
  X(Slash) X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) \
  X(Alpha9) X(Semicolon) X(Equals) X(LeftBracket) X(Backslash) X(RightBracket) X(BackQuote) \
  X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) \
  X(T) X(U) X(V) X(W) X(X) X(Y) X(Z) X(Delete) \
  X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7) \
  X(Keypad8) X(Keypad9) X(KeypadPeriod) X(KeypadDivide) X(KeypadMultiply) X(KeypadMinus) \
  X(KeypadPlus) X(KeypadEnter) \
  X(UpArrow) X(DownArrow) X(RightArrow) X(LeftArrow) X(Insert) X(Home) X(End) X(PageUp) X(PageDown) \
  X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12) \
  X(CapsLock) X(RightShift) X(LeftShift) X(RightControl) X(LeftControl) X(RightAlt) X(LeftAlt) X(Pause) \
  X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4) X(Mouse5) X(Mouse6) \
  X(JoystickButton0) X(JoystickButton1) X(JoystickButton2) X(JoystickButton3) X(JoystickButton4) \
  X(JoystickButton5) X(JoystickButton6) X(JoystickButton7) X(JoystickButton8) X(JoystickButton9) \
  X(JoystickButton10) X(JoystickButton11) X(JoystickButton12) X(JoystickButton13) X(JoystickButton14) \
  X(JoystickButton15) X(JoystickButton16) X(JoystickButton17) X(JoystickButton18) X(JoystickButton19)
// clang-format on

enum class Key : std::int32_t {
#define GLOAM_KEY_ENUM(name) name,
  GLOAM_KEYS(GLOAM_KEY_ENUM)
#undef GLOAM_KEY_ENUM
      Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);
inline constexpr int kMouseButtonCount = 7;
inline constexpr int kGamepadButtonCount = 20;

constexpr Key mouseButton(int index) { return static_cast<Key>(static_cast<int>(Key::Mouse0) + index); }
constexpr Key gamepadButton(int index) { return static_cast<Key>(static_cast<int>(Key::JoystickButton0) + index); }

// The name as written in scripted input and log lines ("Space", "Mouse0", "JoystickButton3").
std::string_view keyName(Key key);
// Exact and case-sensitive; nothing when the name is unknown.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace gloam
