/*
 * Answers the backend's challenge requests from records in memory, which tests can change between
 * requests. The constructor fills six records and registers a handler for each operation; the
 * handlers wrap their text in result tags. Find and Json do the shared work of looking a record up
 * and writing it out. One lock guards the records and the claim count. It is not recursive, so
 * code that already holds it must call Json and Find, which take no lock, and not ChallengeJson or
 * the setters.
 */
#include "support/stand_in_challenges.h"

#include <fmt/format.h>

#include "core/text/date_util.h"
#include "engine/base/text.h"
#include "engine/data/json.h"
#include "engine/platform/date_time.h"

namespace vallundo {
namespace {

constexpr int SECONDS_PER_DAY = 86400;
constexpr std::string_view RES_BEGIN = "[res]";
constexpr std::string_view RES_END = "[/res]";

/// The token, the challenge id, the language code and the check value.
constexpr std::size_t GET_FIELDS = 4;
/// The token, the language code, the two switches and the check value.
constexpr std::size_t LIST_FIELDS = 5;
/// The token, the challenge id and the check value.
constexpr std::size_t STATUS_FIELDS = 3;
/// The token, the challenge id, the player id and the check value.
constexpr std::size_t PLAYER_FIELDS = 4;

StandInChallenges* latest = nullptr;

// Whole seconds since DateTime's epoch, the unit in which startDate, nextMobDate and the end of a
// challenge are reckoned.
int NowSeconds() {
    return static_cast<int>((DateTime::UtcNow() - DateTime::Epoch()).WholeSeconds());
}

/// JSON text inside a JSON text.
std::string Quoted(std::string_view json) {
    // Turns {"MaxTime":"40"} into "{\"MaxTime\":\"40\"}". Double quotes alone are escaped, so the
    // text passed in must not hold backslashes or line breaks of its own.
    return fmt::format("\"{}\"", ReplaceAll(json, "\"", "\\\""));
}

// Constructed during static initialisation, with a factory that builds this area for the backend
// it is given.
const StandInArea::Registration REGISTRATION([](BackendStandIn& backend) {
    return std::make_unique<StandInChallenges>(backend);
});

}  // namespace

const std::vector<int>& StandInChallenges::Ids() {
    static const std::vector<int> ids = {TIME_LIMIT, DISTANCE_LIMIT, VEHICLE, BOMB, WEATHER, CAVES};
    return ids;
}

StandInChallenges::StandInChallenges(BackendStandIn& stand) : backend(stand) {
    // Started yesterday, for a week.
    const int start = NowSeconds() - SECONDS_PER_DAY;
    // Sets startDate after the initialiser, so a date given there would be lost. The records below
    // leave durationDays at its default of 7; having started a day ago, each has six days left.
    auto add = [&](int id, Challenge challenge) {
        challenge.startDate = start;
        challenges[id] = std::move(challenge);
    };
    // The mission types and icons are the game's numbers: 7 reach a distance, 8 jump, 12 collect skullies, 15 hold
    // the adrenaline, 21 ride a vehicle, 28 stay alive.
    add(TIME_LIMIT,
        {.title = "Beat the Clock",
         .subtitle = "Ride 1300 m in 40 seconds",
         .description = "The clock runs from the start. Ride 1300 metres before it stops!",
         .icon = "Icon_Sun",
         .objective = 3,
         .rewardType = 1,
         .rewardCount = 500,
         .requirements = R"({"MaxTime":"40","MaxDeaths":"3","TrackLevel":"0","Vehicle":"1"})",
         .mission =
             R"({"MissionType":"7","MissionAmount":"1300","MissionAmountProgress":"100","MissionIconType":"8"})"});
    // The texts repeat the rules by hand: "5 times" is MissionAmount and "1000 m" is MaxDistance.
    // Change them together, since nothing derives one from the other.
    add(DISTANCE_LIMIT,
        {.title = "Hop Along",
         .subtitle = "Jump 5 times in 1000 m",
         .description = "The run ends after 1000 metres. Jump five times before it does!",
         .icon = "Icon_Slalom",
         .objective = 2,
         .rewardType = 0,
         .rewardCount = 5,
         .requirements = R"({"MaxDistance":"1000","TrackLevel":"0"})",
         .mission = R"({"MissionType":"8","MissionAmount":"5","MissionAmountProgress":"1","MissionIconType":"13"})"});
    add(VEHICLE,
        {.title = "Snowmobile Rally",
         .subtitle = "Ride the snowmobile 700 m",
         .description = "You start on the Hot Rod and must keep it. Lose it and you are out!",
         .icon = "Icon_Snowmobile",
         .objective = 3,
         .rewardType = 3,
         .rewardCount = 3,
         .requirements = R"({"Vehicle":"4","VehicleShopItemId":"4502","TrackLevel":"1","VehicleIndestructible":"0"})",
         .mission =
             R"({"MissionType":"21","MissionAmount":"700","MissionAmountProgress":"100","MissionIconType":"24","MissionUsingVehicleId":"Snowmobile"})"});
    // The 25 seconds and the x2 of the texts stand in the mission, as MissionAmount and
    // MissionAdrenalineMultiplier, while the bomb itself is set up in the requirements.
    add(BOMB,
        {.title = "Ticking Pack",
         .subtitle = "Keep the adrenaline at x2 for 25 seconds",
         .description = "Your jetpack is a bomb. It ticks whenever your adrenaline falls below x2!",
         .icon = "Icon_Jetpack",
         .objective = 2,
         .rewardType = 6,
         .rewardCount = 2,
         .requirements = R"({"Vehicle":"2","BombType":"1","BombDuration":"15","TrackLevel":"0"})",
         .mission =
             R"({"MissionType":"15","MissionAmount":"25","MissionAmountProgress":"5","MissionIconType":"1","MissionAdrenalineMultiplier":"2"})"});
    add(WEATHER,
        {.title = "Into the Blizzard",
         .subtitle = "Stay alive for 45 seconds",
         .description = "A blizzard blows all the way down. Stay on your board for 45 seconds!",
         .icon = "Icon_Blizzard",
         .objective = 3,
         .rewardType = 5,
         .rewardCount = 2,
         .requirements = R"({"WeatherId":"4","WeatherLevel":"2","TrackLevel":"1"})",
         .mission = R"({"MissionType":"28","MissionAmount":"45","MissionAmountProgress":"5","MissionIconType":"4"})"});
    add(CAVES,
        {.title = "Cave Diver",
         .subtitle = "Collect 30 skullies in the caves",
         .description = "Down through the icy caves: pick up 30 skullies on the way.",
         .icon = "Icon_Meteor",
         .objective = 4,
         .rewardType = 1,
         .rewardCount = 800,
         .requirements = R"({"TrackType":"1","TrackLevel":"0"})",
         .mission = R"({"MissionType":"12","MissionAmount":"30","MissionAmountProgress":"5","MissionIconType":"20"})"});

    // The handlers capture this object, so the backend must not call them after it is destroyed.
    backend.Serve("fmg", [this](const StandInForm& form) { return Get(form); });
    backend.Serve("fmgl", [this](const StandInForm& form) { return List(form); });
    backend.Serve("fmgs", [this](const StandInForm& form) { return Status(form); });
    backend.Serve("fmpu", [this](const StandInForm& form) { return PlayerUpdate(form); });
    backend.Serve("fmcp", [this](const StandInForm& form) { return ClaimPrize(form); });
    // The game never writes challenges.
    backend.Serve("fmi", [this](const StandInForm&) { return backend.Refuse("Not allowed"); });
    backend.Serve("fmr", [this](const StandInForm&) { return backend.Refuse("Not allowed"); });
    latest = this;
}

StandInChallenges::~StandInChallenges() {
    // A newer instance may have taken the pointer over already. Clearing it regardless would make
    // Latest answer null while that instance still lives.
    if (latest == this) {
        latest = nullptr;
    }
}

StandInChallenges* StandInChallenges::Latest() {
    return latest;
}

// Takes no lock: the caller holds it, because the record may change under another thread.
std::string StandInChallenges::Json(int id, const Challenge& challenge) const {
    // Raw text replaces the whole record. Once it is set, later calls of SetPrize,
    // SetQualifications or SetEndsIn no longer show in this JSON, though Status and ClaimPrize go
    // on reading the fields.
    if (!challenge.raw.empty()) {
        return challenge.raw;
    }
    // Doubled braces are fmt's way to write a single one. Titles and the other plain texts go in
    // unescaped, so they must not contain double quotes. Requirements and mission are sent as
    // strings that hold JSON, not as nested objects.
    return fmt::format(
        R"({{"Version":0,"ChallengeId":{},"QualifObjective":{},"QualifCurrent":{},"StartDate":{},)"
        R"("ChallengeDurationInDays":{},"RewardType":{},"RewardItemId":"{}","RewardItemCount":{},"State":0,)"
        R"("DefTitle":"{}","DefSubtitle":"{}","DefDescription":"{}","IconGroup":"Mission_Icons","IconId":"{}",)"
        R"("Requirements":{},"Mission":{}}})",
        id, challenge.objective, challenge.qualifications, challenge.startDate, challenge.durationDays,
        challenge.rewardType, challenge.rewardItemId, challenge.rewardCount, challenge.title, challenge.subtitle,
        challenge.description, challenge.icon, Quoted(challenge.requirements), Quoted(challenge.mission));
}

std::string StandInChallenges::ChallengeJson(int id) const {
    const std::scoped_lock hold(lock);
    const auto found = challenges.find(id);
    return found != challenges.end() ? Json(id, found->second) : std::string();
}

// The start-up answer is a snapshot made here. Changes to the record afterwards do not reach it,
// so set prize, end and raw text first, or call this again.
void StandInChallenges::MakeCurrent(int id, int nextInSeconds) {
    const std::string challenge = ChallengeJson(id);
    const DateTime today = DateTime::UtcNow();
    backend.SetStartupAnswer(fmt::format(R"({{"serverDate": "{}", "activeMob": {}, "nextMobDate": {}}})",
                                         DateUtil::ConvertToStringWithSeconds(today),
                                         challenge.empty() ? "null" : challenge, NowSeconds() + nextInSeconds));
}

void StandInChallenges::SetEndsIn(int id, int seconds) {
    const std::scoped_lock hold(lock);
    // at() throws std::out_of_range for an id without a record, so a mistyped id fails the test at
    // once and adds nothing.
    Challenge& challenge = challenges.at(id);
    // Solves start + duration = now + seconds for the start. With 60 seconds and 7 days, the start
    // is now + 60 - 604800, which puts the end a minute from now.
    challenge.startDate = NowSeconds() + seconds - challenge.durationDays * SECONDS_PER_DAY;
}

void StandInChallenges::SetRawChallenge(int id, std::string json) {
    const std::scoped_lock hold(lock);
    // Unlike at() in the other setters, [] creates a record for an unknown id. The text is then
    // found under that id and also appears in the list.
    challenges[id].raw = std::move(json);
}

void StandInChallenges::MakeBare(int id) {
    const std::scoped_lock hold(lock);
    Challenge& challenge = challenges.at(id);
    // The type is written in full because the member function Json hides it inside this class. The
    // parse result is used unchecked, so the mission has to be valid JSON.
    Result<vallundo::Json> mission = vallundo::Json::Parse(challenge.mission);
    mission->Remove("MissionIconType");
    mission->Remove("MissionAmountProgress");
    // Freezes the dates as they are now, so call SetEndsIn before MakeBare for the new end to
    // show. The record's own mission keeps the two removed entries.
    challenge.raw = fmt::format(
        R"({{"Version":0,"ChallengeId":{},"StartDate":{},"ChallengeDurationInDays":{},"State":0,)"
        R"("Requirements":{},"Mission":{}}})",
        id, challenge.startDate, challenge.durationDays, Quoted(challenge.requirements), Quoted(mission->ToText()));
}

void StandInChallenges::SetPrize(int id, const Prize& prize) {
    const std::scoped_lock hold(lock);
    Challenge& challenge = challenges.at(id);
    // ClaimPrize reads these fields directly, so a new prize is paid out even where raw text hides
    // it from the challenge's JSON.
    challenge.rewardType = prize.type;
    challenge.rewardItemId = prize.itemId;
    challenge.rewardCount = prize.count;
}

void StandInChallenges::SetQualifications(int id, int count) {
    const std::scoped_lock hold(lock);
    // Changes the number alone. The set of qualified players stays as it was, and it is this set
    // that decides who may claim.
    challenges.at(id).qualifications = count;
}

int StandInChallenges::Qualifications(int id) const {
    const std::scoped_lock hold(lock);
    return challenges.at(id).qualifications;
}

std::set<std::string> StandInChallenges::Qualified(int id) const {
    const std::scoped_lock hold(lock);
    return challenges.at(id).qualified;
}

int StandInChallenges::Claims() const {
    const std::scoped_lock hold(lock);
    return claims;
}

// Null has two meanings: with a refusal the form failed its check, without one the id has no
// record. Callers therefore look at the refusal first. The pointer leads into the map, so the
// caller must hold the lock before the call and for as long as it uses the record.
StandInChallenges::Challenge* StandInChallenges::Find(const StandInForm& form, std::size_t fieldCount,
                                                      std::string& refusal, int& id) {
    if (!backend.DtHolds(form, fieldCount)) {
        refusal = backend.Refuse("Invalid token");
        return nullptr;
    }
    // A field that is not a number becomes -1, which none of the six challenges uses, so it is
    // answered like an unknown id.
    id = ParseInt(form.Fields()[1]).value_or(-1);
    const auto found = challenges.find(id);
    return found != challenges.end() ? &found->second : nullptr;
}

std::string StandInChallenges::Get(const StandInForm& form) {
    std::string refusal;
    int id = 0;
    const std::scoped_lock hold(lock);
    const Challenge* challenge = Find(form, GET_FIELDS, refusal, id);
    if (!refusal.empty()) {
        return refusal;
    }
    return BackendStandIn::Tagged(RES_BEGIN, challenge != nullptr ? Json(id, *challenge) : "empty", RES_END);
}

std::string StandInChallenges::List(const StandInForm& form) {
    if (!backend.DtHolds(form, LIST_FIELDS)) {
        return backend.Refuse("Invalid token");
    }
    const std::scoped_lock hold(lock);
    std::vector<std::string> all;
    for (const auto& [id, challenge] : challenges) {
        // Raw text goes in as it is, so one damaged record can spoil the whole list for a JSON
        // parser.
        all.push_back(Json(id, challenge));
    }
    return BackendStandIn::Tagged(RES_BEGIN, fmt::format("[{}]", fmt::join(all, ",")), RES_END);
}

std::string StandInChallenges::Status(const StandInForm& form) {
    std::string refusal;
    int id = 0;
    const std::scoped_lock hold(lock);
    const Challenge* challenge = Find(form, STATUS_FIELDS, refusal, id);
    if (!refusal.empty()) {
        return refusal;
    }
    if (challenge == nullptr) {
        return BackendStandIn::Tagged(RES_BEGIN, "empty", RES_END);
    }
    // Built from the fields and never from the raw text, so the status keeps its numbers after
    // SetRawChallenge or MakeBare.
    return BackendStandIn::Tagged(
        RES_BEGIN,
        fmt::format(R"({{"ChallengeId":{},"QualifObjective":{},"QualifCurrent":{},"StartDate":{},)"
                    R"("ChallengeDurationInDays":{},"State":0}})",
                    id, challenge->objective, challenge->qualifications, challenge->startDate, challenge->durationDays),
        RES_END);
}

std::string StandInChallenges::PlayerUpdate(const StandInForm& form) {
    std::string refusal;
    int id = 0;
    const std::scoped_lock hold(lock);
    Challenge* challenge = Find(form, PLAYER_FIELDS, refusal, id);
    if (!refusal.empty()) {
        return refusal;
    }
    if (challenge == nullptr) {
        return BackendStandIn::Tagged(RES_BEGIN, "unknown", RES_END);
    }
    challenge->qualifications += 1;
    // insert tells whether the player is new to the set: the first update from "me" answers "ok",
    // the next one "again". The count above rises both times.
    const bool first = challenge->qualified.insert(std::string(form.Fields()[2])).second;
    return BackendStandIn::Tagged(RES_BEGIN, first ? "ok" : "again", RES_END);
}

std::string StandInChallenges::ClaimPrize(const StandInForm& form) {
    std::string refusal;
    int id = 0;
    const std::scoped_lock hold(lock);
    Challenge* challenge = Find(form, PLAYER_FIELDS, refusal, id);
    if (!refusal.empty()) {
        return refusal;
    }
    // Counts each claim that passed the form's check, including those for unknown challenges and
    // those that are then denied.
    ++claims;
    if (challenge == nullptr) {
        return BackendStandIn::Tagged(RES_BEGIN, R"({"validChallengeId":0})", RES_END);
    }
    const std::string player(form.Fields()[2]);
    // The end itself does not count as finished: after SetEndsIn(id, 0) a claim in the same second
    // is still too early, while -1 makes the challenge finished at once.
    const bool finished = challenge->startDate + challenge->durationDays * SECONDS_PER_DAY < NowSeconds();
    // The order matters, because insert marks the prize as claimed. Standing last, it is not
    // reached by a claim that comes too early or from a player who did not qualify, and so does
    // not use up that player's single claim.
    const bool canClaim = finished && challenge->qualified.contains(player) && challenge->claimed.insert(player).second;
    // The reward is sent even when the claim is denied, so canClaimPrize alone tells whether it
    // was granted.
    return BackendStandIn::Tagged(
        RES_BEGIN,
        fmt::format(R"({{"validChallengeId":1,"challengeIsFinished":{},"canClaimPrize":{},"rewardType":{},)"
                    R"("rewardItemId":"{}","rewardItemCount":{}}})",
                    finished ? 1 : 0, canClaim ? 1 : 0, challenge->rewardType, challenge->rewardItemId,
                    challenge->rewardCount),
        RES_END);
}

}  // namespace vallundo
