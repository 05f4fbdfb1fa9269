/*
 * Keeps one store for the process and rebuilds it, failure listener included, when the data folder
 * changes; callers should fetch it anew, not hold the reference.
 */
#include "game/core/GameSaveStore.h"

#include <memory>

#include "game/core/SaveNotice.h"
#include "runtime/core/app.h"

namespace gloam {

SaveStore& gameSaveStore() {
  static std::unique_ptr<SaveStore> store;
  const std::filesystem::path& folder = App::persistentDataPath();
  if (!store || store->folder() != folder) {
    store = std::make_unique<SaveStore>(folder);
    store->setFailureListener(SaveNotice::reporter());
  }
  return *store;
}

}  // namespace gloam
