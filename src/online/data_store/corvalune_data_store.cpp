#include "online/data_store/corvalune_data_store.h"

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/platform/web_request.h"
#include "online/data_store/web_data_store.h"

namespace vallundo {
namespace {

constexpr std::string_view NO_CLIENT = "There is no WebDataStore in the scene";

WebDataStore* Client() {
    return WebDataStore::IsAvailable() ? WebDataStore::Instance() : nullptr;
}

}  // namespace

void CorvaluneDataStore::Tick() {
    if (WebDataStore* client = Client()) {
        client->Step();
    }
}

bool CorvaluneDataStore::CanStart(const std::string& username, BackendRes& callback) {
    if (username.empty()) {
        Log::Info("{}", NO_USER);
        callback(false, std::string(NO_USER));
        return false;
    }
    if (Client() == nullptr) {
        Log::Error("{}", NO_CLIENT);
        callback(false, std::string(NO_CLIENT));
        return false;
    }
    return true;
}

void CorvaluneDataStore::ReadData(const std::string& username, BackendRes callback) {
    // Masked to its length: the account name is personal data, and a log must not hold it in the clear.
    Log::Info("ReadData: {}", StringUtil::Masked(username));
    if (!CanStart(username, callback)) {
        return;
    }
    Client()->ReadData(username, std::move(callback));
}

void CorvaluneDataStore::WriteData(const std::string& username, const std::string& data, BackendRes callback) {
    // Masked to its length: the account name is personal data, and a log must not hold it in the clear.
    Log::Info("WriteData: {}", StringUtil::Masked(username));
    if (!CanStart(username, callback)) {
        return;
    }
    Client()->WriteData(username, data, std::move(callback));
}

void CorvaluneDataStore::RemoveData(const std::string& username, BackendRes callback) {
    Log::Error("RemoveData is NOT yet supported");
    BackendRes dropped{this, &CorvaluneDataStore::onRemoveData};
    if (CanStart(username, dropped)) {
        Client()->RemoveData(username, dropped);
    }
    callback(false, "");
}

bool CorvaluneDataStore::IsAvailable() const {
    return Network::IsReachable();
}

std::unique_ptr<iDataStore> MirtelDataStoreFactory::Create(MirtelWebDataStoreType type) {
    if (type == MirtelWebDataStoreType::CORVALUNE) {
        return std::make_unique<CorvaluneDataStore>();
    }
    return nullptr;
}

}  // namespace vallundo
