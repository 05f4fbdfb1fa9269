#pragma once
// Marks an object that can be picked up; a breakable switches it off when it breaks. On a static
// object it has no meaning and removes itself.
#include "runtime/core/behaviour.h"

namespace gloam {

class Pickupable : public Behaviour {
 protected:
  void onStart() override;
};

}  // namespace gloam
