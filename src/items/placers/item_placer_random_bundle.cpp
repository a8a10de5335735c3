/*
 * Draws a bundle of items at random, finds a place for it on a chunk, and creates its members
 * there around a common frame. The base class does the drawing, the checks and the creation;
 * subclasses supply the spot through GetBundlePosition and may narrow the list through
 * FilterActiveBundles, whose answer is kept until Reset. The trap classes add conditions on mode
 * and chunk, and take bundle names and spacing from the race. With sphere validation, the placed
 * members and the bundle itself end up in the shared spheres, where later placements find them.
 */
#include "items/placers/item_placer_random_bundle.h"

#include <algorithm>
#include <cctype>

#include "challenges/versus_data.h"
#include "core/math/math_utils.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "items/item.h"
#include "items/item_factory.h"
#include "items/placers/items_bundle.h"
#include "run/game_mode_manager.h"
#include "run/layer_constants.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/meshes/sidewall_mesh_generators.h"

namespace vallundo {

REGISTER_COMPONENT(ItemPlacerRandomBundleOnTrack);
REGISTER_COMPONENT(ItemPlacerRandomBundleOnCaveWall);
REGISTER_COMPONENT(ItemPlacerRandomBundleOnCaveCeiling);
REGISTER_COMPONENT(ItemPlacerTrapsBundleTrack);
REGISTER_COMPONENT(ItemPlacerTrapsBundleCaveWall);
REGISTER_COMPONENT(ItemPlacerTrapsBundleCaveCeiling);

namespace {

constexpr float CHECK_POINT_RAY_LENGTH = 100.0f;

/// The bundles whose names a race's track lists, in their order.
std::vector<Ref<ItemsBundle>> BundlesNamed(const std::vector<Ref<ItemsBundle>>& bundles,
                                           const std::vector<std::string>& names) {
    std::vector<Ref<ItemsBundle>> kept;
    // The result follows the order of bundles, not of names: bundles A, B, C with names C, A give
    // A, C. An empty list of names keeps none.
    for (const Ref<ItemsBundle>& bundle : bundles) {
        if (bundle && std::ranges::find(names, bundle->Object().Name()) != names.end()) {
            kept.push_back(bundle);
        }
    }
    return kept;
}

// The null test stands before WithinVersusLength, which reads the chunk in a race.
bool TrapBundlesWanted(TrackChunkBehavior& chunkBehavior) {
    return GameModeManager::AllowAutomaticTraps() && ItemPlacer::AutomaticItemsAllowed() &&
           chunkBehavior.Chunk() != nullptr && ItemPlacerRules::WithinVersusLength(chunkBehavior);
}

constexpr int SIDEWALL_CAVE = static_cast<int>(SidewallMeshGeneratorType::Cave);

/// In a race, the bundles that its track names, in their order; elsewhere all of them.
std::vector<Ref<ItemsBundle>> RaceBundles(const std::vector<Ref<ItemsBundle>>& bundles,
                                          std::vector<std::string> VersusTrackData::*names) {
    if (!GameModeManager::IsAnyVersusMode()) {
        return bundles;
    }
    // With no race data the list of names is empty, so a versus mode without a current race gets
    // no bundles.
    const VersusData* race = ItemPlacerRules::Race();
    return BundlesNamed(bundles, race != nullptr ? race->track.*names : std::vector<std::string>());
}

/// A race's spacing of the placer's bundles, when a race is ridden.
template <class Spacing>
void TakeRaceSpacing(ItemPlacerGroupRule& group, Spacing VersusData::*spacing) {
    // Without race data the group keeps the spacing it already has.
    if (const VersusData* race = ItemPlacerRules::Race()) {
        ItemPlacerRules::TakeRaceSpacing(group, race->*spacing);
    }
}

}  // namespace

void ItemPlacerRandomBundle::Describe(Fields& fields) {
    fields.Add("itemsBundles", itemsBundles);
    fields.Add("minScale", minScale);
    fields.Add("maxScale", maxScale);
    fields.Add("minRotation", minRotation);
    fields.Add("maxRotation", maxRotation);
    fields.Add("placementValidationLogic", placementValidationLogic);
    fields.Add("createNewItemIfPoolIsEmpty", createNewItemIfPoolIsEmpty);
    group.Describe(fields);
}

int ItemPlacerRandomBundle::ItemsBundleComparer(const ItemsBundle& a, const ItemsBundle& b) {
    const std::string_view left = a.Object().Name();
    const std::string_view right = b.Object().Name();
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int l = std::tolower(static_cast<unsigned char>(left[i]));
        const int r = std::tolower(static_cast<unsigned char>(right[i]));
        if (l != r) {
            return l < r ? -1 : 1;
        }
    }
    // A name that begins the other comes first: "box" and "Box2" agree over 3 characters, then 3 <
    // 4 gives -1.
    return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

// Nulls go first because the comparer dereferences both sides. The stable sort keeps equal names
// in their listed order, and the index drawn in AddItem refers to the sorted list.
void ItemPlacerRandomBundle::OnCreated() {
    std::erase_if(itemsBundles, [](const Ref<ItemsBundle>& bundle) { return !bundle; });
    std::ranges::stable_sort(itemsBundles, [](const Ref<ItemsBundle>& a, const Ref<ItemsBundle>& b) {
        return ItemsBundleComparer(*a, *b) < 0;
    });
}

// Needs a chunk that is not null; ItemPlacerManager refuses a null one before it asks.
int ItemPlacerRandomBundle::GetAmountItemsToCreate(RandomGenerator& rnd, TrackChunkBehavior& chunkBehavior) {
    return group.GetAmountItemsToCreate(rnd, chunkBehavior.Chunk()->Length());
}

// The spheres are shared, so this clears those of the other placers too. Dropping
// activeItemsBundles makes the next AddItem filter again, for the mode then in force.
void ItemPlacerRandomBundle::Reset() {
    group.Reset();
    SphereCollidersCollection().Clear();
    activeItemsBundles.reset();
}

bool ItemPlacerRandomBundle::AddItem(TrackChunkBehavior& chunkBehavior, RandomGenerator& rnd) {
    // Filtered at first use and kept. The optional tells an empty result, which is kept as well,
    // from a list not filtered yet.
    if (!activeItemsBundles) {
        activeItemsBundles = FilterActiveBundles(itemsBundles);
    }
    if (activeItemsBundles->empty()) {
        return false;
    }
    ItemsBundle* bundle = (*activeItemsBundles)[ItemPlacerRules::DrawIndex(rnd, Count(*activeItemsBundles))].Get();
    return bundle != nullptr && AddItem(chunkBehavior, *bundle, rnd);
}

// Works in three steps: the spot, the check points, then the members. A refusal in the first two
// comes before any item is created, so nothing has to be undone. After that, members that fail are
// left out one by one and the bundle still counts as placed.
bool ItemPlacerRandomBundle::AddItem(TrackChunkBehavior& chunkBehavior, ItemsBundle& bundle, RandomGenerator& rnd) {
    const TrackChunk& chunk = *chunkBehavior.Chunk();
    Vec3 position;
    Vec3 normal;
    Quat rotation;
    if (!GetBundlePosition(rnd, bundle, chunk, position, normal, rotation)) {
        return false;
    }
    spheresToAdd.clear();
    const float angle = rnd.Range(minRotation, maxRotation);
    const float scale = rnd.Range(minScale, maxScale);
    // Maps the bundle's local offsets and rotations to the world; check points and members both go
    // through it.
    const Quat frame = rotation * AngleAxis(angle, normal);
    // Each check point must have no chunk geometry beneath it within the ray's length; a single
    // hit refuses the whole bundle.
    for (const Vec3& point : bundle.checkPointsBelowFloor) {
        const Ray down{position + frame * point, DOWN};
        if (Physics::Raycast(down, CHECK_POINT_RAY_LENGTH, LayerConstants::LAYER_CHUNK_MASK)) {
            return false;
        }
    }
    // The item attributes have a generator of their own, seeded from rnd, so the number of members
    // created does not shift the later values of rnd.
    itemAttributesRnd.Init(rnd.RandomSeed());
    ItemFactory& factory = *ItemFactory::Instance();
    for (const ItemBundleReferenceData& member : bundle.items) {
        Vec3 memberPosition = position + frame * member.position;
        if (member.snapToFloor) {
            memberPosition = chunk.CalculateHitInfo(memberPosition).hitPoint;
        }
        // An id that no template has, from old or race data, leaves its member out.
        const Item* templateItem = factory.GetTemplateItem(member.itemId);
        if (templateItem == nullptr) {
            continue;
        }
        // A member scale of (1, 2, 1) with a bundle scale of 1.5 gives (1.5, 3, 1.5), so largest
        // is 3 and a check radius of 0.5 becomes 1.5: the sphere follows the longest axis.
        const Vec3 memberScale = member.scale * scale;
        const float largest = MathUtils::GetMaxComponent(memberScale);
        if (CheckCollision(placementValidationLogic, memberPosition + templateItem->spanwerCheckOffset * largest,
                           templateItem->spanwerCheckRadius * largest)) {
            continue;
        }
        Item* item = factory.CreateItem(member.itemId, memberPosition, frame * member.rotation, memberScale, false, {},
                                        nullptr, createNewItemIfPoolIsEmpty, &itemAttributesRnd);
        if (item == nullptr) {
            continue;
        }
        chunkBehavior.AddItem(*item);
        // Held back until the loop ends: a sphere stored now could make the next member collide
        // with its own neighbour.
        if (placementValidationLogic == PlacementValidationLogic::SpheresCollection) {
            spheresToAdd.push_back({memberPosition, largest * item->spanwerCheckRadius});
        }
    }
    if (placementValidationLogic == PlacementValidationLogic::SpheresCollection) {
        ItemPlacerSpheresCollection& spheres = SphereCollidersCollection();
        for (const ItemPlacerSpheresCollection::Sphere& sphere : spheresToAdd) {
            spheres.AddSphere(sphere.position, sphere.radius);
        }
        // Goes in last, so when the collection overflows it outlasts the spheres of its members.
        spheres.AddSphere(position, bundle.spanwerCheckRadius);
    }
    return true;
}

bool ItemPlacerRandomBundle::GetBundlePosition(RandomGenerator&, ItemsBundle&, const TrackChunk&, Vec3& position,
                                               Vec3& normal, Quat& rotation) {
    position = ZERO;
    normal = UP;
    rotation = Quat();
    return false;
}

bool ItemPlacerRandomBundleOnTrack::GetBundlePosition(RandomGenerator& rnd, ItemsBundle& bundle,
                                                      const TrackChunk& chunk, Vec3& position, Vec3& normal,
                                                      Quat& rotation) {
    position = ZERO;
    normal = UP;
    rotation = Quat();
    const TrackWaypoint waypoint = chunk.CalculateHitInfo(chunk.Length() * rnd.Value()).waypoint;
    const float halfWidth = waypoint.halfWidth;
    bundle.minSidewallDistance = std::max(bundle.minSidewallDistance, 0.2f * halfWidth);
    const float margin = bundle.minSidewallDistance;
    // A track narrower than the margin has no room; a half width equal to it leaves just the
    // centre line, side 0.
    if (halfWidth < margin) {
        return false;
    }
    // With a half width of 4 and a margin of 1, draws of 0, 0.5 and 1 give sides of -3, 0 and 3.
    const float side = (rnd.Value() - 0.5f) * 2.0f * (halfWidth - margin);
    waypoint.GetTrackPositionAndNormal(side, position, normal);
    rotation = waypoint.GetTrackRotation(side);
    return !CheckCollision(placementValidationLogic, position + bundle.spanwerCheckOffset, bundle.spanwerCheckRadius);
}

bool ItemPlacerRandomBundleOnCaveWall::GetBundlePosition(RandomGenerator& rnd, ItemsBundle& bundle,
                                                         const TrackChunk& chunk, Vec3& position, Vec3& normal,
                                                         Quat& rotation) {
    const TrackWaypoint waypoint = chunk.CalculateHitInfo(chunk.Length() * rnd.Value()).waypoint;
    const bool right = rnd.Value() > 0.5f;
    // Raised along the waypoint's normal by half its height: a height of 6 puts the bundle 3 above
    // the side position.
    position =
        (right ? waypoint.PositionRight() : waypoint.PositionLeft()) + waypoint.Normal() * waypoint.height * 0.5f;
    normal = right ? -waypoint.Tangent() : waypoint.Tangent();
    rotation = LookRotation(waypoint.Forward(), normal);
    return !CheckCollision(placementValidationLogic, position + bundle.spanwerCheckOffset, bundle.spanwerCheckRadius);
}

bool ItemPlacerRandomBundleOnCaveCeiling::GetBundlePosition(RandomGenerator& rnd, ItemsBundle& bundle,
                                                            const TrackChunk& chunk, Vec3& position, Vec3& normal,
                                                            Quat& rotation) {
    const TrackChunkHitInfo hit = chunk.CalculateHitInfo(chunk.Length() * rnd.Value());
    const TrackWaypoint& waypoint = hit.waypoint;
    // Another type of side wall, or none, makes the cast null and adds no roof. In a cave, a
    // height of 4 and a roofHeight of 2 put the bundle 6 up along the normal.
    const auto* cave = dynamic_cast<const SidewallMeshGeneratorCave*>(chunk.sidewallMeshGenerator.get());
    const float roofHeight = cave != nullptr ? cave->roofHeight : 0.0f;
    position = waypoint.position + waypoint.Normal() * (waypoint.height + roofHeight);
    normal = -hit.hitNormal;
    rotation = LookRotation(waypoint.Forward(), normal);
    return !CheckCollision(placementValidationLogic, position + bundle.spanwerCheckOffset, bundle.spanwerCheckRadius);
}

bool ItemPlacerTrapsBundleTrack::ShouldAddItems(TrackChunkBehavior& chunkBehavior) {
    return TrapBundlesWanted(chunkBehavior) && chunkBehavior.Chunk()->HasFloor();
}

std::vector<Ref<ItemsBundle>> ItemPlacerTrapsBundleTrack::FilterActiveBundles(
    const std::vector<Ref<ItemsBundle>>& bundles) {
    return RaceBundles(bundles, &VersusTrackData::itemsTrackBundlesIds);
}

void ItemPlacerTrapsBundleTrack::Reset() {
    ItemPlacerRandomBundleOnTrack::Reset();
    if (GameModeManager::GetMode() == GameMode::VersusSinglePlayer) {
        TakeRaceSpacing(group, &VersusData::trapsBundlePlacerTrack);
        // Equal ends leave the draws in AddItem nothing to vary, so the bundles keep one size and
        // heading.
        minScale = maxScale = 1.0f;
        minRotation = maxRotation = 0.0f;
    }
}

bool ItemPlacerTrapsBundleCaveWall::ShouldAddItems(TrackChunkBehavior& chunkBehavior) {
    return TrapBundlesWanted(chunkBehavior) && ItemPlacerRules::SidewallIs(chunkBehavior, SIDEWALL_CAVE);
}

std::vector<Ref<ItemsBundle>> ItemPlacerTrapsBundleCaveWall::FilterActiveBundles(
    const std::vector<Ref<ItemsBundle>>& bundles) {
    // The race lists its wall bundles apart from those for the floor and ceiling, so a track can
    // have traps there and none here.
    return RaceBundles(bundles, &VersusTrackData::itemsCaveWallBundlesIds);
}

void ItemPlacerTrapsBundleCaveWall::Reset() {
    ItemPlacerRandomBundleOnCaveWall::Reset();
    if (GameModeManager::IsAnyVersusMode()) {
        TakeRaceSpacing(group, &VersusData::trapsBundlePacerCaveWall);
        minScale = maxScale = 1.0f;
        minRotation = maxRotation = 0.0f;
    }
}

bool ItemPlacerTrapsBundleCaveCeiling::ShouldAddItems(TrackChunkBehavior& chunkBehavior) {
    // This is the same test as for the walls, so one chunk can get bundles in both places.
    return TrapBundlesWanted(chunkBehavior) && ItemPlacerRules::SidewallIs(chunkBehavior, SIDEWALL_CAVE);
}

std::vector<Ref<ItemsBundle>> ItemPlacerTrapsBundleCaveCeiling::FilterActiveBundles(
    const std::vector<Ref<ItemsBundle>>& bundles) {
    return RaceBundles(bundles, &VersusTrackData::itemsCaveCeilingBundlesIds);
}

void ItemPlacerTrapsBundleCaveCeiling::Reset() {
    ItemPlacerRandomBundleOnCaveCeiling::Reset();
    if (GameModeManager::IsAnyVersusMode()) {
        // Spacing changes only when race data is there; scale and turn below are fixed in a versus
        // mode either way.
        TakeRaceSpacing(group, &VersusData::trapsBundlePacerCaveCeiling);
        minScale = maxScale = 1.0f;
        minRotation = maxRotation = 0.0f;
    }
}

}  // namespace vallundo
