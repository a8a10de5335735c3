/*
 * Converts a challenge, with its requirements and its mission, between JSON and typed records, and
 * checks that it is complete. Reading never rejects a record: values that cannot be read take a
 * fallback, and Validate is a separate step the caller has to ask for. Writing goes from Encode
 * through Serialize, which embeds the two sub-records. The sub-records leave out values equal to
 * their defaults, so their reading and writing sides must agree on those defaults. The date
 * arithmetic runs in 64 bits and is clamped before it is narrowed.
 */
#include "challenges/pimo_mob_data.h"

#include <algorithm>
#include <limits>

#include "core/text/date_util.h"
#include "core/text/json_table_utils.h"
#include "engine/base/log.h"

namespace vallundo {
namespace {

namespace Table = JsonTableUtils;

// The 64-bit type matters: 2147483647 days times 86400 is far beyond an int.
constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Stops at the nearest int limit, where a plain cast would turn a large positive value into an
// unrelated and possibly negative one.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The number is cast without being compared with the enum's names, so code that switches on such a
// value needs a default case, as GetLanguageString has.
template <class E>
E GetEnum(const Json& table, std::string_view key, E fallback) {
    return static_cast<E>(Table::GetInt32(table, key, static_cast<int>(fallback)));
}

template <class E>
void SetEnum(Json& table, std::string_view key, E value) {
    Table::SetInt32(table, key, static_cast<int>(value));
}

// A value equal to the fallback leaves no key in the table. The reading side must pass the same
// fallback to GetEnum, or the value changes on its way through JSON.
template <class E>
void SetEnumIfNotDefault(Json& table, std::string_view key, E value, E fallback) {
    Table::SetInt32IfNotDefault(table, key, static_cast<int>(value), static_cast<int>(fallback));
}

}  // namespace

// These codes go to the backend as request fields. "sp", "jp" and "cn" differ from the ISO 639-1
// codes es, ja and zh, so a standard code cannot simply take their place. A number outside 1 to 8
// gives "en".
std::string_view PimoMobLanguageUtil::GetLanguageString(PimoMobLanguage language) {
    switch (static_cast<int>(language)) {
        case 1:
            return "sp";
        case 2:
            return "pt";
        case 3:
            return "fr";
        case 4:
            return "de";
        case 5:
            return "it";
        case 6:
            return "ko";
        case 7:
            return "jp";
        case 8:
            return "cn";
        default:
            return "en";
    }
}

// The requirements.

PimoMobRequirements::PimoMobRequirements(const Json& json) {
    // Takes the enum fallbacks from a default-constructed record, the same source that Encode
    // compares with. A changed default in the class therefore reaches both sides together, but it
    // also changes the meaning of stored records that left the field out.
    const PimoMobRequirements defaults;
    TrackType = GetEnum(json, "TrackType", defaults.TrackType);
    TrackLevel = GetEnum(json, "TrackLevel", defaults.TrackLevel);
    MaxDeaths = Table::GetInt32(json, "MaxDeaths");
    Vehicle = GetEnum(json, "Vehicle", defaults.Vehicle);
    VehicleShopItemId = Table::GetString(json, "VehicleShopItemId");
    VehicleIndestructible = Table::GetBool(json, "VehicleIndestructible");
    WeatherId = GetEnum(json, "WeatherId", defaults.WeatherId);
    WeatherLevel = Table::GetInt32(json, "WeatherLevel");
    MaxTime = Table::GetInt32(json, "MaxTime");
    MaxDistance = Table::GetInt32(json, "MaxDistance");
    BombType = GetEnum(json, "BombType", defaults.BombType);
    BombDuration = Table::GetInt32(json, "BombDuration");
    DisablePenguin = Table::GetBool(json, "DisablePenguin");
    DisableBombPenguin = Table::GetBool(json, "DisableBombPenguin");
    DisableSpearEskimo = Table::GetBool(json, "DisableSpearEskimo");
    DisableNpcSingleEskimo = Table::GetBool(json, "DisableNpcSingleEskimo");
    DisableNpcDoubleEskimo = Table::GetBool(json, "DisableNpcDoubleEskimo");
    DisableNpcEskimoCarrier = Table::GetBool(json, "DisableNpcEskimoCarrier");
    DisableNpcEskimoBombs = Table::GetBool(json, "DisableNpcEskimoBombs");
    DisableAllTraps = Table::GetBool(json, "DisableAllTraps");
}

// Sets three enums explicitly on top of the default record. It is the starting point for a new
// PimoMobData, whereas requirements read from JSON start from the plain defaults.
PimoMobRequirements PimoMobRequirements::Empty() {
    PimoMobRequirements empty;
    empty.TrackLevel = PimoMobTrackLevel::EASY;
    empty.Vehicle = PimoMobVehicleType::NORMAL;
    empty.WeatherId = PimoMobWeatherType::NORMAL;
    return empty;
}

// Writes only what differs from the defaults: a record whose one change is MaxDeaths = 3 gives an
// object with that single key. A new field needs a line here and one in the JSON constructor,
// under the same key and with the same default.
PimoMobFields PimoMobRequirements::Encode() const {
    const PimoMobRequirements defaults;
    Json table = Json::Object();
    SetEnumIfNotDefault(table, "TrackType", TrackType, defaults.TrackType);
    SetEnumIfNotDefault(table, "TrackLevel", TrackLevel, defaults.TrackLevel);
    Table::SetInt32IfNotDefault(table, "MaxDeaths", MaxDeaths, 0);
    SetEnumIfNotDefault(table, "Vehicle", Vehicle, defaults.Vehicle);
    Table::SetStringIfNotDefault(table, "VehicleShopItemId", VehicleShopItemId, "");
    Table::SetBoolIfNotDefault(table, "VehicleIndestructible", VehicleIndestructible, false);
    SetEnumIfNotDefault(table, "WeatherId", WeatherId, defaults.WeatherId);
    Table::SetInt32IfNotDefault(table, "WeatherLevel", WeatherLevel, 0);
    Table::SetInt32IfNotDefault(table, "MaxTime", MaxTime, 0);
    Table::SetInt32IfNotDefault(table, "MaxDistance", MaxDistance, 0);
    SetEnumIfNotDefault(table, "BombType", BombType, defaults.BombType);
    Table::SetInt32IfNotDefault(table, "BombDuration", BombDuration, 0);
    Table::SetBoolIfNotDefault(table, "DisablePenguin", DisablePenguin, false);
    Table::SetBoolIfNotDefault(table, "DisableBombPenguin", DisableBombPenguin, false);
    Table::SetBoolIfNotDefault(table, "DisableSpearEskimo", DisableSpearEskimo, false);
    Table::SetBoolIfNotDefault(table, "DisableNpcSingleEskimo", DisableNpcSingleEskimo, false);
    Table::SetBoolIfNotDefault(table, "DisableNpcDoubleEskimo", DisableNpcDoubleEskimo, false);
    Table::SetBoolIfNotDefault(table, "DisableNpcEskimoCarrier", DisableNpcEskimoCarrier, false);
    Table::SetBoolIfNotDefault(table, "DisableNpcEskimoBombs", DisableNpcEskimoBombs, false);
    Table::SetBoolIfNotDefault(table, "DisableAllTraps", DisableAllTraps, false);
    return table;
}

// The mission.

PimoMobMission::PimoMobMission(const Json& json)
    : MissionType(Table::GetInt32(json, "MissionType")),
      MissionAmount(Table::GetInt32(json, "MissionAmount")),
      MissionAmountProgress(Table::GetInt32(json, "MissionAmountProgress")),
      MissionIconType(Table::GetInt32(json, "MissionIconType")),
      MissionSingleEvent(Table::GetBool(json, "MissionSingleEvent")),
      MissionSingleLife(Table::GetBool(json, "MissionSingleLife")),
      MissionAvatarState(Table::GetString(json, "MissionAvatarState")),
      MissionUsingVehicleId(Table::GetString(json, "MissionUsingVehicleId")),
      MissionItemId(Table::GetString(json, "MissionItemId")),
      MissionItemTag(Table::GetString(json, "MissionItemTag")),
      MissionItemType(Table::GetInt32(json, "MissionItemType")),
      MissionNpcType(Table::GetInt32(json, "MissionNpcType")),
      MissionAdrenalineMultiplier(Table::GetInt32(json, "MissionAdrenalineMultiplier")) {}

// Follows the same rule as the requirements: zero numbers, false flags and empty texts are left
// out, and a mission with nothing set gives an empty object.
PimoMobFields PimoMobMission::Encode() const {
    Json table = Json::Object();
    Table::SetInt32IfNotDefault(table, "MissionType", MissionType, 0);
    Table::SetInt32IfNotDefault(table, "MissionAmount", MissionAmount, 0);
    Table::SetInt32IfNotDefault(table, "MissionAmountProgress", MissionAmountProgress, 0);
    Table::SetInt32IfNotDefault(table, "MissionIconType", MissionIconType, 0);
    Table::SetBoolIfNotDefault(table, "MissionSingleEvent", MissionSingleEvent, false);
    Table::SetBoolIfNotDefault(table, "MissionSingleLife", MissionSingleLife, false);
    Table::SetStringIfNotDefault(table, "MissionAvatarState", MissionAvatarState, "");
    Table::SetStringIfNotDefault(table, "MissionUsingVehicleId", MissionUsingVehicleId, "");
    Table::SetStringIfNotDefault(table, "MissionItemId", MissionItemId, "");
    Table::SetStringIfNotDefault(table, "MissionItemTag", MissionItemTag, "");
    Table::SetInt32IfNotDefault(table, "MissionItemType", MissionItemType, 0);
    Table::SetInt32IfNotDefault(table, "MissionNpcType", MissionNpcType, 0);
    Table::SetInt32IfNotDefault(table, "MissionAdrenalineMultiplier", MissionAdrenalineMultiplier, 0);
    return table;
}

// Reports only the first problem, in the order of the tests. With MissionType 3, MissionIconType 0
// and MissionAmount 0 the error is "Invalid Mission Icon", and the amount shows up only once the
// icon is set.
bool PimoMobMission::Validate(std::string& error) const {
    if (MissionType == 0) {
        error = "Invalid Mission Type";
    } else if (MissionIconType == 0) {
        error = "Invalid Mission Icon";
    } else if (MissionAmount <= 0) {
        error = "Invalid Mission Amount";
    } else if (MissionAmountProgress <= 0) {
        error = "Invalid Mission Amount Progress";
    } else {
        // The result is read from the error text itself, so text left by an earlier call has to be
        // cleared here or a valid mission would be reported as invalid.
        error.clear();
    }
    return error.empty();
}

// The challenge.

PimoMobData::PimoMobData() : Version(0), RewardType(), State(), Requirements(PimoMobRequirements::Empty()) {}

// Version falls back to -1, which tells a record without a version from a new one, whose Version
// is 0. Serialize writes no Version, so a record read back from Encode's text has -1. A state that
// cannot be read counts as CLOSED.
PimoMobData::PimoMobData(const Json& json)
    : Version(Table::GetInt32(json, "Version", -1)),
      ChallengeId(Table::GetInt32(json, "ChallengeId")),
      QualifObjective(Table::GetInt32(json, "QualifObjective")),
      QualifCurrent(Table::GetInt32(json, "QualifCurrent")),
      StartDate(Table::GetInt32(json, "StartDate")),
      ChallengeDurationInDays(Table::GetInt32(json, "ChallengeDurationInDays")),
      RewardType(GetEnum(json, "RewardType", PimoMobRewardType::NONE)),
      RewardItemId(Table::GetString(json, "RewardItemId")),
      RewardItemCount(Table::GetInt32(json, "RewardItemCount")),
      State(GetEnum(json, "State", PimoMobChallengeState::CLOSED)),
      DefTitle(Table::GetString(json, "DefTitle")),
      DefSubtitle(Table::GetString(json, "DefSubtitle")),
      DefDescription(Table::GetString(json, "DefDescription")),
      IconGroup(Table::GetString(json, "IconGroup")),
      IconId(Table::GetString(json, "IconId")),
      // A sub-record whose text is no JSON reads as all defaults, as an absent one does.
      Requirements(Table::GetJson(json, "Requirements").value_or(Json::Object())),
      Mission(Table::GetJson(json, "Mission").value_or(Json::Object())) {}

// A start of 1700000000 with 7 days gives 1700000000 + 604800 = 1700604800. A start of 2147000000
// with 30 days would be 2149592000, beyond an int, and stops at 2147483647.
int PimoMobData::EndDate() const {
    return ClampToInt(std::int64_t{StartDate} + std::int64_t{ChallengeDurationInDays} * SECONDS_PER_DAY);
}

// Negative once the challenge has ended. The end is worked out here again and not taken from
// EndDate, whose int limit would cut off later dates.
TimeSpan PimoMobData::RemainingTime() const {
    // Held where ticks can count it; a date past either end of the calendar stops there.
    constexpr std::int64_t LARGEST_SECONDS = std::numeric_limits<std::int64_t>::max() / TimeSpan::TICKS_PER_SECOND;
    // The sum of seconds always fits 64 bits, since both inputs are ints; it is the multiplication
    // by TICKS_PER_SECOND below that could overflow without this clamp.
    const std::int64_t endSeconds =
        std::clamp(std::int64_t{StartDate} + std::int64_t{ChallengeDurationInDays} * SECONDS_PER_DAY, -LARGEST_SECONDS,
                   LARGEST_SECONDS);
    const DateTime end = DateTime::Epoch() + TimeSpan(endSeconds * TimeSpan::TICKS_PER_SECOND);
    return end - DateTime::UtcNow();
}

// With 10 of 10 reached, a capped call leaves 10 and an uncapped one gives 11. A capped call also
// brings a count above the objective down to it. The addition is done in 64 bits, so a count at
// the int limit stays there and does not overflow.
void PimoMobData::AddQualification(bool capped) {
    const std::int64_t next = std::int64_t{QualifCurrent} + 1;
    QualifCurrent = ClampToInt(capped ? std::min<std::int64_t>(next, QualifObjective) : next);
}

// Touches only the two values that change while a challenge runs, so other keys in the caller's
// JSON, including ones this class does not know, are kept.
void PimoMobData::UpdateStateAndProgressInJson(Json& json) const {
    json.Set("QualifCurrent", QualifCurrent);
    json.Set("State", static_cast<int>(State));
}

// Unlike the sub-records, the challenge's own fields are written without comparing them with a
// default, so a zero or an empty text still appears under its key.
PimoMobFields PimoMobData::Serialize() const {
    Json table = Json::Object();
    Table::SetInt32(table, "ChallengeId", ChallengeId);
    Table::SetInt32(table, "QualifObjective", QualifObjective);
    Table::SetInt32(table, "QualifCurrent", QualifCurrent);
    Table::SetInt32(table, "StartDate", StartDate);
    Table::SetInt32(table, "ChallengeDurationInDays", ChallengeDurationInDays);
    SetEnum(table, "RewardType", RewardType);
    Table::SetString(table, "RewardItemId", RewardItemId);
    Table::SetInt32(table, "RewardItemCount", RewardItemCount);
    SetEnum(table, "State", State);
    Table::SetString(table, "DefTitle", DefTitle);
    Table::SetString(table, "DefSubtitle", DefSubtitle);
    Table::SetString(table, "DefDescription", DefDescription);
    Table::SetString(table, "IconGroup", IconGroup);
    Table::SetString(table, "IconId", IconId);
    // Must be paired with GetJson in the constructor, which reads both sub-records back from the
    // same keys.
    Table::SetJson(table, "Requirements", Requirements.Encode());
    Table::SetJson(table, "Mission", Mission.Encode());
    return table;
}

// Logs the whole record on each call, so it is better kept out of code that runs every frame.
std::string PimoMobData::Encode() const {
    std::string text = Serialize().ToText();
    Log::Info("PimoMobData.Encode() : {}", text);
    return text;
}

// Stops at the first problem: with an objective of 5, a reward type set, RewardItemCount 0 and no
// title, the error is "Invalid RewardItemCount".
bool PimoMobData::Validate(std::string& error) const {
    if (QualifObjective <= 0) {
        error = "Invalid QualifObjective";
    } else if (RewardType == PimoMobRewardType::NONE) {
        error = "Missing Reward Type";
    } else if (RewardItemCount <= 0) {
        error = "Invalid RewardItemCount";
    } else if (DefTitle.empty()) {
        error = "Missing Title";
    } else if (DefSubtitle.empty()) {
        error = "Missing Subtitle";
    } else if (DefDescription.empty()) {
        error = "Missing Description";
    } else if (IconId.empty()) {
        error = "Missing Icon Id";
    } else if (IconGroup.empty()) {
        error = "Missing Icon Group";
    } else {
        // The mission is checked last, once the challenge's own fields have passed. On success
        // this call also clears the error text, which the branches above never do.
        return Mission.Validate(error);
    }
    return false;
}

}  // namespace vallundo
