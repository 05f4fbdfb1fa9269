#include "runtime/storage/save_store.h"

#include <sodium.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "runtime/core/log.h"
#include "runtime/core/size_caps.h"
#include "runtime/storage/durable_file.h"

#ifndef GLOAM_SAVE_PASSWORD
#error "GLOAM_SAVE_PASSWORD must be defined; the build takes it from the CMake cache entry of that name"
#endif

namespace gloam {
namespace {

// The key parameters are kept twice, each copy written durably before the other: one damaged copy
// is named and replaced from the other, and only both damaged lose the saves.
constexpr std::string_view kKeyParametersFile = "store.key";
constexpr std::string_view kKeyParametersCopy = "store.key.copy";
constexpr std::size_t kReadableLength = 40;

bool isReadable(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Keys may hold any bytes, yet each fault must stay one log line.
std::string quoted(std::string_view key) {
  std::string out = "\"";
  for (const unsigned char c : key) {
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string about(std::string_view key) { return "Save " + quoted(key); }

// The readable part only helps whoever looks into the folder; the hash makes the name unique, and
// as lower-case hex it stays unique on case-insensitive file systems.
std::string fileName(std::string_view key) {
  std::string name;
  for (const char c : key.substr(0, kReadableLength)) name += isReadable(c) ? c : '-';
  unsigned char hash[16];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr, 0);
  char hex[sizeof hash * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
  return name + "." + hex + ".save";
}

std::string movedAsideText(const std::error_code& error, const std::filesystem::path& aside) {
  return error ? "could not be moved aside: " + error.message() : "moved aside as " + aside.filename().string();
}

}  // namespace

// The worker writes the key and then the flag; the main thread reads the key only once it has seen
// the flag, or after joining.
struct SaveStore::PreparedKey {
  std::optional<storage::SecretKey> key;
  std::atomic<bool> done{false};
  std::thread worker;
};

SaveStore::SaveStore(std::filesystem::path folder, SaveStoreConfig config)
    : folder_(std::move(folder)), config_(std::move(config)) {
  // File names are hashed with the library, so it starts first.
  storage::startCipher();
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) Log::write("Save folder " + folder_.string() + " cannot be made: " + error.message());
  for (const auto& leftover : storage::removePartialFiles(folder_)) {
    Log::write("Save folder " + folder_.string() + ": " + leftover.from.filename().string() +
               " is not a regular file; " + movedAsideText(leftover.error, leftover.to));
  }
}

SaveStore::~SaveStore() { forgetSecretKey(); }

void SaveStore::configure(SaveStoreConfig config) {
  forgetSecretKey();
  config_ = std::move(config);
}

void SaveStore::prepareKey() {
  if (secret_ || prepared_ || !storage::startCipher()) return;
  // Reading or creating the parameters file is quick and stays here; a fault shows up, with its
  // log line, at the first save or load, which tries again.
  std::string fault;
  const auto parameters = keyParameters(fault);
  if (!parameters) return;
  prepared_ = std::make_unique<PreparedKey>();
  prepared_->worker = std::thread([prepared = prepared_.get(), password = config_.password.value_or(GLOAM_SAVE_PASSWORD),
                                   parameters = *parameters]() mutable {
    prepared->key = storage::deriveKey(password, parameters);
    sodium_memzero(password.data(), password.size());
    prepared->done = true;
  });
}

bool SaveStore::keyReady() const {
  return prepared_ ? prepared_->done.load() && prepared_->key.has_value() : secret_.has_value();
}

void SaveStore::takePreparedKey() {
  if (!prepared_) return;
  prepared_->worker.join();
  secret_ = prepared_->key;
  if (prepared_->key) sodium_memzero(prepared_->key->data(), prepared_->key->size());
  prepared_.reset();
}

bool SaveStore::exists(std::string_view key) const { return storage::isPresent(fileFor(key)); }

bool SaveStore::remove(std::string_view key) {
  const auto error = storage::removeDurably(fileFor(key));
  if (error) Log::write(about(key) + " not removed from " + folder_.string() + ": " + error.message());
  return !error;
}

std::filesystem::path SaveStore::fileFor(std::string_view key) const { return folder_ / fileName(key); }

bool SaveStore::saveEncoded(std::string_view key, const storage::Bytes& record) {
  std::string fault;
  // A folder at the name would fail every save for ever; it goes aside as a damaged record does.
  if (storage::isPresentButNotRegular(fileFor(key))) reject(key, "not a regular file");
  if (const auto* secret = secretKey(fault)) {
    const auto error = storage::writeDurably(fileFor(key), storage::seal(*secret, key, record));
    if (!error) return true;
    fault = error.message();
  }
  Log::write(about(key) + " not saved in " + folder_.string() + ": " + fault);
  if (failureListener_) failureListener_(key, fault);
  return false;
}

std::optional<storage::Bytes> SaveStore::loadEncoded(std::string_view key) {
  storage::Bytes sealed;
  if (const auto error = storage::readWhole(fileFor(key), sealed, caps::kStoreFileBytes)) {
    if (storage::isFileFault(error))
      reject(key, error.message());
    else if (error != std::errc::no_such_file_or_directory)
      Log::write(about(key) + " not loaded: " + error.message());
    return std::nullopt;
  }
  std::string fault;
  const auto* secret = secretKey(fault);
  if (secret == nullptr) {
    Log::write(about(key) + " not loaded: " + fault);
    return std::nullopt;
  }
  auto opened = storage::open(*secret, key, sealed);
  if (!opened.fault.empty()) {
    reject(key, opened.fault);
    return std::nullopt;
  }
  return std::move(opened.record);
}

// Moved, never deleted: whoever investigates a lost save still has the bytes.
void SaveStore::reject(std::string_view key, std::string_view fault) {
  std::filesystem::path aside;
  const auto error = storage::moveAside(fileFor(key), aside);
  Log::write(about(key) + " rejected (" + std::string(fault) + "); " + movedAsideText(error, aside));
}

// Once per key and field for the life of the store: menus load the same records again and again.
void SaveStore::reportMismatches(std::string_view key, const std::vector<std::string>& fields) {
  for (const auto& field : fields) {
    if (reportedMismatches_.emplace(key, field).second) {
      Log::write(about(key) + ": field " + field + " is stored with another type; its default is kept");
    }
  }
}

const storage::SecretKey* SaveStore::secretKey(std::string& fault) {
  takePreparedKey();
  if (secret_) return &*secret_;
  if (!storage::startCipher()) {
    fault = "the cipher library could not start";
    return nullptr;
  }
  const auto parameters = keyParameters(fault);
  if (!parameters) return nullptr;
  secret_ = storage::deriveKey(config_.password.value_or(GLOAM_SAVE_PASSWORD), *parameters);
  if (!secret_) fault = "the key could not be derived (not enough memory)";
  return secret_ ? &*secret_ : nullptr;
}

// What one copy of the key parameters holds: absent with neither damage nor fault when there is no
// file; a fault when it could not be read (tried again later); damage when it cannot be trusted.
struct SaveStore::KeyCopy {
  std::filesystem::path file;
  std::optional<storage::KeyParameters> parameters;
  bool current = false;  // written in this build's format
  std::string damage, fault;
};

SaveStore::KeyCopy SaveStore::readKeyCopy(std::string_view name) const {
  KeyCopy copy{folder_ / name, {}, false, {}, {}};
  storage::Bytes bytes;
  const auto error = storage::readWhole(copy.file, bytes, caps::kStoreFileBytes);
  if (error == std::errc::no_such_file_or_directory) return copy;
  if (error && !storage::isFileFault(error)) {
    copy.fault = "key parameters unreadable: " + error.message();
  } else if (error) {
    copy.damage = error.message();
  } else if (auto parameters = storage::decodeKeyParameters(bytes); !parameters) {
    copy.damage = "unreadable";
  } else if (parameters->cost != config_.cost && parameters->cost != storage::KeyDerivationCost::production()) {
    copy.damage = "a key cost that this build never writes";
  } else {
    copy.parameters = parameters;
    copy.current = bytes == storage::encodeKeyParameters(*parameters);
  }
  return copy;
}

std::optional<storage::KeyParameters> SaveStore::keyParameters(std::string& fault) {
  KeyCopy first = readKeyCopy(kKeyParametersFile), second = readKeyCopy(kKeyParametersCopy);
  for (const KeyCopy* copy : {&first, &second}) {
    if (!copy->fault.empty()) {
      fault = copy->fault;
      return std::nullopt;
    }
  }
  // The first copy is the one created exclusively, so the saves were sealed under it.
  if (first.parameters && second.parameters && *first.parameters != *second.parameters) {
    second.damage = "not the same as " + std::string(kKeyParametersFile);
    second.parameters.reset();
  }
  const KeyCopy* good = first.parameters ? &first : second.parameters ? &second : nullptr;
  if (good == nullptr) {
    if (!moveDamagedKeyCopies({&first, &second}, fault)) return std::nullopt;
    return freshKeyParameters(fault);
  }
  KeyCopy& other = good == &first ? second : first;
  if (!other.damage.empty()) {
    std::filesystem::path aside;
    const auto moved = storage::moveAside(other.file, aside);
    Log::write("Save key parameters: " + other.file.filename().string() + " damaged (" + other.damage + "); " +
               movedAsideText(moved, aside) + "; the other copy is used");
  }
  for (const KeyCopy* copy : {&first, &second}) {
    if (!copy->current || copy->parameters != good->parameters) writeKeyCopy(copy->file, *good->parameters);
  }
  return good->parameters;
}

// False, with the fault, when a damaged copy stays where a fresh one must go.
bool SaveStore::moveDamagedKeyCopies(std::initializer_list<const KeyCopy*> copies, std::string& fault) {
  std::string damage, asides;
  for (const KeyCopy* copy : copies) {
    if (copy->damage.empty()) continue;
    std::filesystem::path aside;
    if (const auto moved = storage::moveAside(copy->file, aside)) {
      fault = "key parameters damaged and not moved aside: " + moved.message();
      return false;
    }
    damage += (damage.empty() ? "" : "; ") + copy->file.filename().string() + ": " + copy->damage;
    asides += (asides.empty() ? "" : " and ") + aside.filename().string();
  }
  if (!damage.empty()) {
    Log::write("Save key parameters damaged (" + damage + "); moved aside as " + asides +
               ", saves made before will not open");
  }
  return true;
}

std::optional<storage::KeyParameters> SaveStore::freshKeyParameters(std::string& fault) {
  const auto fresh = storage::freshKeyParameters(config_.cost);
  // Created, never replaced: if another store got there first, its parameters win.
  if (const auto error = storage::createDurably(folder_ / kKeyParametersFile, storage::encodeKeyParameters(fresh))) {
    if (error == std::errc::file_exists) {
      if (const KeyCopy winner = readKeyCopy(kKeyParametersFile); winner.parameters) return winner.parameters;
    }
    fault = "key parameters not written: " + error.message();
    return std::nullopt;
  }
  writeKeyCopy(folder_ / kKeyParametersCopy, fresh);
  return fresh;
}

// A copy that cannot be written now is written at a later start; the other copy holds meanwhile.
void SaveStore::writeKeyCopy(const std::filesystem::path& file, const storage::KeyParameters& parameters) {
  if (const auto error = storage::writeDurably(file, storage::encodeKeyParameters(parameters)))
    Log::write("Save key parameters: " + file.filename().string() + " not written: " + error.message());
}

void SaveStore::forgetSecretKey() {
  takePreparedKey();
  if (secret_) sodium_memzero(secret_->data(), secret_->size());
  secret_.reset();
}

}  // namespace gloam
