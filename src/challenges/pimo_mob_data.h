#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/enum_names.h"
#include "engine/data/json.h"
#include "engine/platform/date_time.h"

namespace vallundo {

enum class PimoMobChallengeState { OPEN = 0, QUALIFIED = 1, CLOSED = 2, HIDDEN = 3, OPEN_FUTURE = 4, EXPIRED = 5 };
ENUM_NAMES(PimoMobChallengeState, {OPEN, "OPEN"}, {QUALIFIED, "QUALIFIED"}, {CLOSED, "CLOSED"}, {HIDDEN, "HIDDEN"},
           {OPEN_FUTURE, "OPEN_FUTURE"}, {EXPIRED, "EXPIRED"});

enum class PimoMobTrackType { FLATLAND = 0, CAVES = 1 };
ENUM_NAMES(PimoMobTrackType, {FLATLAND, "FLATLAND"}, {CAVES, "CAVES"});

enum class PimoMobTrackLevel { EASY = 0, NORMAL = 1, HARD = 2, NIGHTMARE = 3 };
ENUM_NAMES(PimoMobTrackLevel, {EASY, "EASY"}, {NORMAL, "NORMAL"}, {HARD, "HARD"}, {NIGHTMARE, "NIGHTMARE"});

enum class PimoMobVehicleType { NORMAL = 0, NONE = 1, JETPACK = 2, SNOWBALL = 3, SNOWMOBILE = 4, BIRD = 5 };
ENUM_NAMES(PimoMobVehicleType, {NORMAL, "NORMAL"}, {NONE, "NONE"}, {JETPACK, "JETPACK"}, {SNOWBALL, "SNOWBALL"},
           {SNOWMOBILE, "SNOWMOBILE"}, {BIRD, "BIRD"});

enum class PimoMobWeatherType { NORMAL = 0, NONE = 1, METEOR = 2, LIGHTNING = 3, BLIZZARD = 4 };
ENUM_NAMES(PimoMobWeatherType, {NORMAL, "NORMAL"}, {NONE, "NONE"}, {METEOR, "METEOR"}, {LIGHTNING, "LIGHTNING"},
           {BLIZZARD, "BLIZZARD"});

enum class PimoMobBombType { NONE = 0, TIMED_BOMB_MISSION = 1 };
ENUM_NAMES(PimoMobBombType, {NONE, "NONE"}, {TIMED_BOMB_MISSION, "TIMED_BOMB_MISSION"});

enum class PimoMobRewardType {
    NONE = -1,
    BUCKS = 0,
    SKULLIES = 1,
    SHOP_ITEM = 2,
    SHIELD = 3,
    RESURRECT = 4,
    SAFETY_SPRING = 5,
    CLOVER = 6,
    SCARF = 7,
    EARLY_START = 8
};
ENUM_NAMES(PimoMobRewardType, {NONE, "NONE"}, {BUCKS, "BUCKS"}, {SKULLIES, "SKULLIES"}, {SHOP_ITEM, "SHOP_ITEM"},
           {SHIELD, "SHIELD"}, {RESURRECT, "RESURRECT"}, {SAFETY_SPRING, "SAFETY_SPRING"}, {CLOVER, "CLOVER"},
           {SCARF, "SCARF"}, {EARLY_START, "EARLY_START"});

/// The game's languages as the backend numbers them; DEFAULT is English.
enum class PimoMobLanguage {
    DEFAULT = 0,
    ENGLISH = 0,
    SPANISH = 1,
    PORTUGUESE = 2,
    FRENCH = 3,
    GERMAN = 4,
    ITALIAN = 5,
    KOREAN = 6,
    JAPANESE = 7,
    CHINESE = 8
};

enum class PimoMobChallengeLanguage { NONE = 0, ENGLISH = 1, SPANISH = 2, KOREAN = 3, CHINESE = 4, JAPANESE = 5 };
enum class PimoMobBool { FALSE = 0, TRUE = 1 };

/// A challenge's texts in one language, as the backend may one day send them.
struct PimoMobLocData {
    PimoMobChallengeLanguage LanguageId = PimoMobChallengeLanguage::NONE;
    std::string Title;
    std::string Description;
};

class PimoMobLanguageUtil {
public:
    /// "en" for the default and for any value the backend does not know.
    static std::string_view GetLanguageString(PimoMobLanguage language);
};

/// A record's JSON form: an object whose values are all texts, in the record's order.
using PimoMobFields = Json;

/// The conditions of a challenge's run.
class PimoMobRequirements {
public:
    PimoMobTrackType TrackType = PimoMobTrackType::FLATLAND;
    PimoMobTrackLevel TrackLevel = PimoMobTrackLevel::NIGHTMARE;
    int MaxDeaths = 0;
    PimoMobVehicleType Vehicle = PimoMobVehicleType::NONE;
    std::string VehicleShopItemId;
    bool VehicleIndestructible = false;
    PimoMobWeatherType WeatherId = PimoMobWeatherType::NONE;
    int WeatherLevel = 0;
    int MaxTime = 0;      ///< Seconds of play; 0 for no limit.
    int MaxDistance = 0;  ///< Metres; 0 for no limit.
    PimoMobBombType BombType = PimoMobBombType::NONE;
    int BombDuration = 0;  ///< Seconds.
    bool DisablePenguin = false;
    bool DisableBombPenguin = false;
    bool DisableSpearEskimo = false;
    bool DisableNpcSingleEskimo = false;
    bool DisableNpcDoubleEskimo = false;
    bool DisableNpcEskimoCarrier = false;
    bool DisableNpcEskimoBombs = false;
    bool DisableAllTraps = false;

