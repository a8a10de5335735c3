/*
 * Lines both edges of the track with items taken in turn from a list of ids, a left and a right
 * one per step. GetAmountItemsToCreate turns a chunk's length into a number of AddItem calls, and
 * AddItem works out its spot from counters kept between calls: the distance into the chunk, the
 * side, and the place in the sequence. A new chunk restarts the first two, while Reset also
 * restarts the sequence. The boundary markers reuse all this with their own test of the chunk and,
 * in a race, the race's list and spacing.
 */
#include "items/placers/item_placer_sequence_on_sidewall.h"

#include <cmath>

#include "challenges/versus_data.h"
#include "core/math/random_generator.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "items/item.h"
#include "items/item_factory.h"
#include "items/item_pool.h"
#include "items/placers/item_placer_random_on_track.h"
#include "run/game_mode_manager.h"
#include "run/layer_constants.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(ItemPlacerBoundaryMarkers);

namespace {

// The ray runs from 50 above the edge to 50 below it, so ground that rises or falls away from the
// track within that range is still met.
constexpr float GROUND_RAY_HEIGHT = 50.0f;
constexpr float GROUND_RAY_LENGTH = 100.0f;

}  // namespace

void ItemPlacerSequenceOnSidewall::Describe(Fields& fields) {
    fields.Add("itemIdsSequence", itemIdsSequence);
    fields.Add("separationsBetweenItems", separationsBetweenItems);
    fields.Add("minScale", minScale);
    fields.Add("maxScale", maxScale);
    fields.Add("minRotation", minRotation);
    fields.Add("maxRotation", maxRotation);
    fields.Add("sidewallDistance", sidewallDistance);
}

// Two items for each step that begins inside the chunk: 90 m at a spacing of 20 gives ceil(4.5) =
// 5 steps, at 0, 20, 40, 60 and 80 m, thus 10 items. A spacing of 0 makes the quotient infinite or
// NaN and a negative one makes it negative; these answer 0. The cap keeps the conversion to int in
// range.
int ItemPlacerSequenceOnSidewall::GetAmountItemsToCreate(RandomGenerator&, TrackChunkBehavior& chunkBehavior) {
    const float steps = std::ceil(chunkBehavior.Chunk()->Length() / separationsBetweenItems);
    if (!std::isfinite(steps) || steps <= 0.0f) {
        return 0;
    }
    return 2 * static_cast<int>(std::min(steps, 1.0e5f));
}

// nextItemDistance needs no clearing here: with lastChunk empty, the next AddItem takes its chunk
// for a new one and sets the distance to 0.
void ItemPlacerSequenceOnSidewall::Reset() {
    sequenceCounter = 0;
    sideCounter = 0;
    lastChunk.reset();
}

// Handles one side of one step per call. It answers true even when nothing could be put down, so a
// gap uses up its call; only an empty sequence answers false.
bool ItemPlacerSequenceOnSidewall::AddItem(TrackChunkBehavior& chunkBehavior, RandomGenerator& rnd) {
    if (itemIdsSequence.empty()) {
        return false;
    }
    const std::shared_ptr<TrackChunk>& chunk = chunkBehavior.Chunk();
    // sequenceCounter is left alone: three ids over a chunk of five steps go 0, 1, 2, 0, 1, and
    // the next chunk begins with 2. An expired lastChunk locks to null, which differs from a live
    // chunk too.
    if (lastChunk.lock() != chunk) {
        nextItemDistance = 0.0f;
        sideCounter = 0;
        lastChunk = chunk;
    }
    const std::string& id = itemIdsSequence[static_cast<std::size_t>(sequenceCounter) % itemIdsSequence.size()];
    // An unknown id, from old or race data, leaves its step empty; the sequence still moves on.
    const Item* templateItem = ItemFactory::Instance()->GetTemplateItem(id);
    Vec3 position;
    Vec3 normal;
    Quat rotation;
    // Angle and scale are drawn after the ground is found, so an unknown id or a spot without
    // ground takes no numbers from rnd.
    if (templateItem != nullptr && GetItemPositionOnTrack(rnd, templateItem, *chunk, position, normal, rotation)) {
        const float angle = rnd.Range(minRotation, maxRotation);
        const float scale = rnd.Range(minScale, maxScale);
        Item* item = ItemFactory::Instance()->CreateItem(id, position + templateItem->spawnerOffset,
                                                         rotation * AngleAxis(angle, normal), Vec3(scale), true, {},
                                                         nullptr, true, nullptr);
        if (item != nullptr) {
            chunkBehavior.AddItem(*item);
        }
    }
    // The right side closes the step. Id and distance advance only after it, so both sides share
    // them.
    if (sideCounter == 1) {
        ++sequenceCounter;
        sideCounter = 0;
        nextItemDistance += separationsBetweenItems;
    } else {
        sideCounter = 1;
    }
    return true;
}

