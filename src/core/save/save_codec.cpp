/*
 * Converts a save game to a flat JSON record and on to stored text, and back again. Writing goes
 * from record to JSON text, gzip, scrambling and Base64; reading undoes these in reverse, and the
 * first step that fails ends the chain with its error. The byte steps are commands run through
 * RunStep, and SaveCopy decides whether the local or the cloud scrambling applies. Reading a
 * record changes the GameData directly, one group of values after another, so a fault part-way
 * leaves the earlier groups applied.
 */
#include "core/save/save_codec.h"

#include "core/crypto/xor_encryption.h"
#include "core/save/game_data.h"
#include "core/save/record_reader.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/data/gzip.h"
#include "engine/math/scalar.h"

namespace vallundo {
namespace {

// Stands for an entry without an id. The readers skip such entries, so -1 cannot serve as a real
// id in a save.
constexpr int NO_ID = -1;

// An unsynced count change travels inside its item's entry. A change of 0 is left out, and
// ReadItems then leaves ConsumableActions as it is for that item.
Json WriteItems(const GameData& data) {
    Json items = Json::Array();
    for (const ItemData& item : data.PurchasedItems) {
        Json entry = Json::Object{{"id", item.Id}, {"upgrades", item.Upgrade}, {"count", item.Count}};
        const auto action = data.ConsumableActions.find(item.Id);
        if (action != data.ConsumableActions.end() && action->second.Count != 0) {
            entry.Set("ConsumableActionCount", action->second.Count);
        }
        items.Append(std::move(entry));
    }
    return items;
}

// Empty lists are left out of the record. ReadMissions takes a missing list as no news and keeps
// what the data already holds, so an absent key does not clear anything.
void WriteMissions(const GameData& data, Json& record) {
    Json::Array active;
    for (const MissionProgress& mission : data.ActiveMissionProgress) {
        active.push_back(Json::Object{{"id", mission.id},
                                      {"difficulty", mission.difficulty},
                                      {"iteration", mission.iteration},
                                      {"progress", mission.progress},
                                      {"percent", double{mission.percent}}});
    }
    if (!active.empty()) {
        record.Set("ActiveMissions", std::move(active));
    }
    if (!data.CompletedMissions.empty()) {
        record.Set("CompletedMissions", Json::Array(data.CompletedMissions.begin(), data.CompletedMissions.end()));
    }
    record.Set("MissionsIteration", data.MissionsIteration);
}

Json WriteMobs(const GameData& data) {
    Json mobs = Json::Array();
    for (const CompletedMob& mob : data.CompletedMobs) {
        mobs.Append(Json::Object{{"id", mob.id}, {"end", mob.end}, {"removed", mob.removed ? 1 : 0}});
    }
    return mobs;
}

// Leaves the field as it was when the record has no value for it, which is how defaults survive in
// saves that lack a key.
template <class Field, class Value>
void Take(Field& field, const std::optional<Value>& value) {
    if (value) {
        field = static_cast<Field>(*value);
    }
}

void ReadCash(const RecordReader& record, GameData& data) {
    Take(data.PendingEarning, record.Int("PendingEarning"));
    if (const std::optional<int> flag = record.Int("PendingEarningHardCash")) {
        data.PendingEarningHardCash = *flag == 1;
    }
    // Restoring, unlike setting, notes no change; otherwise each load would count the whole
    // balance as newly earned.
    if (const std::optional<int> amount = record.Int("PlayerSoftCash")) {
        data.RestorePlayerSoftCash(*amount);
    }
    if (const std::optional<int> amount = record.Int("PlayerHardCash")) {
        data.RestorePlayerHardCash(*amount);
    }
    // Unlike the amounts, a missing change means 0 and replaces the old one: nothing is waiting
    // for the cloud. Since a failed read gives 0 as well, the fault is checked before the old
    // changes are overwritten.
    const int softChange = record.Int("PlayerSoftCashAction").value_or(0);
    const int hardChange = record.Int("PlayerHardCashAction").value_or(0);
    if (!record.Failed()) {
        data.SoftCashAction.Cash = softChange;
        data.HardCashAction.Cash = hardChange;
    }
}

void ReadStanding(const RecordReader& record, GameData& data) {
    // Goes through the setter for its limits: a saved level of 60 becomes 50. Without a saved
    // level the present one is set again.
    data.SetLevel(record.Int("Level").value_or(data.Level()));
    Take(data.CurrentXP, record.Int("CurrentXP"));
    Take(data.Highscore, record.Int("Highscore"));
    Take(data.HighscoreSent, record.Int("HighscoreSent"));
    Take(data.Percent, record.Float("Percent"));
}

// Adds to the items already there instead of clearing them first. The entries share the record's
// fault, so when the second of three is bad, the first stays applied and the other two are
// skipped.
void ReadItems(const RecordReader& record, GameData& data) {
    for (const RecordReader& entry : record.Entries("PurchasedItems")) {
        const ItemData item{entry.Int("id").value_or(NO_ID), entry.Int("upgrades").value_or(0),
                            entry.Int("count").value_or(0)};
        // A fault in the count still leaves a valid id with a count of 0, so checking the id alone
        // would let a wrong item in.
        if (item.Id == NO_ID || entry.Failed()) {
            continue;
        }
        data.AddItemsWithoutCounting(item.Id, item.Upgrade, item.Count);
        if (const std::optional<int> change = entry.Int("ConsumableActionCount")) {
            // Set apart from the item, because adding it this way notes no change. The saved
            // change replaces one already held for that id and is not added to it.
            data.ConsumableActions[item.Id] = {item.Id, *change};
        }
    }
}

void ReadRewards(const RecordReader& record, GameData& data) {
    Take(data.LastTwitterDate, record.Date("LastTwitterDate"));
    Take(data.LastFacebookDate, record.Date("LastFacebookDate"));
    Take(data.LastDailyReward, record.Date("LastDailyReward"));
    Take(data.ConsecutiveDays, record.Int("ConsecutiveDays"));
    Take(data.BonusCap, record.Int("BonusCap"));
}

// The slots are collected aside first, so that a bad entry cannot leave half a list in the data.
void ReadMissions(const RecordReader& record, GameData& data) {
    std::vector<MissionProgress> active;
    for (const RecordReader& entry : record.Entries("ActiveMissions")) {
        active.push_back({.id = entry.Int("id").value_or(0),
                          .progress = entry.Int("progress").value_or(0),
                          .difficulty = entry.Int("difficulty").value_or(0),
                          .iteration = entry.Int("iteration").value_or(0),
                          .percent = entry.Float("percent").value_or(0.0f)});
    }
    // Has is also false after a fault, so this one test covers both an absent list and a damaged
    // one; either way the old slots stay.
    if (record.Has("ActiveMissions")) {
        data.ActiveMissionProgress = std::move(active);
    }
    // Completes missions on top of those already marked; none is taken back because the record
    // lacks it.
    for (const int id : record.Ints("CompletedMissions")) {
        data.SetMissionComplete(id);
    }
    Take(data.MissionsIteration, record.Int("MissionsIteration"));
}

// Replaces the list, unlike ReadItems: the old entries go first, even when the record has no such
// key.
void ReadChallenges(const RecordReader& record, GameData& data) {
    data.ClearCompletedMobs();
    for (const RecordReader& entry : record.Entries("CompletedMobs")) {
        const CompletedMob mob{entry.Int("id").value_or(NO_ID), entry.Int("end").value_or(0),
                               entry.Int("removed").value_or(0) != 0};
        if (mob.id != NO_ID && !entry.Failed()) {
            data.CompletedMobs.push_back(mob);
        }
    }
    Take(data.VersusSinglePlayerStage, record.Int("VersusSinglePlayerStage"));
}

/// A bad match window does not fail the record: a new window opens.
void ReadMatches(const RecordReader& record, GameData& data) {
    // A second reader over the same record with a fault of its own, so that a bad window value
    // does not stop the reads through the shared one.
    std::optional<Failure> windowFault;
    const RecordReader window(record.Table(), windowFault);
    Take(data.LastPlayedMultiplayerMatchesCountResetDate, window.Date("LastPlayedMultiplayerMatchesCountResetDate"));
    if (const std::optional<int> played = window.Int("PlayedMultiplayerMatchesCount")) {
        data.SetPlayedMultiplayerMatchesCount(*played);
    }
    // The date and the count only make sense together, so one bad value resets both: with a good
    // date and an unreadable count, the window still starts now with 0 matches played.
    if (windowFault) {
        Log::Warning("[GD_DeserializeCommand] {}", windowFault->Message);
        data.LastPlayedMultiplayerMatchesCountResetDate = DateTime::Now();
        data.SetPlayedMultiplayerMatchesCount(0);
    }
    // Read through the shared reader again: unlike the window, a bad value here does fail the
    // record.
    Take(data.MaxMultiplayerMatchesPerDay, record.Int("MaxMultiplayerMatchesPerDay"));
    Take(data.MultiplayerMatchCostInGems, record.Int("MultiplayerMatchCostInGems"));
}

}  // namespace

// The keys are the save format, and the Read functions above look them up by the same text. A new
// value needs a line here and a read there, and a renamed key makes existing saves fall back to
// what the data holds.
void GD_SerializeCommand::OnExecute(GameData& data) {
    SaveRecord record;
    record.Set("PendingEarning", data.PendingEarning);
    record.Set("PendingEarningHardCash", data.PendingEarningHardCash ? 1 : 0);
    record.Set("PlayerSoftCash", data.PlayerSoftCash());
    record.Set("PlayerSoftCashAction", data.SoftCashAction.Cash);
    record.Set("PlayerHardCashAction", data.HardCashAction.Cash);
    record.Set("PlayerHardCash", data.PlayerHardCash());
    record.Set("Level", data.Level());
    record.Set("CurrentXP", data.CurrentXP);
    record.Set("Highscore", data.Highscore);
    record.Set("HighscoreSent", data.HighscoreSent);
    record.Set("Percent", double{data.Percent});
    record.Set("PurchasedItems", WriteItems(data));
    record.Set("LastTwitterDate", data.LastTwitterDate.ToText());
    record.Set("LastFacebookDate", data.LastFacebookDate.ToText());
    record.Set("LastDailyReward", data.LastDailyReward.ToText());
    record.Set("ConsecutiveDays", data.ConsecutiveDays);
    record.Set("BonusCap", data.BonusCap);
    WriteMissions(data, record);
    record.Set("CompletedMobs", WriteMobs(data));
    record.Set("VersusSinglePlayerStage", data.VersusSinglePlayerStage);
    record.Set("MaxMultiplayerMatchesPerDay", data.MaxMultiplayerMatchesPerDay);
    record.Set("MultiplayerMatchCostInGems", data.MultiplayerMatchCostInGems);
    record.Set("LastPlayedMultiplayerMatchesCountResetDate", data.LastPlayedMultiplayerMatchesCountResetDate.ToText());
    record.Set("PlayedMultiplayerMatchesCount", data.PlayedMultiplayerMatchesCount());
    Report(record);
}

GD_DeserializeCommand::GD_DeserializeCommand(GameData& data, const SaveRecord& obj, Handler<GameData&> onSuccess,
                                             Handler<const std::string&> onError)
    : GD_Command(data), obj(obj), OnSuccess(std::move(onSuccess)), OnError(std::move(onError)) {}

void GD_DeserializeCommand::OnExecute(GameData& data) {
    std::optional<Failure> fault;
    const RecordReader reader(obj, fault);
    // Runs the groups in this order and stops at the first fault. With a bad Level, the cash is
    // already applied, while items, rewards, missions, challenges and matches are not touched.
    for (const auto read :
         {ReadCash, ReadStanding, ReadItems, ReadRewards, ReadMissions, ReadChallenges, ReadMatches}) {
        read(reader, data);
        if (fault) {
            // The steps' failures are warnings: a damaged save is met, answered from the copy, and no fault here.
            Log::Warning("[GD_DeserializeCommand] Error deserializing GameData: {}", fault->Message);
            // The handler gets a fixed text; which key was wrong stands only in the log.
            OnError("[GD_DeserializeCommand] Error deserializing GameData...");
            return;
        }
    }
    OnSuccess(data);
}

void GD_PackCommand::OnExecute(GameData& /*data*/) {
    const Result<Bytes> packed = Gzip(StringUtil::ASCIIGetBytes(json));
    if (!packed) {
        Log::Warning("[GD_PackCommand] Error while packing: {}", packed.Error().Message);
    }
    Report(packed ? packed : Fail("{}", packed.Error().Message));
}

void GD_UnpackCommand::OnExecute(GameData& /*data*/) {
    const Result<Bytes> plain = Gunzip(packed);
    if (!plain) {
        Log::Warning("[GD_UnpackCommand] Error while unpacking... {}", plain.Error().Message);
        Report(Fail("{}", plain.Error().Message));
        return;
    }
    Report(StringUtil::ASCIIGetString(*plain));
}

void GD_EncodeCommand::OnExecute(GameData& /*data*/) {
    SaveText text = StringUtil::EncodeTo64(bytesToEncode);
    // No bytes encode to an empty text, so an empty result counts as a failure and is not passed
    // on as a save.
    Report(!text.empty() ? Result<SaveText>(std::move(text)) : Fail("[GD_EncodeCommand] Base64 is null..."));
}

void GD_DecodeCommand::OnExecute(GameData& /*data*/) {
    // An empty text gets its own error, apart from one that is not valid Base64.
    if (base64.empty()) {
        Report(Fail("[GD_DecodeCommand] bytes array is null..."));
        return;
    }
    const Result<Bytes> bytes = StringUtil::DecodeFrom64ToByteArray(base64);
    if (!bytes) {
        Log::Warning("[GD_DecodeCommand] {}", bytes.Error().Message);
    }
    Report(bytes ? bytes : Fail("[GD_DecodeCommand] error decoding from Base64 to ByteArray..."));
}

SaveRecord SerializeGameData(GameData& data) {
    // Building a record cannot fail.
    return *RunStep<GD_SerializeCommand>(data);
}

Status DeserializeGameData(const SaveRecord& record, GameData& data) {
    Status status;
    // Needs no success handler, since the status starts out as success. The error handler writes
    // to a local variable by reference, so it has to be called before Execute returns.
    GD_DeserializeCommand(data, record, nullptr, [&status](const std::string& message) {
        status = Failure{message};
    }).Execute();
    return status;
}

// Packing comes before scrambling because scrambled bytes hardly compress, and Base64 comes last
// because the scrambled bytes are not printable text. DecodeSaveText must mirror any change to
// this order.
Result<SaveText> EncodeSaveText(GameData& data, const SaveRecord& record, SaveCopy copy) {
    Result<Bytes> packed = RunStep<GD_PackCommand>(data, record.ToText());
    if (!packed) {
        return packed.Error();
    }
    Bytes scrambled =
        copy == SaveCopy::LOCAL ? data.EncryptLocal(std::move(*packed)) : data.EncryptServer(std::move(*packed));
    return RunStep<GD_EncodeCommand>(data, std::move(scrambled));
}

// Scrambling is its own inverse and reports no errors, so a wrong key or device id does not show
// there. It yields noise that the unpacking then refuses, which is where such a text fails.
Result<std::string> DecodeSaveText(GameData& data, std::string_view text, SaveCopy copy) {
    Result<Bytes> scrambled = RunStep<GD_DecodeCommand>(data, SaveText(text));
    if (!scrambled) {
        return scrambled.Error();
    }
    Bytes packed =
        copy == SaveCopy::LOCAL ? data.DecryptLocal(std::move(*scrambled)) : data.DecryptServer(std::move(*scrambled));
    return RunStep<GD_UnpackCommand>(data, std::move(packed));
}

Result<SaveRecord> ParseSaveRecord(std::string_view json) {
    Result<Json> record = Json::Parse(json);
    // Valid JSON is not enough: a bare number or a list parses, but the readers look values up by
    // key and need an object.
    if (!record || !record->IsObject()) {
        return Fail("[GD_DeserializeCommand] Error deserializing GameData...");
    }
    return record;
}

}  // namespace vallundo
