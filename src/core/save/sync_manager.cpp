/*
 * Saves the game data as it changes, and synchronizes it when the period has passed or a sync is
 * forced. The change listeners all end in OnChange, which saves while the manager is enabled and
 * otherwise only notes the change in mustSync. GD_SyncEnabler switches the manager by the state of
 * the screen transitions. SyncForce starts an exchange and OnSync ends it; the sync flag keeps a
 * second one from starting in between.
 */
#include "core/save/sync_manager.h"

#include "core/save/player_account.h"
#include "engine/base/log.h"
#include "engine/platform/web_request.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_transition_manager.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(GD_SyncManager);
REGISTER_COMPONENT(GD_SyncEnabler);

void GD_SyncManager::Describe(Fields& fields) {
    fields.Add("Active", Active);
    fields.Add("SyncTimerInMinutes_Rest", SyncTimerInMinutes_Rest);
    fields.Add("SyncTimerInMinutes_IPhone", SyncTimerInMinutes_IPhone);
    fields.Add("SyncTimerInMinutes_Android", SyncTimerInMinutes_Android);
    fields.Add("SyncTimerInMinutes_Kindle", SyncTimerInMinutes_Kindle);
    fields.Add("forceSync", forceSync);
}

void GD_SyncManager::Initialize() {
    KeepAcrossLoads(Object());
    SetTimer();
    // The game ships its period for Android, and the desktop keeps that one rather than the rest's.
    timer = SyncTimerInMinutes_Android * 60.0;
}

void GD_SyncManager::AddEventListeners() {
    GameData& data = *PlayerAccount::GameData();
    // The four listeners are added together, so finding this one means that all are in place, and
    // a repeated call adds none twice.
    const vallundo::OnInventoryChange onInventoryChange{this, &GD_SyncManager::OnInventoryChange};
    if (!Active || data.InventoryChangeEvent.Contains(onInventoryChange)) {
        return;
    }
    Log::Info("GD_SyncManager: Adding listeners...");
    data.PlayerHardCashChangeEvent.Add({this, &GD_SyncManager::OnPlayerHardCashChange});
    data.PlayerSoftCashChangeEvent.Add({this, &GD_SyncManager::OnPlayerSoftCashChange});
    data.InventoryChangeEvent.Add(onInventoryChange);
    data.MultiplayerMatchesCountChangeEvent.Add({this, &GD_SyncManager::OnMultiplayerMatchesCountChange});
}

void GD_SyncManager::OnPlayerHardCashChange(int /*amount*/) {
    OnChange();
}

void GD_SyncManager::OnPlayerSoftCashChange(int /*amount*/) {
    OnChange();
}

void GD_SyncManager::OnInventoryChange(int /*itemId*/) {
    OnChange();
}

void GD_SyncManager::OnMultiplayerMatchesCountChange(int /*count*/) {
    OnChange();
}

void GD_SyncManager::OnChange() {
    if (isEnabled) {
        Sync(false);
    } else {
        // Nothing is written yet: the save follows when the manager is enabled or the app is
        // paused.
        mustSync = true;
    }
}

void GD_SyncManager::SetEnable(bool enable) {
    // Setting the same value again must not cause another save.
    if (isEnabled == enable) {
        return;
    }
    isEnabled = enable;
    if (isEnabled) {
        Sync();
    }
}

void GD_SyncManager::Sync() {
    if (mustSync) {
        Sync(forceSync);
    } else {
        PlayerAccount::GameData()->Save();
    }
}

void GD_SyncManager::Sync(bool force) {
    PlayerAccount::GameData()->Save();
    // With a timer of 300 and a lastTimer of 1000, a change at 1299 is only saved, and one at 1300
    // also synchronizes.
    if (force || Time::PreciseRealTime() - lastTimer >= timer) {
        SyncForce();
    }
}

void GD_SyncManager::SyncForce() {
    // Returning here leaves mustSync set, so a noted change is tried again at a later enabling.
    if (!Active || sync || !Network::IsReachable()) {
        return;
    }
    Log::Info("Synchronizing GameData...");
    // Set before the call below: if OnSync ran within that call, setting it afterwards would leave
    // it true and block later exchanges.
    sync = true;
    mustSync = false;
    SetTimer();
    PlayerAccount::GameData()->Sync({this, &GD_SyncManager::OnSync});
}

void GD_SyncManager::OnSync(bool written) {
    SyncEvent.Raise(written);
    if (Shop::IsAvailable()) {
        Shop::Instance()->RefreshItems();
    }
    SetTimer();
    // Cleared last, so a change made by a SyncEvent listener or the shop's refresh cannot start a
    // new exchange from within this one.
    sync = false;
}

void GD_SyncManager::OnAppPause(bool paused) {
    if (paused) {
        SaveNotedChanges();
    }
}

void GD_SyncManager::SaveNotedChanges() const {
    // The note is kept, because saving does not replace the exchange that is still due.
    if (mustSync) {
        PlayerAccount::GameData()->Save();
    }
}

void GD_SyncEnabler::Describe(Fields& fields) {
    fields.Add("EnableStates", EnableStates);
    fields.Add("EnableAlways", EnableAlways);
}

void GD_SyncEnabler::OnCreated() {
    if (GUI3DTransitionManager* transitions = FindComponent<GUI3DTransitionManager>()) {
        transitions->OnChangeState.Add({this, &GD_SyncEnabler::OnStateChange});
    }
}

void GD_SyncEnabler::OnFirstFrame() {
    const GUI3DTransitionManager* transitions = FindComponent<GUI3DTransitionManager>();
    // Applies the present state at once, without waiting for a change to be raised.
    OnStateChange(transitions != nullptr ? transitions->CurrentState() : "");
}

void GD_SyncEnabler::OnStateChange(std::string_view state) {
    if (GD_SyncManager::IsAvailable()) {
        GD_SyncManager::Instance()->SetEnable(EnableAlways || std::ranges::count(EnableStates, state) > 0);
    }
}

}  // namespace vallundo
