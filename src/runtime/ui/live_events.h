#pragma once
// Runs an event list with a value known only now (a joystick axis) in place of each call's
// configured argument.
#include "runtime/content/field_types.h"

namespace gloam {

void invokeWithValue(const EventList& events, float value);

}  // namespace gloam
