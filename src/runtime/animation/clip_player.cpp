/*
 * Plays one clip at a time by name from a list of entries built once from clip and clips, and
 * added to by addClip. playing_ is the index of the entry in play, or -1, and time_ runs on
 * unwrapped until a clip that does not loop reaches its length. Both play and addClip build the
 * list first, so they work before the first enable.
 */
#include "runtime/animation/clip_player.h"

#include "runtime/animation/animation_system.h"
#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(ClipPlayer) {
  type.base<Component>()
      .field("clip", &ClipPlayer::clip)
      .field("clips", &ClipPlayer::clips)
      .field("playAutomatically", &ClipPlayer::playAutomatically)
      .method("Stop", &ClipPlayer::stop);
}


void ClipPlayer::bindAll() {
  if (bound_) return;
  bound_ = true;
  rig_.clear();
  auto keep = [this](const std::shared_ptr<AnimationClip>& c) {
    // The first clip of a name wins, so clip takes precedence over one in clips with the same
    // name.
    if (c && find(c->name) < 0) entries_.push_back({c->name, c, -1});
  };
  keep(clip);
  for (const auto& c : clips) keep(c);
  for (Entry& e : entries_) e.mapping = rig_.addClip(*object(), *e.clip);
}

void ClipPlayer::onEnable() {
  if (World* w = object()->world())
    if (auto* system = w->system<AnimationSystem>()) system->add(*this);
  bindAll();
  if (playAutomatically) play();
}

void ClipPlayer::onDisable() {
  // Otherwise play would take the clip as already running on the next enable and not start it from
  // 0.
  playing_ = -1;
  if (World* w = object()->world())
    if (auto* system = w->system<AnimationSystem>()) system->remove(*this);
}

int ClipPlayer::find(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

void ClipPlayer::addClip(const std::shared_ptr<AnimationClip>& added, const std::string& name) {
  if (!added) return;
  // Binding later would clear the rig and lose the mapping added here.
  bindAll();
  const int existing = find(name);
  Entry entry{name, added, rig_.addClip(*object(), *added)};
  if (existing >= 0) {
    if (playing_ == existing) playing_ = -1;
    entries_[static_cast<std::size_t>(existing)] = std::move(entry);
  } else {
    entries_.push_back(std::move(entry));
  }
}

bool ClipPlayer::play() { return clip && play(clip->name); }

bool ClipPlayer::play(std::string_view name) {
  bindAll();
  const int index = find(name);
  if (index < 0) return false;
  if (index == playing_) return true;
  playing_ = index;
  time_ = 0;
  fresh_ = true;
  return true;
}

void ClipPlayer::stop() { playing_ = -1; }

bool ClipPlayer::isPlaying(std::string_view name) const { return playing_ >= 0 && entries_[static_cast<std::size_t>(playing_)].name == name; }

void ClipPlayer::advance(float delta) {
  if (playing_ < 0) return;
  const Entry& entry = entries_[static_cast<std::size_t>(playing_)];
  // A handler may replace this entry through addClip, so the clip is held until its events are
  // done.
  const std::shared_ptr<AnimationClip> playingClip = entry.clip;
  const float from = fresh_ ? time_ - kJustBefore : time_;
  time_ += delta;
  fresh_ = false;
  rig_.sample(0, entry.mapping, *playingClip, playingClip->localTime(time_, playingClip->loop));
  rig_.write(0, false);
  const bool ended = !playingClip->loop && time_ >= playingClip->length;
  // Cleared before the events fire, so that a handler for the last one can start the same clip
  // again.
  if (ended) playing_ = -1;
  playingClip->fireEvents(from, time_, playingClip->loop, *object());
}

}  // namespace gloam
