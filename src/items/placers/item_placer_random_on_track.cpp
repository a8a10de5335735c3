/*
 * Decides how many items a chunk gets and puts single items at random spots on its floor.
 * ItemPlacerGroupRule adds up chunk lengths and opens a group only past the current gap; AddItem
 * then draws an id, finds a free spot, creates the item and hands it to the chunk. The ids allowed
 * in the current mode are worked out at first use and kept until Reset. ItemPlacerRules holds
 * checks and race data that the bundle placers use too, while the subclasses decide which chunks
 * they serve and what a race overrides.
 */
#include "items/placers/item_placer_random_on_track.h"

#include <cmath>

#include "challenges/versus_data.h"
#include "challenges/versus_manager.h"
#include "core/text/string_util.h"
#include "engine/math/rotation.h"
#include "engine/scene/fields.h"
#include "items/item.h"
#include "items/item_factory.h"
#include "items/item_pool.h"
#include "run/game_mode_manager.h"
#include "track/chunks/track_chunk_behavior.h"

namespace vallundo {

REGISTER_COMPONENT(ItemPlacerTraps);
REGISTER_COMPONENT(ItemPlacerNitros);
REGISTER_COMPONENT(ItemPlacerBreakables);

void ItemPlacerGroupRule::Describe(Fields& fields) {
    fields.Add("averageItemSeparationMeters", averageItemSeparationMeters);
    fields.Add("startingDistanceWithoutItems", startingDistanceWithoutItems);
    fields.Add("minDistanceBetweenItemsGroup", minDistanceBetweenItemsGroup);
    fields.Add("maxDistanceBetweenItemsGroup", maxDistanceBetweenItemsGroup);
    fields.Add("maxItemsInGroup", maxItemsInGroup);
}

int ItemPlacerGroupRule::GetAmountItemsToCreate(RandomGenerator& rnd, float chunkLength) {
    // The chunk is judged by the distance at its start, and its length is counted whether or not
    // it gets items. A second call for the same chunk would count it twice.
    const float counted = chunksDistance;
    chunksDistance += chunkLength;
    if (counted < startingDistanceWithoutItems || counted < nextGroupDistance) {
        return 0;
    }
    // A separation of 0 would give infinity, or NaN on an empty chunk: neither makes a group.
    const float quotient = chunkLength / static_cast<float>(averageItemSeparationMeters);
    if (!std::isfinite(quotient)) {
        return 0;
    }
    // A 40 m chunk with a separation of 16 gives 2.5 and so 2 items; 56 m gives 3.5 and so 4.
    const float rounded = std::nearbyint(quotient);  // Halves go to the even neighbour.
    // A chunk of at most half the separation rounds to 0 and sets no new gap, so the next chunk
    // may still open the group.
    if (rounded <= 0.0f) {
        return 0;
    }
    // Capped before the cast, because converting a float beyond the range of int is undefined;
    // maxItemsInGroup then sets the working limit.
    const int count = std::min(static_cast<int>(std::min(rounded, 1.0e6f)), maxItemsInGroup);
    if (count <= 0) {
        return 0;
    }
    // The gap runs from the chunk's end: a 40 m chunk that starts at 100, with a gap drawn as 60,
    // sets 200, so chunks that start before 200 stay empty.
    nextGroupDistance = chunksDistance + rnd.Range(minDistanceBetweenItemsGroup, maxDistanceBetweenItemsGroup);
    return count;
}

bool ItemPlacerRules::FloorChunk(TrackChunkBehavior& chunkBehavior, bool featureOn) {
    return featureOn && ItemPlacer::AutomaticItemsAllowed() && chunkBehavior.Chunk() != nullptr &&
           chunkBehavior.Chunk()->HasFloor();
}

// Outside a race each distance passes. In one, the chunk must start below the track's length: at a
// length of 1000, a chunk at 1000 is refused. The chunk is dereferenced, so callers test it for
// null first.
bool ItemPlacerRules::WithinVersusLength(const TrackChunkBehavior& chunkBehavior) {
    if (!GameModeManager::IsAnyVersusMode() || !VersusManager::IsAvailable()) {
        return true;
    }
    return chunkBehavior.Chunk()->absoluteDistance <
           static_cast<float>(VersusManager::Instance()->CurrentTrack().length);
}

// A null chunk, or one without a generator, matches no type.
bool ItemPlacerRules::SidewallIs(const TrackChunkBehavior& chunkBehavior, int sidewallType) {
    const TrackChunk* chunk = chunkBehavior.Chunk().get();
    return chunk != nullptr && chunk->sidewallMeshGenerator != nullptr &&
           static_cast<int>(chunk->sidewallMeshGenerator->Type()) == sidewallType;
}

// The count must be at least 1, since clamp needs ordered bounds; callers return on an empty list
// first. The clamp keeps a draw equal to count inside the list: with a count of 3, a 3 becomes 2.
int ItemPlacerRules::DrawIndex(RandomGenerator& rnd, int count) {
    return std::clamp(rnd.Range(0, count), 0, count - 1);
}

// Null outside a versus mode or without a manager, so callers must test it. The raw pointer holds
// no ownership: use it at once and do not store it.
const VersusData* ItemPlacerRules::Race() {
    if (!GameModeManager::IsAnyVersusMode() || !VersusManager::IsAvailable()) {
        return nullptr;
    }
    return VersusManager::Instance()->CurrentVersus().get();
}

// Copies the spacing alone; floor distances are left to the caller, as in ItemPlacerNitros.
void ItemPlacerRules::TakeRaceSpacing(ItemPlacerGroupRule& group, const VersusItemsPlacerData& spacing) {
    group.averageItemSeparationMeters = spacing.averageSeparationMeters;
    group.startingDistanceWithoutItems = spacing.startingDistanceWithoutItems;
    group.minDistanceBetweenItemsGroup = spacing.minDistanceBetweenGroups;
    group.maxDistanceBetweenItemsGroup = spacing.maxDistanceBetweenGroups;
    group.maxItemsInGroup = spacing.maxItemsInGroup;
}

void ItemPlacerRandomOnTrack::Describe(Fields& fields) {
    fields.Add("itemsIds", itemsIds);
    fields.Add("amountToPreinstantiate", amountToPreinstantiate);
    fields.Add("minScale", minScale);
    fields.Add("maxScale", maxScale);
    fields.Add("minRotation", minRotation);
    fields.Add("maxRotation", maxRotation);
    fields.Add("minFloorDistance", minFloorDistance);
    fields.Add("maxFloorDistance", maxFloorDistance);
    fields.Add("placementValidationLogic", placementValidationLogic);
    fields.Add("createNewItemIfPoolIsEmpty", createNewItemIfPoolIsEmpty);
    group.Describe(fields);
}

void ItemPlacerRandomOnTrack::OnCreated() {
    StringUtil::SortStringArray(itemsIds);
}

int ItemPlacerRandomOnTrack::GetAmountItemsToCreate(RandomGenerator& rnd, TrackChunkBehavior& chunkBehavior) {
    return group.GetAmountItemsToCreate(rnd, chunkBehavior.Chunk()->Length());
}

void ItemPlacerRandomOnTrack::Reset() {
    group.Reset();
    SphereCollidersCollection().Clear();
    activeItemsIds.reset();
}

bool ItemPlacerRandomOnTrack::AddItem(TrackChunkBehavior& chunkBehavior, RandomGenerator& rnd) {
    // Runs at the first placement after Reset, not at creation, so the filter sees the mode of the
    // current run.
    if (!activeItemsIds) {
        activeItemsIds = FilterActiveItemIds(itemsIds);
    }
    if (activeItemsIds->empty()) {
        return false;
    }
    const std::string& id = (*activeItemsIds)[ItemPlacerRules::DrawIndex(rnd, Count(*activeItemsIds))];
    const Item* templateItem = ItemFactory::Instance()->GetTemplateItem(id);
    if (templateItem == nullptr) {
        return false;
    }
    const float itemScale = rnd.Range(minScale, maxScale);
    Vec3 position;
    Vec3 normal;
    Quat rotation;
    if (!GetItemPositionOnTrack(rnd, *templateItem, itemScale, *chunkBehavior.Chunk(), position, normal, rotation)) {
        return false;
    }
    const Quat turn = AngleAxis(rnd.Range(minRotation, maxRotation), normal);
    itemAttributesRnd.Init(rnd.RandomSeed());
    Item* item = ItemFactory::Instance()->CreateItem(id, position + templateItem->spawnerOffset * itemScale,
                                                     rotation * turn, Vec3(itemScale), false, {}, nullptr,
                                                     createNewItemIfPoolIsEmpty, &itemAttributesRnd);
    if (item == nullptr) {
        return false;
    }
    chunkBehavior.AddItem(*item);
    // Stored once the item exists, so a failed creation blocks no spot.
    if (placementValidationLogic == PlacementValidationLogic::SpheresCollection) {
        SphereCollidersCollection().AddSphere(item->GetTransform().Position(), itemScale * item->spanwerCheckRadius);
    }
    return true;
}

bool ItemPlacerRandomOnTrack::GetItemPositionOnTrack(RandomGenerator& rnd, const Item& templateItem, float itemScale,
                                                     const TrackChunk& chunk, Vec3& position, Vec3& normal,
                                                     Quat& rotation) const {
    position = ZERO;
    normal = UP;
    rotation = Quat();
    const TrackChunkHitInfo hit = chunk.CalculateHitInfo(chunk.Length() * rnd.Value());
    const TrackWaypoint& waypoint = hit.waypoint;
    const float halfWidth = waypoint.halfWidth;
    // At least a fifth of the half width stays free on each side: with a half width of 5 and a
    // template distance of 0.5, the margin is 1 and the side lies within 4 of the centre.
    const float margin = std::max(templateItem.spawnerMinSidewallDistance, 0.2f * halfWidth);
    if (halfWidth < margin) {
        return false;
    }
    const float side = (rnd.Value() - 0.5f) * 2.0f * (halfWidth - margin);
    waypoint.GetTrackPositionAndNormal(side, position, normal);
    // Two zeros keep the item on the floor and skip the draw, so switching a height range on also
    // shifts the random values that follow.
    if (minFloorDistance != 0.0f || maxFloorDistance != 0.0f) {
        position += normal * rnd.Range(minFloorDistance, maxFloorDistance);
    }
    if (CheckCollision(placementValidationLogic, position + templateItem.spanwerCheckOffset * itemScale,
                       templateItem.spanwerCheckRadius * itemScale)) {
        return false;
    }
    rotation = waypoint.GetTrackRotation(side);
    return true;
}

// Goes through all itemsIds, not the filtered list, so ids that a race leaves out are pooled too.
void ItemPlacerRandomOnTrack::PreInstantiateItems() {
    for (const std::string& id : itemsIds) {
        ItemPool::Instance()->PreInstantiateItem(id, amountToPreinstantiate);
    }
}

// FloorChunk comes first because it refuses the null chunk that WithinVersusLength would read.
bool ItemPlacerTraps::ShouldAddItems(TrackChunkBehavior& chunkBehavior) {
    return ItemPlacerRules::FloorChunk(chunkBehavior, GameModeManager::AllowAutomaticTraps()) &&
           ItemPlacerRules::WithinVersusLength(chunkBehavior);
}

std::vector<std::string> ItemPlacerTraps::FilterActiveItemIds(const std::vector<std::string>& ids) {
    if (!GameModeManager::IsAnyVersusMode()) {
        return ids;
    }
    // A race lays only the traps that its track names; one that names none lays none.
    const VersusData* race = ItemPlacerRules::Race();
    return StringUtil::FilterStringArray(ids, race != nullptr ? race->track.itemsIds : std::vector<std::string>());
}

void ItemPlacerTraps::Reset() {
    ItemPlacerRandomOnTrack::Reset();
    if (GameModeManager::IsAnyVersusMode()) {
        if (const VersusData* race = ItemPlacerRules::Race()) {
            ItemPlacerRules::TakeRaceSpacing(group, race->trapsPlacer);
        }
        // Outside the test for race data, so a versus mode fixes size, heading and height even
        // without it.
        minScale = maxScale = 1.0f;
        minRotation = maxRotation = 0.0f;
        minFloorDistance = maxFloorDistance = 0.0f;
    }
}

bool ItemPlacerNitros::ShouldAddItems(TrackChunkBehavior& chunkBehavior) {
    return ItemPlacerRules::FloorChunk(chunkBehavior, GameModeManager::AllowAutomaticNitros()) &&
           ItemPlacerRules::WithinVersusLength(chunkBehavior);
}

void ItemPlacerNitros::Reset() {
    ItemPlacerRandomOnTrack::Reset();
    if (GameModeManager::IsAnyVersusMode()) {
        if (const VersusData* race = ItemPlacerRules::Race()) {
            ItemPlacerRules::TakeRaceSpacing(group, race->nitrosPlacer);
            // Nitros take their height range from the race, while traps are set to 0.
            minFloorDistance = race->nitrosPlacer.minFloorDistance;
            maxFloorDistance = race->nitrosPlacer.maxFloorDistance;
        }
        minScale = maxScale = 1.0f;
        minRotation = maxRotation = 0.0f;
    }
}

// The race's length plays no part here, so breakables can appear past it as well.
bool ItemPlacerBreakables::ShouldAddItems(TrackChunkBehavior& chunkBehavior) {
    return ItemPlacerRules::FloorChunk(chunkBehavior, GameModeManager::AllowAutomaticBreakables());
}

}  // namespace vallundo
