/*
 * Computes item references for a chunk from its interpolated waypoints. GenerateItems seeds a
 * generator of its own and passes it to the Generate of the concrete class, which chooses
 * waypoints and has ItemAt turn each into a reference. A random generator delegates to one child,
 * again through GenerateItems, with a seed drawn from its own sequence. Because results depend on
 * the sequence of draws, reordering or adding draws changes what existing seeds produce.
 */
#include "track/segments/item_generators.h"

#include "items/item_ids.h"
#include "track/chunks/track_chunk.h"
#include "track/segments/random_pick.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {
namespace {

constexpr float COIN_HEIGHT = 1.0f;
constexpr float COIN_ROW_WIDTH = 0.7f;  ///< Of the half width.
constexpr int COIN_ROW_MARGIN = 5;      ///< Waypoints that a chunk needs beyond the row's own.

constexpr Vec3 CAVE_LIGHT_SCALE{1.0f, 0.5f, 1.0f};

/// `across` is a fraction of the half width, `height` metres along the floor's normal.
std::shared_ptr<ItemReference> ItemAt(std::string_view id, const TrackWaypoint& waypoint, float across, float height,
                                      Vec3 scale = ONE) {
    const float side = across * waypoint.halfWidth;
    const auto item = std::make_shared<ItemReference>();
    item->itemId = id;
    item->trackDistance = waypoint.trackDistanceNormalized;
    // The stored offset is relative to the centre line, so the waypoint's own position is taken
    // off. Point and normal are both read at `side`, so on a curved floor the item rises at right
    // angles to the floor beneath it. With a half width of 5, an `across` of -0.7 reads them at
    // -3.5.
    item->positionOffset = waypoint.GetTrackPosition(side) - waypoint.position + waypoint.GetTrackNormal(side) * height;
    item->scale = scale;
    return item;
}

// Clamping covers a random index that lands on its upper bound, which would be one past the last
// waypoint when the range runs to the end. The chunk must have at least one waypoint.
const TrackWaypoint& WaypointNumber(const TrackChunk& chunk, int index) {
    return chunk.interpolatedWaypoints[Clamp(index, 0, Count(chunk.interpolatedWaypoints) - 1)];
}

// One light at each edge of the floor, raised by half the waypoint's height.
void AddLights(const TrackWaypoint& waypoint, ItemReferences& items) {
    for (const float edge : {1.0f, -1.0f}) {
        items.push_back(ItemAt(ItemIds::ITEM_ID_CAVE_LIGHT, waypoint, edge, waypoint.height * 0.5f, CAVE_LIGHT_SCALE));
    }
}

}  // namespace

// The derived classes call this before they handle their own fields.
void ItemGenerator::Serialize(DataSerializer& serializer) {
    serializer.Serialize("probability", probability);
}

ItemReferences ItemGenerator::GenerateItems(const TrackChunk& chunk, int randomSeed) const {
    RandomGenerator rnd;
    rnd.Init(randomSeed);
    return Generate(chunk, rnd);
}

void ItemGeneratorSimple::Serialize(DataSerializer& serializer) {
    ItemGenerator::Serialize(serializer);
    serializer.Serialize("itemId", itemId);
    serializer.Serialize("amount", amount);
    serializer.Serialize("rangeLength", rangeLength);
    serializer.Serialize("rangeWidth", rangeWidth);
    serializer.Serialize("minRangeWidth", minRangeWidth);
    serializer.Serialize("normalizedHeight", normalizedHeight);
    serializer.Serialize("heightOffset", heightOffset);
    serializer.Serialize("scaleFrom", scaleFrom);
    serializer.Serialize("scaleTo", scaleTo);
}

ItemReferences ItemGeneratorSimple::Generate(const TrackChunk& chunk, RandomGenerator& rnd) const {
    const int waypointCount = Count(chunk.interpolatedWaypoints);
    // Truncated to a whole waypoint: 0.25 of 200 waypoints gives 50, and items stand between 50
    // and 150. A fraction above one half puts the larger bound first.
    const int from = TruncateToInt(rangeLength * static_cast<float>(waypointCount));
    ItemReferences items;
    for (int i = 0; i < amount; ++i) {
        // Each item takes its draws in a fixed order: width, side, waypoint, scale. Separate
        // statements keep that order, which the evaluation of function arguments would not
        // guarantee.
        const float width = rnd.Range(minRangeWidth, rangeWidth);
        const float across = rnd.Value() > 0.5f ? -width : width;
        const TrackWaypoint& waypoint = WaypointNumber(chunk, rnd.Range(from, waypointCount - from));
        // One draw serves all three axes, so the scale moves along the line between the two ends.
        const Vec3 scale = Lerp(scaleFrom, scaleTo, rnd.Value());
        items.push_back(ItemAt(itemId, waypoint, across, waypoint.height * normalizedHeight + heightOffset, scale));
    }
    return items;
}

