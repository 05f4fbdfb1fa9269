/*
 * Keeps a stack of the files being read beside running counts of what they make, so that a refusal
 * can name the path that led to it. The stack also marks a load as open, so each enter needs its
 * leave.
 */
#include "runtime/content/load_budget.h"

#include "runtime/core/size_caps.h"

namespace gloam {

void LoadBudget::enter(const std::string& file) {
  // Only the outermost file resets the counts; a template entered from a scene adds to the
  // scene's.
  if (files_.empty()) objects_ = components_ = vertices_ = 0;
  files_.push_back(file);
}

void LoadBudget::leave() { files_.pop_back(); }

std::string LoadBudget::chain(const std::string& last) const {
  std::string text;
  for (const std::string& file : files_) text += (text.empty() ? "" : " > ") + file;
  if (!last.empty()) text += " > " + last;
  return text;
}

std::string LoadBudget::add(std::size_t objects, std::size_t components, const std::string& copying) {
  auto past = [&](std::size_t cap, const char* what) {
    return "more than the " + std::to_string(cap) + " " + what + " that one scene load may make, by " + chain(copying);
  };
  // Subtracting cannot wrap, since a count grows only after passing this test and so stays within
  // its cap. Both tests precede both sums, so a refused request counts nothing.
  if (objects > caps::kSceneObjects - objects_) return past(caps::kSceneObjects, "objects");
  if (components > caps::kSceneComponents - components_) return past(caps::kSceneComponents, "components");
  objects_ += objects;
  components_ += components;
  return {};
}

void LoadBudget::addVertices(std::size_t count, const std::string& file) {
  if (files_.empty()) return;
  if (count > caps::kSceneVertices - vertices_)
    throw LoadCapError(file, "", "more than the " + std::to_string(caps::kSceneVertices) +
                                     " mesh vertices that one scene load may make, by " + chain(file));
  vertices_ += count;
}

}  // namespace gloam
