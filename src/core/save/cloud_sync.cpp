#include "core/save/cloud_sync.h"

#include <utility>

#include "core/config_params.h"
#include "core/save/game_data.h"
#include "core/save/save_codec.h"
#include "core/save/save_merge.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/platform/web_request.h"
#include "online/mirtel_data_store.h"

namespace vallundo {
namespace {

constexpr std::string_view NO_COPY_YET = "State key not found";

class BackendCloudStore final : public ICloudStore {
public:
    void ReadData(Answer answer) override { MirtelDataStore::ReadData(std::move(answer)); }

    void WriteData(const std::string& text, Answer answer) override {
        MirtelDataStore::WriteData(text, /*force=*/true, std::move(answer));
    }
};

bool CanUseCloud() {
    return ConfigParams::Instance()->useCloud && Network::IsReachable();
}

/// The record as it will stand once the write has succeeded, so that the next comparison finds it equal.
Json RecordWithoutChanges(GameData& data) {
    const UnsyncedChanges changes = std::exchange(data.Actions, {});
    Json record = GD_SerializeCommand::Execute(data);
    data.Actions = changes;
    return record;
}

}  // namespace

CloudSync::CloudSync(GameData& owner) : data(owner), store(std::make_shared<BackendCloudStore>()) {}

void CloudSync::Sync(OnWebDataStoreRes done) {
    const OnWebDataStoreRes displaced = std::exchange(onWebDataStoreRes, std::move(done));
    readIsDue = true;
    StartWhatIsDue();
    displaced(false);
}

void CloudSync::SyncWithText(const std::string& serverText) {
    Log::Info("Sync: {}", StringUtil::Masked(serverText));
    if (busy) {
        // The text will be stale by then.
        readIsDue = true;
        return;
    }
    busy = true;
    Reconcile(serverText);
}

void CloudSync::ForceWrite() {
    const OnWebDataStoreRes displaced = std::exchange(onWebDataStoreRes, nullptr);
    readIsDue = false;
    writeIsDue = true;
    StartWhatIsDue();
    displaced(false);
}

void CloudSync::Abandon() {
    EndLife();
    std::exchange(onWebDataStoreRes, nullptr)(false);
}

void CloudSync::StartWhatIsDue() {
    if (std::exchange(busy, true)) {
        return;
    }
    if (std::exchange(writeIsDue, false)) {
        Write();
    } else {
        readIsDue = false;
        Read();
    }
}

void CloudSync::Read() {
    Log::Info("ConfigParams.Instance.useCloud: {}", StringUtil::ToString(ConfigParams::Instance()->useCloud));
    if (!CanUseCloud()) {
        Finish(false);
        return;
    }
    Log::Info("---> Starting sync...");
    store->ReadData({this, &CloudSync::OnReadData});
}

void CloudSync::OnReadData(bool ok, const std::string& text) {
    Log::Info("OnReadData: {} - {}", StringUtil::ToString(ok), ok ? StringUtil::Masked(text) : text);
    if (ok && !writeIsDue) {
        Reconcile(text);
        return;
    }
    if (!ok && text == NO_COPY_YET) {
        Log::Info("Key not found, forcing writing to cloud...");
        busy = false;
        ForceWrite();
        return;
    }
    Finish(false);
}

void CloudSync::Reconcile(const std::string& serverText) {
    if (serverText.empty()) {
        Write();
        return;
    }
    const Result<Json> server = DecodeSaveText(serverText, data.ServerKey());
    if (!server) {
        GiveUp(server.Error());
        return;
    }
    const Json local = GD_SerializeCommand::Execute(data);
    if (GD_CompareCommand::Execute(local, *server)) {
        Finish(false);
    } else if (const Status status = ApplyMerged(*server, local); !status) {
        GiveUp(status.Error());
    } else {
        Write();
    }
}

Status CloudSync::ApplyMerged(const Json& server, const Json& local) {
    Result<Json> merged = GD_MergeCommand::Execute(data, server, local);
    if (!merged) {
        return merged.Error();
    }
    // The changes stay unsynced until the write has succeeded.
    merged->Set("PlayerSoftCashAction", data.Actions.SoftCash);
    merged->Set("PlayerHardCashAction", data.Actions.HardCash);
    return GD_DeserializeCommand::Execute(*merged, data);
}

void CloudSync::Write() {
    if (!CanUseCloud()) {
        Finish(false);
        return;
    }
    const Result<std::string> text = EncodeSaveText(RecordWithoutChanges(data), data.ServerKey());
    if (!text) {
        GiveUp(text.Error());
        return;
    }
    beingWritten = data.Actions;
    store->WriteData(*text, {this, &CloudSync::OnWriteData});
}

void CloudSync::OnWriteData(bool ok, const std::string& /*reason*/) {
    if (ok) {
        data.ClearActions(beingWritten);
    }
    Finish(ok);
}

void CloudSync::Finish(bool written) {
    busy = false;
    if (readIsDue || writeIsDue) {
        // The callback that waits belongs to the later request.
        StartWhatIsDue();
        return;
    }
    std::exchange(onWebDataStoreRes, nullptr)(written);
}

void CloudSync::GiveUp(const Failure& failure) {
    Log::Warning("{}", failure.Message);
    Finish(false);
}

}  // namespace vallundo
