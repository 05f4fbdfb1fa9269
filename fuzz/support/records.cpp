/*
 * Holds the record format to being stable after one encoding, whatever form the accepted input
 * had.
 */
#include "support/records.h"

#include <cstdlib>

namespace gloam::fuzz {

void checkRoundTrip(std::span<const unsigned char> bytes) {
  Everything first;
  std::vector<std::string> mismatched;
  if (!storage::decodeRecord(bytes, first, mismatched)) return;
  const storage::Bytes encoded = storage::encodeRecord(first);
  Everything second;
  mismatched.clear();
  // Mismatched fields are tolerated in the input, not in bytes encoded here.
  if (!storage::decodeRecord(encoded, second, mismatched) || !mismatched.empty()) std::abort();
  if (storage::encodeRecord(second) != encoded) std::abort();
}

}  // namespace gloam::fuzz