void ItemGeneratorRandom::Serialize(DataSerializer& serializer) {
    ItemGenerator::Serialize(serializer);
    serializer.Serialize<ItemGeneratorFactory>("generators", generators);
}

ItemReferences ItemGeneratorRandom::Generate(const TrackChunk& chunk, RandomGenerator& rnd) const {
    if (generators.empty()) {
        return {};
    }
    // Weights are relative and need not add up to one. With weights 1 and 3 the sum is 4; a draw
    // of 0.5 gives a roll of 2, the first child leaves 1 of it, and the second is chosen.
    float sumProbability = 0.0f;
    for (const std::shared_ptr<ItemGenerator>& child : generators) {
        sumProbability += child->probability;
    }
    const ItemGenerator& chosen = *PickByProbability(rnd.Value() * sumProbability, generators);
    // The child gets a single drawn seed, so how many draws it makes does not affect this
    // generator.
    return chosen.GenerateItems(chunk, rnd.RandomSeed());
}

void ItemGeneratorCoins::Serialize(DataSerializer& serializer) {
    ItemGenerator::Serialize(serializer);
    serializer.Serialize("coinsSeparation", coinsSeparation);
    serializer.Serialize("coinsAmount", coinsAmount);
}

ItemReferences ItemGeneratorCoins::Generate(const TrackChunk& chunk, RandomGenerator& rnd) const {
    // The defaults need 2 * 8 = 16 waypoints, so a chunk must have at least 22 for a row. With 30,
    // spare is 14 and the row starts from 2 up to about 12; its last coin is 14 waypoints further
    // on, still inside the chunk.
    const int spare = Count(chunk.interpolatedWaypoints) - coinsSeparation * coinsAmount;
    if (spare <= COIN_ROW_MARGIN) {
        return {};
    }
    const int first = rnd.Range(2, spare - 1);
    // Drawn once for the whole row. As a fraction of the half width, it lets the row follow a
    // track that widens or narrows.
    const float across = rnd.Range(-COIN_ROW_WIDTH, COIN_ROW_WIDTH);
    ItemReferences items;
    for (int i = 0; i < coinsAmount; ++i) {
        items.push_back(
            ItemAt(ItemIds::ITEM_ID_SKULLY, WaypointNumber(chunk, first + i * coinsSeparation), across, COIN_HEIGHT));
    }
    return items;
}

void ItemGeneratorCaveDecoration::Serialize(DataSerializer& serializer) {
    ItemGenerator::Serialize(serializer);
    serializer.Serialize("addLights", addLights);
    serializer.Serialize("lightsDistance", lightsDistance);
    serializer.Serialize("addLightsAtWaypointsOnly", addLightsAtWaypointsOnly);
}

ItemReferences ItemGeneratorCaveDecoration::Generate(const TrackChunk& chunk, RandomGenerator&) const {
    ItemReferences items;
    // Applies to both ways of placing lights, and keeps a zero or negative step from making the
    // loop below endless.
    if (lightsDistance <= 1.0f) {
        return items;
    }
    if (!addLightsAtWaypointsOnly) {
        // Neither the start nor the exact end gets a pair: a length of 50 with a distance of 20
        // has lights at 20 and 40, which are places 0.4 and 0.8.
        for (float distance = lightsDistance; distance < chunk.Length(); distance += lightsDistance) {
            const float place = distance / chunk.Length();
            AddLights(WaypointInterpolator::InterpolateFromTrackDistance(chunk.interpolatedWaypoints, place), items);
        }
        return items;
    }
    // Here lights stand on existing waypoints, so gaps are at least lightsDistance and often
    // longer. With waypoints every 8 metres from 0 and a distance of 20, the pairs stand at 24 and
    // 48.
    float lastLight = 0.0f;
    for (const TrackWaypoint& waypoint : chunk.interpolatedWaypoints) {
        if (waypoint.trackDistanceAbsolute - lastLight >= lightsDistance) {
            AddLights(waypoint, items);
            lastLight = waypoint.trackDistanceAbsolute;
        }
    }
    return items;
}

// An id without a case gives the base generator, which makes no items. A new type needs a case
// here, an enum value and a name in GetTypes.
std::shared_ptr<ItemGenerator> ItemGeneratorFactory::GetInstance(int type) {
    switch (static_cast<ItemGeneratorType>(type)) {
        case ItemGeneratorType::Simple:
            return std::make_shared<ItemGeneratorSimple>();
        case ItemGeneratorType::Random:
            return std::make_shared<ItemGeneratorRandom>();
        case ItemGeneratorType::Coins:
            return std::make_shared<ItemGeneratorCoins>();
        case ItemGeneratorType::CaveDecoration:
            return std::make_shared<ItemGeneratorCaveDecoration>();
        default:
            return std::make_shared<ItemGenerator>();
    }
}

std::map<int, std::string> ItemGeneratorFactory::GetTypes() {
    return {{1, "Simple"}, {2, "Random"}, {3, "Coins"}, {4, "CaveDecoration"}};
}

}  // namespace vallundo
