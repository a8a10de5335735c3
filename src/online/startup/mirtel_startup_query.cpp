#include "online/startup/mirtel_startup_query.h"

#include <utility>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/platform/data_folder.h"
#include "online/mirtel_config.h"
#include "online/platform_bindings.h"

namespace vallundo {
namespace {

/// The language of the challenges' texts.
constexpr std::string_view DEFAULT_LANGUAGE = "en";

std::string username;
CorvaluneStartupQueryRes cb;
const StateReset RESET([] {
    username.clear();
    cb = nullptr;
});

/// The device account's name, or else the device id.
void RefreshUserName() {
    username = AndroidMarketAccount::GetUserName().value_or("");
    if (username.empty()) {
        username = DataFolder::DeviceId();
    }
    // The name is the player's account or device, which a log file must not carry: only its length is written.
    Log::Warning("MirtelDataStore. Using username: {} for WebDataStore", StringUtil::Masked(username));
}

void OnAnswer(bool result, std::shared_ptr<const StartupInfo> info) {
    const CorvaluneStartupQueryRes callback = std::exchange(cb, nullptr);
    callback(result, std::move(info));
}

}  // namespace

REGISTER_COMPONENT(MirtelStartupQuery);

void MirtelStartupQuery::SendStartupInfoAll(CorvaluneStartupQueryRes callback) {
    // Where the platform's own game services keep the save, the backend's copy is not asked for.
    const bool platformKeepsSave =
        MirtelConfig::IsAvailable() && MirtelConfig::Instance()->DataStoreType() == MirtelWebDataStoreType::GPGS;
    Send(platformKeepsSave ? &StartupQuery::SendStartupInfoAllButGameData : &StartupQuery::SendStartupInfoAll,
         std::move(callback));
}

void MirtelStartupQuery::SendStartupInfoPimoMobsOnly(CorvaluneStartupQueryRes callback) {
    Send(&StartupQuery::SendStartupInfoPimoMobsOnly, std::move(callback));
}

const std::string& MirtelStartupQuery::UserName() {
    if (username.empty()) {
        RefreshUserName();
    }
    return username;
}

void MirtelStartupQuery::Send(Sender send, CorvaluneStartupQueryRes callback) {
    RefreshUserName();
    if (!IsAvailable()) {
        Log::Error("Instance of MirtelStartupQuery is null");
        callback(false, nullptr);
        return;
    }
    if (StartupQuery::IsAvailable() && StartupQuery::Instance()->Current() != StartupQuery::CurCmd::NONE) {
        // Refused through its own callback, so that the running query keeps its own.
        Log::Warning("MirtelStartupQuery. A query is running already.");
        callback(false, nullptr);
        return;
    }
    cb = std::move(callback);
    send(DataFolder::DeviceId(), username, DEFAULT_LANGUAGE, &OnAnswer);
}

}  // namespace vallundo
