/*
 * Pushes a physics object along one of its own axes. The field reader turns the content's named
 * flags into a Direction, onStart reduces that to a single unit vector in _Direction, and Action
 * scales it by _MovePower and applies it as a force. Changing selectDirection after the start has
 * no effect on later pushes.
 */
#include "game/world/Event_MoveObject.h"

#include "runtime/content/registry.h"
#include "runtime/physics/physics_body.h"

namespace gloam {

// Content writes the direction as an object of flags: {"up": true}.
template <>
struct FieldTraits<Direction> : PlainCopy<Direction> {
  // Both the schema and the reader use this table, so a flag added here is accepted by both.
  static constexpr std::pair<const char*, bool Direction::*> kFlags[] = {
      {"forward", &Direction::forward}, {"back", &Direction::back}, {"left", &Direction::left},
      {"right", &Direction::right},     {"up", &Direction::up},     {"down", &Direction::down}};
  static nlohmann::json schema() {
    nlohmann::json properties = nlohmann::json::object();
    for (const auto& [name, flag] : kFlags) properties[name] = {{"type", "boolean"}};
    return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
  }
  // Flags absent from the content keep the value already in out; an unknown key is reported as a
  // failure.
  static void read(Direction& out, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object of direction flags");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const auto* match = std::find_if(std::begin(kFlags), std::end(kFlags), [&](const auto& f) { return it.key() == f.first; });
      if (match == std::end(kFlags)) ctx.fail("unknown direction " + it.key());
      // The key is on the context's path while its value is read, so a failure there can be traced
      // to that flag, such as .up.
      ctx.push("." + it.key());
      FieldTraits<bool>::read(out.*(match->second), it.value(), ctx);
      ctx.pop();
    }
  }
};

GLOAM_REGISTER(Event_MoveObject) {
  type.base<Behaviour>()
      .field("_TargetObject", &Event_MoveObject::_TargetObject)
      .field("_MovePower", &Event_MoveObject::_MovePower)
      .field("selectDirection", &Event_MoveObject::selectDirection)
      .method("Action", &Event_MoveObject::Action);
}

void Event_MoveObject::onStart() {
  const Direction& d = selectDirection;
  const std::pair<bool, Vector3> flags[] = {{d.forward, {0, 0, 1}}, {d.back, {0, 0, -1}}, {d.left, {-1, 0, 0}},
                                            {d.right, {1, 0, 0}},   {d.up, {0, 1, 0}},     {d.down, {0, -1, 0}}};
  // Starts from zero, so with no flag set the push has no force. With several set the last in the
  // list wins: forward and up together give (0, 1, 0), not a diagonal.
  _Direction = {};
  for (const auto& [set, axis] : flags)
    if (set) _Direction = axis;
}

void Event_MoveObject::Action() {
  SceneObject* target = _TargetObject;
  if (!target) return;
  PhysicsBody* body = target->getComponent<PhysicsBody>();
  // A target without a body gets one at the first push and keeps it for later ones.
  if (!body) body = target->addComponent<PhysicsBody>();
  // The direction is in the target's own axes and is turned to world axes at each push, so it
  // follows the object's current rotation.
  body->addForce(target->transformDirection(_Direction * _MovePower), ForceMode::Force);
}

}  // namespace gloam
