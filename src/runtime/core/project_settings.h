#pragma once
// Project-wide settings from the content's project file: tags, layers, physics and navigation.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/math.h"

namespace gloam {

struct NavigationSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;
  float cellSize = 0.1667f;
  float cellHeight = 0.1f;
  // Side of a square tile of the mesh in metres; a larger level is built in several tiles.
  float tileSize = 32.0f;
};

struct ProjectSettings {
  std::vector<std::string> tags = {"Untagged", "MainCamera"};
  std::array<std::string, 32> layers = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  // Bit j of collisionMatrix[i]: layers i and j collide.
  std::array<std::uint32_t, 32> collisionMatrix;
  bool queriesHitTriggers = true;
  Vector3 gravity{0, -9.81f, 0};
  float fixedStep = 0.02f;
  NavigationSettings navigation;
  std::string firstScene = "MainMenu";
  // The only web addresses the game may open.
  std::vector<std::string> allowedUrls;

  ProjectSettings() { collisionMatrix.fill(0xffffffffu); }
  // Layer number by name, or -1.
  int layerByName(const std::string& name) const;
  bool hasTag(const std::string& tag) const;
  bool layersCollide(int a, int b) const { return (collisionMatrix[a & 31] >> (b & 31)) & 1u; }
};

}  // namespace gloam
