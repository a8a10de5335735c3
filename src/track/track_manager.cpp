/*
 * Keeps the ground around the rider as a stack of paths: the top one is current and changes as he
 * moves, while the main path waits below a portal's cave. Portal and generator changes are only
 * noted when asked for; Tick carries them out before it drops chunks behind, adds chunks ahead and
 * creates items. Reset opens the first path, and placing the rider puts the first chunks on it
 * when it is empty. Tick does nothing until a path exists and the rider is present and has
 * started.
 */
#include "track/track_manager.h"

#include <utility>

#include "avatar/npcs/npc_manager.h"
#include "challenges/mob_mission_manager.h"
#include "character/lighting/lighting_manager.h"
#include "character/quality_manager.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "items/portals/item_portal_exit.h"
#include "run/game_mode_manager.h"
#include "run/introduction_manager.h"
#include "run/layer_constants.h"
#include "run/level_start_preferences.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/generators/track_generator.h"

namespace vallundo {
namespace {

// These stand in for ChunksToCreatePerFrame and ItemsToCreatePerFrame while BudgetsAreLifted
// holds.
constexpr int LIFTED_CHUNK_BUDGET = 10;
constexpr int LIFTED_ITEM_BUDGET = 999;

constexpr float START_HEIGHT = 1.0f;     ///< Of a rider's position above the floor.
constexpr float START_RAY_REACH = 5.0f;  ///< Above and below a start position.

constexpr float IN_CAVE_LIGHTING_INTRO_TIME = 1.0f;
// The cave's tint is the mean colour of the waypoints from a little behind the rider to well ahead of him.
constexpr float IN_CAVE_LIGHTING_SAMPLING_DISTANCE_BEFORE = -10.0f;
constexpr float IN_CAVE_LIGHTING_SAMPLING_DISTANCE_AFTER = 50.0f;
constexpr int IN_CAVE_LIGHTING_SAMPLING_COUNT = 4;  ///< Intervals between the samples.
constexpr float IN_CAVE_LIGHTING_ITEM_BASE_COLOR = 0.5f;

Vec3 StartPositionOf(const TrackChunk& chunk) {
    return chunk.TransformLocalPositionToGlobal(chunk.startPosition.position);
}

ItemPortalExit* FindExitPortal(Vec3 near) {
    const std::vector<ItemPortalExit*> exits = FindComponents<ItemPortalExit>();
    const auto distance = [near](const Item* exit) { return DistanceSquared(exit->GetTransform().Position(), near); };
    // The empty case is split off because ranges::min needs at least one element.
    return exits.empty() ? nullptr : std::ranges::min(exits, {}, distance);
}

/// 0.5 to 1 for each part, by the colours of the waypoints around the rider.
Color CaveBrightness(const TrackPath& path, const TrackChunkHitInfo& below) {
    constexpr float SPAN = IN_CAVE_LIGHTING_SAMPLING_DISTANCE_AFTER - IN_CAVE_LIGHTING_SAMPLING_DISTANCE_BEFORE;
    constexpr int SAMPLES = IN_CAVE_LIGHTING_SAMPLING_COUNT + 1;
    const float into = below.waypoint.trackDistanceAbsolute;
    glm::ivec3 sum(0);
    for (int i = 0; i < SAMPLES; ++i) {
        // A span of 60 in 4 intervals puts the samples at -10, 5, 20, 35 and 50. The negative one
        // is looked up behind the rider, with its sign turned.
        const float distance = IN_CAVE_LIGHTING_SAMPLING_DISTANCE_BEFORE +
                               SPAN * static_cast<float>(i) / static_cast<float>(IN_CAVE_LIGHTING_SAMPLING_COUNT);
        const TrackChunkHitInfo sample = distance < 0.0f ? path.GetChunkBehindInfo(below.chunk.get(), into, -distance)
                                                         : path.GetChunkAheadInfo(below.chunk.get(), into, distance);
        for (const Color32 color : {sample.waypoint.trackColor, sample.waypoint.sidewallColor}) {
            sum += glm::ivec3(color.r, color.g, color.b);
        }
    }
    // Five samples of two colours make ten summands, divided as integers. A mean of 51 gives 0.2
    // and a brightness of 0.7; a mean of 204 gives 0.8, and the resulting 1.3 is cut to 1.
    const Vec3 mean = Vec3(sum / (2 * SAMPLES)) / 255.0f;
    const Vec3 brightness = glm::min(mean + IN_CAVE_LIGHTING_ITEM_BASE_COLOR, ONE);
    return {brightness.x, brightness.y, brightness.z, 1.0f};
}

bool ChallengeIsOver() {
    return GameModeManager::GetMode() == GameMode::Mob && MobMissionManager::Instance()->CurrentMobFinished();
}

}  // namespace

REGISTER_COMPONENT(TrackManager);

void TrackManager::Describe(Fields& fields) {
    fields.Require("Rider", Rider);
    fields.Require("MainTrackGenerator", MainTrackGenerator);
    fields.Require("PortalTrackGenerator", PortalTrackGenerator);
    fields.Add("TutorialTrackGenerator", TutorialTrackGenerator);
    fields.Add("IntroductionTrackGenerator", IntroductionTrackGenerator);
    fields.Require("VersusTrackGenerator", VersusTrackGenerator);
    fields.Add("HighQualityVisibleDistance", HighQualityVisibleDistance);
    fields.Add("LowQualityVisibleDistance", LowQualityVisibleDistance);
    fields.Add("MaxVisibleTrackDistance", MaxVisibleTrackDistance);
    fields.Add("MaxChunks", MaxChunks);
    fields.Add("MinDistanceBehind", MinDistanceBehind);
    fields.Add("MinChunksBehind", MinChunksBehind);
    fields.Add("ItemsToCreatePerFrame", ItemsToCreatePerFrame);
    fields.Add("ChunksToCreatePerFrame", ChunksToCreatePerFrame);
}

void TrackManager::Initialize() {
    createIntroductionSegment =
        IntroductionManager::IsAvailable() && IntroductionManager::Instance()->IsIntroductionActive();
    const bool isLowQuality = QualityManager::GetQuality() == Quality::LOW;
    maxVisibleDistance = isLowQuality ? LowQualityVisibleDistance : HighQualityVisibleDistance;
    // With a chunk budget of 0 the loop in AddChunksAheadPlayer would not run at all, so both
    // budgets are at least 1.
    ItemsToCreatePerFrame = std::max(ItemsToCreatePerFrame, 1);
    ChunksToCreatePerFrame = std::max(ChunksToCreatePerFrame, 1);
}

bool TrackManager::TutorialActive() const {
    return paths.size() == 1 && &CurrentPath()->Generator() == TutorialTrackGenerator;
}

bool TrackManager::HasItem(std::string_view itemId) const {
    return std::ranges::any_of(paths, [itemId](const auto& path) { return path->HasItem(itemId); });
}

bool TrackManager::HasItemType(ItemType itemType) const {
    return std::ranges::any_of(paths, [itemType](const auto& path) { return path->HasItemType(itemType); });
}

void TrackManager::Reset() {
    while (!paths.empty()) {
        DropCurrentPath();
    }
    enterPortal = false;
    exitPortal = false;
    switchToOtherTrackGenerator = false;
    exitPortalTrackChunk = nullptr;
    OpenPath(GetNextTrackGenerator(), {});
}

void TrackManager::OpenPath(TrackGenerator& generator, const TrackPose& firstPose) {
    paths.push_back(std::make_unique<TrackPath>(generator, firstPose));
    disableDelayedCreationForOneFrame = true;
    generator.RandomizeSeed();
    generator.Init();
}

void TrackManager::DropCurrentPath() {
    CurrentPath()->RemoveAllChunks();
    // The generator is reached through the path, so the path is popped last.
    CurrentPath()->Generator().Reset(0);
    paths.pop_back();
}

TrackGenerator& TrackManager::GetNextTrackGenerator() {
    TrackGenerator& generator = ChooseNextGenerator();
    generator.RandomizeSeed();
    return generator;
}

TrackGenerator& TrackManager::ChooseNextGenerator() {
    // The flag is cleared as it is read, even without an introduction generator, so the
    // introduction is offered at most once after Initialize.
    if (std::exchange(createIntroductionSegment, false) && IntroductionTrackGenerator) {
        return *IntroductionTrackGenerator;
    }
    if (LevelStartPreferences::StartTutorial() && TutorialTrackGenerator) {
        // Cleared only when the tutorial is really chosen; without a tutorial generator the
        // request stays set.
        LevelStartPreferences::ResetStartTutorialFlag();
        return *TutorialTrackGenerator;
    }
    // A run set up without a mode still rides the endless track rather than none: with no generator the run
    // would have no ground at all.
    if (GameModeManager::GetMode() == GameMode::None) {
        Log::Error("The run has no game mode; it gets the endless track");
    }
    return GameModeManager::IsAnyVersusMode() ? *VersusTrackGenerator : *MainTrackGenerator;
}

void TrackManager::SetupPlayerPosition(ChunkPtr targetChunk, Vec3 position, bool resetCamera) {
    TrackPath& path = *CurrentPath();
    Rider->SetInScene(false);
    if (path.ChunksAliveCount() == 0) {
        // The straight piece goes first, so the chunk added after it is the last one, and the
        // rider starts there with ground behind him.
        path.AddStraightChunk(CHUNK_BEHIND_FIRST_CHUNK_LEN);
        path.AddChunk();
    }
    const ChunkPtr chunk = targetChunk ? targetChunk : path.GetLastChunk();
    // A position near zero stands for none given and means the chunk's own start position.
    ResetPlayerPositionToChunk(*chunk, Approximately(position, ZERO) ? StartPositionOf(*chunk) : position, resetCamera);
    Rider->SetInScene(true);
    if (path.ChunksAliveCount() == 0) {
        path.AddChunk();
    }
    if (path.ChunksAliveCount() < 2) {
        path.AddChunk();
    }
}

void TrackManager::ResetPlayerPositionToChunk(const TrackChunk& chunk, Vec3 position, bool resetCamera) {
    Rider->MoveTo(position + UP * START_HEIGHT, chunk.CalculateHitInfo(position).waypoint.rotation, resetCamera);
}

TrackPose TrackManager::GetStartPosition(const TrackChunk* chunk) const {
    const TrackChunk& start = chunk != nullptr ? *chunk : *CurrentPath()->GetLastChunk();
    const Vec3 authored = StartPositionOf(start);
    // The ray starts 5 above the authored point and is 10 long, so it ends 5 below. With the point
    // at height 2 and the floor at 1.5, it runs from 7 down to -3 and the result is 2.5; without a
    // hit it is 3.
    const std::optional<RaycastHit> floor = Physics::Raycast(
        {authored + UP * START_RAY_REACH, DOWN}, 2.0f * START_RAY_REACH, LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK);
    const Vec3 position = (floor ? floor->Point : authored) + UP * START_HEIGHT;
    return {position, start.CalculateHitInfo(position).waypoint.rotation};
}

void TrackManager::GetStartPosition(const TrackChunk* chunk, TrackChunkHitInfo& hitInfo) const {
    const TrackChunk& start = chunk != nullptr ? *chunk : *CurrentPath()->GetLastChunk();
    hitInfo = start.CalculateHitInfo(GetStartPosition(&start).position);
}

void TrackManager::EnterPortal() {
    // Heeded only while a single path is open, so no portal is entered from within another.
    enterPortal = enterPortal || paths.size() == 1;
}

void TrackManager::ExitPortal() {
    exitPortal = exitPortal || InsidePortal();
}

void TrackManager::SwitchToTrackGenerator(TrackGenerator& generator) {
    switchToOtherTrackGenerator = true;
    switchToOtherTrackGeneratorGenerator = &generator;
}

void TrackManager::Tick() {
    if (paths.empty() || !Rider->IsPresent() || !Rider->HasStarted()) {
        return;
    }
    // Each request is cleared as it is read, so one that no longer applies is dropped, not
    // retried. Path changes come first, so the chunk work below already acts on the new path.
    if (std::exchange(enterPortal, false) && !InsidePortal()) {
        ReallyEnterPortal();
    }
    if (std::exchange(exitPortal, false) && InsidePortal()) {
        ReallyExitPortal();
    }
    if (std::exchange(switchToOtherTrackGenerator, false)) {
        ReallySwitchToOtherTrackGenerator(std::exchange(switchToOtherTrackGeneratorGenerator, nullptr));
    }
    // After a finished mob challenge chunks are neither removed nor added, while queued items are
    // still handled.
    if (!ChallengeIsOver()) {
        RemoveChunksBehindPlayer();
        AddChunksAheadPlayer();
    }
    CurrentPath()->CreateItemsInQueue(BudgetsAreLifted() ? LIFTED_ITEM_BUDGET : ItemsToCreatePerFrame);
    UpdateCaveLighting();
    // Cleared last, so a path opened during this tick has the flag set for the chunk and item
    // steps above.
    disableDelayedCreationForOneFrame = false;
}

// Has to run before the cave's path is opened, while the main path is still current. It takes the
// nearest exit if that has a chunk, else the chunk under the rider, else the last chunk.
void TrackManager::RememberPortalExit() {
    const ItemPortalExit* exit = FindExitPortal(Rider->Position());
    if (exit != nullptr && exit->attachedChunk) {
        exitPortalTrackChunk = exit->attachedChunk->Chunk();
        exitPortalPosition = exit->GetTransform().Position();
        return;
    }
    const ChunkPtr& below = Rider->ChunkBelow().chunk;
    exitPortalTrackChunk = below ? below : CurrentPath()->GetLastChunk();
    exitPortalPosition = StartPositionOf(*exitPortalTrackChunk);
}

void TrackManager::ReallyEnterPortal() {
    RememberPortalExit();
    if (NpcManager::IsAvailable()) {
        NpcManager::Instance()->Reset();
    }
    // On the other side of the origin and leading away from it, the cave never meets the main track.
    const ChunkPtr last = CurrentPath()->GetLastChunk();
    // With the last chunk at (100, 0, 300), the cave's first pose is at (-100, 0, -300), turned
    // half round about the up axis.
    OpenPath(*PortalTrackGenerator, {-last->position, AngleAxis(180.0f, UP) * last->rotation});
    SetupPlayerPosition();
    Rider->OnEnteredPortal();
}

void TrackManager::ReallyExitPortal() {
    // Dropping the cave makes the main path current again, so it comes before the rider is placed.
    DropCurrentPath();
    SetupPlayerPosition(std::exchange(exitPortalTrackChunk, nullptr), exitPortalPosition);
}

void TrackManager::ReallySwitchToOtherTrackGenerator(TrackGenerator* generator) {
    // A request that is carried out inside a portal, or names the generator already in use, ends
    // here without effect.
    if (generator == nullptr || InsidePortal() || &CurrentPath()->Generator() == generator) {
        return;
    }
    auto path = std::make_unique<TrackPath>(*generator);
    // The chunks move over before the old path is dropped, because dropping removes whatever that
    // path still holds.
    CurrentPath()->MigrateChunksTo(*path);
    DropCurrentPath();
    paths.push_back(std::move(path));

    const ChunkPtr last = CurrentPath()->GetLastChunk();
    // Ids have to keep rising along the path, since removal behind the rider compares them. After
    // a last chunk with id 41 the new generator goes on from 42.
    generator->Reset(last ? last->id + 1 : 0);
    generator->Init();
    disableDelayedCreationForOneFrame = true;
}

void TrackManager::RemoveChunksBehindPlayer() {
    const TrackChunkHitInfo& below = Rider->ChunkBelow();
    if (!below.chunk) {
        return;
    }
    TrackPath& path = *CurrentPath();
    const ChunkPtr behind =
        path.GetChunkBehindInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, MinDistanceBehind).chunk;
    const int firstKept = below.chunk->id - MinChunksBehind;
    // The lower id wins, so both minimums hold. On chunk 20 with MinChunksBehind 3, the count
    // keeps chunks from 17 on; if the chunk found MinDistanceBehind back has id 15, they are kept
    // from 15, and if it has id 18, from 17. With no chunk that far back the count alone decides.
    path.RemoveChunksWithIdBelow(behind ? std::min(behind->id, firstKept) : firstKept);
}

