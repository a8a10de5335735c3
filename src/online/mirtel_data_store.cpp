/*
 * Routes reads, writes and removals of a user's cloud record to the one store chosen at start.
 * Reads and writes pass through StoreFor, which refreshes the record's key and answers the
 * callback itself when the store cannot be used. Unforced writes are also held to a minimum
 * interval. The store, the key and the time of the last write are shared by the static methods, so
 * Initialize has to create the store before an operation can reach it.
 */
#include "online/mirtel_data_store.h"

#include <utility>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/web_request.h"
#include "online/data_store/corvalune_data_store.h"
#include "online/platform_bindings.h"

namespace vallundo {
namespace {

std::unique_ptr<iDataStore> dataStore;
std::string username;
DateTime writeTimestamp;  ///< Local time of the last write handed on.

const StateReset RESET([] {
    // The earliest time makes the first write after a reset due at once.
    dataStore.reset();
    username.clear();
    writeTimestamp = DateTime::Min();
});

/// At each operation, and so as information: the terminal that started the game shows warnings, and every start,
/// offline too, would print this one there.
// Masked to its length: the account name is personal data, and a log must not hold it in the clear.
void LogUsername(std::string_view format) {
    // The format arrives as a parameter, so fmt checks it at run time, not at compile time; it
    // should hold one placeholder, for the masked name.
    Log::Info(fmt::runtime(format), StringUtil::Masked(username));
}

/// The warnings of a missing store: a read's names the facade.
constexpr std::string_view NO_BACKEND_ON_READ = "[Mirtel] There is not backend for the current platform.";
constexpr std::string_view NO_BACKEND_WARNING = "There is not backend for the current platform.";

/// Answers the refusal, or null when the store may go on.
iDataStore* StoreFor(std::string_view operation, std::string_view noBackendWarning, const BackendRes& callback) {
    Log::Info("MirtelDataStore: {}", operation);
    // Comes first so that an operation which goes on uses the current key. The checks then run
    // from missing store to network to the store itself, and the first that fails gives the
    // answer. The callback is not moved from here, so the caller can still pass it on.
    MirtelDataStore::RefreshUsername();
    if (dataStore == nullptr) {
        Log::Warning("{}", noBackendWarning);
        callback(false, std::string(MirtelDataStore::NO_BACKEND));
        return nullptr;
    }
    if (!Network::IsReachable()) {
        callback(false, std::string(MirtelDataStore::NO_NETWORK));
        return nullptr;
    }
    if (!dataStore->IsAvailable()) {
        callback(false, std::string(MirtelDataStore::NOT_AVAILABLE));
        return nullptr;
    }
    return dataStore.get();
}

bool WriteIsDue() {
    // The comparison is strict: 300 seconds after the last write is still too early, 301 is due.
    return (DateTime::Now() - writeTimestamp).TotalSeconds() > MirtelDataStore::WRITE_INTERVAL;
}

}  // namespace

REGISTER_COMPONENT(MirtelDataStore);

void MirtelDataStore::Initialize() {
    KeepAcrossLoads(Object());
    const MirtelConfig* config = GetComponent<MirtelConfig>();
    // The config must sit on the same object; without it the type falls back to NONE.
    webDataStoreType = config != nullptr ? config->DataStoreType() : MirtelWebDataStoreType::NONE;
    if (webDataStoreType == MirtelWebDataStoreType::NONE) {
        Log::Info("[Mirtel] MirtelDataStore it is disabled");
        isEnabled = false;
    }
    dataStore = MirtelDataStoreFactory::Create(webDataStoreType);
    if (dataStore != nullptr && config != nullptr) {
        dataStore->SetTestUserName(config->editorTestPlayerName);
    }
    writeTimestamp = DateTime::Min();
    // An absent account leaves the key empty here; RefreshUsername puts the device id in its place
    // before an operation uses it.
    username = AndroidMarketAccount::GetUserName().value_or("");
    LogUsername("MirtelDataStore. Using username: {} for WebDataStore");
}

void MirtelDataStore::OnActivated() {
    // Activation, deactivation and ticks are passed on to the store, and do nothing when there is
    // none.
    if (dataStore != nullptr) {
        dataStore->OnActivated();
    }
}

void MirtelDataStore::OnDeactivated() {
    if (dataStore != nullptr) {
        dataStore->OnDeactivated();
    }
}

void MirtelDataStore::Tick() {
    if (dataStore != nullptr) {
        dataStore->Tick();
    }
}

void MirtelDataStore::RefreshUsername() {
    Log::Info("Refreshing User Name");
    const std::optional<std::string> account = AndroidMarketAccount::GetUserName();
    // An empty account name counts as none, or users without a name would share one empty key.
    if (!account || account->empty()) {
        username = DataFolder::DeviceId();
        LogUsername("MirtelDataStore. Username is null. Using deviceId: {} for WebDataStore");
        return;
    }
    username = *account;
    LogUsername("MirtelDataStore. Using username: {} for WebDataStore");
}

const std::string& MirtelDataStore::Username() {
    // A reference to the shared key, which the next operation may change; copy it to keep the
    // value.
    return username;
}

void MirtelDataStore::ReadData(BackendRes callback) {
    if (iDataStore* store = StoreFor("ReadData", NO_BACKEND_ON_READ, callback)) {
        store->ReadData(username, std::move(callback));
    }
}

void MirtelDataStore::WriteData(const std::string& data, bool force, BackendRes callback) {
    iDataStore* store = StoreFor("WriteData", NO_BACKEND_WARNING, callback);
    // Refusals come before the interval test, so an unforced write that is too early still answers
    // when the network is down. Force skips the interval but none of StoreFor's checks.
    if (store == nullptr || (!force && !WriteIsDue())) {
        return;
    }
    store->WriteData(username, data, std::move(callback));
    // Counted from the hand-over, whatever the store answers later. A forced write restarts the
    // interval too: after one at second 100, an unforced write is due once second 400 has passed.
    writeTimestamp = DateTime::Now();
}

void MirtelDataStore::RemoveData(BackendRes callback) {
    // Does not go through StoreFor, so network and availability are left to the store to judge;
    // the key still has to be refreshed here.
    RefreshUsername();
    if (dataStore == nullptr) {
        Log::Warning("{}", NO_BACKEND_WARNING);
        callback(false, std::string(NO_BACKEND));
        return;
    }
    dataStore->RemoveData(username, std::move(callback));
}

bool MirtelDataStore::IsAvailable() {
    if (dataStore == nullptr) {
        Log::Warning("{}", NO_BACKEND_WARNING);
        return false;
    }
    // IsInitialized is tested first so that Instance is not used before the component exists.
    const bool enabled = IsInitialized() && Instance()->isEnabled;
    return enabled && Network::IsReachable() && dataStore->IsAvailable();
}

bool MirtelDataStore::IsUserAuthenticated() {
    if (dataStore == nullptr) {
        Log::Warning("{}", NO_BACKEND_WARNING);
        return false;
    }
    // Asks the store alone; neither the network nor the enabled flag is considered, unlike in
    // IsAvailable.
    return dataStore->IsUserAuthenticated();
}

}  // namespace vallundo
