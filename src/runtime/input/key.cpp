/*
 * Maps key codes to names and back through one table expanded from the same GLOAM_KEYS list as the
 * enum, so a code is its name's index.
 */
#include "runtime/input/key.h"

#include <array>

namespace gloam {

namespace {

constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
#define GLOAM_KEY_NAME(name) #name,
    GLOAM_KEYS(GLOAM_KEY_NAME)
#undef GLOAM_KEY_NAME
};

}  // namespace

std::string_view keyName(Key key) {
  int index = static_cast<int>(key);
  return index >= 0 && index < kKeyCount ? kKeyNames[index] : std::string_view("None");
}

std::optional<Key> keyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace gloam
