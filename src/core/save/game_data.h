#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/save/cloud_sync.h"
#include "core/save/game_data_base.h"
#include "core/save/save_limits.h"
#include "engine/base/handler.h"
#include "engine/platform/date_time.h"

namespace vallundo {

class Mission;

/// A shop item that the player owns.
struct ItemData {
    int Id = 0;
    int Upgrade = 0;
    int Count = 0;
};

struct MissionProgress {
    int id = 0;
    int progress = 0;
    int difficulty = 0;
    int iteration = 0;
    float percent = 0.0f;  ///< 0 to 1.

    /// 0 for a mission without a goal amount.
    static float PercentOf(int progress, int goal) {
        return goal != 0 ? static_cast<float>(progress) / static_cast<float>(goal) : 0.0f;
    }
};

struct CompletedMob {
    int id = 0;
    int end = 0;  ///< Seconds since 1970.
    bool removed = false;
};

/// A change of one currency that the cloud copy does not hold yet.
struct CashAction {
    int Cash = 0;
};

/// A change of one item's count that the cloud copy does not hold yet.
struct ConsumableAction {
    int Id = 0;
    int Count = 0;
};

using OnPlayerMoneyChange = Handler<int>;              ///< With the new amount.
using OnInventoryChange = Handler<int>;                ///< With the item's id.
using OnMultiplayerMatchesCountChange = Handler<int>;  ///< With the count.

/// The player's progress: the save game. Reach it through PlayerAccount::GameData(), and do not keep the pointer or
/// pointers into its lists: erasing all progress replaces the object.
///
/// Besides its values it keeps how cash and item counts have changed since the cloud copy was last written, so that
/// what two devices earn and spend adds up. Changes that raise an event are saved by GD_SyncManager; after any other,
/// call Save.
class GameData : public GameDataBase<GameData> {
public:
    static constexpr int FIRST_LEVEL = 0;
    static constexpr int MAX_LEVEL = 50;
    static constexpr int MIN_BONUS_CAP = 2;
    static constexpr int MAX_BONUS_CAP = 5;

    /// `key` scrambles the cloud copy and, bound to the device id, the local one. An empty id stands for this device's.
    explicit GameData(std::string key, std::string deviceId = {});

    // Skullies. Setting and adding stop at 0 and at SaveLimits, and note the change for the cloud.

    int PlayerSoftCash() const { return encryptedPlayerSoftCash.Amount(); }
    void SetPlayerSoftCash(int amount);
    void AddPlayerSoftCash(int amount);
    void SetPlayerSoftCashWithoutEvent(int amount) { encryptedPlayerSoftCash.Change(amount, SoftCashAction); }
    /// For loading: takes the amount as it is and notes no change. Called Restore because the property setter above
    /// takes the plain name.
    void RestorePlayerSoftCash(int amount);
    void SendPlayerSoftCashEvent() const { PlayerSoftCashChangeEvent.Raise(PlayerSoftCash()); }

    // Bucks, in the same way.

    int PlayerHardCash() const { return encryptedPlayerHardCash.Amount(); }
    void SetPlayerHardCash(int amount);
    void AddPlayerHardCash(int amount);
    void SetPlayerHardCashWithoutEvent(int amount) { encryptedPlayerHardCash.Change(amount, HardCashAction); }
    void RestorePlayerHardCash(int amount);
    void SendPlayerHardCashEvent() const { PlayerHardCashChangeEvent.Raise(PlayerHardCash()); }

    int Level() const { return level; }
    /// Held between FIRST_LEVEL and MAX_LEVEL.
    void SetLevel(int newLevel);
    /// At most MAX_BONUS_CAP; there is no floor.
    void SetBonusCap(int cap);

    // Matches against friends count in a window of 24 hours, which the first of them opens.

    int PlayedMultiplayerMatchesCount() const;
    void SetPlayedMultiplayerMatchesCount(int count) { playedMultiplayerMatchesCount = count; }
    int AvailableMultiplayerMatchesCount() const;
    void IncrementPlayedMultiplayerMatchesCount();
    void SendMultiplayerMatchesCountChangedEvent() const;

    // Shop items. One that is not owned has no count and no upgrades.

    const ItemData* GetItem(int id) const;
    bool IsItemPurchased(int id) const { return GetItem(id) != nullptr; }
    int GetItemCount(int id) const;
    int GetItemUpgrades(int id) const;
    /// `count` is the new total, not an addition; it stops at SaveLimits::MOST_OF_AN_ITEM.
    void PurchaseItem(int id, int upgrades, int count);
    void AddItemWithoutEvent(int id, int upgrades, int count);
    /// For loading: notes no change.
    void AddItemsWithoutCounting(int id, int upgrades, int count);
    /// Answers what is left.
    int ConsumeItem(int id);

    // Missions.

    void SetCompletedMissions(const std::vector<int>& ids);
    /// Each mission once, by id.
    void SetCompletedMissions(const std::vector<Mission*>& missions);
    void SetMissionComplete(int id);
    std::vector<int> GetCompletedMissions() const { return CompletedMissions; }
    /// Replaces the slots by that many zeroed ones.
    void SetActiveMissionsCount(int count);
    /// A slot that there is not is ignored here, and null below.
    void SetActiveMissionProgress(int slot, const MissionProgress& progress);
    /// The mission's id, progress, difficulty and iteration, and how much of its goal is done.
    void SetActiveMissionProgress(int slot, const Mission& mission);
    const MissionProgress* GetActiveMissionsProgress(int slot) const;

