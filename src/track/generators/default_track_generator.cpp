/*
 * Chooses the segments of a run's track and decides which of their items are created. OnCreated
 * loads the assets for the run's location and fills the item pool from them. During the run
 * SelectSegmentGenerator picks segments by flavour and difficulty, while ShouldCreateItem plans a
 * chunk at its first item and answers the later ones from that plan. The running distances and the
 * last planned chunk link one decision to the next, and OnReset clears them.
 */
#include "track/generators/default_track_generator.h"

#include "challenges/mob_mission_manager.h"
#include "core/memory_utils.h"
#include "engine/scene/fields.h"
#include "items/item_ids.h"
#include "items/item_pool.h"
#include "items/pickups/pickup_spawner_manager.h"
#include "run/difficulty_parameters.h"
#include "run/game_mode_manager.h"
#include "run/level_start_preferences.h"
#include "run/tutorial/tutorial_track_generator.h"
#include "screens/hud/button_usage_reminder_gui.h"
#include "track/generators/portal_track_generator.h"
#include "track/generators/versus_track_generator.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

constexpr float TYPICAL_SEGMENT_LENGTH = 200.0f;
constexpr int MAX_PREINSTANTIATED_COPIES = 50;

bool ChallengeBansTraps() {
    const PimoMobRequirements* requirements = MobMissionManager::RunRequirements();
    // A run without mission requirements bans nothing.
    return requirements != nullptr && requirements->DisableAllTraps;
}

bool ChallengeBans(std::string_view itemId) {
    const PimoMobRequirements* requirements = MobMissionManager::RunRequirements();
    if (requirements == nullptr) {
        return false;
    }
    return (requirements->DisablePenguin && itemId == ItemIds::ITEM_ID_PENGUIN) ||
           (requirements->DisableBombPenguin && itemId == ItemIds::ITEM_ID_PENGUIN_BOMB) ||
           (requirements->DisableSpearEskimo && itemId == ItemIds::ITEM_ID_ESKIMO_SPEAR);
}

LocationType LocationOfRun() {
    // A mission's requirements outrank the player's chosen location. The result is never None,
    // which ActiveLocation relies on to tell a settled location from an unset one.
    if (const PimoMobRequirements* requirements = MobMissionManager::RunRequirements()) {
        return requirements->TrackType == PimoMobTrackType::CAVES ? LocationType::IcyCaves : LocationType::FrozenLane;
    }
    const LocationType chosen = LevelStartPreferences::Location();
    return chosen != LocationType::None ? chosen : LocationType::FrozenLane;
}

float Ratio(int amount, int distance) {
    // Both numbers become floats first, as whole-number division would turn 35 out of 100 into 0
    // instead of 0.35. The distance must not be zero.
    return static_cast<float>(amount) / static_cast<float>(distance);
}

}  // namespace

REGISTER_COMPONENT(DefaultTrackGenerator);

void DefaultTrackGenerator::Describe(Fields& fields) {
    fields.Add("locationsConfiguration", locationsConfiguration);
    fields.Add("StartingRestDistance", StartingRestDistance);
    fields.Add("StartDistanceWithoutTraps", StartDistanceWithoutTraps);
    fields.Add("StartDistanceWithoutCoins", StartDistanceWithoutCoins);
    fields.Add("AverageCoinsAmountMin", AverageCoinsAmountMin);
    fields.Add("AverageCoinsAmountMax", AverageCoinsAmountMax);
    fields.Add("AverageCoinsDistance", AverageCoinsDistance);
    fields.Add("PortalProbability", PortalProbability);
    fields.Add("MinDistanceBetweenPortals", MinDistanceBetweenPortals);
    fields.Add("MaxDistanceBetweenPortals", MaxDistanceBetweenPortals);
}

LocationType DefaultTrackGenerator::ActiveLocation() {
    // The location is settled at first use and then kept, so segments are loaded and selected for
    // the same place even if the preferences change in between.
    if (activeLocation == LocationType::None) {
        activeLocation = LocationOfRun();
    }
    return activeLocation;
}

void DefaultTrackGenerator::OnCreated() {
    // Segments come first, because the pool is filled from the statistics of the loaded groups.
    LoadSegments();
    PreInstantiateItems();
}

