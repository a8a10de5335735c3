/*
 * Merges the server's save record with the local one, and tells whether two records are equal.
 * Merger reads both sides through readers that share one fault, and its rules write their keys
 * into a new record. A rule that sets nothing leaves its key to the copying at the end, so the
 * rules have to run before it. The game data changes only once the merge can no longer fail.
 */
#include "core/save/save_merge.h"

#include <set>

#include "core/save/game_data.h"
#include "core/save/record_reader.h"
#include "engine/base/log.h"
#include "engine/math/scalar.h"

namespace vallundo {
namespace {

// Loses to every value of zero or more in std::max, so a side that has the key beats one that
// lacks it.
constexpr int ABSENT = -1;

// The sum is made in double, so two large ints cannot overflow while being added. The result stops
// at zero: 50 with a change of -80 gives 0, not -30.
int ApplyChange(int amount, int change) {
    return std::max(TruncateToInt(static_cast<double>(amount) + change), 0);
}

// Pairs compare by level first and by XP only on equal levels, so level 5 with 10 XP is ahead of
// level 4 with 900. A record that lacks either key counts as (0, 0).
std::pair<int, int> LevelAndXp(const RecordReader& record) {
    const std::optional<int> level = record.Int("Level");
    const std::optional<int> xp = record.Int("CurrentXP");
    return level && xp ? std::pair(*level, *xp) : std::pair(0, 0);
}

/// A bad date is logged and counts as none.
std::optional<DateTime> LenientDate(const RecordReader& record, std::string_view key) {
    // A fault of its own keeps a bad date out of the merger's shared fault, which would make the
    // whole merge fail.
    std::optional<Failure> fault;
    const std::optional<DateTime> date = RecordReader(record.Table(), fault).Date(key);
    if (fault) {
        Log::Warning("[GD_MergeCommand] {}", fault->Message);
    }
    return date;
}

/// A key that no rule sets is copied at the end: the server's, or else the local one.
class Merger {
public:
    Merger(GameData& liveData, const Json& serverRecord, const Json& localRecord)
        : data(liveData), server(serverRecord, fault), local(localRecord, fault) {}

    Result<Json> Run() {
        MergePendingEarning();
        MergeCash("PlayerSoftCash", "PlayerSoftCashAction");
        MergeCash("PlayerHardCash", "PlayerHardCashAction");
        MergeProgress();
        KeepLocalValues();
        MergeItems();
        for (const std::string_view key : {"LastTwitterDate", "LastFacebookDate", "LastDailyReward"}) {
            MergeDate(key);
        }
        MergeMobs();
        MergeMatchWindow();
        // Keys already in the result are skipped, so the server's values go in first and the local
        // record fills only what is still missing.
        CopyMissingKeys(server);
        CopyMissingKeys(local);
        // The copying above can bring these two in, so they are removed after it. Left in, a
        // change already added to the cash would still be listed as open.
        merged.Remove("PlayerSoftCashAction");
        merged.Remove("PlayerHardCashAction");
        if (fault) {
            return *fault;
        }
        // Reached only when nothing failed, so a failed merge leaves the actions as they were.
        // These items came with their full local count, which needs no further change.
        for (const int id : itemsTakenWhole) {
            data.ConsumableActions.erase(id);
        }
        return merged;
    }

private:
    static constexpr std::string_view WINDOW_START = "LastPlayedMultiplayerMatchesCountResetDate";
    static constexpr std::string_view WINDOW_COUNT = "PlayedMultiplayerMatchesCount";

    void Copy(const RecordReader& side, std::string_view key) {
        if (side.Has(key)) {
            merged.Set(key, side.Table()[key]);
        }
    }

    void CopyMissingKeys(const RecordReader& side) {
        for (const auto& [key, value] : side.Table().Members()) {
            if (merged.Find(key) == nullptr) {
                merged.Set(key, value);
            }
        }
    }

    // Gives ABSENT when neither side has the key.
    int Larger(std::string_view key) const {
        return std::max(server.Int(key).value_or(ABSENT), local.Int(key).value_or(ABSENT));
    }

    void MergePendingEarning() {
        const int amount = local.Int("PendingEarning").value_or(0);
        merged.Set("PendingEarning", amount);
        // The flag becomes 0 or 1, and it is 0 whenever no amount is pending.
        merged.Set("PendingEarningHardCash", amount != 0 && local.Int("PendingEarningHardCash") == 1 ? 1 : 0);
    }

