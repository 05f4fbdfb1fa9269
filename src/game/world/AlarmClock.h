#pragma once
// A clock display that runs on game time from the device's clock (or a set start time) and rings
// its alarm once a day of clock time until it is silenced.
#include <string>

#include "game/world/LocalDateTime.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioSource;
class Text;

class AlarmClock : public Behaviour {
 public:
  Ref<Text> AlarmText;
  std::string StartTime;
  std::string AlarmTime;
  std::string Format = "HH :mm";
  bool AlarmActive = false;
  LocalDateTime _time;
  LocalDateTime _alarm;

  void ActivateAlarm();
  void SilenceAlarm();

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;

 private:
  Sequence Ticking(float firstWait);
  void Tick();
  static LocalDateTime parsedOrLowest(const std::string& text, LocalDateTime today);

  Ref<AudioSource> source_;
  SequenceHandle ticking_;
  // The display's text is written here first so that a tick reuses its storage.
  std::string shown_;
};

}  // namespace gloam
