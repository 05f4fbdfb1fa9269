/*
 * Counts a clock forward one second per tick and compares it with the alarm's time of day.
 * onCreate takes the device's time, onStart may replace it with StartTime and then begins the
 * Ticking sequence, which calls Tick for as long as it runs. AlarmActive holds the ringing state
 * shared by Tick, ActivateAlarm and SilenceAlarm.
 */
#include "game/world/AlarmClock.h"

#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/ui/text.h"

namespace gloam {

void AlarmClock::onCreate() { _time = LocalDateTime::now(); }

void AlarmClock::onStart() {
  source_ = getComponent<AudioSource>();
  // StartTime must be read before AlarmTime, whose parsing is given the resulting _time as its
  // day.
  if (!StartTime.empty()) _time = parsedOrLowest(StartTime, _time);
  if (!AlarmTime.empty()) _alarm = parsedOrLowest(AlarmTime, _time);
  ticking_ = startSequence(Ticking(0));
}

// Switching the object off ends the ticking; it goes on a second after the object returns.
void AlarmClock::onEnable() {
  if (!started()) return;
  // The old sequence is stopped first, so that two never run together and count the seconds twice.
  stopSequence(ticking_);
  ticking_ = startSequence(Ticking(1));
}

Sequence AlarmClock::Ticking(float firstWait) {
  if (firstWait > 0) co_await seconds(firstWait);
  for (;;) {
    Tick();
    co_await seconds(1);
  }
}

void AlarmClock::Tick() {
  _time = _time.addSeconds(1);
  if (AlarmText) {
    _time.format(Format, shown_);
    if (AlarmText->text != shown_) AlarmText->text.assign(shown_);
  }
  // The lowest value means no alarm, which is also what an unreadable AlarmTime gives. Dates are
  // ignored: an alarm at 07:00:00 rings on the one tick of each day that reaches that second.
  if (_alarm > LocalDateTime{} && _time.secondOfDay() == _alarm.secondOfDay()) ActivateAlarm();
}

void AlarmClock::ActivateAlarm() {
  if (AlarmActive) return;
  AlarmActive = true;
  if (source_) source_->play();
}

void AlarmClock::SilenceAlarm() {
  if (!AlarmActive) return;
  AlarmActive = false;
  if (source_) source_->stop();
}

LocalDateTime AlarmClock::parsedOrLowest(const std::string& text, LocalDateTime today) {
  return LocalDateTime::parse(text, today).value_or(LocalDateTime{});
}

GLOAM_REGISTER(AlarmClock) {
  type.base<Behaviour>()
      .field("AlarmText", &AlarmClock::AlarmText)
      .field("StartTime", &AlarmClock::StartTime)
      .field("AlarmTime", &AlarmClock::AlarmTime)
      .field("Format", &AlarmClock::Format)
      .field("AlarmActive", &AlarmClock::AlarmActive)
      .method("ActivateAlarm", &AlarmClock::ActivateAlarm)
      .method("SilenceAlarm", &AlarmClock::SilenceAlarm);
}

}  // namespace gloam
