#pragma once

#include <memory>
#include <string>

#include "core/singleton.h"
#include "engine/platform/date_time.h"
#include "online/data_store/i_data_store.h"
#include "online/mirtel_config.h"

namespace vallundo {

/// What a store raises when the backend holds newer data.
using OnNewDataArrivedFromDataStore = Handler<>;

/// The cloud copy of the save: one text record for each user, kept by the store that the platform's choice names.
/// It stands on the online object beside MirtelConfig and lives for the whole program.
///
/// The record is keyed by the device account's name or, where there is none, by the device id; the key is looked up
/// afresh at each operation. Refusals answer at once, inside the call.
class MirtelDataStore final : public ComponentSingleton<MirtelDataStore> {
public:
    static constexpr float WRITE_INTERVAL = 300.0f;  ///< Seconds of local time between two writes that are not forced.
    static constexpr std::string_view NO_BACKEND = "There is not backend for the current platform";
    static constexpr std::string_view NO_NETWORK = "No network connection";
    static constexpr std::string_view NOT_AVAILABLE = "Cloud is not available";

    /// Raised by nobody yet; the save's owner listens.
    OnNewDataArrivedFromDataStore onNewDataArrived;

    /// (true, the record), (true, "") when there is none yet, or (false, why).
    static void ReadData(BackendRes callback);
    /// (true, "") once stored, or (false, why). A write that is not forced within WRITE_INTERVAL of the last one is
    /// skipped and answers nothing.
    static void WriteData(const std::string& data, bool force, BackendRes callback);
    static void WriteData(const std::string& data, BackendRes callback) { WriteData(data, false, std::move(callback)); }
    static void WriteData(const std::string& data) { WriteData(data, false, nullptr); }
    /// The store decides; the backend's answers (false, "") at once.
    static void RemoveData(BackendRes callback);
    static bool IsAvailable();
    static bool IsUserAuthenticated();
    /// Picks the record's key anew.
    static void RefreshUsername();
    /// The key of the last operation, for tests and forms.
    static const std::string& Username();

    void SetNewDataArrivedFromBackendCallback(OnNewDataArrivedFromDataStore callback) {
        onNewDataArrived = std::move(callback);
    }
    void onNewDataArrivedFromBackend() const { onNewDataArrived(); }

    MirtelWebDataStoreType Type() const { return webDataStoreType; }

private:
    void Initialize() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;

    bool isEnabled = true;
    MirtelWebDataStoreType webDataStoreType = MirtelWebDataStoreType::NONE;
};

}  // namespace vallundo
