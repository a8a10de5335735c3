/*
 * Decides, slot by slot, which item id goes on the track, and separately runs a shine over shared
 * pickup materials. Reset draws the chances that hold for a run and a first due distance for each
 * kind; without it the distances are zero and the kinds count as due at once. GetNextItemId then
 * tries the kinds in a fixed order and returns the first that meets its conditions and is due,
 * moving only that kind's distance on. The shine shares no state with this: Tick passes the frame
 * time to Step, which is either idle or running.
 */
#include "items/pickups/pickup_spawner_manager.h"

#include <cmath>

#include "avatar/avatar_flags.h"
#include "avatar/avatar_inventory.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "core/save/game_data.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "items/item_factory.h"
#include "items/item_ids.h"
#include "run/game_mode_manager.h"
#include "track/chunks/track_chunk.h"
#include "track/chunks/waypoint_interpolator.h"
#include "track/segments/item_reference.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(PickupSpawnerManager);
REGISTER_COMPONENT(PickupManager);

void PickupSpawnerManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("MaxBucksSpawnedPerMatch", MaxBucksSpawnedPerMatch);
    fields.Add("MaxPlayerBucks", MaxPlayerBucks);
    fields.Add("MinDistanceBetweenBucks", MinDistanceBetweenBucks);
    fields.Add("MaxDistanceBetweenBucks", MaxDistanceBetweenBucks);
    fields.Add("BuckProbabilityMatch", BuckProbabilityMatch);
    fields.Add("MaxMysteryBoxesCollectedPerMatch", MaxMysteryBoxesCollectedPerMatch);
    fields.Add("MinDistanceBetweenMysteryBoxes", MinDistanceBetweenMysteryBoxes);
    fields.Add("MaxDistanceBetweenMysteryBoxes", MaxDistanceBetweenMysteryBoxes);
    fields.Add("MysteryBoxProbabilityMatch", MysteryBoxProbabilityMatch);
    fields.Add("MaxLifesCollectedPerMatch", MaxLifesCollectedPerMatch);
    fields.Add("MinDistanceBetweenLifes", MinDistanceBetweenLifes);
    fields.Add("MaxDistanceBetweenLifes", MaxDistanceBetweenLifes);
    fields.Add("MaxShieldsCollectedPerMatch", MaxShieldsCollectedPerMatch);
    fields.Add("MinDistanceBetweenShields", MinDistanceBetweenShields);
    fields.Add("MaxDistanceBetweenShields", MaxDistanceBetweenShields);
    fields.Add("MinDistanceBetweenTreasures", MinDistanceBetweenTreasures);
    fields.Add("MaxDistanceBetweenTreasures", MaxDistanceBetweenTreasures);
    fields.Add("MinDistanceBetweenPoints", MinDistanceBetweenPoints);
    fields.Add("MaxDistanceBetweenPoints", MaxDistanceBetweenPoints);
    fields.Add("MinDistanceBetweenWarps", MinDistanceBetweenWarps);
    fields.Add("MaxDistanceBetweenWarps", MaxDistanceBetweenWarps);
}

void PickupSpawnerManager::Reset(float startingDistance) {
    // These two rolls hold until the next Reset. With the default 0.25 for bucks, about three runs
    // in four offer none, however far the player gets.
    createMysteryBox = Random().Value() < MysteryBoxProbabilityMatch;
    createBuck = Random().Value() < BuckProbabilityMatch;
    bucksSpawned = 0;
    // Each first distance counts from startingDistance, not from zero. With a start of 100 and the
    // default range, the first buck falls due between 3100 and 12100.
    nextBuckDistance = startingDistance + Random().Range(MinDistanceBetweenBucks, MaxDistanceBetweenBucks);
    nextMysteryBoxDistance =
        startingDistance + Random().Range(MinDistanceBetweenMysteryBoxes, MaxDistanceBetweenMysteryBoxes);
    nextLifeDistance = startingDistance + Random().Range(MinDistanceBetweenLifes, MaxDistanceBetweenLifes);
    nextShieldDistance = startingDistance + Random().Range(MinDistanceBetweenShields, MaxDistanceBetweenShields);
    nextTreasureDistance = startingDistance + Random().Range(MinDistanceBetweenTreasures, MaxDistanceBetweenTreasures);
    nextPointsDistance = startingDistance + Random().Range(MinDistanceBetweenPoints, MaxDistanceBetweenPoints);
    nextWarpDistance = startingDistance + Random().Range(MinDistanceBetweenWarps, MaxDistanceBetweenWarps);
}

