#include "hash_log.h"

#include <cinttypes>
#include <cstdio>

#include "runtime/core/state_hash.h"

namespace gloam {

bool HashLog::open(const std::string& path, std::optional<long> objectsAt) {
  out_.open(path, std::ios::trunc);
  objectsAt_ = objectsAt;
  return static_cast<bool>(out_);
}

void HashLog::frameDone(const World& world, long frame) {
  if (!out_.is_open()) return;
  const StateHash state = hashState(world);
  char line[96];
  std::snprintf(line, sizeof line, "%ld %016" PRIx64 " %016" PRIx64 " %016" PRIx64 "\n", frame, state.objects,
                state.sequences, state.random);
  out_ << line;
  if (objectsAt_ == frame) {
    hashEachObject(world, [&](const std::string& path, std::uint64_t hash) {
      std::snprintf(line, sizeof line, " %016" PRIx64 "\n", hash);
      out_ << "  " << path << line;
    });
  }
  // Flushed per frame, so that a run that crashes still shows how far it agreed.
  out_.flush();
}

}  // namespace gloam
