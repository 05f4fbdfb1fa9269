#pragma once
// The cipher of the save files: XChaCha20-Poly1305 under a key that Argon2id derives from the
// password and the installation's salt. The record's key is authenticated with every file, so a file
// copied under another key does not open.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/storage/record_format.h"

namespace gloam::storage {

using SecretKey = std::array<unsigned char, 32>;

struct KeyDerivationCost {
  unsigned long long passes;
  std::size_t memoryBytes;
  // Argon2id's interactive limits: 64 MiB, 70 to 90 ms on one desktop core.
  static KeyDerivationCost production();
  bool operator==(const KeyDerivationCost&) const = default;
};

// What one installation derives its key with. Kept beside the saves, so that the key of the earlier
// saves is derived again; only costs that a build writes are taken back (a copied-in file must not
// make every save and load take seconds and a gigabyte).
struct KeyParameters {
  KeyDerivationCost cost;
  std::array<unsigned char, 16> salt;
  bool operator==(const KeyParameters&) const = default;
};

// Starts the cipher library, once however often it is called; false when it cannot start (no
// randomness), and then nothing can be sealed or opened.
bool startCipher();

KeyParameters freshKeyParameters(KeyDerivationCost cost);
Bytes encodeKeyParameters(const KeyParameters& parameters);
std::optional<KeyParameters> decodeKeyParameters(std::span<const unsigned char> bytes);

// Absent when the cost is out of range or the memory cannot be had.
std::optional<SecretKey> deriveKey(std::string_view password, const KeyParameters& parameters);

Bytes seal(const SecretKey& secret, std::string_view recordKey, std::span<const unsigned char> record);

struct Opened {
  Bytes record;
  std::string fault;  // empty when the file opened
};
Opened open(const SecretKey& secret, std::string_view recordKey, std::span<const unsigned char> file);

}  // namespace gloam::storage
