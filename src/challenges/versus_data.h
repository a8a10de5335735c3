#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "challenges/ghosts/ghost_avatar_description.h"
#include "core/entity_types.h"
#include "items/weather/weather.h"
#include "run/progression/rewards_manager.h"
#include "run/run_types.h"

namespace vallundo {

class ItemInfo;
class VersusMatchData;

enum class VersusRequirementType {
    None = 0,
    PlayerLevel = 1,
    SnowballLevel = 2,
    JetpackLevel = 3,
    SnowmobileLevel = 4,
    MagnetLevel = 5,
    LuckLevel = 6,
    WarpDriveLevel = 7,
};
ENUM_NAMES(VersusRequirementType, {None, "None"}, {PlayerLevel, "PlayerLevel"}, {SnowballLevel, "SnowballLevel"},
           {JetpackLevel, "JetpackLevel"}, {SnowmobileLevel, "SnowmobileLevel"}, {MagnetLevel, "MagnetLevel"},
           {LuckLevel, "LuckLevel"}, {WarpDriveLevel, "WarpDriveLevel"});

struct VersusRequirementsData {
    VersusRequirementType requirement = VersusRequirementType::None;
    int value = 0;  ///< The level needed.

    void Describe(Fields& fields);
};

struct VersusRewardData {
    RewardsManager::RewardType rewardType = RewardsManager::RewardType::Virezure;
    int itemId = 0;  ///< A shop item, for the item kinds.
    int amount = 0;

    void Describe(Fields& fields);
};

/// The race's track: every racer rides the one that this seed makes.
struct VersusTrackData {
    int seed = 0;    ///< Of a stage; a match brings its own.
    int length = 0;  ///< Metres.
    std::vector<std::string> chunksIds{"VersusStart",  "VersusEnd",    "VersusCurve1",    "VersusCurve2",
                                       "VersusSlope1", "VersusSlope2", "VersusStraight1", "VersusStraight2"};
    std::vector<std::string> itemsIds;  ///< The traps that the trap placer may lay; none lays none.
    /// The bundles that the three bundle placers may lay.
    std::vector<std::string> itemsTrackBundlesIds;
    std::vector<std::string> itemsCaveWallBundlesIds;
    std::vector<std::string> itemsCaveCeilingBundlesIds;
    WeatherType weather = WeatherType::None;  ///< For the whole race.
    int weatherLevel = 0;
    VehicleType vehicle = VehicleType::None;  ///< Every racer rides it from the start.

    void Describe(Fields& fields);
};

/// The poles along the race's open sidewalls.
struct VersusBoundaryMarkersPlacerData {
    std::vector<std::string> itemIds{"tooth1", "tooth2", "tooth2", "tooth2"};  ///< The sequence, repeated.
    float separationBetweenItems = 20.0f;                                      ///< Metres.
    float sidewallDistance = 2.5f;                                             ///< Metres from the sidewall.

    void Describe(Fields& fields);
};

/// How a race's placer spreads its groups of items.
struct VersusItemsPlacerData {
    int averageSeparationMeters = 0;
    float startingDistanceWithoutItems = 300.0f;  ///< Metres at the start.
    float minDistanceBetweenGroups = 0.0f;
    float maxDistanceBetweenGroups = 0.0f;
    int maxItemsInGroup = 0;

    void Describe(Fields& fields);
};

struct VersusTrapsPlacerData : VersusItemsPlacerData {
    VersusTrapsPlacerData() : VersusItemsPlacerData{.averageSeparationMeters = 20, .maxItemsInGroup = 40} {}
};

struct VersusTrapsBundlePlacerTrackData : VersusItemsPlacerData {
    VersusTrapsBundlePlacerTrackData() : VersusItemsPlacerData{.averageSeparationMeters = 80, .maxItemsInGroup = 10} {}
};

struct VersusTrapsBundlePlacerCaveWallData : VersusItemsPlacerData {
    VersusTrapsBundlePlacerCaveWallData()
        : VersusItemsPlacerData{.averageSeparationMeters = 80, .maxItemsInGroup = 10} {}
};

struct VersusTrapsBundlePlacerCaveCeilingData : VersusItemsPlacerData {
    VersusTrapsBundlePlacerCaveCeilingData()
        : VersusItemsPlacerData{.averageSeparationMeters = 80, .maxItemsInGroup = 10} {}
};

struct VersusNitrosPlacerData : VersusItemsPlacerData {
    float minFloorDistance = 0.0f;  ///< The nitros' height above the floor.
    float maxFloorDistance = 0.0f;

    VersusNitrosPlacerData() : VersusItemsPlacerData{.averageSeparationMeters = 50, .maxItemsInGroup = 3} {}
    void Describe(Fields& fields);
};

/// One race: what it asks of the player, what it pays, and its track.
class VersusData {
public:
    virtual ~VersusData() = default;

    std::string id;
    VersusRequirementsData requirements;
    VersusRewardData reward1;  ///< The first win.
    VersusRewardData reward2;  ///< Every later win.
    VersusTrackData track;
    VersusBoundaryMarkersPlacerData boundaryMarkersPlacer;
    VersusTrapsPlacerData trapsPlacer;
    VersusTrapsBundlePlacerTrackData trapsBundlePlacerTrack;
    VersusTrapsBundlePlacerCaveWallData trapsBundlePacerCaveWall;
    VersusTrapsBundlePlacerCaveCeilingData trapsBundlePacerCaveCeiling;
    VersusNitrosPlacerData nitrosPlacer;

    virtual void Describe(Fields& fields);

    /// The upgrade that the requirement names, or null.
    std::shared_ptr<ItemInfo> GetItemInfoForRequirement() const;
    bool ValidateRequirements() const;
    /// Empty for no requirement.
    std::string GetRequirementDescription() const;
    /// Group and name of the requirement's picture; empty for none.
    std::pair<std::string, std::string> GetRequirementIcon() const;
};

/// A numbered stage against recorded ghosts.
class VersusSinglePlayerData final : public VersusData {
public:
    static constexpr bool USE_SINGLE_PLAYER = false;

    int stageNumber = 0;  ///< From 1.
    std::vector<GhostAvatarDescription> ghosts;

    void Describe(Fields& fields) override;

    /// The stage after the highest won, or one already won.
    bool ValidateStageAvailable() const;
    bool ValidateStageNotPlayed() const;
};

/// A race against a friend's recorded run, one for each vehicle and difficulty.
class VersusMultiplayerData final : public VersusData {
public:
    DifficultyType difficulty = DifficultyType::Easy;
    std::shared_ptr<VersusMatchData> matchData;  ///< Set while a match is raced.

    void Describe(Fields& fields) override;
};

}  // namespace vallundo
