#pragma once
// What the hand and the inventory share towards the objects that need an item: they are asked
// whether they hold it by name, present it while a locked object is in focus, and use it.
#include <string>

#include "runtime/core/behaviour.h"

namespace gloam {

class ItemKeeper : public Behaviour {
 public:
  enum class Kind { Inventory, Hand };
  virtual Kind keeperKind() const = 0;
  // Items are identified by their object's name, compared exactly.
  virtual bool CheckForItemName(const std::string& name) = 0;
  virtual void GrabItem(const std::string& name) = 0;
  virtual void ExitGrabItem() = 0;
  virtual void UseItem(const std::string& name, bool useUp) = 0;
};

}  // namespace gloam
