/*
 * Swaps an object for a broken copy after a hard collision. onCollisionEnter filters the hits and
 * stores the velocity in dir, which Break then uses to push the pieces. Break hides the whole
 * object, creates the pieces in its place and schedules their removal in two stages.
 */
#include "game/world/Destructible.h"

#include "game/world/Pickupable.h"
#include "runtime/audio/audio.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/content/registry.h"
#include "runtime/core/random.h"
#include "runtime/core/world.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_types.h"
#include "runtime/render/mesh_renderer.h"

namespace gloam {

void Destructible::onStart() { body_ = getComponent<PhysicsBody>(); }

void Destructible::onCollisionEnter(const Collision& collision) {
  // The limit itself does not break the object: 5.5 is ignored, 5.6 breaks it.
  if (broken_ || collision.relativeVelocity.magnitude() <= kBreakingSpeed) return;
  dir = collision.relativeVelocity;
  Break();
}

// Several contacts of one step may report a hard hit; the object breaks once, into one copy.
void Destructible::Break() {
  broken_ = true;
  SceneObject* whole = object();
  const Vector3 position = whole->position();
  const Quaternion rotation = whole->rotation();
  if (auto* marker = getComponent<Pickupable>()) marker->setEnabled(false);
  // The colliders go off before the pieces appear in the same spot, so that the pieces are not
  // pushed by the object they replace.
  for (Collider* c : whole->getComponents<Collider>()) c->setEnabled(false);
  if (auto* mesh = getComponent<MeshRenderer>()) mesh->setEnabled(false);
  SceneObject* pieces = instantiate(*fracturedTemplate, position, rotation);
  if (!breakSound.empty())
    Audio::playClipAtPoint(breakSound[static_cast<std::size_t>(Random::range(0, static_cast<int>(breakSound.size())))],
                           position);
  for (PhysicsBody* piece : pieces->getComponentsInChildren<PhysicsBody>()) {
    // The stored velocity is reversed, and its length sets the strength, so a faster hit throws
    // the pieces harder.
    piece->addForceAtPosition(-dir, position, ForceMode::Impulse);
    // Only the body and collider are removed here, which leaves the piece visible but still. With
    // the defaults that happens after 3 seconds, and the whole copy goes after 30.
    destroy(piece, kPiecesSettle);
    if (auto* collider = piece->object()->getComponent<Collider>()) destroy(collider, kPiecesSettle);
  }
  destroy(pieces, removeShards);
  destroy(whole);
}

namespace {
// An empty result means that the content is valid; otherwise the text says what is missing.
std::string breakableFault(const Destructible& d) {
  if (!d.getComponent<Pickupable>()) return "a Destructible needs a Pickupable on its object";
  if (!d.fracturedTemplate) return "Destructible has no fracturedTemplate to break into";
  return {};
}
}  // namespace

GLOAM_REGISTER(Destructible) {
  type.base<Behaviour>()
      .field("fracturedTemplate", &Destructible::fracturedTemplate)
      .field("breakSound", &Destructible::breakSound)
      .field("removeShards", &Destructible::removeShards)
      .check(&breakableFault);
}

}  // namespace gloam
