// The save store's key parameters as a data folder may hold them: a save and a load over them end
// in a key, or in the file moved aside, and never derive at a cost that no build writes.
#include "runtime/storage/save_store.h"
#include "support/records.h"
#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gloam;
  fuzz::silenceLog();
  const std::filesystem::path folder = fuzz::scratchFolder() / "saves";
  std::filesystem::remove_all(folder);
  fuzz::scratchFile("saves/store.key", data, size);
  SaveStore store(folder, {std::string("fuzz password"), {1, 8 * 1024}});
  store.save("Settings", fuzz::Inner{"Door", {1, 2}});
  store.load<fuzz::Inner>("Settings");
  return 0;
}
