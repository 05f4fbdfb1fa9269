#pragma once
// What one scene load may create: the objects and components of its files and of the template
// copies they make, counted as the templates expand, and the vertices of the meshes it reads. Templates that name
// each other ten times over make millions of objects from a few small files, and nodes that each
// name a mesh of their own make gigabytes of vertices; a load that would pass a cap is refused
// before the objects or vertices exist, naming the chain of files that led there.
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/core/content_error.h"

namespace gloam {

// Raised by a load past a cap; the file that made the last request restates it at its place.
class LoadCapError : public ContentError {
 public:
  using ContentError::ContentError;
};

class LoadBudget {
 public:
  // The files being read, outermost first ("scenes/Level_1.json", "templates/Player"): a load
  // entered while none is open starts the counts afresh.
  void enter(const std::string& file);
  void leave();
  bool open() const { return !files_.empty(); }

  // The fault of making more objects and components (a copy of the template `copying`, if
  // given), or an empty text when they fit; they are counted when they fit.
  std::string add(std::size_t objects, std::size_t components, const std::string& copying = {});
  // Throws LoadCapError naming `file` when the vertices of a mesh just read take an open load
  // past its cap; counts nothing outside a load.
  void addVertices(std::size_t count, const std::string& file);

  // What the last load made, while it is open and after it is done.
  std::size_t objects() const { return objects_; }
  std::size_t components() const { return components_; }
  std::size_t vertices() const { return vertices_; }

 private:
  std::string chain(const std::string& last) const;

  std::vector<std::string> files_;
  std::size_t objects_ = 0, components_ = 0, vertices_ = 0;
};

}  // namespace gloam
