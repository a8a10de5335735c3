/*
 * Keeps the track stocked with rivals, up to a number set by the quality level. Tick asks
 * MaySpawn, then the spawn interval and the cap, and places a rival from the pool at the newest
 * chunk. The Add methods all end in Place, which enters him in the active list; RemoveNpc takes
 * him out and returns him to the pool. The cap and the other conditions are tested in Tick alone,
 * so a direct call to an Add method skips them.
 */
#include "avatar/npcs/npc_manager.h"

#include <algorithm>

#include "avatar/npcs/npc_avatar.h"
#include "avatar/npcs/npc_pool.h"
#include "challenges/mob_mission_manager.h"
#include "character/char_helper.h"
#include "character/quality_manager.h"
#include "engine/base/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "run/introduction_manager.h"
#include "run/missions/mission_in_game.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {

REGISTER_COMPONENT(NpcManager);

void NpcManager::Describe(Fields& fields) {
    fields.Add("numberOfNpcsLowQuality", numberOfNpcsLowQuality);
    fields.Add("numberOfNpcsHighQuality", numberOfNpcsHighQuality);
    fields.Add("minTimeBetweenNpcs", minTimeBetweenNpcs);
}

void NpcManager::Initialize() {
    // Quality is read once here, so a later change of quality does not move the cap.
    numberOfNpcs = QualityManager::GetQuality() == Quality::LOW ? numberOfNpcsLowQuality : numberOfNpcsHighQuality;
}

bool NpcManager::MaySpawn() const {
    if (!CharHelper::GetAvatarAlive() || !TrackManager::IsAvailable()) {
        return false;
    }
    const TrackManager& track = *TrackManager::Instance();
    if (track.InsidePortal() || track.TutorialActive()) {
        return false;
    }
    if (IntroductionManager::IsAvailable() && IntroductionManager::Instance()->IsIntroductionActive()) {
        return false;
    }
    return GameLogic::PlayTime() > STARTUP_DELAY;
}

void NpcManager::Tick() {
    // Rivals that no longer exist are dropped first, even when none may spawn, or they would still
    // count toward the cap.
    std::erase_if(activeNpcs, [](const Ref<NpcAvatar>& npc) { return !npc; });
    if (!MaySpawn()) {
        return;
    }
    const float now = Time::GameTime();
    // A mission about leaving eskimos behind waives the interval but not the cap, so one rival can
    // come each tick until the cap is reached.
    const bool due = now - lastNpcSpawnTime > minTimeBetweenNpcs || ChallengeWantsEskimosToPass();
    // AddNpc comes last in the condition, so it runs only when there is room. The time is noted
    // only on success, and a failed attempt is repeated on the next tick.
    if (due && static_cast<int>(activeNpcs.size()) < numberOfNpcs && AddNpc() != nullptr) {
        lastNpcSpawnTime = now;
    }
}

bool NpcManager::ChallengeWantsEskimosToPass() {
    if (GameModeManager::GetMode() != GameMode::Mob || !MobMissionManager::IsAvailable()) {
        return false;
    }
    const MissionInGameMob* mission = MobMissionManager::Instance()->CurrentMission();
    return mission != nullptr && mission->missionType == MissionType::LeaveEskimoBehind;
}

NpcAvatar* NpcManager::AddNpc() {
    if (!TrackManager::IsAvailable()) {
        return nullptr;
    }
    const TrackManager& track = *TrackManager::Instance();
    const TrackPath* path = track.CurrentPath();
    // The last chunk of the path is the farthest one laid, so he starts at the far end of the
    // track.
    const TrackChunkBehavior* newest = path != nullptr ? path->GetLastChunkBehavior() : nullptr;
    if (newest == nullptr || !newest->Chunk()) {
        return nullptr;
    }
    const TrackPose start = track.GetStartPosition(newest->Chunk().get());
    return AddNpc(start.position, start.rotation);
}

NpcAvatar* NpcManager::AddNpc(Vec3 position, Quat rotation) {
    if (!NpcPool::IsAvailable()) {
        return nullptr;
    }
    return Place(NpcPool::Instance()->GetRandomNpc(), position, rotation);
}

NpcAvatar* NpcManager::AddNpcOfType(NpcType type, Vec3 position, Quat rotation) {
    if (!NpcPool::IsAvailable()) {
        return nullptr;
    }
    return Place(NpcPool::Instance()->GetNpc(type), position, rotation);
}

NpcAvatar* NpcManager::Place(NpcAvatar* npc, Vec3 position, Quat rotation) {
    if (npc == nullptr) {
        return nullptr;
    }
    // The pose is set before the reset, so that the reset finds him already at his new place.
    npc->GetTransform().SetPose(position, rotation);
    npc->Reset(true, true);
    activeNpcs.emplace_back(npc);
    return npc;
}

void NpcManager::RemoveNpc(NpcAvatar& npc) {
    // He goes back to the pool even if he was not in the list, and entries whose rival is gone are
    // cleared along the way.
    std::erase_if(activeNpcs, [&npc](const Ref<NpcAvatar>& active) { return !active || active.Get() == &npc; });
    if (NpcPool::IsAvailable()) {
        NpcPool::Instance()->ReturnNpc(npc);
    }
}

void NpcManager::Reset() {
    // RemoveNpc erases from the same list, which would upset an iterator, so the loop takes the
    // last entry until none is left. The reference is copied before the pop destroys the entry,
    // and since each pass pops one, the loop ends even when entries are empty.
    while (!activeNpcs.empty()) {
        Ref<NpcAvatar> last = activeNpcs.back();
        activeNpcs.pop_back();
        if (last) {
            RemoveNpc(*last);
        }
    }
}

}  // namespace vallundo
