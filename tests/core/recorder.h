/*
 * Turns behaviour callbacks into text in the order they arrive, so that a test can compare a whole
 * run with an expected list.
 */
#pragma once
// A behaviour that writes each callback it receives to a shared journal as "object:event".
#include <string>
#include <vector>

#include "runtime/core/behaviour.h"

namespace gloam::test {

// One journal for all files that include this; nothing here empties it, so tests clear it
// themselves.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Behaviour {
 public:
  // False leaves out fixed, frame and after, which would crowd out the rarer events.
  bool recordFrames = true;

 protected:
  void note(const std::string& event) { journal().push_back(object()->name + ":" + event); }
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onFixedStep() override {
    if (recordFrames) note("fixed");
  }
  void onFrame() override {
    if (recordFrames) note("frame");
  }
  void onAfterFrame() override {
    if (recordFrames) note("after");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onPause(bool paused) override { note(paused ? "pause" : "resume"); }
  void onQuit() override { note("quit"); }
};

}  // namespace gloam::test