void DefaultTrackGenerator::LoadSegments() {
    const LocationConfiguration* location = locationsConfiguration.GetConfiguration(ActiveLocation());
    // A versus run leaves `assetsGroups` unfilled here and relies on its own generator's assets.
    if (GameModeManager::IsAnyVersusMode()) {
        VersusTrackGenerator::Instance()->InitAssets();
    } else if (location != nullptr) {
        // A run without a mode gets the endless track too, so it needs these segments as well.
        assetsGroups.Init(*location);
        PortalTrackGenerator::Instance()->InitAssets();
    }
    if (LevelStartPreferences::StartTutorial() && TutorialTrackGenerator::Instance() != nullptr) {
        TutorialTrackGenerator::Instance()->InitAssets();
    }
    MemoryUtils::DoGC();
}

void DefaultTrackGenerator::PreInstantiateItems() const {
    // Without the run's rules and pool there is no run to prepare for.
    if (!DifficultyParameters::IsAvailable() || !ItemPool::IsAvailable()) {
        return;
    }
    const SegmentsStats stats = assetsGroups.GetAvailableSegmentsStats(
        DifficultyParameters::Instance()->GetChunkDifficultyByDistanceMaxValuesForCurrentDifficulty());
    // The count is rounded up and is at least 1: a visible distance of 500 over 200 gives 2.5, so
    // 3 segments.
    const int segmentsInView = CeilToInt(TrackManager::Instance()->MaxVisibileDistance() / TYPICAL_SEGMENT_LENGTH);
    ItemPool::Instance()->PreInstantiateUsingSegmentStats(stats, std::max(segmentsInView, 1),
                                                          MAX_PREINSTANTIATED_COPIES);
}

void DefaultTrackGenerator::OnInit() {
    if (PickupSpawnerManager::IsAvailable()) {
        const ChunkPtr last = TrackManager::Instance()->CurrentPath()->GetLastChunk();
        // Pickup spacing starts from the end of what is already laid, or from 0 on an empty path.
        PickupSpawnerManager::Instance()->Reset(last ? last->absoluteDistance : 0.0f);
    }
    if (ButtonUsageReminderGUI::IsAvailable()) {
        ButtonUsageReminderGUI::Instance()->ShowSprintReminder();
    }
}

void DefaultTrackGenerator::OnReset() {
    distanceWithTraps = 0.0f;
    distanceWithoutTraps = 0.0f;
    lastGeneratedPortalDistance = 0;
    // Forgetting the chunk makes the next item plan afresh. The plan's two flags need no reset,
    // since PlanChunk sets both before they are read.
    lastItemsGeneratedChunk = nullptr;
}

std::shared_ptr<Segment> DefaultTrackGenerator::SelectSegmentGenerator() {
    const LocationConfiguration* location = locationsConfiguration.GetConfiguration(ActiveLocation());
    if (location == nullptr) {
        return nullptr;
    }
    // Flavour is drawn before difficulty from the same random source, so swapping the draws would
    // change which segments a given seed yields.
    const FlavorType flavor = location->GetFlavor(rndSegmentSelector);
    const int restUntil = StartingRestDistance + TruncateToInt(TrackManager::CHUNK_BEHIND_FIRST_CHUNK_LEN);
    DifficultyType difficulty = DifficultyType::Rest;
    // The limit itself still counts as rest: with a limit of 150, harder segments can come from
    // 151 on.
    if (DistanceCounter() > restUntil) {
        difficulty = DifficultyParameters::Instance()->GetDifficultyByDistance().GetDifficulty(rndSegmentSelector);
    }
    return assetsGroups.GetAssetGroupByDificulty(difficulty).GetAssetByFlavor(flavor, rndSegmentSelector);
}

bool DefaultTrackGenerator::ShouldCreateItem(const ItemReference& reference, ItemType itemType,
                                             const TrackChunk& chunk) {
    // Traps and coins are decided once for a whole chunk. A chunk's items must therefore be asked
    // about in one go: switching between two chunks would plan each again and count its length
    // twice.
    if (lastItemsGeneratedChunk.get() != &chunk) {
        PlanChunk(chunk);
    }
    if (ChallengeBans(reference.itemId)) {
        return false;
    }
    switch (itemType) {
        case ItemType::Coin:
            return createCoins;
        case ItemType::Trap:
            return createTraps;
        case ItemType::Portal:
            // Portals are judged one by one, as their spacing depends on the item's own place.
            return ShouldCreatePortal(reference, chunk);
        default:
            return true;
    }
}

