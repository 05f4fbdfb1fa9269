#pragma once
// Test names for the cases of a value-parameterised table, so that a failing case reads as what it
// is: "left arrow presses the pad's left edge" becomes LeftArrowPressesThePadsLeftEdge.
#include <cctype>
#include <string>
#include <string_view>

namespace gloam::test {

inline std::string caseName(std::string_view description) {
  std::string name;
  bool upper = true;
  for (char c : description) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    } else if (c != '\'') {
      upper = true;
    }
  }
  return name.empty() ? "Case" : name;
}

}  // namespace gloam::test
