// Opening a sealed save file with a test key: a fault or a record, which then decodes or not; and
// the bytes sealed afresh must open to themselves.
#include <algorithm>
#include <cstdlib>

#include "runtime/storage/sealing.h"
#include "support/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gloam;
  static const bool started = storage::startCipher();
  if (!started) std::abort();
  storage::SecretKey key;
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(i * 7 + 1);
  const std::span<const unsigned char> bytes(data, size);
  const storage::Opened opened = storage::open(key, "Savegame_1/SaveGame", bytes);
  if (opened.fault.empty()) fuzz::checkRoundTrip(opened.record);
  const storage::Opened again = storage::open(key, "Savegame_1/SaveGame", storage::seal(key, "Savegame_1/SaveGame", bytes));
  if (!again.fault.empty() || !std::ranges::equal(again.record, bytes)) std::abort();
  return 0;
}
