// The README's account of what the game holds names every scene the game ships and no other: a
// level added, renamed or removed shows here until the README tells of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace gloam {
namespace {

// The paragraph that begins "What the game holds today", up to the blank line that ends it.
std::string holdingsParagraph() {
  std::ifstream in(std::filesystem::path(GLOAM_TEST_SOURCE_DIR) / ".." / "README.md");
  std::string line, paragraph;
  while (std::getline(in, line)) {
    if (paragraph.empty() && line.rfind("What the game holds today", 0) != 0) continue;
    if (line.empty()) break;
    paragraph += line + "\n";
  }
  return paragraph;
}

// The paragraph names scenes in quotes, and nothing else.
std::set<std::string> quotedNames(const std::string& text) {
  static const std::regex quoted("\"([^\"]+)\"");
  std::set<std::string> names;
  for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) names.insert((*it)[1]);
  return names;
}

// A scene is scenes/NAME.json or scenes/NAME.gltf.
std::set<std::string> shippedScenes() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GLOAM_CONTENT_DIR) / "scenes"))
    if (entry.path().extension() == ".json" || entry.path().extension() == ".gltf")
      names.insert(entry.path().stem().string());
  return names;
}

TEST(Readme, WhatTheGameHoldsNamesEverySceneAndNoOther) {
  const std::string paragraph = holdingsParagraph();
  ASSERT_FALSE(paragraph.empty()) << "README.md has no paragraph that begins \"What the game holds today\"";
  EXPECT_EQ(quotedNames(paragraph), shippedScenes());
}

}  // namespace
}  // namespace gloam