bool ItemPlacerSequenceOnSidewall::GetItemPositionOnTrack(RandomGenerator&, const Item*, const TrackChunk& chunk,
                                                          Vec3& position, Vec3& normal, Quat& rotation) const {
    const TrackWaypoint waypoint = chunk.CalculateHitInfo(nextItemDistance).waypoint;
    // The tangent is added on the right and subtracted on the left, so that a positive
    // sidewallDistance leads outward on both sides.
    const Vec3 edge = sideCounter == 1 ? waypoint.PositionRight() + waypoint.Tangent() * sidewallDistance
                                       : waypoint.PositionLeft() - waypoint.Tangent() * sidewallDistance;
    const Ray down{edge + UP * GROUND_RAY_HEIGHT, DOWN};
    const std::optional<RaycastHit> hit = Physics::Raycast(down, GROUND_RAY_LENGTH, LayerConstants::LAYER_CHUNK_MASK);
    if (!hit) {
        return false;
    }
    position = hit->Point;
    normal = hit->Normal;
    // Faces along the track with the ground's normal as its up, so on a slope the item leans with
    // the ground.
    rotation = LookRotation(waypoint.Forward(), normal);
    return true;
}

void ItemPlacerSequenceOnSidewall::PreInstantiateItems() {
    if (itemIdsSequence.empty() || separationsBetweenItems <= 0.0f || !TrackManager::IsAvailable()) {
        return;
    }
    // How often the whole sequence fits into the visible track: 400 m at a spacing of 20 with four
    // ids is 400 / 80 = 5 of each id. The test above keeps the divisor over 0, and the cap of 1000
    // is applied before the conversion to int.
    const float each = TrackManager::Instance()->MaxVisibleTrackDistance /
                       (separationsBetweenItems * static_cast<float>(itemIdsSequence.size()));
    const int amount = static_cast<int>(std::ceil(std::min(each, 1000.0f)));
    for (const std::string& id : itemIdsSequence) {
        ItemPool::Instance()->PreInstantiateItem(id, amount);
    }
}

bool ItemPlacerBoundaryMarkers::ShouldAddItems(TrackChunkBehavior& chunkBehavior) {
    return GameModeManager::AllowAutomaticBoundaryMarkers() && AutomaticItemsAllowed() &&
           ItemPlacerRules::SidewallIs(chunkBehavior, static_cast<int>(SidewallMeshGeneratorType::Hill));
}

// PreInstantiateItems reads the same ids and spacing, so it pools a race's own items only if it
// runs after this.
void ItemPlacerBoundaryMarkers::Reset() {
    ItemPlacerSequenceOnSidewall::Reset();
    // A race's own poles and spacing replace the sequence.
    if (const VersusData* race = ItemPlacerRules::Race()) {
        itemIdsSequence = race->boundaryMarkersPlacer.itemIds;
        separationsBetweenItems = race->boundaryMarkersPlacer.separationBetweenItems;
        sidewallDistance = race->boundaryMarkersPlacer.sidewallDistance;
    }
}

}  // namespace vallundo
