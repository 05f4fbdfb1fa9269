#pragma once
// A content folder for the harnesses that load scenes and templates: the project's own settings,
// templates and assets, and scenes and templates that the fuzzer's bytes are written to.
#include <filesystem>
#include <memory>

#include "runtime/core/world.h"

namespace gloam::fuzz {

// Under the scratch folder: every entry of the project's content linked in, but for scenes/
// (empty) and templates/ (each template linked in, so that a harness may write its own beside them).
const std::filesystem::path& contentFolder();
// A headless world over that folder, made once.
World& contentWorld();

}  // namespace gloam::fuzz