    void MergeCash(std::string_view key, std::string_view changeKey) {
        const int change = local.Int(changeKey).value_or(0);
        // A server amount of 500 and a local change of -120 give 380. Without a change, or without
        // a server amount, nothing is set here and the copying takes the server's amount or else
        // the local one.
        if (const std::optional<int> amount = server.Int(key); amount && change != 0) {
            merged.Set(key, ApplyChange(*amount, change));
        }
    }

    void MergeProgress() {
        const bool serverIsAhead = LevelAndXp(server) >= LevelAndXp(local);
        // If the local side is ahead but lacks one of these lists, the server's list still comes
        // in with the copying.
        if (!serverIsAhead) {
            Copy(local, "CompletedMissions");
            Copy(local, "ActiveMissions");
        } else if (server.Has("ActiveMissions")) {
            merged.Set("ActiveMissions", ServerMissionsAtBestProgress());
        }
        if (!serverIsAhead && server.Has("Level") && server.Has("CurrentXP")) {
            Copy(local, "Level");
            Copy(local, "CurrentXP");
        }
        const bool hasIteration = server.Has("MissionsIteration") || local.Has("MissionsIteration");
        merged.Set("MissionsIteration", hasIteration ? Larger("MissionsIteration") : 1);
        // The outer max turns ABSENT into stage 0.
        merged.Set("VersusSinglePlayerStage", std::max(Larger("VersusSinglePlayerStage"), 0));
        // With the key on one side only, the copying takes that side's value.
        if (server.Has("BonusCap") && local.Has("BonusCap")) {
            merged.Set("BonusCap", Larger("BonusCap"));
        }
    }

    // Keeps the server's missions in their order and raises each to the better progress: 3 there
    // and 5 here give 5. A mission found only in the local list is left out.
    Json ServerMissionsAtBestProgress() const {
        const std::vector<RecordReader> localMissions = local.Entries("ActiveMissions");
        Json missions = Json::Array();
        for (const RecordReader& theirs : server.Entries("ActiveMissions")) {
            const int id = theirs.Int("id").value_or(ABSENT);
            const auto ours =
                std::ranges::find_if(localMissions, [id](const RecordReader& entry) { return entry.Int("id") == id; });
            Json mission = theirs.Table();
            if (id != ABSENT && ours != localMissions.end()) {
                // An empty optional compares less than any value, so one missing number loses to
                // the other, and 0 is used only when both are missing.
                mission.Set("progress", std::max(theirs.Int("progress"), ours->Int("progress")).value_or(0));
                mission.Set("percent",
                            double{std::max(theirs.Float("percent"), ours->Float("percent")).value_or(0.0f)});
            }
            missions.Append(std::move(mission));
        }
        return missions;
    }

    void KeepLocalValues() {
        for (const std::string_view key :
             {"Highscore", "ConsecutiveDays", "MaxMultiplayerMatchesPerDay", "MultiplayerMatchCostInGems"}) {
            // Zero is set even when the local key is absent, because an unset key would be filled
            // with the server's value. Percent below has no such default and can come from the
            // server.
            merged.Set(key, local.Int(key).value_or(0));
        }
        merged.Set("HighscoreSent", local.Int("HighscoreSent").value_or(0) != 0);
        Copy(local, "Percent");
    }

    static ItemData ReadItem(const RecordReader& entry) {
        return {entry.Int("id").value_or(ABSENT), entry.Int("upgrades").value_or(0), entry.Int("count").value_or(0)};
    }

    void MergeItems() {
        std::vector<ItemData> items;
        for (const RecordReader& entry : server.Entries("PurchasedItems")) {
            items.push_back(ReadItem(entry));
        }
        for (const RecordReader& entry : local.Entries("PurchasedItems")) {
            const ItemData ours = ReadItem(entry);
            const auto known = std::ranges::find(items, ours.Id, &ItemData::Id);
            if (known == items.end()) {
                items.push_back(ours);
                itemsTakenWhole.push_back(ours.Id);
                continue;
            }
            // Upgrades take the larger number, but the count is the server's plus the local
            // change: 5 there and a change of -2 here give 3. The local count itself is not used
            // for an item that both sides know.
            known->Upgrade = std::max(known->Upgrade, ours.Upgrade);
            known->Count = ApplyChange(known->Count, entry.Int("ConsumableActionCount").value_or(0));
        }
        Json list = Json::Array();
        for (const ItemData& item : items) {
            // Entries without an id were read as ABSENT and are dropped here.
            if (item.Id != ABSENT) {
                list.Append(Json::Object{{"id", item.Id}, {"upgrades", item.Upgrade}, {"count", item.Count}});
            }
        }
        merged.Set("PurchasedItems", std::move(list));
    }