// Reaching any one of the three limits stops the growth. Where the track winds back towards the
// rider the straight distance stays small, and the chunk count and the distance along the track
// bound it instead.
bool TrackManager::NeedsChunkAhead() const {
    const TrackPath& path = *CurrentPath();
    return path.GetLastChunkDistanceToPlayer(Rider->Position()) < maxVisibleDistance &&
           path.ChunksAliveCount() < MaxChunks &&
           path.GetLastChunkTrackDistanceToPlayer(Rider->ChunkBelow()) < MaxVisibleTrackDistance;
}

void TrackManager::AddChunksAheadPlayer() {
    const int budget = BudgetsAreLifted() ? LIFTED_CHUNK_BUDGET : ChunksToCreatePerFrame;
    // Tested again before each chunk, because each one added moves the end of the path.
    for (int tries = 0; tries < budget && NeedsChunkAhead(); ++tries) {
        CurrentPath()->AddChunk();
    }
}

void TrackManager::UpdateCaveLighting() {
    const TrackChunkHitInfo& below = Rider->ChunkBelow();
    if (!below.chunk || !LightingManager::IsAvailable()) {
        inCaveLightingTime = 0.0f;
        return;
    }
    LightingManager& lighting = *LightingManager::Instance();
    if (!below.chunk->IsCave()) {
        // The time doubles as a mark that the cave's tint is on. It is zeroed as it is read, so
        // the return to the default colours is asked for once on leaving and not on every tick.
        if (std::exchange(inCaveLightingTime, 0.0f) > 0.0f) {
            lighting.TintSceneTowardsDefaultColors(IN_CAVE_LIGHTING_INTRO_TIME);
        }
        return;
    }
    inCaveLightingTime += Time::DeltaTime();
    const Color brightness = CaveBrightness(*CurrentPath(), below);
    // Asked for anew on each tick in a cave, as the samples move along with the rider. The terrain
    // colour is passed on without the brightness.
    lighting.TintSceneTowards(brightness * lighting.DefaultCavesColor, brightness * lighting.DefaultCavesSkyboxColor,
                              lighting.DefaultTerrainColor, IN_CAVE_LIGHTING_INTRO_TIME);
}

}  // namespace vallundo