    // Challenges.

    const CompletedMob* GetCompletedMob(int id) const;
    bool IsMobAlreadyCompleted(int id) const { return GetCompletedMob(id) != nullptr; }
    void AddOrUpdateCompletedMob(int id, int end, bool removed);
    void ClearCompletedMobs() { CompletedMobs.clear(); }

    // The local copy, in the stored preferences.

    /// Leaves the stored text alone when no new one can be made.
    void Save();
    /// Saves, and writes the preferences to disk before it answers: for what a screen is about to show as kept.
    void SaveNow();
    /// A text that cannot be read is kept in a file of the data folder, and what came before the fault stays applied.
    void Load();
    /// Runs as the preferences open, before anything can write them. Each of the device ids that the data folder
    /// found is tried on the save, and the one that opens it is settled. A save that only the preferences' copy still
    /// opens is taken from the copy, after the damaged text is kept in a file. When nothing opens it, the data folder
    /// is kept as it is.
    void ChooseStoredSave();

    /// The cloud copy's scrambling.
    Bytes EncryptServer(Bytes data) const override;
    Bytes DecryptServer(Bytes data) const override { return EncryptServer(std::move(data)); }
    /// The local copy's, bound to the device.
    Bytes EncryptLocal(Bytes data) const override;
    Bytes DecryptLocal(Bytes data) const override { return EncryptLocal(std::move(data)); }

    // The cloud copy: see CloudSync.

    void Sync(OnWebDataStoreRes done) { cloud.Sync(std::move(done)); }
    void Sync(const std::string& serverText) { cloud.Sync(serverText); }
    void ForceWriteToServer() { cloud.ForceWrite(); }
    /// Takes the changes that the cloud copy now holds off the actions, and saves.
    void ClearActions(const ActionsSnapshot& written);
    /// The actions as they stand.
    ActionsSnapshot TakeActionsSnapshot() const;
    CloudSync& Cloud() { return cloud; }

    std::string LocalSaveKey() const;
    /// Under which the save's last cloud write whose answer did not come is kept, beside the save.
    static std::string SentWriteKey();

    int PendingEarning = 0;  ///< Waits for its popup to show and credit it.
    bool PendingEarningHardCash = false;
    int CurrentXP = 0;  ///< Within the level.
    int Highscore = 0;
    bool HighscoreSent = false;
    int BonusCap = MIN_BONUS_CAP;  ///< Of the adrenaline multiplier.
    float Percent = 1.0f;          ///< Multiplies prices in bucks.
    int VersusSinglePlayerStage = 0;

    DateTime LastDailyReward;
    int ConsecutiveDays = 0;
    DateTime LastTwitterDate;
    DateTime LastFacebookDate;

    int MaxMultiplayerMatchesPerDay = 5;
    int MultiplayerMatchCostInGems = 1;
    DateTime LastPlayedMultiplayerMatchesCountResetDate;

    std::vector<ItemData> PurchasedItems;  ///< In the order first added.
    std::vector<int> CompletedMissions;
    std::vector<MissionProgress> ActiveMissionProgress;
    int MissionsIteration = 0;
    std::vector<CompletedMob> CompletedMobs;

    std::map<int, ConsumableAction> ConsumableActions;  ///< By item id.
    CashAction SoftCashAction;
    CashAction HardCashAction;

    Event<OnPlayerMoneyChange> PlayerSoftCashChangeEvent;
    Event<OnPlayerMoneyChange> PlayerHardCashChangeEvent;
    Event<OnInventoryChange> InventoryChangeEvent;
    Event<OnMultiplayerMatchesCountChange> MultiplayerMatchesCountChangeEvent;

protected:
    Result<std::string> OnEncodeToBase64() override;
    Status OnDecodeFromBase64(std::string_view text) override;

private:
    /// An amount that does not stand plainly in memory: it is held XORed with a mask.
    class MaskedCash {
    public:
        MaskedCash(int cashMask, int mostCash) : mask(cashMask), masked(cashMask), most(mostCash) {}

        int Amount() const { return masked ^ mask; }
        void Restore(int amount) { masked = amount ^ mask; }
        void Change(int amount, CashAction& unsynced);

    private:
        int mask;
        int masked;
        int most;  ///< Changes stop here.
    };

    static constexpr int softCashEncryptionKey = 0x5A3C91;
    static constexpr int hardCashEncryptionKey = 0xC7E24B;

    bool MatchWindowIsOver() const;
    const std::string& LocalDeviceId() const;
    Result<SaveRecord> ReadLocalRecord(std::string_view text, const std::string& deviceId);
    void ChangeConsumableAction(int id, std::int64_t change);

    MaskedCash encryptedPlayerSoftCash{softCashEncryptionKey, SaveLimits::MOST_SKULLIES};
    MaskedCash encryptedPlayerHardCash{hardCashEncryptionKey, SaveLimits::MOST_BUCKS};
    int level = FIRST_LEVEL;
    int playedMultiplayerMatchesCount = 0;
    std::string encryptionKey;
    std::string localEncryption;
    CloudSync cloud{*this};
};

/// The player's own save game, under the setting "saveKey".
class KX_GameData final : public GameData {
public:
    KX_GameData();
};

}  // namespace vallundo