    /// The later day; on the same day, the local time.
    void MergeDate(std::string_view key) {
        const std::optional<DateTime> theirs = LenientDate(server, key);
        const std::optional<DateTime> ours = LenientDate(local, key);
        // In the other cases nothing is set, and the copying takes the server's entry if there is
        // one.
        if (ours && (!theirs || ours->Date() >= theirs->Date())) {
            Copy(local, key);
        }
    }

    /// Both sides' challenges, but for those that were removed here.
    void MergeMobs() {
        // With the list on one side only, the copying takes it over as it stands.
        if (!server.Has("CompletedMobs") || !local.Has("CompletedMobs")) {
            return;
        }
        Json mobs = Json::Array();
        std::set<int> settled;
        for (const RecordReader& entry : local.Entries("CompletedMobs")) {
            const std::optional<int> id = entry.Int("id");
            if (id && entry.Int("removed").value_or(0) == 0) {
                mobs.Append(entry.Table());
            }
            // Removed ids are noted too, so the server's entry cannot bring them back. With 4 and
            // a removed 7 here, and 4, 7 and 9 there, the result is 4 and 9.
            settled.insert(id.value_or(ABSENT));
        }
        for (const RecordReader& entry : server.Entries("CompletedMobs")) {
            if (const std::optional<int> id = entry.Int("id"); id && settled.insert(*id).second) {
                mobs.Append(entry.Table());
            }
        }
        merged.Set("CompletedMobs", std::move(mobs));
    }

    /// Its start and the matches played in it. One from the future counts as opened now and used up.
    std::pair<DateTime, int> MatchWindow(const RecordReader& side) const {
        const std::optional<DateTime> start = LenientDate(side, WINDOW_START);
        // An absent start compares less than any date and so is not from the future. A start up to
        // one day ahead is accepted as it stands.
        if (start > DateTime::Now().AddDays(1)) {
            return {DateTime::Now(), data.MaxMultiplayerMatchesPerDay};
        }
        return {start.value_or(DateTime::Min()), start ? side.Int(WINDOW_COUNT).value_or(0) : 0};
    }

    void MergeMatchWindow() {
        const std::pair<DateTime, int> theirs = MatchWindow(server);
        const std::pair<DateTime, int> ours = MatchWindow(local);
        // The later start wins, and on equal starts the larger count. DateTime::Min means that
        // neither side gave a start, so nothing is set.
        if (const auto [start, played] = std::max(theirs, ours); start != DateTime::Min()) {
            merged.Set(WINDOW_START, start.ToText());
            merged.Set(WINDOW_COUNT, played);
        }
    }

    GameData& data;
    // Has to stay above the two readers: members are initialized in the order of declaration, and
    // both readers are constructed with it.
    std::optional<Failure> fault;
    RecordReader server;
    RecordReader local;
    Json merged;
    std::vector<int> itemsTakenWhole;
};

}  // namespace

GD_CompareCommand::GD_CompareCommand(GameData& data, const SaveRecord& local, SaveRecord server, Handler<bool> onResult)
    : GD_Command(data), OnResult(std::move(onResult)), local(local), server(std::move(server)) {}

void GD_CompareCommand::OnExecute(GameData& /*data*/) {
    // Two records that are not key tables count as different, even if they are alike.
    if (!local.IsObject() || !server.IsObject()) {
        OnResult(false);
        return;
    }
    // The command's own copy of the server's record takes the local values, so these keys cannot
    // make a difference and the caller's record is untouched.
    for (const std::string_view key : {"Highscore", "HighscoreSent", "Percent"}) {
        server.Set(key, local[key]);
    }
    OnResult(server == local);
}

void GD_MergeCommand::OnExecute(GameData& data) {
    // A side that is not a key table is passed over, and the other is reported unmerged as a
    // success. If neither is one, the local value is reported.
    if (!server.IsObject() || !local.IsObject()) {
        Report(server.IsObject() ? server : local);
        return;
    }
    const Result<Json> merged = Merger(data, server, local).Run();
    if (!merged) {
        Log::Error("[GD_MergeCommand] Error trying to merge: {}", merged.Error().Message);
    }
    Report(merged);
}

bool SameSaveRecords(GameData& data, const SaveRecord& local, const SaveRecord& server) {
    bool same = false;
    // The callback writes to a local variable, which works because OnExecute calls it before
    // Execute returns.
    GD_CompareCommand(data, local, server, [&same](bool equal) { same = equal; }).Execute();
    return same;
}

}  // namespace vallundo
