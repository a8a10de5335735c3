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
SaveRecord RecordWithoutChanges(GameData& data) {
    const CashAction softCash = std::exchange(data.SoftCashAction, {});
    const CashAction hardCash = std::exchange(data.HardCashAction, {});
    std::map<int, ConsumableAction> consumables = std::exchange(data.ConsumableActions, {});
    SaveRecord record = SerializeGameData(data);
    data.SoftCashAction = softCash;
    data.HardCashAction = hardCash;
    data.ConsumableActions = std::move(consumables);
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
    const Result<std::string> serverJson = DecodeSaveText(data, serverText, SaveCopy::CLOUD);
    const Result<SaveRecord> serverSide = serverJson ? ParseSaveRecord(*serverJson) : serverJson.Error();
    if (!serverSide) {
        GiveUp(serverSide.Error());
        return;
    }
    const SaveRecord local = SerializeGameData(data);
    if (SameSaveRecords(data, local, *serverSide)) {
        Finish(false);
    } else if (const Status status = ApplyMerged(*serverSide, local); !status) {
        GiveUp(status.Error());
    } else {
        Write();
    }
}

Status CloudSync::ApplyMerged(const Json& serverSide, const Json& local) {
    Result<SaveRecord> merged = RunStep<GD_MergeCommand>(data, serverSide, local);
    if (!merged) {
        return merged.Error();
    }
    // The changes stay unsynced until the write has succeeded.
    merged->Set("PlayerSoftCashAction", data.SoftCashAction.Cash);
    merged->Set("PlayerHardCashAction", data.HardCashAction.Cash);
    return DeserializeGameData(*merged, data);
}

void CloudSync::Write() {
    if (!CanUseCloud()) {
        Finish(false);
        return;
    }
    const Result<SaveText> text = EncodeSaveText(data, RecordWithoutChanges(data), SaveCopy::CLOUD);
    if (!text) {
        GiveUp(text.Error());
        return;
    }
    beingWritten = data.TakeActionsSnapshot();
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
