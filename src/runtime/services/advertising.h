#pragma once
// The interface of an outside advertising service. The game looks a service up on its settings
// object and shows interstitials through it; builds without one find none and skip the
// advertisements.
#include "runtime/core/behaviour.h"

namespace gloam {

class AdvertisingService : public Behaviour {
 public:
  virtual void showInterstitial() = 0;
};

// The service on an object, or null.
inline AdvertisingService* findAdvertisingService(const SceneObject& object) {
  return object.getComponent<AdvertisingService>();
}

}  // namespace gloam
