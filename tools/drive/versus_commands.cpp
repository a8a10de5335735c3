// Set-ups and readings for the races against ghosts, and the recording of the stages' ghosts.
#include <filesystem>
#include <fstream>

#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "challenges/ghosts/ghost_avatar.h"
#include "challenges/ghosts/ghost_manager.h"
#include "challenges/ghosts/ghost_recorder.h"
#include "challenges/ghosts/ghost_recorder_serializer.h"
#include "challenges/ghosts/ghost_recording_player.h"
#include "challenges/versus_list_manager.h"
#include "challenges/versus_manager.h"
#include "character/char_helper.h"
#include "character/effects/avatar_snow_particles.h"
#include "character/effects/player_avatar_effects.h"
#include "core/save/game_data.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "run/level_start_preferences.h"

namespace vallundo {
namespace {

// The stages are searched when the action runs, not while the command is parsed, so an unknown
// number fails the action and not the command line. The number is compared with stageNumber, not
// with the position in the list.
Action ParseStage(Arguments& arguments) {
    const int number = arguments.Integer();
    return [number](Driver&) {
        for (const auto& stage : VersusListManager::Stages()) {
            if (stage->stageNumber == number) {
                LevelStartPreferences::SelectVersusSinglerPlayer(stage);
                return Status();
            }
        }
        // Without a declared return type a lambda needs the same type from both returns, hence the
        // Status wrapped round Fail. The lambdas that declare Status, as in ParseGhostState,
        // return Fail directly.
        return Status(Fail("there is no stage {}", number));
    };
}

Action ParseRecordGhosts(Arguments& arguments) {
    const bool on = arguments.OneOf({"on", "off"}) == "on";
    return [on](Driver&) {
        GhostRecorder::RecordInEveryMode(on);
        return Status();
    };
}

/// Writes the player's run as a ghost path; the path is the file's. A lane moves the whole run so many metres to the
/// right, and a pace above 1 makes it that much quicker, so that one ride gives a stage several rivals.
Action ParseSaveGhost(Arguments& arguments) {
    const std::string path = arguments.Word();
    const float lane = arguments.NumberOr(0.0f);
    const float pace = arguments.NumberOr(1.0f);
    // Path, lane and pace are captured by value, because the action runs after this function and
    // its locals are gone.
    return [path, lane, pace](Driver&) {
        if (!GhostRecorder::IsAvailable()) {
            return Status(Fail("there is no recorder in this scene"));
        }
        // The samples lie in a vector of this action's own, so moving and quickening them leaves
        // the recorder's run as it was, and a second save with another lane starts from the same
        // ride.
        std::vector<GhostRecordedPosition> samples = GhostRecorder::Instance()->RecordedPositions();
        for (GhostRecordedPosition& sample : samples) {
            sample.trackPositionOffset.x += lane;
            // The positions along the track stay and the time shrinks: with a pace of 1.25, a
            // sample taken at 50 s is reached at 40 s.
            sample.time /= pace;
        }
        using Flags = GhostRecorderAnimationFlags;
        // The test for an empty run comes first, since back() needs a sample. A ride counts as
        // finished when its last sample carries EndRaceHit. This stands before the disk is
        // touched, so an unfinished run neither makes folders nor overwrites an earlier ghost. The
        // time in the message is already divided by the pace.
        if (samples.empty() || (samples.back().animationFlags & Flags::EndRaceHit) == 0) {
            return Status(Fail("the run of {} samples did not reach the finish line (last flags {} at {} s)",
                               samples.size(), samples.empty() ? 0 : samples.back().animationFlags,
                               samples.empty() ? 0.0f : samples.back().time));
        }
        // An output stream creates a file but not the folders above it, so these are made first;
        // folders that exist already are no error.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const Bytes bytes = GhostRecorderSerializer::Serialize(samples);
        // Binary mode keeps the bytes as serialized, where text mode would alter line ends on
        // Windows. A file already there is replaced.
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A file that could not be opened leaves the stream failed too, so this test also reports
        // a bad path.
        return file ? Status() : Status(Fail("cannot write {}", path));
    };
}

/// Sends the first ghost to that action at once, as its samples' flags would.
Action ParseGhostState(Arguments& arguments) {
    const std::string name = arguments.Word();
    const std::optional<ActionCode> code = ParseEnum<ActionCode>(name);
    // An unknown name is reported while parsing, before a scene exists to try it in. The action
    // dereferences the code without a test, so it must not run after a rejection.
    if (!code) {
        arguments.Reject(Fail("there is no action '{}'", name));
    }
    return [code](Driver&) -> Status {
        if (!GhostManager::IsAvailable() || GhostManager::Instance()->GetGhosts().empty()) {
            return Fail("there is no ghost in this race");
        }
        const Ref<GhostAvatar>& ghost = GhostManager::Instance()->GetGhosts().front();
        // The list can hold an entry whose avatar is gone, so a list that is not empty does not
        // yet mean a ghost to command.
        if (!ghost || ghost->GetStateMachine() == nullptr) {
            return Fail("the first ghost has gone");
        }
        ghost->GetStateMachine()->SwitchTo(*code);
        return Status();
    };
}

const VersusManager* Referee() {
    return VersusManager::IsAvailable() ? VersusManager::Instance() : nullptr;
}

/// The player's place among the racers now, from 1, by distance along the track.
Json Place() {
    const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    if (player == nullptr || !GhostManager::IsAvailable()) {
        return {};
    }
    const float mine = player->GetPhysics()->lastChunkBelowHitInfo.pathDistanceAbsolute;
    int place = 1;
    for (const Ref<GhostAvatar>& ghost : GhostManager::Instance()->GetGhosts()) {
        // The place is one more than the number of ghosts strictly ahead, so a tie goes to the
        // player: at 500 m against ghosts at 520, 500 and 480 m he is second. Entries without an
        // avatar count for nothing, and with no ghosts he is first.
        if (ghost && ghost->GetRecordingPlayer()->travelledDistanceAbsolute > mine) {
            ++place;
        }
    }
    return Json(place);
}

/// The ghosts that stand on the snow now: within a metre and a half of the floor below them.
Json GhostsOnSnow() {
    if (!GhostManager::IsAvailable()) {
        return {};
    }
    int count = 0;
    for (const Ref<GhostAvatar>& ghost : GhostManager::Instance()->GetGhosts()) {
        // One branch is a temporary, so the conditional yields a copy in both cases; binding it to
        // the reference keeps it alive until the end of the loop body.
        const TrackChunkHitInfo& below = ghost ? ghost->GetPhysics()->lastChunkBelowHitInfo : TrackChunkHitInfo{};
        // Without a chunk below, the distance measures nothing. The absolute value lets a ghost
        // slightly under the floor count as well: 1.4 and -1.4 both pass, 1.5 does not.
        if (ghost && below.chunk && std::abs(below.hitDistance) < 1.5f) {
            ++count;
        }
    }
    return Json(count);
}

/// The ghosts whose boards throw up snow now: a spray under the board emits.
Json GhostsSpraying() {
    if (!GhostManager::IsAvailable()) {
        return {};
    }
    int count = 0;
    for (const Ref<GhostAvatar>& ghost : GhostManager::Instance()->GetGhosts()) {
        const PlayerAvatarEffects* effects = ghost ? ghost->fxContainer.Get() : nullptr;
        const AvatarSnowParticles* snow = effects != nullptr ? effects->snowParticles.Get() : nullptr;
        const auto emits = [](const Ref<ParticleSystem>& spray) { return spray && spray->EmissionEnabled; };
        // Either side is enough, and a ghost that sprays on both still counts once. The emission
        // switch is read, not the flakes still in the air.
        if (snow != nullptr && (emits(snow->trailParticlesLeft) || emits(snow->trailParticlesRight))) {
            ++count;
        }
    }
    return Json(count);
}

/// The first ghost's action, by name.
Json GhostAction() {
    if (!GhostManager::IsAvailable() || GhostManager::Instance()->GetGhosts().empty()) {
        return {};
    }
    const Ref<GhostAvatar>& ghost = GhostManager::Instance()->GetGhosts().front();
    if (!ghost || ghost->GetStateMachine() == nullptr) {
        return {};
    }
    return Json(std::string(ToString(ghost->GetStateMachine()->GetCurrentState())));
}

// Initialising this constant registers the commands while the program's statics are set up; its
// value is not read. The same holds for FIELDS_ADDED below.
const bool COMMANDS_ADDED = AddCommands({
    {"stage", "N: the next run races that stage", ParseStage},
    {"record-ghosts", "on|off: record the player's run in every mode, from the next run scene on", ParseRecordGhosts},
    {"save-ghost", "FILE: write the player's finished run there as a ghost path", ParseSaveGhost},
    {"ghost-state", "ACTION: the first ghost goes to that action now, DEAD for instance", ParseGhostState},
});

/// The name of the skin that the scarf under this avatar wears; none without a scarf.
Json ScarfSkin(const Avatar* avatar) {
    const Transform* scarf = avatar != nullptr ? avatar->GetTransform().FindDeep("Scarf") : nullptr;
    const Transform* mesh = scarf != nullptr ? scarf->Find("ScarfMesh") : nullptr;
    const Renderer* renderer = mesh != nullptr ? mesh->Object().GetComponent<Renderer>() : nullptr;
    // A missing link at any step of this chain passes null on to the next, so the field ends as
    // null instead of failing. The shared pointers hold the material and its texture while the
    // name is read.
    const std::shared_ptr<Material> material = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
    const std::shared_ptr<Texture> skin = material ? material->MainTexture() : nullptr;
    return skin ? Json(skin->Name) : Json();
}

Json FirstGhostScarfSkin() {
    if (!GhostManager::IsAvailable() || GhostManager::Instance()->GetGhosts().empty()) {
        return {};
    }
    return ScarfSkin(GhostManager::Instance()->GetGhosts().front().Get());
}

const bool FIELDS_ADDED = AddStateFields({
    {"versus", [] { return Referee() != nullptr ? Json(Referee()->IsVersusActive()) : Json(); }},
    {"startDelay",
     [] { return Referee() != nullptr ? Json(static_cast<double>(Referee()->StartDelayTime())) : Json(); }},
    {"raceFinished", [] { return Referee() != nullptr ? Json(Referee()->CurrentVersusFinished()) : Json(); }},
    {"raceWon", [] { return Referee() != nullptr ? Json(Referee()->CurrentVersusWon()) : Json(); }},
    {"stageWon",
     [] { return GameData::Instance() != nullptr ? Json(GameData::Instance()->VersusSinglePlayerStage) : Json(); }},
    {"ghosts",
     [] {
         // This is the length of the list, entries without an avatar included, so it can exceed
         // what ghostsOnSnow could reach.
         return GhostManager::IsAvailable() ? Json(static_cast<int>(GhostManager::Instance()->GetGhosts().size()))
                                            : Json();
     }},
    {"ghostsOnSnow", GhostsOnSnow},
    {"ghostsSpraying", GhostsSpraying},
    {"ghost_action", GhostAction},
    {"scarf_skin", [] { return ScarfSkin(CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr); }},
    {"ghost_scarf_skin", FirstGhostScarfSkin},
    {"place", Place},
    {"raceTimeMs",
     [] {
         const AvatarFlags* flags = CharHelper::IsAvailable() ? CharHelper::GetAvatarFlags() : nullptr;
         return flags != nullptr ? Json(flags->versusEndHitRaceTimeMs) : Json();
     }},
});

}  // namespace
}  // namespace vallundo
