/*
 * Takes a component through creation, enabling, disabling and destruction. live_ changes before
 * onEnable and onDisable run and is read again after onEnable, so a component that disables itself
 * there does not join the world.
 */
#include "runtime/core/component.h"

#include "runtime/core/world.h"

namespace gloam {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_ || !object_->activeInScene() || !created_) return;
  if (enabled && !live_) {
    live_ = true;
    onEnable();
    if (live_) joinWorld();
  } else if (!enabled && live_) {
    live_ = false;
    onDisable();
    leaveWorld(false);
  }
}

void Component::activate() {
  if (!created_) {
    created_ = true;
    onCreate();
    if (!object_->activeInScene()) return;
  }
  if (enabled_ && !live_) {
    live_ = true;
    onEnable();
    if (live_) joinWorld();
  }
}

void Component::deactivate(bool objectSwitchedOff) {
  if (live_) {
    live_ = false;
    onDisable();
  }
  // Runs even if the component was already disabled, because its sequences may still be running.
  leaveWorld(objectSwitchedOff);
}

void Component::destroyNow() {
  deactivate(true);
  if (created_) {
    created_ = false;
    onDestroy();
  }
}

}  // namespace gloam
