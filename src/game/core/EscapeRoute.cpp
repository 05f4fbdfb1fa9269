#include "game/core/EscapeRoute.h"

#include <algorithm>
#include <vector>

namespace gloam {

namespace {
std::vector<EscapeHandler*>& handlers() {
  static std::vector<EscapeHandler*> list;
  return list;
}
}  // namespace

void addEscapeHandler(EscapeHandler& handler) {
  removeEscapeHandler(handler);
  handlers().push_back(&handler);
}

void removeEscapeHandler(EscapeHandler& handler) { std::erase(handlers(), &handler); }

bool offerEscape() {
  // A copy: a handler may load a scene or close, which removes handlers while this runs.
  const std::vector<EscapeHandler*> now = handlers();
  return std::any_of(now.rbegin(), now.rend(), [](EscapeHandler* h) { return h->OnEscape(); });
}

}  // namespace gloam
