#include "core/save/cloud_sync.h"

#include <utility>

#include "core/config_params.h"
#include "core/save/game_data.h"
#include "core/save/save_codec.h"
#include "core/save/save_limits.h"
#include "core/save/save_merge.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/data/crypto.h"
#include "engine/data/json.h"
#include "engine/math/scalar.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/stored_prefs.h"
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

/// Not while the data folder is kept as it is: the game then saves nothing, in the cloud neither.
bool CanUseCloud() {
    return ConfigParams::Instance()->useCloud && Network::IsReachable() && DataFolder::IsWritable();
}

std::string DigestOf(const std::string& text) {
    const Result<Bytes> digest = Md5(StringUtil::ASCIIGetBytes(text));
    return digest ? StringUtil::EncodeTo64(*digest) : text;
}

Json ActionsRecord(const ActionsSnapshot& actions) {
    Json items = Json::Object();
    for (const auto& [id, change] : actions.lastConsumableActions) {
        items.Set(std::to_string(id), change);
    }
    return Json::Object{{"soft", actions.SoftCash}, {"hard", actions.HardCash}, {"items", std::move(items)}};
}

std::optional<ActionsSnapshot> ReadActions(const Json& record) {
    const Json& items = record["items"];
    if (!record["soft"].IsInteger() || !record["hard"].IsInteger() || !items.IsObject()) {
        return std::nullopt;
    }
    ActionsSnapshot actions{.SoftCash = TruncateToInt(record["soft"].AsNumber()),
                            .HardCash = TruncateToInt(record["hard"].AsNumber())};
    for (const auto& [id, change] : items.Members()) {
        const std::optional<int> item = ParseInt(id);
        if (!item || !change.IsInteger()) {
            return std::nullopt;
        }
        actions.lastConsumableActions[*item] = TruncateToInt(change.AsNumber());
    }
    return actions;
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
    // The screen that waited for the dropped sync hears once that it did not happen, rather than waiting for ever.
    displaced(false);
}

void CloudSync::Sync(const std::string& serverText) {
    Log::Info("Sync: {}", StringUtil::Masked(serverText));
    if (busy) {
        // The text will be stale by the time the store is free, so the store's own copy is read then in its place.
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
    // As with a newer sync, the dropped one's waiter hears false.
    displaced(false);
}

void CloudSync::Abandon() {
    EndLife();
    std::exchange(onWebDataStoreRes, nullptr)(false);
}

std::string CloudSync::SentWriteText() const {
    if (!sent) {
        return {};
    }
    return Json(Json::Object{{"digest", sent->digest}, {"actions", ActionsRecord(sent->actions)}}).ToText();
}

void CloudSync::RestoreSentWrite(std::string_view text) {
    sent.reset();
    const Result<Json> record = text.empty() ? Fail("none") : Json::Parse(text);
    if (!record || !record->IsObject() || !(*record)["digest"].IsString()) {
        return;
    }
    if (std::optional<ActionsSnapshot> actions = ReadActions((*record)["actions"])) {
        sent = SentWrite{(*record)["digest"].AsString(), std::move(*actions)};
    }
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
    if (!DataFolder::IsWritable()) {
        Finish(false);
        return;
    }
    if (serverText.empty()) {
        Write();
        return;
    }
    const Result<std::string> serverJson = DecodeSaveText(data, serverText, SaveCopy::CLOUD);
    Result<SaveRecord> serverSide = serverJson ? ParseSaveRecord(*serverJson) : serverJson.Error();
    if (serverSide) {
        if (const Status holdable = CheckHoldableAmounts(*serverSide); !holdable) {
            serverSide = Fail("The cloud copy is refused as damaged: {}", holdable.Error().Message);
        }
    }
    if (!serverSide) {
        GiveUp(serverSide.Error());
        return;
    }
    SettleSentWrite(serverText);
    const SaveRecord local = SerializeGameData(data);
    if (SameSaveRecords(data, local, *serverSide)) {
        Finish(false);
        return;
    }
    Result<SaveRecord> merged = RunStep<GD_MergeCommand>(data, *serverSide, local);
    if (!merged) {
        // The merge has logged why.
        Finish(false);
    } else if (const Status status = ApplyMerged(*merged); !status) {
        GiveUp(status.Error());
    } else {
        Write();
    }
}

Status CloudSync::ApplyMerged(Json& merged) {
    // The changes stay unsynced until the write has succeeded.
    merged.Set("PlayerSoftCashAction", data.SoftCashAction.Cash);
    merged.Set("PlayerHardCashAction", data.HardCashAction.Cash);
    return DeserializeGameData(merged, data);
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
    // Kept before it goes: should its answer never come, the next read, perhaps at the next start, finds whether the
    // store holds it.
    sent = SentWrite{DigestOf(*text), beingWritten};
    data.Save();
    StoredPrefs::Save();
    store->WriteData(*text, {this, &CloudSync::OnWriteData});
}

void CloudSync::OnWriteData(bool ok, const std::string& /*reason*/) {
    if (ok) {
        sent.reset();
        data.ClearActions(beingWritten);
    }
    Finish(ok);
}

void CloudSync::SettleSentWrite(const std::string& serverText) {
    if (!sent || DigestOf(serverText) != sent->digest) {
        // The record is keyed by this install's device id, and no other install writes it: the store did not keep the
        // write, whose changes are still to merge.
        return;
    }
    Log::Info("The cloud holds the last write, whose answer did not come");
    const ActionsSnapshot landed = std::move(sent->actions);
    sent.reset();
    data.ClearActions(landed);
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
