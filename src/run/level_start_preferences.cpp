/*
 * Keeps the choice for the next run in one record shared by the whole process, behind static
 * methods. Each Select method sets the mode and replaces the whole selection, so data of an
 * earlier mode cannot linger beside the new. Location and difficulty are not part of that
 * selection: they are read afresh from the shop and the stored preferences on each call.
 * ResetDirty notes the current location, difficulty and mode, and IsDirty compares against that
 * note.
 */
#include "run/level_start_preferences.h"

#include "core/stored_prefs_wrapper.h"
#include "engine/base/state_reset.h"
#include "run/progression/level_up_manager.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

constexpr std::string_view DIFFICULTY_KEY = "Difficulty";

/// What Clear forgets.
struct Selection {
    bool startTutorial = false;
    bool initialized = false;
    std::shared_ptr<PimoMobData> mobData;
    std::shared_ptr<VersusData> versusData;
    std::shared_ptr<VersusMatchData> matchData;
    std::shared_ptr<SocialUserFriend> multiplayerSendMatchFriend;
};

struct Record {
    // Stands outside Selection so that Clear leaves it alone.
    GameMode gameMode = GameMode::None;
    Selection selection;
    DifficultyType lastDifficulty = DifficultyType::Easy;
    LocationType lastLocation = LocationType::FrozenLane;
    GameMode lastGameMode = GameMode::Normal;
};

Record record;
// Puts back the whole record, including the mode and the values IsDirty compares with, where Clear
// resets only the selection.
const StateReset RESET([] { record = {}; });

void Select(GameMode mode, Selection selection) {
    record.gameMode = mode;
    record.selection = std::move(selection);
    // Set after the move, because the selections passed in leave this flag at its default of
    // false.
    record.selection.initialized = true;
}

}  // namespace

REGISTER_COMPONENT(EditorLevelStartPreference);

LocationType LevelStartPreferences::Location() {
    const std::shared_ptr<ItemInfo> world = Shop::Instance()->GetCurrentWorld();
    // The shop's item id is cast straight to the location, and SelectLocation casts the other way,
    // so the ids of worlds and the values of LocationType must stay equal.
    return world ? static_cast<LocationType>(world->Id) : LocationType::FrozenLane;
}

DifficultyType LevelStartPreferences::Difficulty() {
    const auto stored = static_cast<DifficultyType>(StoredPrefsWrapper::GetInt(DIFFICULTY_KEY, 0));
    // A negative stored value names no difficulty and would index past the difficulty tables, so it reads as Easy
    // too; so does any choice in a scene without the level, which cannot tell whether it is unlocked.
    if (stored <= DifficultyType::Easy || !LevelUpManager::IsAvailable()) {
        return DifficultyType::Easy;
    }
    // A locked choice falls back to Easy, not to the highest unlocked level: with 1 unlocked, a
    // stored 2 reads as Easy. The stored value is left as it is, so it counts again once its level
    // is unlocked.
    return stored <= LevelUpManager::Instance()->UnlockedLevel() ? stored : DifficultyType::Easy;
}

GameMode LevelStartPreferences::GetGameMode() {
    return record.gameMode;
}

bool LevelStartPreferences::StartTutorial() {
    return record.selection.startTutorial;
}

bool LevelStartPreferences::Initialized() {
    return record.selection.initialized;
}

// This and the next three return references into the record, so a later selection or clear changes
// what the caller sees. Copy the pointer to keep the data.
const std::shared_ptr<PimoMobData>& LevelStartPreferences::MobData() {
    return record.selection.mobData;
}

const std::shared_ptr<VersusData>& LevelStartPreferences::GetVersusData() {
    return record.selection.versusData;
}

const std::shared_ptr<VersusMatchData>& LevelStartPreferences::MatchData() {
    return record.selection.matchData;
}

const std::shared_ptr<SocialUserFriend>& LevelStartPreferences::MultiplayerSendMatchFriend() {
    return record.selection.multiplayerSendMatchFriend;
}

void LevelStartPreferences::SelectLocation(LocationType location, DifficultyType difficulty) {
    Select(GameMode::Normal, {});
    Shop::Instance()->Select(static_cast<int>(location));
    StoredPrefsWrapper::SetInt(DIFFICULTY_KEY, static_cast<int>(difficulty));
}

void LevelStartPreferences::SelectTutorial() {
    Select(GameMode::Normal, {.startTutorial = true});
}

void LevelStartPreferences::SelectMob(std::shared_ptr<PimoMobData> challenge) {
    Select(GameMode::Mob, {.mobData = std::move(challenge)});
}

void LevelStartPreferences::SelectVersusSinglerPlayer(std::shared_ptr<VersusData> stage) {
    Select(GameMode::VersusSinglePlayer, {.versusData = std::move(stage)});
}

void LevelStartPreferences::SelectVersusMultiplayerSendMatch(std::shared_ptr<VersusData> definition,
                                                             std::shared_ptr<SocialUserFriend> opponent) {
    Select(GameMode::VersusMultiplayerSendMatch,
           {.versusData = std::move(definition), .multiplayerSendMatchFriend = std::move(opponent)});
}

void LevelStartPreferences::SelectVersusMultiplayerReplyMatch(std::shared_ptr<VersusMatchData> match) {
    Select(GameMode::VersusMultiplayerReplyMatch, {.matchData = std::move(match)});
}

void LevelStartPreferences::Clear() {
    record.selection = {};
}

// The mode stays as it was, so IsMobActive can still be true while MobData is null. ClearVersus
// works the same way.
void LevelStartPreferences::ClearMob() {
    record.selection.mobData = nullptr;
}

void LevelStartPreferences::ClearVersus() {
    record.selection.versusData = nullptr;
}

// Changes only this flag, whereas SelectTutorial also sets the mode, drops the other data and
// marks the record as initialized.
void LevelStartPreferences::SetStartTutorialFlag() {
    record.selection.startTutorial = true;
}

void LevelStartPreferences::ResetStartTutorialFlag() {
    record.selection.startTutorial = false;
}

bool LevelStartPreferences::IsDirty() {
    // Only these three values count, so swapping one mob challenge for another is no change. In a
    // fresh record the mode is None and the last mode Normal, which already reads as changed.
    return record.lastLocation != Location() || record.lastDifficulty != Difficulty() ||
           record.lastGameMode != record.gameMode;
}

void LevelStartPreferences::ResetDirty() {
    record.lastLocation = Location();
    record.lastDifficulty = Difficulty();
    record.lastGameMode = record.gameMode;
}

}  // namespace vallundo
