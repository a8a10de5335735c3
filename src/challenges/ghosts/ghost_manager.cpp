/*
 * Builds the rivals of a versus race and keeps the list of them. Reset clears the old ghosts and
 * then, by game mode, spawns either the stage's ghosts, with looks and recordings paired at
 * random, or a single ghost that rides the sender's run of a match. Both ways end in AddGhost,
 * which builds, names, lists and sets up one ghost before it hands over the path. StartRace works
 * on that list, so it has to come after Reset.
 */
#include "challenges/ghosts/ghost_manager.h"

#include <fmt/format.h>

#include "challenges/ghosts/ghost_avatar.h"
#include "challenges/ghosts/ghost_recorder_serializer.h"
#include "challenges/versus_manager.h"
#include "challenges/versus_match_data.h"
#include "character/char_builder.h"
#include "character/char_helper.h"
#include "core/math/math_utils.h"
#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "run/game_mode_manager.h"

namespace vallundo {

/// The recordings are stored as .bytes files.
constexpr std::string_view RECORDING_EXTENSION = ".bytes";

void GhostAvatarRubberBandingParameters::Describe(Fields& fields) {
    fields.Add("playingSpeedChangeRate", playingSpeedChangeRate);
    fields.Add("nearDistance", nearDistance);
    fields.Add("farDistance", farDistance);
    fields.Add("farAheadSpeedMultiplier", farAheadSpeedMultiplier);
    fields.Add("nearAheadSpeedMultiplier", nearAheadSpeedMultiplier);
    fields.Add("closeAheadSpeedMultiplier", closeAheadSpeedMultiplier);
    fields.Add("closeBehindSpeedMultiplier", closeBehindSpeedMultiplier);
    fields.Add("nearBehindSpeedMultiplier", nearBehindSpeedMultiplier);
    fields.Add("farBehindSpeedMultiplier", farBehindSpeedMultiplier);
    fields.Add("startupSpeedMultiplier", startupSpeedMultiplier);
    fields.Add("startupTime", startupTime);
}

// The distances and the change rate keep their defaults, since they only choose and ease between
// factors, and here those are all 1.
GhostAvatarRubberBandingParameters GhostAvatarRubberBandingParameters::Neutral() {
    GhostAvatarRubberBandingParameters set;
    set.farAheadSpeedMultiplier = 1.0f;
    set.nearAheadSpeedMultiplier = 1.0f;
    set.closeAheadSpeedMultiplier = 1.0f;
    set.closeBehindSpeedMultiplier = 1.0f;
    set.nearBehindSpeedMultiplier = 1.0f;
    set.farBehindSpeedMultiplier = 1.0f;
    set.startupSpeedMultiplier = 1.0f;
    set.startupTime = 0.0f;
    return set;
}

REGISTER_COMPONENT(GhostManager);

void GhostManager::Describe(Fields& fields) {
    fields.Add("startPositionOffsets", startPositionOffsets);
    fields.Add("ghostSpeedVerySlow", ghostSpeedVerySlow);
    fields.Add("ghostSpeedSlow", ghostSpeedSlow);
    fields.Add("ghostSpeedNormal", ghostSpeedNormal);
    fields.Add("ghostSpeedFast", ghostSpeedFast);
    fields.Add("ghostSpeedVeryFast", ghostSpeedVeryFast);
    fields.Add("ghostArrowTemplate", ghostArrowTemplate);
}

// Only drops the references; unlike ClearGhosts it does not destroy the ghost objects. The base
// class has its own handling, which this override has to call.
void GhostManager::OnDestroyed() {
    ghosts.clear();
    ComponentSingleton<GhostManager>::OnDestroyed();
}

// The clearing comes before the mode is looked at, so a mode without ghosts ends with an empty
// list and not with the last race's rivals.
void GhostManager::Reset() {
    ClearGhosts();
    switch (GameModeManager::GetMode()) {
        case GameMode::VersusMultiplayerReplyMatch:
            SpawnGhostMultiplayerReplyMatch();
            break;
        case GameMode::VersusSinglePlayer:
            SpawnGhostsSinglePlayer();
            break;
        default:
            break;
    }
}

void GhostManager::ClearGhosts() {
    for (const Ref<GhostAvatar>& ghost : ghosts) {
        if (ghost) {
            // At once, so that no body or trail of the old race is left for the new one to meet.
            DestroyImmediate(&ghost->Object());
        }
    }
    // AddGhost numbers by the size of the list: with three old entries left in it, the first ghost
    // of the new race would be called Ghost4.
    ghosts.clear();
}

void GhostManager::StartRace() {
    for (const Ref<GhostAvatar>& ghost : ghosts) {
        if (ghost) {
            ghost->StartRace();
        }
    }
}

// Returns a copy, so a ghost can change its set without touching the manager's. NORMAL has no case
// of its own and takes the default, as does a number outside the enum, such as 7.
GhostAvatarRubberBandingParameters GhostManager::GetSpeed(RubberBandingSpeed speed) const {
    switch (speed) {
        case RubberBandingSpeed::VERY_SLOW:
            return ghostSpeedVerySlow;
        case RubberBandingSpeed::SLOW:
            return ghostSpeedSlow;
        case RubberBandingSpeed::FAST:
            return ghostSpeedFast;
        case RubberBandingSpeed::VERY_FAST:
            return ghostSpeedVeryFast;
        case RubberBandingSpeed::NONE:
            return GhostAvatarRubberBandingParameters::Neutral();
        default:
            return ghostSpeedNormal;
    }
}

// Lists, reads and unpacks the files anew on every call, so the result is best fetched once per
// spawn. Without a versus manager or a current stage it is empty.
std::vector<std::vector<GhostRecordedPosition>> GhostManager::GetAllPathsToFollow() const {
    std::vector<std::vector<GhostRecordedPosition>> paths;
    const std::shared_ptr<VersusSinglePlayerData> stage =
        VersusManager::IsAvailable() ? VersusManager::Instance()->CurrentVersusSinglePlayer() : nullptr;
    if (stage == nullptr) {
        return paths;
    }
    const std::string folder = fmt::format("GhostRecordings/{}", stage->id);
    for (const std::string& name : Resources::List(folder, RECORDING_EXTENSION)) {
        const Result<Bytes> bytes = Resources::ReadBytes(fmt::format("{}/{}", folder, name), RECORDING_EXTENSION);
        // A recording that fails to read or unpack still takes an entry, so the size counts files
        // and not usable runs.
        paths.push_back(bytes ? GhostRecorderSerializer::Deserialize(*bytes) : std::vector<GhostRecordedPosition>());
    }
    return paths;
}

// A slot beyond the list gives a zero offset, which puts the ghost exactly at the player's
// position.
Vec3 GhostManager::StartOffset(std::size_t slot) const {
    return slot < startPositionOffsets.size() ? startPositionOffsets[slot] : Vec3(0.0f);
}

GhostAvatar* GhostManager::AddGhost(const GhostAvatarDescription& description,
                                    const std::vector<GhostRecordedPosition>& path, Vec3 startPosition) {
    GhostAvatar* ghost = CharBuilder::IsAvailable() ? CharBuilder::Instance()->BuildGhost(description) : nullptr;
    if (ghost == nullptr) {
        // Only a scene without the builder or the ghost template gets here; a ghost without a body still races.
        Log::Error("The ghost of character {} cannot be built; the race goes on without it", description.characterId);
        return nullptr;
    }
    // The ghost is not in the list yet, hence the + 1: the first one becomes Ghost1.
    ghost->Object().SetName(fmt::format("Ghost{}", ghosts.size() + 1));
    ghosts.emplace_back(ghost);
    ghost->InitGhostAvatar(description, ghostArrowTemplate.Get());
    ghost->FollowPath(path, startPosition);
    return ghost;
}

// A shortage of recordings or offsets is logged but does not stop the spawning; the loop ends at
// the shortest of the three lists. With 3 descriptions, 5 recordings and 2 offsets, the second
// error is logged and two ghosts race.
void GhostManager::SpawnGhostsSinglePlayer() {
    const std::shared_ptr<VersusSinglePlayerData> stage =
        VersusManager::IsAvailable() ? VersusManager::Instance()->CurrentVersusSinglePlayer() : nullptr;
    if (stage == nullptr) {
        return;
    }
    const std::vector<GhostAvatarDescription>& descriptions = stage->ghosts;
    const std::vector<std::vector<GhostRecordedPosition>> paths = GetAllPathsToFollow();
    if (paths.size() < descriptions.size()) {
        Log::Error("There isn't enough recordings for the given amount of ghosts. Ghosts: {} Recordings: {}",
                   descriptions.size(), paths.size());
    }
    if (startPositionOffsets.size() < descriptions.size()) {
        Log::Error("There isn't enough start position offsets for the given amount of ghosts. Ghosts: {} Offsets: {}",
                   descriptions.size(), startPositionOffsets.size());
    }
    // Leaves before a random array is asked for over an empty range.
    if (paths.empty() || descriptions.empty()) {
        return;
    }
    // Recordings and descriptions are drawn separately, so a look is not tied to a run; only the
    // start offset goes by slot. The loop needs each array to have an entry for every index below
    // its upper bound, with values below that bound.
    const std::vector<int> pr = MathUtils::RandomArrayInRange(0, static_cast<int>(paths.size()));
    const std::vector<int> pd = MathUtils::RandomArrayInRange(0, static_cast<int>(descriptions.size()));
    const Vec3 player = CharHelper::GetAvatarPosition();
    for (std::size_t i = 0; i < descriptions.size() && i < paths.size() && i < startPositionOffsets.size(); ++i) {
        AddGhost(descriptions[pd[i]], paths[pr[i]], player + startPositionOffsets[i]);
    }
}

void GhostManager::SpawnGhostMultiplayerReplyMatch() {
    const std::shared_ptr<VersusMultiplayerData> multiplayer =
        VersusManager::IsAvailable() ? VersusManager::Instance()->CurrentVersusMultiplayer() : nullptr;
    if (multiplayer == nullptr || multiplayer->matchData == nullptr) {
        return;
    }
    // A local copy, so the speeds set below do not reach the match data.
    GhostAvatarDescription description = multiplayer->matchData->GetSenderDescription();
    // Logged only: the ghost is still added, because one without a look can race as well.
    if (description.characterId == 0) {
        Log::Error("SpawnGhostMultiplayerReplyMatch() : Invalid character id (0) in ghost description");
    }
    // NONE leads GetSpeed to the neutral set, so the sender's run keeps the pace at which it was
    // ridden and is not drawn toward the player. It has to be set, as a description starts out
    // with VERY_SLOW.
    description.speedAheadPlayer = RubberBandingSpeed::NONE;
    description.speedBehindPlayer = RubberBandingSpeed::NONE;
    AddGhost(description, multiplayer->matchData->GetSenderPath(), CharHelper::GetAvatarPosition() + StartOffset(0));
}

}  // namespace vallundo
