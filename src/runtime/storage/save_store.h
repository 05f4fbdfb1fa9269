#pragma once
// The save store: keyed records, one encrypted and authenticated file per key in a data folder.
// Files that are damaged, tampered with, copied under another key or sealed under another password
// read as absent; the store logs one line, moves the file aside and the game goes on. Main thread
// only, like the rest of the game, except for the key derivation that prepareKey hands to a
// worker thread.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/storage/record_format.h"
#include "runtime/storage/sealing.h"

namespace gloam {

// Every record is written in the binary record format and encrypted; what remains to choose is
// the password and the cost of deriving the key from it.
struct SaveStoreConfig {
  // Absent: the password this build was configured with.
  std::optional<std::string> password;
  // Used when the folder gets its key parameters, on first use; later the stored ones apply if
  // their cost is this one or the production cost, and are damage otherwise.
  storage::KeyDerivationCost cost = storage::KeyDerivationCost::production();
};

class SaveStore {
 public:
  explicit SaveStore(std::filesystem::path folder, SaveStoreConfig config = {});
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // Applies to every later save and load.
  void configure(SaveStoreConfig config);
  // Told of every save that fails, with the record's key and the fault, so that the player can be
  // told too.
  using FailureListener = std::function<void(std::string_view key, std::string_view fault)>;
  void setFailureListener(FailureListener listener) { failureListener_ = std::move(listener); }

  // Derives the key on a worker thread (about 90 ms and 64 MiB at the production cost), so that
  // the first save does not derive it on the main thread, inside a frame or the pause callback
  // of a phone going to the background. The first save or load that needs the key takes it,
  // waiting only if the worker is not done yet. Once per configuration; later calls do nothing.
  void prepareKey();
  // The key is derived (by prepareKey's worker or by a save or load) and no derivation runs.
  bool keyReady() const;

  // Looks at the folder only: a damaged file counts until a load finds the damage and moves it aside.
  bool exists(std::string_view key) const;

  // False (and one log line, and the failure listener's call) when the record could not be
  // written; the earlier record then stays.
  template <SaveRecord R>
  bool save(std::string_view key, const R& record) {
    return saveEncoded(key, storage::encodeRecord(record));
  }

  // Absent when nothing is stored under the key or the stored file cannot be trusted.
  template <SaveRecord R>
  std::optional<R> load(std::string_view key) {
    const auto encoded = loadEncoded(key);
    if (!encoded) return std::nullopt;
    R record;
    std::vector<std::string> mismatched;
    if (!storage::decodeRecord(*encoded, record, mismatched)) {
      reject(key, "malformed record");
      return std::nullopt;
    }
    reportMismatches(key, mismatched);
    return record;
  }

  // Removing a key that is not stored succeeds.
  bool remove(std::string_view key);

  // Any key, including "..", "/" or NUL, maps to a plain file name inside the folder.
  std::filesystem::path fileFor(std::string_view key) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  bool saveEncoded(std::string_view key, const storage::Bytes& record);
  std::optional<storage::Bytes> loadEncoded(std::string_view key);
  void reject(std::string_view key, std::string_view fault);
  void reportMismatches(std::string_view key, const std::vector<std::string>& fields);
  const storage::SecretKey* secretKey(std::string& fault);
  struct KeyCopy;
  KeyCopy readKeyCopy(std::string_view name) const;
  std::optional<storage::KeyParameters> keyParameters(std::string& fault);
  bool moveDamagedKeyCopies(std::initializer_list<const KeyCopy*> copies, std::string& fault);
  std::optional<storage::KeyParameters> freshKeyParameters(std::string& fault);
  void writeKeyCopy(const std::filesystem::path& file, const storage::KeyParameters& parameters);
  void forgetSecretKey();
  void takePreparedKey();

  struct PreparedKey;
  std::filesystem::path folder_;
  SaveStoreConfig config_;
  std::optional<storage::SecretKey> secret_;
  std::unique_ptr<PreparedKey> prepared_;
  FailureListener failureListener_;
  std::set<std::pair<std::string, std::string>> reportedMismatches_;
};

}  // namespace gloam
