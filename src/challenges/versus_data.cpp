/*
 * Binds the versus records to their named fields and decides whether the player may enter a
 * versus. A requirement pairs a type with a value; the type selects the shop item, the text and
 * the icon, and the value is compared with the player's level or the item's upgrades.
 * Single-player stages add a check against the highest stage won in the save. The switches over
 * the requirement type work side by side, so a new type needs a case in each.
 */
#include "challenges/versus_data.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "core/save/game_data.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {

void VersusRequirementsData::Describe(Fields& fields) {
    fields.Add("requirement", requirement);
    fields.Add("value", value);
}

void VersusRewardData::Describe(Fields& fields) {
    fields.Add("rewardType", rewardType);
    fields.Add("itemId", itemId);
    fields.Add("amount", amount);
}

void VersusTrackData::Describe(Fields& fields) {
    fields.Add("seed", seed);
    fields.Add("length", length);
    fields.Add("chunksIds", chunksIds);
    fields.Add("itemsIds", itemsIds);
    fields.Add("itemsTrackBundlesIds", itemsTrackBundlesIds);
    fields.Add("itemsCaveWallBundlesIds", itemsCaveWallBundlesIds);
    fields.Add("itemsCaveCeilingBundlesIds", itemsCaveCeilingBundlesIds);
    fields.Add("weather", weather);
    fields.Add("weatherLevel", weatherLevel);
    fields.Add("vehicle", vehicle);
}

void VersusBoundaryMarkersPlacerData::Describe(Fields& fields) {
    fields.Add("itemIds", itemIds);
    fields.Add("separationBetweenItems", separationBetweenItems);
    fields.Add("sidewallDistance", sidewallDistance);
}

void VersusItemsPlacerData::Describe(Fields& fields) {
    fields.Add("averageSeparationMeters", averageSeparationMeters);
    fields.Add("startingDistanceWithoutItems", startingDistanceWithoutItems);
    fields.Add("minDistanceBetweenGroups", minDistanceBetweenGroups);
    fields.Add("maxDistanceBetweenGroups", maxDistanceBetweenGroups);
    fields.Add("maxItemsInGroup", maxItemsInGroup);
}

// The base's fields come first, then the two of its own; without the base call the spacing values
// would be left out.
void VersusNitrosPlacerData::Describe(Fields& fields) {
    VersusItemsPlacerData::Describe(fields);
    fields.Add("minFloorDistance", minFloorDistance);
    fields.Add("maxFloorDistance", maxFloorDistance);
}

// The nested records are added whole and bring their own Describe. Each key repeats its member's
// name, "Pacer" spellings included, and a change to the text changes the key.
void VersusData::Describe(Fields& fields) {
    fields.Add("id", id);
    fields.Add("requirements", requirements);
    fields.Add("reward1", reward1);
    fields.Add("reward2", reward2);
    fields.Add("track", track);
    fields.Add("boundaryMarkersPlacer", boundaryMarkersPlacer);
    fields.Add("trapsPlacer", trapsPlacer);
    fields.Add("trapsBundlePlacerTrack", trapsBundlePlacerTrack);
    fields.Add("trapsBundlePacerCaveWall", trapsBundlePacerCaveWall);
    fields.Add("trapsBundlePacerCaveCeiling", trapsBundlePacerCaveCeiling);
    fields.Add("nitrosPlacer", nitrosPlacer);
}

// Null for PlayerLevel, which has no shop item, and for types not listed. ValidateRequirements
// relies on this and handles PlayerLevel before it asks.
std::shared_ptr<ItemInfo> VersusData::GetItemInfoForRequirement() const {
    int itemId = 0;
    switch (requirements.requirement) {
        case VersusRequirementType::SnowballLevel:
            itemId = Shop::SNOWBALL_FUEL_ID;
            break;
        case VersusRequirementType::JetpackLevel:
            itemId = Shop::JETPACK_FUEL_ID;
            break;
        case VersusRequirementType::SnowmobileLevel:
            itemId = Shop::SNOWMOBILE_FUEL_ID;
            break;
        case VersusRequirementType::MagnetLevel:
            itemId = Shop::MAGNET_ID;
            break;
        case VersusRequirementType::LuckLevel:
            itemId = Shop::LUCK_ID;
            break;
        case VersusRequirementType::WarpDriveLevel:
            itemId = Shop::WARP_ID;
            break;
        default:
            return nullptr;
    }
    return Shop::Instance()->GetItem(itemId);
}

