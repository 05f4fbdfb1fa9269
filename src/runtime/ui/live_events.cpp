/*
 * Invokes an event list's calls with one float, then its listeners, which get no value.
 */
#include "runtime/ui/live_events.h"

#include "runtime/content/registry.h"

namespace gloam {

void invokeWithValue(const EventList& events, float value) {
  EventArg arg;
  arg.kind = EventArg::Kind::Float;
  arg.f = value;
  for (std::size_t i = 0; i < events.calls.size(); ++i) {
    const EventCall& call = events.calls[i];
    // A call whose target is null is skipped.
    if (SceneObject* target = call.target.get()) invokeMethod(*target, call.type, call.method, arg);
  }
  for (std::size_t i = 0; i < events.listeners.size(); ++i) events.listeners[i]();
}

}  // namespace gloam
