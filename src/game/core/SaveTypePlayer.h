#pragma once
// The player record of a save slot: placement and health.
#include <vector>

#include "runtime/core/math.h"
#include "runtime/storage/record_format.h"

namespace gloam {

// A vector is stored as a list of its three floats; a list of another length keeps the default.
template <>
struct storage::Codec<Vector3> {
  static constexpr Tag tag = Tag::List;
  static void write(ByteWriter& out, const Vector3& value) {
    Codec<std::vector<float>>::write(out, {value.x, value.y, value.z});
  }
  static bool read(ByteReader& in, Vector3& value, ReadContext& context) {
    std::vector<float> xyz;
    if (!Codec<std::vector<float>>::read(in, xyz, context) || xyz.size() != 3) return false;
    value = Vector3(xyz[0], xyz[1], xyz[2]);
    return true;
  }
};

struct SaveTypePlayer {
  Vector3 _PlayerPosition;
  Vector3 _BodyRotation;
  Vector3 _HeadRotation;
  int HP = 0;
  // Never written nor read by the game; kept so the record's layout is complete.
  int Ammunition = 0;

  template <class V>
  void fields(V& v) {
    v("_PlayerPosition", _PlayerPosition);
    v("_BodyRotation", _BodyRotation);
    v("_HeadRotation", _HeadRotation);
    v("HP", HP);
    v("Ammunition", Ammunition);
  }
};

}  // namespace gloam