// The value is a minimum that counts as met when reached: with JetpackLevel and 3, an item with 3
// upgrades passes and one with 2 does not.
bool VersusData::ValidateRequirements() const {
    if (requirements.requirement == VersusRequirementType::PlayerLevel) {
        return GameData::Instance()->Level() >= requirements.value;
    }
    const std::shared_ptr<ItemInfo> item = GetItemInfoForRequirement();
    // No item means no obstacle, so a requirement type without one counts as met. The null test
    // must stay first, as it guards the access to Upgrades.
    return item == nullptr || item->Upgrades >= requirements.value;
}

std::string VersusData::GetRequirementDescription() const {
    std::string_view format;
    switch (requirements.requirement) {
        case VersusRequirementType::PlayerLevel:
            format = "Requires Level {}";
            break;
        case VersusRequirementType::SnowballLevel:
            format = "Requires Snowball Level {}";
            break;
        case VersusRequirementType::JetpackLevel:
            format = "Requires Jetpack Level {}";
            break;
        case VersusRequirementType::SnowmobileLevel:
            format = "Requires Snowmobile Level {}";
            break;
        case VersusRequirementType::MagnetLevel:
            format = "Requires Magnet Level {}";
            break;
        case VersusRequirementType::LuckLevel:
            format = "Requires Luck Level {}";
            break;
        case VersusRequirementType::WarpDriveLevel:
            format = "Requires Warp Drive Level {}";
            break;
        default:
            // Returning here keeps an empty format from reaching the call below, so an unlisted
            // type gives no text.
            return "";
    }
    // The format is chosen at run time, so fmt::runtime is needed where fmt checks formats at
    // compile time. Each text has one placeholder: MagnetLevel with 4 gives "Requires Magnet Level
    // 4".
    return fmt::format(fmt::runtime(format), requirements.value);
}

// The six types tied to a shop item share the first text and differ in the second. An unlisted
// type gives two empty strings, in line with its empty description.
std::pair<std::string, std::string> VersusData::GetRequirementIcon() const {
    switch (requirements.requirement) {
        case VersusRequirementType::PlayerLevel:
            return {"AvatarHDHeads", "PimoHead"};
        case VersusRequirementType::SnowballLevel:
            return {"ShopHDIcons", "Snowball"};
        case VersusRequirementType::JetpackLevel:
            return {"ShopHDIcons", "Jetpack"};
        case VersusRequirementType::SnowmobileLevel:
            return {"ShopHDIcons", "Snowmobile"};
        case VersusRequirementType::MagnetLevel:
            return {"ShopHDIcons", "Magnet"};
        case VersusRequirementType::LuckLevel:
            return {"ShopHDIcons", "Luck"};
        case VersusRequirementType::WarpDriveLevel:
            return {"ShopHDIcons", "WArp"};
        default:
            return {};
    }
}

void VersusSinglePlayerData::Describe(Fields& fields) {
    VersusData::Describe(fields);
    fields.Add("stageNumber", stageNumber);
    fields.Add("ghosts", ghosts);
}

namespace {

/// The highest stage won as the save holds it, widened so that the stage after it is still a number, and never
/// below 0.
std::int64_t HighestStageWon() {
    return std::max<std::int64_t>(GameData::Instance()->VersusSinglePlayerStage, 0);
}

}  // namespace

// Stages open one after another: with stage 4 won, 5 is available and 6 is not. A save at 0 or
// below opens stage 1.
bool VersusSinglePlayerData::ValidateStageAvailable() const {
    return stageNumber <= HighestStageWon() + 1;
}

// Judged by wins, so a stage that was tried and lost still counts as not played. With stage 4 won,
// 5 is the only stage that passes both this and ValidateStageAvailable.
bool VersusSinglePlayerData::ValidateStageNotPlayed() const {
    return stageNumber > HighestStageWon();
}

// Adds the difficulty after the shared versus fields, which the base call supplies.
void VersusMultiplayerData::Describe(Fields& fields) {
    VersusData::Describe(fields);
    fields.Add("difficulty", difficulty);
}

}  // namespace vallundo
