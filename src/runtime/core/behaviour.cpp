/*
 * Passes a behaviour's sequences and its joining and leaving on to the World. sequenceCount_
 * serves as a cheap test that spares the World a call when nothing runs.
 */
#include "runtime/core/behaviour.h"

#include "runtime/core/world.h"

namespace gloam {

Behaviour::~Behaviour() {
  // A behaviour may be destroyed when no world is current, hence currentOrNull.
  if (sequenceCount_ > 0)
    if (World* w = World::currentOrNull()) w->stopSequencesOf(*this);
}

SequenceHandle Behaviour::startSequence(Sequence sequence) {
  return World::current().startSequence(*this, std::move(sequence));
}

void Behaviour::stopSequence(SequenceHandle handle) { World::current().stopSequence(handle); }

void Behaviour::stopAllSequences() {
  if (sequenceCount_ > 0) World::current().stopSequencesOf(*this);
}

void Behaviour::joinWorld() {
  if (World* w = object()->world()) w->behaviourJoined(*this);
}

void Behaviour::leaveWorld(bool objectSwitchedOff) {
  if (World* w = object()->world()) {
    w->behaviourLeft(*this);
    // Sequences end with their object, not with the behaviour's enabled flag.
    if (objectSwitchedOff && sequenceCount_ > 0) w->stopSequencesOf(*this);
  }
}

}  // namespace gloam
