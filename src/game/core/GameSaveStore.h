#pragma once
// The game's one save store, over the persistent data folder of the running world. The settings,
// the save slots and the menus all read and write through it, so the configuration that the
// settings object applies holds for every record. A save that fails puts a short notice on the
// screen, once for each cause.
#include "runtime/storage/save_store.h"

namespace gloam {

// Made on first use, and made again when the running world's data folder differs from the one it
// was made over (a new run of the program, or another world in the same process).
SaveStore& gameSaveStore();

}  // namespace gloam
