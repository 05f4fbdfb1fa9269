/*
 * Holds the options and the sink in one function-local static, built on first use, so calls from
 * other static initialisers find it ready. An event needs both the enabled option and a sink.
 */
#include "runtime/services/analytics.h"

namespace gloam {
namespace {
struct State {
  AnalyticsOptions options;
  std::function<void(std::string_view)> sink;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void Analytics::configure(const AnalyticsOptions& options) { state().options = options; }
const AnalyticsOptions& Analytics::options() { return state().options; }

bool Analytics::customEvent(std::string_view name) {
  State& s = state();
  if (!s.options.enabled || !s.sink) return false;
  s.sink(name);
  return true;
}

void Analytics::setSink(std::function<void(std::string_view)> sink) { state().sink = std::move(sink); }

}  // namespace gloam
