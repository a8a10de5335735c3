/*
 * Holds the process's one save game and takes it through start-up. OnCreated loads it, then
 * OnFirstFrame forces a cloud write, asks the backend or, without an answer, syncs; these paths
 * lead to OnSync, which refreshes the shop, attaches the change listeners and opens the menu.
 * Later backend news takes a shorter path through OnSyncNewData. GameData() makes the save on
 * demand, so it can be asked for before an account exists.
 */
#include "core/save/player_account.h"

#include <memory>
#include <vector>

#include "challenges/pimo_mob_completed_mobs.h"
#include "core/config_params.h"
#include "core/save/sync_manager.h"
#include "core/startup/loader.h"
#include "core/stored_prefs_wrapper.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/platform/stored_prefs.h"
#include "engine/scene/fields.h"
#include "online/mirtel_data_store.h"
#include "online/startup_info_manager.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

Ref<PlayerAccount> instance;
// Null until the first GameData() call, and again for a moment inside EraseAll.
std::unique_ptr<KX_GameData> gameData;
/// Save games replaced by EraseAll, kept alive for whoever still holds one.
std::vector<std::unique_ptr<KX_GameData>> retiredGameData;
const StateReset RESET([] {
    gameData.reset();
    retiredGameData.clear();
});

// Nothing reads this constant: initialising it registers the check during static initialisation,
// ahead of ordinary code that opens the preferences.
const bool SAVE_CHECKED_AT_OPEN = [] {
    StoredPrefs::SetOpenCheck([] { PlayerAccount::GameData()->ChooseStoredSave(); });
    return true;
}();

// The change events are members of the save game, so a replacement starts without these listeners;
// EraseAll therefore calls this as well as OnSync.
void ListenToChanges() {
    if (GD_SyncManager::IsAvailable()) {
        GD_SyncManager::Instance()->AddEventListeners();
    }
}

}  // namespace

REGISTER_COMPONENT(PlayerAccount);

void PlayerAccount::Describe(Fields& fields) {
    fields.Add("Disable", Disable);
    fields.Add("ForceWriteOnServer", ForceWriteOnServer);
    fields.Add("LoadMainMenu", LoadMainMenu);
    fields.Add("TestSoftCash", TestSoftCash);
    fields.Add("TestHardCash", TestHardCash);
}

PlayerAccount* PlayerAccount::Instance() {
    return instance;
}

KX_GameData* PlayerAccount::GameData() {
    if (!gameData) {
        gameData = std::make_unique<KX_GameData>();
    }
    return gameData.get();
}

// The cloud sync belongs to the save game, so the old one is abandoned through the old object,
// before a fresh one takes its place.
void PlayerAccount::EraseAll() {
    GameData()->Cloud().Abandon();
    // Retired first, so that the fresh save made next is the instance without the error of a second one: erasing
    // is no mistake.
    gameData->Retire();
    // The move leaves gameData null, which makes the next GameData() call build the fresh save.
    retiredGameData.push_back(std::move(gameData));
    StoredPrefsWrapper::DeleteAll();
    ConfigParams::Instance()->ResetProgress();
    Shop::Dispose();
    ListenToChanges();
    // Has to follow DeleteAll, which would otherwise wipe the fresh save's text too.
    GameData()->Save();
    GameData()->ForceWriteToServer();
    StoredPrefsWrapper::Save();
}

void PlayerAccount::OnCreated() {
    if (!instance) {
        instance = this;
    }
    KeepAcrossLoads(Object());
    if (Disable) {
        return;
    }
    GameData()->Load();
    // Comes after Load, which would overwrite the amount. The ordinary setter also notes the
    // change for the cloud, as a restore would not.
    if (TestSoftCash != 0) {
        GameData()->SetPlayerSoftCash(TestSoftCash);
    }
    if (TestHardCash != 0) {
        GameData()->SetPlayerHardCash(TestHardCash);
    }
}

void PlayerAccount::OnFirstFrame() {
    if (Disable) {
        OnSync(false);
    } else if (ForceWriteOnServer && GD_SyncManager::IsAvailable() && GD_SyncManager::Instance()->Active) {
        GameData()->ForceWriteToServer();
        // Does not wait for the forced write to finish.
        OnSync(false);
    } else {
        Log::Info("SendStartupInfo...");
        StartupInfoManager::SendStartupInfo({this, &PlayerAccount::OnStartupInfo});
    }

    if (MirtelDataStore* store = MirtelDataStore::Instance()) {
        store->onNewDataArrived = {this, &PlayerAccount::OnNewDataArrivedFromBackend};
    } else {
        Log::Error(
            "Cannot call SetNewDataArrivedFromBackendCallback from MirtelDataStore because its instance is null.");
    }
}

void PlayerAccount::OnStartupInfo(bool answered) {
    Log::Info("OnStartupInfo: {}", StringUtil::ToString(answered));
    if (answered) {
        // A cloud copy that came with the answer has been merged already.
        OnSync(false);
    } else {
        GameData()->Sync({this, &PlayerAccount::OnSync});
    }
}

// The result is ignored, so the menu opens whether or not the cloud was written. With Disable set,
// the shop and the listeners are left alone but the menu still opens.
void PlayerAccount::OnSync(bool /*written*/) {
    if (const std::shared_ptr<PimoMobData> challenge = StartupInfoManager::CurrentMob()) {
        PimoMobCompletedMobs::UpdateExistingCompletedMob(*challenge);
    }
    if (!Disable) {
        Shop::Instance()->RefreshItems();
        ListenToChanges();
    }
    if (LoadMainMenu) {
        Loader::LoadLevel(Loader::MAIN_MENU);
    }
}

void PlayerAccount::OnNewDataArrivedFromBackend() {
    if (Loader::GetLevel() == Loader::MAIN_MENU) {
        GameData()->Sync({this, &PlayerAccount::OnSyncNewData});
    }
}

// Adds no listeners, because the save object is still the one they were attached to. Loading the
// menu over itself lets it start again with the synced values.
void PlayerAccount::OnSyncNewData(bool written) {
    // A run that started meanwhile is not thrown away for the menu's sake.
    if (!written || Loader::GetLevel() != Loader::MAIN_MENU) {
        return;
    }
    if (!Disable) {
        Shop::Instance()->RefreshItems();
    }
    Loader::LoadLevel(Loader::MAIN_MENU);
}

}  // namespace vallundo
