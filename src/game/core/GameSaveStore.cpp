#include "game/core/GameSaveStore.h"

#include <memory>

#include "runtime/core/app.h"

namespace gloam {

SaveStore& gameSaveStore() {
  static std::unique_ptr<SaveStore> store;
  const std::filesystem::path& folder = App::persistentDataPath();
  if (!store || store->folder() != folder) store = std::make_unique<SaveStore>(folder);
  return *store;
}

}  // namespace gloam
