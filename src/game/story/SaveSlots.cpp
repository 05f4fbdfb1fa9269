#include "game/story/SaveSlots.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <tuple>

#include "game/core/GameSaveStore.h"
#include "game/core/Settings.h"
#include "game/story/Stages.h"
#include "runtime/content/library.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"

namespace gloam {

namespace {

// The order in which a deletion removes them; the records the game reads go last.
constexpr const char* kSlotRecords[] = {"/Doors", "/Enables", "/Events", "/Movings", "/Enemies", "/Player", "/SaveGame"};

// The scenes that never save: a record naming one is forged or damaged, and continuing it would
// load a menu or an end scene that hands the slot on again, for ever.
constexpr std::string_view kScenesThatNeverSave[] = {"MainMenu", "Oculus_MainMenu", "Level_End_Death", "Level_End_FullGame"};

// Why a record cannot have been written by a visit of the story; empty when it can.
std::string notOfTheStory(const SaveTypeGame& game) {
  if (!Stages::hasStageScript(game._Stage)) return "stage " + std::to_string(game._Stage) + " is none of the story's";
  if (std::ranges::find(kScenesThatNeverSave, game._Scene) != std::end(kScenesThatNeverSave))
    return "the scene " + game._Scene + " never saves";
  return {};
}

// Menus read a slot again and again; its fault is told once.
void tellOnce(int slot, const SaveTypeGame& game, const std::string& fault) {
  static std::set<std::tuple<int, std::string, int>> told;
  if (told.emplace(slot, game._Scene, game._Stage).second)
    Log::write("Savegame " + std::to_string(slot) + " is read as unreadable: " + fault);
}

std::function<std::tm()>& clockOverride() {
  static std::function<std::tm()> clock;
  return clock;
}

}  // namespace

std::string slotKey(int slot, std::string_view record) {
  return "Savegame_" + std::to_string(slot) + std::string(record);
}

bool slotUsed(int slot) { return gameSaveStore().exists(slotKey(slot, "/SaveGame")); }

std::optional<SaveTypeGame> slotGame(int slot) {
  auto game = gameSaveStore().load<SaveTypeGame>(slotKey(slot, "/SaveGame"));
  if (!game) return game;
  if (const std::string fault = notOfTheStory(*game); !fault.empty()) {
    tellOnce(slot, *game, fault);
    return std::nullopt;
  }
  return game;
}

void deleteSlot(int slot) {
  SaveStore& store = gameSaveStore();
  for (const char* record : kSlotRecords) store.remove(slotKey(slot, record));
}

std::string sceneToContinue(Settings& settings) {
  const int slot = settings._SavegameSlot;
  if (const auto game = slotGame(slot)) {
    if (sceneExists(game->_Scene)) {
      settings.loadNextStage = true;
      return game->_Scene;
    }
    Log::write("Savegame " + std::to_string(slot) + " names a scene that does not exist: " + game->_Scene);
  }
  settings.actStage = 0;
  return "Level_1";
}

bool sceneExists(std::string_view name) {
  const bool plain = !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
  // Found as the scene loader finds it: a level made as a glTF file counts as much as a JSON one.
  return plain && !ContentLibrary::sceneFile(World::current().app().contentPath, std::string(name)).empty();
}

std::tm saveClockNow() {
  if (clockOverride()) return clockOverride()();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void setSaveClock(std::function<std::tm()> clock) { clockOverride() = std::move(clock); }

}  // namespace gloam