    PimoMobRequirements() = default;
    explicit PimoMobRequirements(const Json& json);
    /// Every field zero: what the developer form starts from.
    static PimoMobRequirements Empty();

    bool HasTimedBomb() const { return BombType == PimoMobBombType::TIMED_BOMB_MISSION; }
    /// Only the fields that differ from their defaults.
    PimoMobFields Encode() const;
};

/// The one mission of a challenge's run.
class PimoMobMission {
public:
    int MissionType = 0;  ///< A MissionType value; 0 is none and invalid.
    int MissionAmount = 0;
    int MissionAmountProgress = 0;
    int MissionIconType = 0;  ///< A MissionIconType value; 0 is invalid.
    bool MissionSingleEvent = false;
    bool MissionSingleLife = false;
    std::string MissionAvatarState;  ///< An ActionCode name, or empty.
    std::string MissionUsingVehicleId;
    std::string MissionItemId;
    std::string MissionItemTag;
    int MissionItemType = 0;  ///< An ItemType value; 0 for any.
    int MissionNpcType = 0;   ///< An NpcType value; 0 for any.
    int MissionAdrenalineMultiplier = 0;

    PimoMobMission() = default;
    explicit PimoMobMission(const Json& json);

    PimoMobFields Encode() const;
    /// False with the first problem's text.
    bool Validate(std::string& error) const;
};

/// A challenge that the backend sets for every player: a run with fixed conditions, one mission, the qualifications
/// that it asks for, a reward and its dates. Records are shared: the start-up answer, the caches, the next run's setup
/// and the run hold the same one.
///
/// Reading never fails: a value that cannot be read is logged and its field keeps its default.
class PimoMobData {
public:
    static constexpr int LATEST_VERSION = 0;

    int Version = -1;
    int ChallengeId = 0;
    int QualifObjective = 0;
    int QualifCurrent = 0;
    int StartDate = 0;  ///< Whole seconds since 1970, UTC.
    int ChallengeDurationInDays = 0;
    PimoMobRewardType RewardType = PimoMobRewardType::NONE;
    std::string RewardItemId;
    int RewardItemCount = 0;
    PimoMobChallengeState State = PimoMobChallengeState::CLOSED;
    std::string DefTitle;
    std::string DefSubtitle;
    std::string DefDescription;
    std::string IconGroup;
    std::string IconId;
    PimoMobRequirements Requirements;
    PimoMobMission Mission;

    /// Every field zero, no defaults: the developer form's start.
    PimoMobData();
    explicit PimoMobData(const Json& json);

    /// Seconds since 1970 of the end, held within int.
    int EndDate() const;
    /// From now (UTC) to the end; negative once ended.
    TimeSpan RemainingTime() const;
    bool Ended() const { return RemainingTime() < TimeSpan(); }
    /// One more qualification, never past the objective when `capped`, never past what int holds.
    void AddQualification(bool capped);

    /// Writes "QualifCurrent" and "State" into a copy of this record's JSON, kept elsewhere.
    void UpdateStateAndProgressInJson(Json& json) const;

    PimoMobFields Serialize() const;
    std::string Encode() const;

    /// False with the first problem's text.
    bool Validate(std::string& error) const;
};

}  // namespace vallundo
