/*
 * Keeps a pool of inactive decorations and puts them on chunks at random places. Initialize fills
 * the pool from the templates that fit the location. AddDecoration then picks a target surface,
 * takes a suitable piece out of the pool and casts a sphere at the track to find where it goes. A
 * placed piece is handed to the chunk's behavior and comes back through ReturnDecorations; if no
 * place is found, it goes straight back to the pool. Random values come from the caller's
 * generator, so the order of the draws affects the result.
 */
#include "track/scenery/decoration_manager.h"

#include "character/quality_manager.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "run/game_mode_manager.h"
#include "run/layer_constants.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/generators/default_track_generator.h"
#include "track/segments/random_pick.h"

namespace vallundo {
namespace {

constexpr int PICK_TRIES = 10;
constexpr float USABLE_SHARE = 0.8f;  ///< Of a surface's width; the rest is margin.
constexpr float CAST_LENGTH = 200.0f;
constexpr float CAST_FROM_ABOVE = 100.0f;
constexpr float CAST_TO_CEIL_FROM = 10.0f;  ///< Metres above the floor.

bool DecorationsAreOn() {
    return GameModeManager::AllowAutomaticDecorations() && QualityManager::HasDecorations();
}

/// The track's surface, unless something else is in the way or it faces too far off the expected way.
std::optional<RaycastHit> CastAtTrack(const Ray& ray, float radius, Vec3 expectedNormal, float tolerance) {
    // The layer is checked on what was hit, not used to filter the cast, so an object in front of
    // the track rejects the place instead of being passed through.
    const std::optional<RaycastHit> hit = Physics::SphereCast(ray, radius, CAST_LENGTH);
    const bool isTrack = hit && hit->Collider->Object().Layer() == LayerConstants::LAYER_CHUNK;
    return isTrack && Angle(hit->Normal, expectedNormal) < tolerance ? hit : std::nullopt;
}

/// Metres from one end of a span.
float DrawWithin(float span, float margin, RandomGenerator& rnd) {
    constexpr float UNUSED_END = 0.1f;
    // With draws from 0 to 1 this covers 0.1 to 0.9 of the span, and the margin then cuts both
    // ends. For a span of 50 and a margin of 8, a draw of 0 gives 5, which is raised to 8, and a
    // draw of 0.5 gives 25.
    return Clamp(span * (USABLE_SHARE * rnd.Value() + UNUSED_END), margin, span - margin);
}

/// Metres from the centre line.
float DrawAcross(float halfWidth, RandomGenerator& rnd) {
    // A half width of 10 gives -8 for a draw of 0, the centre line for 0.5 and 8 for 1.
    return halfWidth * (2.0f * rnd.Value() - 1.0f) * USABLE_SHARE;
}

}  // namespace

REGISTER_COMPONENT(DecorationManager);

void DecorationManager::Describe(Fields& fields) {
    fields.Add("FlatDecorations", FlatDecorations);
    fields.Add("CaveDecorations", CaveDecorations);
    fields.Add("CliffDecorations", CliffDecorations);
    fields.Add("maxDecorationsPer100Meters", maxDecorationsPer100Meters);
    fields.Add("poolSize", poolSize);
    fields.Add("probabilityOnTrack", probabilityOnTrack);
    fields.Add("minScale", minScale);
    fields.Add("maxScale", maxScale);
    fields.Add("maxSidewallDistance", maxSidewallDistance);
    fields.Add("minSidewallDistance", minSidewallDistance);
    fields.Add("minWallVerticalDistance", minWallVerticalDistance);
    fields.Add("minCeilWallDistance", minCeilWallDistance);
    fields.Add("maxCeilingAngleTolerance", maxCeilingAngleTolerance);
    fields.Add("maxFloorAngleTolerance", maxFloorAngleTolerance);
    fields.Add("maxWallAngleTolerance", maxWallAngleTolerance);
}

void DecorationManager::Initialize() {
    if (!DecorationsAreOn()) {
        return;
    }
    const LocationType location = DefaultTrackGenerator::Instance()->ActiveLocation();
    const auto& openAir = location == LocationType::DangerCliffs ? CliffDecorations : FlatDecorations;
    const auto& templates = location == LocationType::IcyCaves ? CaveDecorations : openAir;
    // Each round adds one copy of every template, so the pool may end up above poolSize: 20
    // templates and a size of 50 give 60 copies. The check for empty templates keeps the loop from
    // running forever.
    while (!templates.empty() && Count(decorations) < poolSize) {
        for (const Decoration* original : templates) {
            Decoration& copy = Instantiate(*original, &GetTransform());
            copy.Object().SetActive(false);
            decorations.emplace_back(&copy);
        }
    }
    SortPool();
}

void DecorationManager::SortPool() {
    // Pieces are picked by index, so this order decides which one a given draw yields. Returned
    // pieces are appended at the end, which disturbs the order until the pool is sorted again.
    std::ranges::stable_sort(decorations, {}, [](const Decoration* decoration) -> const std::string& {
        return decoration->Object().Name();
    });
}

int DecorationManager::GetAmountDecorationsToCreate(const TrackChunkBehavior& behavior) const {
    // For example, a chunk of 250 m at 10 per 100 m asks for 25. This is the number to try for, as
    // AddDecoration can fail.
    return DecorationsAreOn() ? RoundToInt(behavior.Chunk()->Length() / 100.0f * maxDecorationsPer100Meters) : 0;
}

bool DecorationManager::AddDecoration(TrackChunkBehavior& behavior, RandomGenerator& rnd) {
    const DecorationTarget target = SelectDecorationTarget(rnd, *behavior.Chunk());
    // From here the piece is out of the pool, so each way out must either put it back or hand it
    // to the behavior.
    Decoration* decoration = GetRandomDecorationForTarget(rnd, target);
    if (decoration == nullptr) {
        return false;
    }
    // The piece is chosen first because the search needs its radius. That radius is unscaled; the
    // random scale is drawn only after a place is found.
    const Place place = FindPlace(target, *behavior.Chunk(), decoration->radius, rnd);
    if (!place) {
        // It was never activated, so appending it is enough to undo the pick.
        decorations.emplace_back(decoration);
        return false;
    }
    // LookRotation turns +z along the surface normal, and the spin then turns the piece about that
    // same normal, so it still faces straight out.
    const Quat spin = AngleAxis(360.0f * rnd.Value(), place->Normal);
    decoration->GetTransform().SetPose(place->Point, spin * LookRotation(place->Normal));
    decoration->GetTransform().SetLocalScale(ONE * rnd.Range(minScale, maxScale));
    // Switched on only once its pose and scale are set, so it does not show up where it was last
    // used.
    decoration->Object().SetActive(true);
    behavior.AddDecoration(*decoration);
    return true;
}

void DecorationManager::ReturnDecorations(const std::vector<Ref<Decoration>>& returned) {
    for (Decoration* decoration : returned) {
        ReturnDecoration(*decoration);
    }
}

void DecorationManager::ReturnDecoration(Decoration& decoration) {
    decoration.Object().SetActive(false);
    // There is no check for duplicates, so a piece must be returned once only and no longer be
    // used by its chunk. Its old pose and scale remain until it is placed again.
    decorations.emplace_back(&decoration);
}

DecorationTarget DecorationManager::SelectDecorationTarget(RandomGenerator& rnd, const TrackChunk& chunk) const {
    const SidewallMeshGenerator& sidewall = *chunk.sidewallMeshGenerator;
    const bool isHill = sidewall.Type() == SidewallMeshGeneratorType::Hill;
    // Only hills and roofed tunnels are decorated. A sidewall of type Wall has no ceiling and so
    // gives None, for which no piece suits and AddDecoration returns false.
    if (!isHill && !sidewall.HasCeiling()) {
        return DecorationTarget::None;
    }
    // A probability of 0.2 needs a draw above 0.8, about one in five. Over a gap or water the draw
    // is skipped altogether.
    if (chunk.HasFloor() && rnd.Value() > 1.0f - probabilityOnTrack) {
        return DecorationTarget::Track;
    }
    if (isHill) {
        return DecorationTarget::Hill;
    }
    return rnd.Value() > 0.5f ? DecorationTarget::Ceil : DecorationTarget::Wall;
}

Decoration* DecorationManager::GetRandomDecorationForTarget(RandomGenerator& rnd, DecorationTarget target) {
    // The tries are limited because the pool may hold nothing suitable. The same piece can be
    // drawn again, so null does not prove that none suits: if one in ten does and picks are even,
    // ten tries miss about 35% of the time.
    for (int tries = 0; tries < PICK_TRIES && !decorations.empty(); ++tries) {
        const auto pick = decorations.begin() + PickIndex(rnd, decorations);
        if (Decoration* decoration = *pick; decoration->Suits(target)) {
            // `decoration` was read before the erase, which makes `pick` invalid. Erasing keeps
            // the order of the remaining pieces.
            decorations.erase(pick);
            return decoration;
        }
    }
    return nullptr;
}

DecorationManager::Place DecorationManager::FindPlace(DecorationTarget target, const TrackChunk& chunk, float radius,
                                                      RandomGenerator& rnd) const {
    const TrackChunkHitInfo section = chunk.CalculateHitInfo(chunk.Length() * rnd.Value());
    switch (target) {
        case DecorationTarget::Track:
            return FindOnTrack(section, radius, rnd);
        case DecorationTarget::Hill:
            return FindOnHill(section, radius, rnd);
        case DecorationTarget::Wall:
            return FindOnWall(section, radius, rnd);
        // Ceil is the only target that gets here, since None has already ended in AddDecoration
        // for want of a piece.
        default:
            return FindOnCeil(section, radius, rnd);
    }
}

DecorationManager::Place DecorationManager::FindOnTrack(const TrackChunkHitInfo& section, float radius,
                                                        RandomGenerator& rnd) const {
    const TrackWaypoint& waypoint = section.waypoint;
    // The radius is held against half the width because the place is measured from the centre
    // line. With a half width of 5, a radius above 4 is turned down.
    if (radius > USABLE_SHARE * waypoint.halfWidth) {
        return std::nullopt;
    }
    const Vec3 floor = waypoint.GetTrackPosition(DrawAcross(waypoint.halfWidth, rnd));
    // The cast starts 100 m above the floor and is 200 m long, so it still finds ground that lies
    // lower than the waypoint suggests. The tolerance is taken from the section's own normal, so a
    // sloping track is not rejected for its slope.
    return CastAtTrack({floor + UP * CAST_FROM_ABOVE, DOWN}, radius, section.hitNormal, maxFloorAngleTolerance);
}

DecorationManager::Place DecorationManager::FindOnHill(const TrackChunkHitInfo& section, float radius,
                                                       RandomGenerator& rnd) const {
    // The cast relies on SelectDecorationTarget, which gives Hill only when the sidewall's type is
    // Hill. Another caller must keep to that.
    const auto& hill = static_cast<const SidewallMeshGeneratorHill&>(*section.chunk->sidewallMeshGenerator);
    const float span = std::min(hill.sidewallLength, static_cast<float>(maxSidewallDistance));
    if (2.0f * radius > USABLE_SHARE * span) {
        return std::nullopt;
    }
    const TrackWaypoint& waypoint = section.waypoint;
    // The half width moves the draw out past the track's edge. With a half width of 5 and a span
    // of 50, the place lies 10 to 50 m from the centre line before the margin is applied.
    const float distance = waypoint.halfWidth + DrawWithin(span, minSidewallDistance, rnd);
    const Vec3 under = waypoint.position + waypoint.Tangent() * (rnd.Value() > 0.5f ? distance : -distance);
    // UNLIMITED lets the slope face any way, so a steep hill is not turned down for its angle.
    return CastAtTrack({under + UP * CAST_FROM_ABOVE, DOWN}, radius, UP, UNLIMITED);
}

DecorationManager::Place DecorationManager::FindOnWall(const TrackChunkHitInfo& section, float radius,
                                                       RandomGenerator& rnd) const {
    const TrackWaypoint& waypoint = section.waypoint;
    if (2.0f * radius > USABLE_SHARE * waypoint.height) {
        return std::nullopt;
    }
    // The cast starts over the centre line at the drawn height and runs sideways. With walls 10 m
    // high that is 1 to 9 m up, less whatever the margin cuts off.
    const Vec3 start = waypoint.position + UP * DrawWithin(waypoint.height, minWallVerticalDistance, rnd);
    const Vec3 toWall = rnd.Value() > 0.5f ? waypoint.Tangent() : -waypoint.Tangent();
    // A wall faces back toward the centre line, so the expected normal is the cast's direction
    // reversed.
    return CastAtTrack({start, toWall}, radius, -toWall, maxWallAngleTolerance);
}

DecorationManager::Place DecorationManager::FindOnCeil(const TrackChunkHitInfo& section, float radius,
                                                       RandomGenerator& rnd) const {
    const TrackWaypoint& waypoint = section.waypoint;
    if (radius > USABLE_SHARE * waypoint.halfWidth) {
        return std::nullopt;
    }
    // Keeps the piece away from the walls. With a half width of 10 and a minimum distance of 3,
    // draws reach 8 to either side and are cut to 7.
    const float limit = waypoint.halfWidth - minCeilWallDistance;
    const Vec3 floor = waypoint.GetTrackPosition(Clamp(DrawAcross(waypoint.halfWidth, rnd), -limit, limit));
    // The cast goes up from inside the tunnel, so the surface it looks for faces down. The
    // tolerance leaves room for a roof that is pitched.
    return CastAtTrack({floor + UP * CAST_TO_CEIL_FROM, UP}, radius, DOWN, maxCeilingAngleTolerance);
}

}  // namespace vallundo