void DefaultTrackGenerator::PlanChunk(const TrackChunk& chunk) {
    // Holding the chunk keeps it alive, so a new chunk cannot turn up at the same address and pass
    // for the planned one. The chunk must be owned by a shared pointer for this call to work.
    lastItemsGeneratedChunk = chunk.shared_from_this();
    // The decision is made before the totals grow, so it sees the distances up to the previous
    // chunk. With a limit of 100 and 80 behind it, a 50 m chunk may still get traps and brings the
    // total to 130.
    createTraps = ShouldCreateTraps(chunk);
    distanceWithTraps = createTraps ? distanceWithTraps + chunk.Length() : 0.0f;
    distanceWithoutTraps = createTraps ? 0.0f : distanceWithoutTraps + chunk.Length();
    createCoins = ShouldCreateCoins(chunk);

    // Past the start, no chunk is left bare.
    const bool isPastStart = chunk.absoluteDistance > std::max(StartDistanceWithoutTraps, StartDistanceWithoutCoins);
    // A coin toss fills the chunk with either traps or coins. Where a mission bans traps it is
    // skipped, so such a chunk can stay empty.
    if (isPastStart && !createTraps && !createCoins && !ChallengeBansTraps()) {
        createTraps = rndMisc.Value() > 0.5f;
        createCoins = !createTraps;
    }
}

bool DefaultTrackGenerator::ShouldCreateTraps(const TrackChunk& chunk) {
    if (ChallengeBansTraps()) {
        return false;
    }
    // This comes before the start distance check, so a chunk that must keep its traps has them
    // even at the start; only a mission's ban outranks it.
    if (!chunk.allowRemoveTraps) {
        return true;
    }
    if (chunk.absoluteDistance < StartDistanceWithoutTraps) {
        return false;
    }
    const DifficultyByDistance& row = DifficultyParameters::Instance()->GetChunkDifficultyByDistance(chunk);
    // A lucky draw gives traps unless the stretch with them is already too long; an unlucky one
    // gives them only once the stretch without them is too long. With a probability of 30, a draw
    // of 0.2 is lucky and 0.7 is not.
    if (rndMisc.Value() < Ratio(row.probabilityTraps, 100)) {
        return distanceWithTraps <= static_cast<float>(row.maxDistanceWithTraps);
    }
    return distanceWithoutTraps > static_cast<float>(row.maxDistanceWithoutTraps);
}

bool DefaultTrackGenerator::ShouldCreateCoins(const TrackChunk& chunk) {
    if (chunk.absoluteDistance < StartDistanceWithoutCoins) {
        return false;
    }
    // Drawn before the zero check, so the random source advances by one whether or not a distance
    // has been counted yet.
    const bool isLucky = rndMisc.Value() > 0.5f;
    if (DistanceCounter() == 0) {
        return false;
    }
    const float coinsPerMetre = Ratio(CreatedCoins(), DistanceCounter());
    // Coins are steered into a band. With a minimum of 10 and a maximum of 20 per 100 m, a rate of
    // 0.05 gets coins for certain, 0.15 on a lucky draw, and 0.25 none.
    return coinsPerMetre < Ratio(AverageCoinsAmountMin, AverageCoinsDistance) ||
           (isLucky && coinsPerMetre <= Ratio(AverageCoinsAmountMax, AverageCoinsDistance));
}

bool DefaultTrackGenerator::ShouldCreatePortal(const ItemReference& reference, const TrackChunk& chunk) {
    if (!GameModeManager::AllowItemPortal()) {
        return false;
    }
    const TrackWaypoint waypoint =
        WaypointInterpolator::InterpolateFromTrackDistance(chunk.interpolatedWaypoints, reference.trackDistance);
    // The item's distance along the whole track is the chunk's start plus its waypoint's distance
    // within the chunk.
    const int distance = TruncateToInt(chunk.absoluteDistance + waypoint.trackDistanceAbsolute);
    const int sinceLast = distance - lastGeneratedPortalDistance;
    const bool isLucky = rndMisc.Value() < PortalProbability;
    // Luck lowers the gap needed. With limits of 300 and 800, a gap of 299 is refused, 500 passes
    // only on a lucky draw, and 801 passes either way.
    const bool isKept = isLucky ? sinceLast >= MinDistanceBetweenPortals : sinceLast > MaxDistanceBetweenPortals;
    if (isKept) {
        // Only a kept portal moves the mark. Refused ones let the gap grow until it passes the
        // maximum.
        lastGeneratedPortalDistance = distance;
    }
    return isKept;
}

}  // namespace vallundo
