#pragma once
// The enabled components of one kind, kept by the renderer so that a frame never searches the
// scene. Order is not kept; removal swaps the last one in.
#include <algorithm>
#include <vector>

namespace gloam {

template <class T>
class Roster {
 public:
  void add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void remove(T* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    *it = items_.back();
    items_.pop_back();
  }
  const std::vector<T*>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
};

}  // namespace gloam