// Adds the chunk's own start to the waypoint distance interpolated at the slot. The fraction is
// cut off, so a slot at 812.7 counts as 812.
float PickupSpawnerManager::SlotDistance(const ItemReference& itemReference, const TrackChunk& chunk) {
    const TrackWaypoint waypoint =
        WaypointInterpolator::InterpolateFromTrackDistance(chunk.waypoints, itemReference.trackDistance);
    return std::trunc(chunk.absoluteDistance + waypoint.trackDistanceAbsolute);
}

// A slot exactly at the due distance passes. With a due distance of 700, a slot at 812 passes and
// a range of 500 to 2000 puts the next one between 1312 and 2812. The new distance counts from the
// slot and not from the old due distance, so a kind that was held back for long doesn't catch up
// with a burst.
bool PickupSpawnerManager::ShouldCreateTest(const ItemReference& itemReference, const TrackChunk& chunk,
                                            float& nextGeneratedDistance, float minDistance, float maxDistance) {
    const float s = SlotDistance(itemReference, chunk);
    if (nextGeneratedDistance > s) {
        return false;
    }
    nextGeneratedDistance = s + Random().Range(minDistance, maxDistance);
    return true;
}

// The order of the blocks is the priority: when several kinds are due at one slot, the first takes
// it and the others stay due for a later slot.
std::string PickupSpawnerManager::GetNextItemId(const ItemReference& itemReference, const TrackChunk& chunk) {
    const TrackManager* track = TrackManager::IsAvailable() ? TrackManager::Instance() : nullptr;
    // Leaves before any due test, so the tutorial neither uses up a distance nor counts a buck.
    if (track != nullptr && track->TutorialActive()) {
        return {};
    }
    // Looked up on first need and kept; while there is no player, slots stay empty and the
    // distances don't move.
    if (!player) {
        player = CharHelper::GetAvatar();
    }
    if (!player) {
        return {};
    }
    const AvatarFlags* flags = player->GetFlags();
    AvatarInventory* inventory = player->GetInventory();
    auto onTrack = [&](ItemType type) { return track != nullptr && track->HasItemType(type); };
    auto due = [&](float& next, float minDistance, float maxDistance) {
        return ShouldCreateTest(itemReference, chunk, next, minDistance, maxDistance);
    };
    // A kind whose template this scene lacks is passed over, so that it neither warns nor holds back the later kinds.
    ItemFactory* factory = ItemFactory::IsAvailable() ? ItemFactory::Instance() : nullptr;
    // Without a factory there is nothing to check against, so every id passes.
    auto known = [&](std::string_view id) { return factory == nullptr || factory->GetTemplate(id) != nullptr; };
    const int hardCash = GameData::Instance() != nullptr ? GameData::Instance()->PlayerHardCash() : 0;

    // The due test must stay last in this condition and in those below, because it moves the
    // distance on when it passes. Placed earlier, it would spend the kind's turn even when a later
    // test refuses the item.
    if (createBuck && GameModeManager::AllowItemBuck() && bucksSpawned < MaxBucksSpawnedPerMatch &&
        hardCash < MaxPlayerBucks && !onTrack(ItemType::Buck) && known(ItemIds::ITEM_ID_BUCK) &&
        due(nextBuckDistance, MinDistanceBetweenBucks, MaxDistanceBetweenBucks)) {
        // Counted when the id is handed out, not when the buck is taken, so a missed buck still
        // uses up the cap.
        ++bucksSpawned;
        return std::string(ItemIds::ITEM_ID_BUCK);
    }
    // Unlike bucks, boxes are capped by how many were collected: a missed one can be followed by
    // another after its spacing. Without flags the count is unknown and no box is offered; shields
    // and lives follow the same rule.
    if (createMysteryBox && GameModeManager::AllowItemMysteryBox() && flags != nullptr &&
        flags->collectedMysteryBoxes < MaxMysteryBoxesCollectedPerMatch && !onTrack(ItemType::MysteryBox) &&
        known(ItemIds::ITEM_ID_MYSTERY_BOX) &&
        due(nextMysteryBoxDistance, MinDistanceBetweenMysteryBoxes, MaxDistanceBetweenMysteryBoxes)) {
        return std::string(ItemIds::ITEM_ID_MYSTERY_BOX);
    }
    // A player who still carries a shield is offered no other, while a missing inventory counts as
    // carrying none.
    if (GameModeManager::AllowItemShield() && (inventory == nullptr || inventory->GetShields() <= 0) &&
        flags != nullptr && flags->collectedShields < MaxShieldsCollectedPerMatch && !onTrack(ItemType::Shield) &&
        known(ItemIds::ITEM_ID_SHIELD) &&
        due(nextShieldDistance, MinDistanceBetweenShields, MaxDistanceBetweenShields)) {
        return std::string(ItemIds::ITEM_ID_SHIELD);
    }
    if (GameModeManager::AllowItemLife() && flags != nullptr && flags->collectedLifes <= 0 &&
        flags->collectedLifes < MaxLifesCollectedPerMatch && !onTrack(ItemType::Life) && known(ItemIds::ITEM_ID_LIFE) &&
        due(nextLifeDistance, MinDistanceBetweenLifes, MaxDistanceBetweenLifes)) {
        return std::string(ItemIds::ITEM_ID_LIFE);
    }
    // Treasures have no cap and may come while another is on the track; only the mode switch, the
    // template and the spacing hold them back.
    if (GameModeManager::AllowItemTreasure() && known(ItemIds::ITEM_ID_TREASURE) &&
        due(nextTreasureDistance, MinDistanceBetweenTreasures, MaxDistanceBetweenTreasures)) {
        return std::string(ItemIds::ITEM_ID_TREASURE);
    }
    // A warp that falls due inside a portal isn't lost: its distance stays put, so the first slot
    // reached outside can take it, unless an earlier kind does.
    if (GameModeManager::AllowItemPortal() && (track == nullptr || !track->InsidePortal()) &&
        known(ItemIds::ITEM_ID_WARP) && due(nextWarpDistance, MinDistanceBetweenWarps, MaxDistanceBetweenWarps)) {
        return std::string(ItemIds::ITEM_ID_WARP);
    }
    // Points come last although their default spacing is the shortest, so they take what the rarer
    // kinds leave instead of crowding them out.
    if (GameModeManager::AllowItemPoints() && known(ItemIds::ITEM_IDS_POINTS[0]) &&
        due(nextPointsDistance, MinDistanceBetweenPoints, MaxDistanceBetweenPoints)) {
        const int count = Count(ItemIds::ITEM_IDS_POINTS);
        // The min keeps the index inside the array should the draw return its upper bound: with a
        // count of 5, a draw of 5 becomes 4.
        const int index = std::min(Random().Range(0, count), count - 1);
        return std::string(ItemIds::ITEM_IDS_POINTS[static_cast<std::size_t>(index)]);
    }
    return {};
}

void PickupManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("randomness", randomness);
    fields.Add("pickupMaterials", pickupMaterials);
    fields.Add("intensityCurve", intensityCurve);
    fields.Add("shineLength", shineLength);
}

void PickupManager::Tick() {
    Step(Time::DeltaTime());
}

// Called during a shine, this starts it over from the beginning.
void PickupManager::StartShine() {
    shine = true;
    timeCounter = 0.0f;
}

// A frame that wins the roll goes straight on to the timing below, so its own time already counts
// towards the shine.
void PickupManager::Step(float deltaTime) {
    if (pickupMaterials.empty()) {
        return;
    }
    if (!shine) {
        // Rolled once a frame, so the rate follows the frame rate: at 0.001 and 60 frames a
        // second, a shine starts about every 17 seconds of idling.
        if (Random().Value() >= randomness) {
            return;
        }
        StartShine();
    }
    timeCounter += deltaTime;
    // The value is put back to zero once at the end, since idle frames don't touch the materials
    // and the last intensity would stay on them.
    if (timeCounter > shineLength) {
        shine = false;
        for (const auto& material : pickupMaterials) {
            if (material) {
                material->SetFloat("_ShineValue", 0.0f);
            }
        }
        return;
    }
    // Runs from 0 to 1 over the shine: with a length of 0.1 and frames of 0.016, the third frame
    // gives 0.48 and the seventh has already ended it. The fallback avoids dividing by zero when
    // both length and elapsed time are zero.
    const float u = shineLength > 0.0f ? timeCounter / shineLength : 1.0f;
    for (const auto& material : pickupMaterials) {
        if (material) {
            material->SetFloat("_ShineValue", intensityCurve.Evaluate(u));
            material->SetTextureOffset("_ShineTex", Vec2{u, 0.0f});
        }
    }
}

}  // namespace vallundo
