#pragma once

#include "core/singleton.h"

namespace vallundo {

/// Told whether the cloud copy was written.
using OnSyncEvent = Handler<bool>;

/// Saves the game at every change of cash, items or matches, and syncs it with the cloud at most once in each period.
/// While it is switched off, as during a run, it only notes that something changed.
class GD_SyncManager final : public ComponentSingleton<GD_SyncManager> {
public:
    bool Active = false;                      ///< False listens to no change, so nothing is saved by itself.
    float SyncTimerInMinutes_Rest = 5.0f;     ///< The period on the platforms not named below.
    float SyncTimerInMinutes_IPhone = 0.0f;   ///< The period on phones of that family.
    float SyncTimerInMinutes_Android = 0.0f;  ///< The period in force: the desktop keeps the Android one too.
    float SyncTimerInMinutes_Kindle = 0.0f;   ///< The period on that family of tablets.
    bool forceSync = false;                   ///< Syncs noted changes when switched on, whatever the period.
    Event<OnSyncEvent> SyncEvent;             ///< After each sync.

    void Describe(Fields& fields) override;

    /// To the present save game; a second call for the same one does nothing.
    void AddEventListeners();

    bool IsEnabled() const { return isEnabled; }
    /// Switching it on saves.
    void SetEnable(bool enable);

    /// Saves; after a noted change, as Sync(forceSync).
    void Sync();
    /// Saves, and syncs when forced or when the period has passed.
    void Sync(bool force);
    /// Syncs now, unless offline or syncing already.
    void SyncForce();
    /// Starts the period anew.
    void SetTimer() { lastTimer = Time::PreciseRealTime(); }

    void OnAppPause(bool paused) override;
    void OnAppQuit() override { SaveNotedChanges(); }

private:
    void Initialize() override;
    void OnPlayerHardCashChange(int amount);
    void OnPlayerSoftCashChange(int amount);
    void OnInventoryChange(int itemId);
    void OnMultiplayerMatchesCountChange(int count);
    /// Saves now, or notes the change while switched off.
    void OnChange();
    void OnSync(bool written);
    void SaveNotedChanges() const;

    double timer = 0.0;      ///< Seconds of real time between cloud syncs, fixed when the manager is set up.
    double lastTimer = 0.0;  ///< Real time.
    bool sync = false;       ///< One is under way.
    bool mustSync = false;
    bool isEnabled = true;
};

/// Switches the sync manager on while the scene shows certain screens, and off on all others.
class GD_SyncEnabler final : public Component {
public:
    std::vector<std::string> EnableStates;
    bool EnableAlways = false;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnStateChange(std::string_view state);
};

}  // namespace vallundo
