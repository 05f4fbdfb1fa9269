// Writes configured lines to the log at set moments: a scene author's way to mark what happens
// when, and the probe that headless runs of sample scenes print.
#include "runtime/content/registry.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/log.h"

namespace gloam {

class SceneLog : public Behaviour {
 public:
  std::string message = "tick";
  float interval = 1.0f;
  int repeat = 1;

 protected:
  void onStart() override { startSequence(Write()); }

 private:
  Sequence Write() {
    for (int i = 1; i <= repeat; ++i) {
      co_await seconds(interval);
      Log::write(object()->name + ": " + message + " " + std::to_string(i));
    }
  }
};

GLOAM_REGISTER(SceneLog) {
  type.base<Behaviour>().field("message", &SceneLog::message).field("interval", &SceneLog::interval).field("repeat", &SceneLog::repeat);
}

}  // namespace gloam
