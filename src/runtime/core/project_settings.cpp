/*
 * Finds layers and tags by exact, case-sensitive name.
 */
#include "runtime/core/project_settings.h"

#include <algorithm>

namespace gloam {

int ProjectSettings::layerByName(const std::string& name) const {
  // Unnamed layers hold empty strings, so an empty name would match one of them.
  if (name.empty()) return -1;
  auto it = std::find(layers.begin(), layers.end(), name);
  return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

bool ProjectSettings::hasTag(const std::string& tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace gloam
