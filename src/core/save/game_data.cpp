/*
 * Holds the player's progress in memory and moves it to and from the stored preferences.
 * ChooseStoredSave finds the text and device id that open together, Load turns that text into game
 * data, and Save encodes the data again. Changes to cash and item counts are also noted as
 * unsynced actions, which the cloud sync takes as a snapshot and ClearActions subtracts once they
 * are written. ChooseStoredSave belongs before Load, because it settles the device id and may
 * replace the stored text.
 */
#include "core/save/game_data.h"

#include "core/crypto/xor_encryption.h"
#include "core/save/save_codec.h"
#include "core/save/save_limits.h"
#include "engine/base/log.h"
#include "engine/data/gzip.h"
#include "engine/math/scalar.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/phone_services.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "run/missions/mission.h"

namespace vallundo {
namespace {

/// Stops at the ends of int.
int Sum(std::int64_t a, std::int64_t b) {
    // The sum is made in 64 bits, where two ints cannot overflow, and a double holds such a sum
    // exactly: 2147483647 + 1 arrives whole and is then cut to 2147483647.
    return TruncateToInt(static_cast<double>(a + b));
}

int Difference(std::int64_t a, std::int64_t b) {
    return Sum(a, -b);
}

/// The first record with that id, or null.
template <class List, class Record>
auto* FindById(List& list, int Record::*idField, int id) {
    const auto found = std::ranges::find(list, id, idField);
    // The pointer leads into the list itself, so it lasts only until the list grows or is cleared.
    return found != list.end() ? &*found : nullptr;
}

std::string StorageKey() {
    const std::string user = GameServices::Current().UserId();
    // Each signed-in user has a save of their own: user 42 gets GameData_42. The user is asked for
    // at every call, so the key follows a change of user.
    return user.empty() ? "GameData" : fmt::format("GameData_{}", user);
}

void KeepDamagedSave(const std::string& text) {
    if (text.empty()) {
        return;
    }
    if (!DataFolder::IsWritable()) {
        Log::Warning("The saved game cannot be read; it stays as it is, since nothing is saved");
        return;
    }
    // A file is tried first and a preference entry second, so that the next Save does not destroy
    // the only copy of the text.
    if (const Result<std::string> file = DataFolder::KeepAside("damaged-save", text)) {
        Log::Warning("The saved game cannot be read; its text is kept in {}", *file);
    } else {
        // The write that replaces the save then carries the old text along.
        StoredPrefs::SetString("DamagedGameData", text);
        Log::Error("The saved game cannot be read, and {}; its text is kept as DamagedGameData", file.Error().Message);
    }
}

}  // namespace

GameData::GameData(std::string key, std::string deviceId)
    : encryptionKey(std::move(key)), localEncryption(std::move(deviceId)) {
    GzipStreamUtil::Init();
}

KX_GameData::KX_GameData() : GameData(Settings::Get("saveKey")) {}

void GameData::MaskedCash::Change(int amount, CashAction& unsynced) {
    amount = Clamp(amount, 0, most);
    // What is noted is the change after clamping, not the one asked for: with 100 held and a most
    // of 1000, setting 1200 notes 900. Amount() has to be read before Restore replaces it.
    unsynced.Cash = Sum(unsynced.Cash, Difference(amount, Amount()));
    Restore(amount);
}

void GameData::SetPlayerSoftCash(int amount) {
    SetPlayerSoftCashWithoutEvent(amount);
    SendPlayerSoftCashEvent();
}

void GameData::AddPlayerSoftCash(int amount) {
    // A negative amount spends. Sum stops at the ends of int, so a large reward cannot wrap round
    // into a negative balance.
    SetPlayerSoftCash(Sum(PlayerSoftCash(), amount));
}

void GameData::RestorePlayerSoftCash(int amount) {
    // Restore alone notes no unsynced change, unlike MaskedCash::Change. An amount that is merely
    // put back would otherwise be merged into the cloud copy as newly earned.
    encryptedPlayerSoftCash.Restore(amount);
    SendPlayerSoftCashEvent();
}

void GameData::SetPlayerHardCash(int amount) {
    SetPlayerHardCashWithoutEvent(amount);
    SendPlayerHardCashEvent();
}

void GameData::AddPlayerHardCash(int amount) {
    SetPlayerHardCash(Sum(PlayerHardCash(), amount));
}

void GameData::RestorePlayerHardCash(int amount) {
    encryptedPlayerHardCash.Restore(amount);
    SendPlayerHardCashEvent();
}

void GameData::SetLevel(int newLevel) {
    level = Clamp(newLevel, FIRST_LEVEL, MAX_LEVEL);
}

void GameData::SetBonusCap(int cap) {
    BonusCap = std::min(cap, MAX_BONUS_CAP);
}

bool GameData::MatchWindowIsOver() const {
    // The window runs for a day from the stored date rather than until midnight.
    return (DateTime::Now() - LastPlayedMultiplayerMatchesCountResetDate).Days() >= 1;
}

int GameData::PlayedMultiplayerMatchesCount() const {
    // An expired window reads as 0 while the stored count keeps its old value until the next match
    // is counted.
    return MatchWindowIsOver() ? 0 : playedMultiplayerMatchesCount;
}

int GameData::AvailableMultiplayerMatchesCount() const {
    // The limit may be lower than what was already played: 5 allowed and 7 played gives 0, not -2.
    return std::max(Difference(MaxMultiplayerMatchesPerDay, PlayedMultiplayerMatchesCount()), 0);
}

void GameData::IncrementPlayedMultiplayerMatchesCount() {
    // The count comes before the date. With 5 stored and the window over, it becomes 0 + 1 = 1;
    // had the date been moved first, the old 5 would count again and give 6.
    playedMultiplayerMatchesCount = Sum(PlayedMultiplayerMatchesCount(), 1);
    if (MatchWindowIsOver()) {
        LastPlayedMultiplayerMatchesCountResetDate = DateTime::Now();
    }
    SendMultiplayerMatchesCountChangedEvent();
}

void GameData::SendMultiplayerMatchesCountChangedEvent() const {
    MultiplayerMatchesCountChangeEvent.Raise(playedMultiplayerMatchesCount);
}

const ItemData* GameData::GetItem(int id) const {
    return FindById(PurchasedItems, &ItemData::Id, id);
}

int GameData::GetItemCount(int id) const {
    const ItemData* item = GetItem(id);
    return item != nullptr ? item->Count : 0;
}

int GameData::GetItemUpgrades(int id) const {
    const ItemData* item = GetItem(id);
    return item != nullptr ? item->Upgrade : 0;
}

void GameData::PurchaseItem(int id, int upgrades, int count) {
    AddItemWithoutEvent(id, upgrades, count);
    InventoryChangeEvent.Raise(id);
}

void GameData::AddItemWithoutEvent(int id, int upgrades, int count) {
    count = std::min(count, SaveLimits::MOST_OF_AN_ITEM);
    if (count > 0) {
        // The count is the new total, not an addition: with 3 owned, a count of 5 notes a change
        // of 2. It is measured before the record below is overwritten.
        ChangeConsumableAction(id, Difference(count, GetItemCount(id)));
    }
    AddItemsWithoutCounting(id, upgrades, count);
}

void GameData::AddItemsWithoutCounting(int id, int upgrades, int count) {
    ItemData* owned = FindById(PurchasedItems, &ItemData::Id, id);
    // A new entry may move the whole list, so pointers from GetItem do not outlive this call. The
    // record is replaced entirely, upgrades included, and no unsynced change is noted.
    ItemData& item = owned != nullptr ? *owned : PurchasedItems.emplace_back();
    item = {id, upgrades, count};
}

int GameData::ConsumeItem(int id) {
    int left = 0;
    if (ItemData* item = FindById(PurchasedItems, &ItemData::Id, id)) {
        // Raising the count to at least 1 first keeps the result from falling below zero: 3 leaves
        // 2, and 0 leaves 0. An item that is not owned also answers 0.
        left = std::max(item->Count, 1) - 1;
        item->Count = left;
        ChangeConsumableAction(id, -1);
    }
    InventoryChangeEvent.Raise(id);
    return left;
}

void GameData::ChangeConsumableAction(int id, std::int64_t change) {
    // An id without an entry starts from a zeroed one. Changes add up: 2 bought and then 1 used
    // leaves 1.
    ConsumableAction& action = ConsumableActions[id];
    action = {id, Sum(action.Count, change)};
}

void GameData::SetCompletedMissions(const std::vector<int>& ids) {
    CompletedMissions.clear();
    for (const int id : ids) {
        // Adding one at a time drops repeats, so 4, 4, 7 becomes 4, 7. The ids must not be
        // CompletedMissions itself, which has just been cleared.
        SetMissionComplete(id);
    }
}

void GameData::SetCompletedMissions(const std::vector<Mission*>& missions) {
    CompletedMissions.clear();
    for (const Mission* mission : missions) {
        SetMissionComplete(mission->id);
    }
}

void GameData::SetMissionComplete(int id) {
    if (std::ranges::count(CompletedMissions, id) == 0) {
        CompletedMissions.push_back(id);
    }
}

// The slots start as zeroed records rather than empty ones: no mission has id 0, so an unfilled slot names none.
void GameData::SetActiveMissionsCount(int count) {
    ActiveMissionProgress.assign(std::max(count, 0), {});
}

void GameData::SetActiveMissionProgress(int slot, const MissionProgress& progress) {
    // The lookup serves as the range check: a slot that does not exist is ignored.
    if (GetActiveMissionsProgress(slot) != nullptr) {
        ActiveMissionProgress[slot] = progress;
    }
}

void GameData::SetActiveMissionProgress(int slot, const Mission& mission) {
    // The record is a copy, so later progress of the mission reaches the save only through another
    // call.
    MissionProgress record;
    record.id = mission.id;
    record.progress = mission.progress;
    record.difficulty = mission.difficulty;
    record.iteration = mission.iteration;
    record.percent = MissionProgress::PercentOf(mission.progress, mission.ParameterAmount());
    SetActiveMissionProgress(slot, record);
}

const MissionProgress* GameData::GetActiveMissionsProgress(int slot) const {
    return slot >= 0 && slot < Count(ActiveMissionProgress) ? &ActiveMissionProgress[slot] : nullptr;
}

const CompletedMob* GameData::GetCompletedMob(int id) const {
    return FindById(CompletedMobs, &CompletedMob::id, id);
}

void GameData::AddOrUpdateCompletedMob(int id, int end, bool removed) {
    // A save written elsewhere may list a challenge twice: every entry of it takes the change.
    bool known = false;
    for (CompletedMob& mob : CompletedMobs) {
        if (mob.id == id) {
            mob = {id, end, removed};
            known = true;
        }
    }
    if (!known) {
        CompletedMobs.push_back({id, end, removed});
    }
}

void GameData::Save() {
    // Encoding comes first, so a failure leaves both the stored save and the stored sent write as
    // they were.
    const Result<SaveText> text = EncodeToBase64();
    if (!text) {
        Log::Error("The game is not saved: {}", text.Error().Message);
        return;
    }
    StoredPrefs::SetString(StorageKey(), *text);
    // The sent write is stored along with the save because its changes are part of the unsynced
    // ones in that save. Once it is answered, its key is removed, so that no later start settles
    // it again.
    const std::string sent = cloud.SentWriteText();
    if (sent.empty()) {
        StoredPrefs::DeleteKey(SentWriteKey());
    } else {
        StoredPrefs::SetString(SentWriteKey(), sent);
    }
}

void GameData::SaveNow() {
    Save();
    StoredPrefs::Save();
}

void GameData::ChooseStoredSave() {
    const std::string key = StorageKey();
    const std::string text = StoredPrefs::GetString(key);
    const std::string copyText = StoredPrefs::GetStringOfCopy(key);
    // Only a missing key counts as a fresh start. A key that is there with an empty text goes on
    // and ends at KeepAsItIs below.
    if (text.empty() && copyText.empty() && !StoredPrefs::HasKey(key)) {
        DataFolder::SettleDeviceId(DataFolder::DeviceId());
        return;
    }
    const std::vector<std::string> deviceIds = DataFolder::DeviceIdCandidates().empty()
                                                   ? std::vector{DataFolder::DeviceId()}
                                                   : DataFolder::DeviceIdCandidates();
    std::string fault;
    for (const bool fromCopy : {false, true}) {
        const std::string& candidate = fromCopy ? copyText : text;
        // A copy equal to the main text would only fail again with the same ids.
        if (candidate.empty() || (fromCopy && copyText == text)) {
            continue;
        }
        for (const std::string& deviceId : deviceIds) {
            // This trial only parses and leaves the game data alone; Load reads the chosen text
            // again. The main text is tried with every id before the copy gets its turn.
            if (const Result<SaveRecord> record = ReadLocalRecord(candidate, deviceId); !record) {
                fault = record.Error().Message;
                continue;
            }
            DataFolder::SettleDeviceId(deviceId);
            if (fromCopy) {
                Log::Warning("The saved game in {} cannot be read; it is read from {}", StoredPrefs::FILE_NAME,
                             StoredPrefs::COPY_NAME);
                // The unreadable text has to be put aside before the next line overwrites it.
                KeepDamagedSave(text);
                StoredPrefs::SetString(key, copyText);
                // The sent write must come from the same place as the save. One left from the
                // other text could make ClearActions subtract changes that this save does not
                // hold.
                if (const std::string sent = StoredPrefs::GetStringOfCopy(SentWriteKey()); sent.empty()) {
                    StoredPrefs::DeleteKey(SentWriteKey());
                } else {
                    StoredPrefs::SetString(SentWriteKey(), sent);
                }
            }
            return;
        }
    }
    if (!fault.empty()) {
        Log::Warning("{}", fault);
    }
    // No pair opened, so nothing is saved from here on, and the stored text stays for a start at
    // which the right id or key is present.
    DataFolder::KeepAsItIs(
        fmt::format("The saved game in {} does not open with this device-id and saveKey", StoredPrefs::FILE_NAME));
}

void GameData::Load() {
    Log::Info("GameData: {}", StorageKey());
    Log::Info("Loading GameData...");
    const std::string text = StoredPrefs::GetString(StorageKey());
    if (text.empty()) {
        return;
    }
    const Result<SaveRecord> record = ReadLocalRecord(text, LocalDeviceId());
    if (!record) {
        Log::Warning("{}", record.Error().Message);
        KeepDamagedSave(text);
        return;
    }
    if (const Status status = DeserializeGameData(*record, *this); !status) {
        Log::Warning("{}", status.Error().Message);
    }
    // This follows the record, whose unsynced changes include those of the sent write. The next
    // cloud read decides whether they are taken off.
    cloud.RestoreSentWrite(StoredPrefs::GetString(SentWriteKey()));
}

Result<SaveRecord> GameData::ReadLocalRecord(std::string_view text, const std::string& deviceId) {
    // The decoder finds its key through this object, so the id on trial is swapped in for the
    // call. It is put back before the result is looked at, so a failed trial leaves no trace
    // either.
    const std::string own = std::exchange(localEncryption, deviceId);
    const Result<std::string> json = DecodeSaveText(*this, text, SaveCopy::LOCAL);
    localEncryption = own;
    return json ? ParseSaveRecord(*json) : json.Error();
}

std::string GameData::SentWriteKey() {
    return StorageKey() + ".sent";
}

Result<std::string> GameData::OnEncodeToBase64() {
    return EncodeSaveText(*this, SerializeGameData(*this), SaveCopy::LOCAL);
}

Status GameData::OnDecodeFromBase64(std::string_view text) {
    const Result<std::string> json = DecodeSaveText(*this, text, SaveCopy::LOCAL);
    if (!json) {
        return json.Error();
    }
    // The game data is touched only once the text has been both decoded and parsed.
    const Result<SaveRecord> record = ParseSaveRecord(*json);
    return record ? DeserializeGameData(*record, *this) : record.Error();
}

Bytes GameData::EncryptServer(Bytes data) const {
    // This key does not depend on the device id, whereas EncryptLocal's does.
    return XOREncryption::Encrypt(data, encryptionKey);
}

Bytes GameData::EncryptLocal(Bytes data) const {
    return XOREncryption::Encrypt(data, LocalSaveKey());
}

ActionsSnapshot GameData::TakeActionsSnapshot() const {
    ActionsSnapshot snapshot{.SoftCash = SoftCashAction.Cash, .HardCash = HardCashAction.Cash};
    for (const auto& [id, action] : ConsumableActions) {
        snapshot.lastConsumableActions[id] = action.Count;
    }
    return snapshot;
}

void GameData::ClearActions(const ActionsSnapshot& written) {
    // Subtracting rather than zeroing keeps what happened while the write was under way: 50 sent
    // and 20 earned since leaves 70 - 50 = 20.
    SoftCashAction.Cash = Difference(SoftCashAction.Cash, written.SoftCash);
    HardCashAction.Cash = Difference(HardCashAction.Cash, written.HardCash);
    for (const auto& [id, change] : written.lastConsumableActions) {
        // Widening before the minus sign matters, as the lowest int has no positive counterpart in
        // int. An entry may pass below zero here: 2 sent and 2 used since stands at 0 and becomes
        // -2, still to be merged.
        ChangeConsumableAction(id, -std::int64_t{change});
    }
    // Settled entries go, so the next snapshot lists only items with a change still to write.
    std::erase_if(ConsumableActions, [](const auto& entry) { return entry.second.Count == 0; });
    Save();
    // At once: were the old changes loaded again, the next merge would count them twice.
    StoredPrefs::Save();
}

std::string GameData::LocalSaveKey() const {
    // The key is made anew at each call, because ReadLocalRecord changes the device id for a
    // moment; a remembered key would defeat its trials.
    const Result<std::string> key = XOREncryption::Encrypt(encryptionKey, LocalDeviceId());
    if (!key) {
        Log::Error("The local save's key cannot be made: {}", key.Error().Message);
        return {};
    }
    return *key;
}

const std::string& GameData::LocalDeviceId() const {
    // An id set on this object goes before the data folder's.
    return localEncryption.empty() ? DataFolder::DeviceId() : localEncryption;
}

}  // namespace vallundo
