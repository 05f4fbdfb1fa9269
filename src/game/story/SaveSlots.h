#pragma once
// The three save slots in the game's save store: their keys, whether a slot is used, its game
// record, deleting a slot, and the clock that dates a save.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/SaveTypeGame.h"

namespace gloam {

class Settings;

constexpr int kSaveSlots = 3;

// "Savegame_" n followed by the record's suffix ("/SaveGame", "/Player", ...).
std::string slotKey(int slot, std::string_view record);
// A slot counts as used while its game record's key exists.
bool slotUsed(int slot);
// The slot's game record; absent when missing, when the store rejected (and moved aside) the file,
// or when it names a stage without a script or a scene that never saves (a forged record), which is
// told once.
std::optional<SaveTypeGame> slotGame(int slot);
// Removes every key of the slot, world-state keys included; keys never written are no fault.
void deleteSlot(int slot);

// The scene that continues the settings' current slot. With a readable record naming a scene that
// exists, sets `loadNextStage` and gives that scene. Otherwise logs why and gives "Level_1" as a
// new game (`actStage` 0): started with the stage that asked for it, "Level_1" would continue that
// stage's number instead of beginning the story. `loadNextStage` is then left to the caller.
std::string sceneToContinue(Settings& settings);

// Whether a level of that name exists in the content. Names come from save files: only plain
// names (letters, digits, '_', '-') count, so a stored name can never point outside the scenes.
bool sceneExists(std::string_view name);

// The local time a save is dated with; tests set a fixed one (an empty function restores the clock).
std::tm saveClockNow();
void setSaveClock(std::function<std::tm()> clock);

}  // namespace gloam
