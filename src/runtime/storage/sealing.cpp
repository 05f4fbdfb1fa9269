/*
 * Turns a record into an encrypted, authenticated file image and back, and handles the parameters
 * its key is derived from. freshKeyParameters draws a salt, encodeKeyParameters and
 * decodeKeyParameters carry it through storage, and deriveKey makes from it and the password the
 * key that seal and open take. A lost or changed salt leaves earlier files unreadable, because the
 * same password then derives another key. Decoding, deriving and opening report failure through an
 * empty optional or a fault text.
 */
#include "runtime/storage/sealing.h"

#include <sodium.h>

#include <algorithm>

namespace gloam::storage {
namespace {

constexpr std::array<unsigned char, 4> kSaveMagic = {'G', 'L', 'S', 'V'};
constexpr std::array<unsigned char, 4> kKeyMagic = {'G', 'L', 'S', 'K'};
// Serves two formats: the save files, and the older key parameter files that decodeKeyParameters
// still accepts. Raising it for the save files would also make those older parameter files be
// refused.
constexpr std::uint64_t kFormatVersion = 1;
// Key parameters of version 2 end in a checksum of their own, so that a flipped bit of the salt
// shows as damage instead of a key that opens nothing; version 1 files are still read.
constexpr std::uint64_t kKeyFormatVersion = 2;
constexpr std::size_t kKeyChecksumBytes = 16;
constexpr int kVersionBytes = 2;
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
// 4 bytes of magic, 2 of version and 24 of nonce put the ciphertext at offset 30. With the 16-byte
// tag, the smallest file, holding an empty record, has 46 bytes.
constexpr std::size_t kHeaderBytes = kSaveMagic.size() + kVersionBytes + kNonceBytes;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// Bounds that no build chooses; a stored cost outside them is damage and must not stall the game.
constexpr unsigned long long kMaxPasses = 16;
constexpr std::size_t kMaxMemoryBytes = std::size_t{1} << 30;

// sealing.h spells these sizes as plain numbers and the library gets bare pointers, so an array
// that is too short would otherwise be overrun unnoticed.
static_assert(sizeof(SecretKey) == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(sizeof(KeyParameters::salt) == crypto_pwhash_SALTBYTES);

bool costInRange(const KeyDerivationCost& cost) {
  return cost.passes >= crypto_pwhash_OPSLIMIT_MIN && cost.passes <= kMaxPasses &&
         cost.memoryBytes >= crypto_pwhash_MEMLIMIT_MIN && cost.memoryBytes <= kMaxMemoryBytes;
}

// Magic and version sit in the header and are authenticated with the record's key.
Bytes additionalData(std::string_view recordKey) {
  // The key goes last, after six bytes of fixed width, so two different keys never yield the same
  // data.
  ByteWriter ad;
  ad.bytes(kSaveMagic);
  ad.fixed(kFormatVersion, kVersionBytes);
  ad.bytes({reinterpret_cast<const unsigned char*>(recordKey.data()), recordKey.size()});
  return std::move(ad.data());
}

}  // namespace

bool startCipher() {
  // A negative result is failure; 1 only means already started. The static keeps the first
  // outcome, failure included, and its initialisation is guarded if two threads arrive together.
  static const bool started = sodium_init() >= 0;
  return started;
}

KeyDerivationCost KeyDerivationCost::production() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

KeyParameters freshKeyParameters(KeyDerivationCost cost) {
  KeyParameters parameters{cost, {}};
  randombytes_buf(parameters.salt.data(), parameters.salt.size());
  return parameters;
}

namespace {

std::array<unsigned char, kKeyChecksumBytes> keyChecksum(std::span<const unsigned char> bytes) {
  std::array<unsigned char, kKeyChecksumBytes> sum;
  crypto_generichash(sum.data(), sum.size(), bytes.data(), bytes.size(), nullptr, 0);
  return sum;
}

}  // namespace

Bytes encodeKeyParameters(const KeyParameters& parameters) {
  ByteWriter out;
  out.bytes(kKeyMagic);
  out.fixed(kKeyFormatVersion, kVersionBytes);
  out.fixed(parameters.cost.passes, 8);
  out.fixed(parameters.cost.memoryBytes, 8);
  out.bytes(parameters.salt);
  // The sum is taken before it is appended, so it covers the 38 bytes of magic, version, cost and
  // salt; the whole comes to 54 bytes.
  out.bytes(keyChecksum(out.data()));
  return std::move(out.data());
}

std::optional<KeyParameters> decodeKeyParameters(std::span<const unsigned char> bytes) {
  ByteReader in(bytes);
  const auto magic = in.take(kKeyMagic.size());
  const auto version = in.fixed(kVersionBytes);
  KeyParameters parameters{{in.fixed(8), static_cast<std::size_t>(in.fixed(8))}, {}};
  const auto salt = in.take(parameters.salt.size());
  // A version 2 file with anything but 16 bytes left falls to the next branch and is refused
  // there, since only version 1 passes it.
  if (version == kKeyFormatVersion && in.remaining() == kKeyChecksumBytes) {
    const auto checked = bytes.first(bytes.size() - kKeyChecksumBytes);
    if (!std::ranges::equal(in.take(kKeyChecksumBytes), keyChecksum(checked))) return std::nullopt;
  } else if (version != kFormatVersion) {
    return std::nullopt;
  }
  if (!in.done() || !std::ranges::equal(magic, kKeyMagic) || !costInRange(parameters.cost)) return std::nullopt;
  std::ranges::copy(salt, parameters.salt.begin());
  return parameters;
}

std::optional<SecretKey> deriveKey(std::string_view password, const KeyParameters& parameters) {
  // Before the start, Argon2 would run on its slow portable code.
  if (!startCipher() || !costInRange(parameters.cost)) return std::nullopt;
  SecretKey secret;
  if (crypto_pwhash(secret.data(), secret.size(), password.data(), password.size(), parameters.salt.data(),
                    parameters.cost.passes, parameters.cost.memoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return std::nullopt;
  }
  return secret;
}

Bytes seal(const SecretKey& secret, std::string_view recordKey, std::span<const unsigned char> record) {
  Bytes file(kHeaderBytes + record.size() + kTagBytes);
  ByteWriter header;
  header.bytes(kSaveMagic);
  header.fixed(kFormatVersion, kVersionBytes);
  std::ranges::copy(header.data(), file.begin());
  unsigned char* nonce = file.data() + header.data().size();
  // Random nonces are safe with XChaCha20's 192 bits; no counter has to survive a crash.
  randombytes_buf(nonce, kNonceBytes);
  const Bytes ad = additionalData(recordKey);
  crypto_aead_xchacha20poly1305_ietf_encrypt(file.data() + kHeaderBytes, nullptr, record.data(), record.size(),
                                             ad.data(), ad.size(), nullptr, nonce, secret.data());
  return file;
}

Opened open(const SecretKey& secret, std::string_view recordKey, std::span<const unsigned char> file) {
  if (file.size() < kHeaderBytes + kTagBytes) return {{}, "truncated"};
  ByteReader header(file.first(kHeaderBytes));
  if (!std::ranges::equal(header.take(kSaveMagic.size()), kSaveMagic)) return {{}, "not a save file"};
  if (const auto version = header.fixed(kVersionBytes); version != kFormatVersion) {
    return {{}, "unsupported format version " + std::to_string(version)};
  }
  const auto nonce = header.take(kNonceBytes);
  const auto sealed = file.subspan(kHeaderBytes);
  const Bytes ad = additionalData(recordKey);
  // The size check at the top leaves at least the tag here, so the subtraction cannot wrap; a
  // 46-byte file gives an empty record.
  Bytes record(sealed.size() - kTagBytes);
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(record.data(), nullptr, nullptr, sealed.data(), sealed.size(),
                                                 ad.data(), ad.size(), nonce.data(), secret.data()) != 0) {
    return {{}, "failed authentication: damaged, tampered with, or saved under another key or password"};
  }
  return {std::move(record), {}};
}

}  // namespace gloam::storage
