/*
 * Plays out deaths as actions: entering one applies its immediate effects, and Update then counts
 * time until the death is reported. The cause is read from the shared flags, so the death type
 * must be set before GetIn runs. For the player, a short delay precedes the death event, and only
 * then does the clock start that can end the run. A fall can turn into a safety spring rescue
 * instead, which bypasses that whole sequence. Rivals keep their own timer and are handed to the
 * NPC manager when it runs out.
 */
#include "avatar/actions/death_actions.h"

#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/npcs/npc_avatar.h"
#include "avatar/npcs/npc_manager.h"
#include "avatar/player/player_avatar.h"
#include "challenges/mob_mission_manager.h"
#include "character/effects/particle_system_manager.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "engine/scene/scene_object.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "run/missions/missions_manager.h"
#include "screens/hud/button_usage_reminder_gui.h"

namespace vallundo {

ActPlayerDead::ActPlayerDead(Avatar& avatar) : ActPlayerDead(avatar, ActionCode::DEAD) {}

// The cast gives null when the avatar is no PlayerAvatar, so each use of player checks it first.
ActPlayerDead::ActPlayerDead(Avatar& avatar, ActionCode code)
    : IAction(avatar, code), player(dynamic_cast<PlayerAvatar*>(&avatar)) {}

void ActPlayerDead::GetIn(const ActionArgs*) {
    avatar->UnequipJetpack();
    avatar->UnequipVehicle();
    PlayDeadSound();
    flags->killedOnChunk = physics->lastChunkBelowHitInfo.chunk;
    if (player) {
        player->DispatchTravelledDistanceWithoutAccidentEvent();
        if (AvatarRagdoll* ragdoll = player->Ragdoll()) {
            ragdoll->EnableRagdoll();
        }
    }
    // The timers and latches are re-armed here because GetOut leaves them alone; a stale
    // deadTimeExpired would stop a later death from ending the run.
    flags->deadTime = 0.0f;
    deadTimeExpired = false;
    if (MissionsManager::IsAvailable()) {
        MissionsManager::Instance()->LifeLost();
    }
    if (MobMissionManager::IsAvailable()) {
        MobMissionManager::Instance()->LifeLost();
    }
    playerIsDeadDispatched = false;
    internalTime = 0.0f;
    if (ButtonUsageReminderGUI::IsAvailable()) {
        ButtonUsageReminderGUI::Instance()->Hide();
    }
    if (GameLogic::IsAvailable()) {
        GameLogic::Instance()->RegisterDeathScore(flags->score);
    }
}

// Works in two phases. With steps of 0.02, internalTime reaches 0.06 in the third update, the
// fourth dispatches the death, and deadTime starts to grow in the fifth.
void ActPlayerDead::Update(float dt) {
    if (!playerIsDeadDispatched) {
        if (internalTime > DISPATCH_PLAYER_DEAD_TIME) {
            playerIsDeadDispatched = true;
            if (player) {
                player->DispatchPlayerIsDead();
            }
            internalTime = 0.0f;
        } else {
            internalTime += dt;
        }
        return;
    }

    flags->deadTime += dt;
    const GameMode mode = GameModeManager::GetMode();
    // A challenge or a race ends itself; with a life left the respawn takes over.
    if (mode == GameMode::Mob || IsVersusMode(mode) || avatar->HasLifeLeft() || deadTimeExpired) {
        return;
    }
    // The skip counts from the action's start, so a press in the first half second of the death
    // does not end the run.
    const bool skipped = AvatarInput::IsSkipPressed() && stateMahcine->GetCurrentActionTime() > MIN_SKIP_TIME;
    if (flags->deadTime > DEAD_TIME || skipped) {
        // Latched before the call, so EndGame is asked for at most once per death.
        deadTimeExpired = true;
        if (GameLogic::IsAvailable()) {
            GameLogic::Instance()->EndGame();
        }
    }
}

// Death types without a case leave SND_NONE and play nothing.
void ActPlayerDead::PlayDeadSound() {
    SndIdInGame sound = SndIdInGame::SND_NONE;
    switch (flags->deathType) {
        case AvatarDeathType::Cut:
        case AvatarDeathType::KilledByReaper:
            sound = SndIdInGame::SND_DEAD_CUT;
            break;
        case AvatarDeathType::BluntImpact:
            sound = SndIdInGame::SND_DEAD_BLUNT_IMPACT;
            break;
        case AvatarDeathType::Lava:
            sound = SndIdInGame::SND_DEAD_LAVA;
            break;
        case AvatarDeathType::Acid:
            sound = SndIdInGame::SND_DEAD_ACID;
            break;
        case AvatarDeathType::Impale:
            sound = SndIdInGame::SND_DEAD_IMPALE;
            break;
        case AvatarDeathType::Explode:
            sound = SndIdInGame::SND_DEAD_EXPLODE;
            break;
        case AvatarDeathType::FallIntoAbyss:
            sound = SndIdInGame::SND_DEAD_FALL_INTO_ABYSS;
            break;
        default:
            break;
    }
    if (sound != SndIdInGame::SND_NONE) {
        SoundManager::PlayFx(sound);
    }
}

// Into the abyss.

void ActPlayerDeadByFall::GetIn(const ActionArgs* list) {
    // Set before the base GetIn, whose PlayDeadSound chooses the sound by it.
    flags->deathType = AvatarDeathType::FallIntoAbyss;
    if (inventory->GetSafetySprings() <= 0 || !avatar->CanUseSafetySprings()) {
        ActPlayerDead::GetIn(list);
        return;
    }
    // A rescue skips the base GetIn, so no life is reported lost, no score registered and no
    // ragdoll enabled; deadTime therefore needs its own reset here.
    flags->deadTime = 0.0f;
    flags->useSafetySpring = true;
}

// While the spring flag is up, nothing is dispatched and no dead time builds up.
void ActPlayerDeadByFall::Update(float dt) {
    if (!flags->useSafetySpring) {
        ActPlayerDead::Update(dt);
    }
}

void ActPlayerDeadByFall::GetOut() {
    flags->useSafetySpring = false;
}

// A rival.

ActNpcDead::ActNpcDead(Avatar& avatar) : IAction(avatar, ActionCode::DEAD), npc(dynamic_cast<NpcAvatar*>(&avatar)) {}

void ActNpcDead::GetIn(const ActionArgs*) {
    const Vec3 position = avatar->GetTransform().Position();
    if (flags->deathType == AvatarDeathType::KilledByPlayerSmash) {
        if (ParticleSystemManager::IsAvailable()) {
            ParticleSystemManager::Instance()->PlayBloodExplosionWithoutSplat(position);
        }
        SoundManager::PlayFx(SndIdInGame::SND_DEAD_EXPLODE);
        // Gone in the first step.
        time = DEAD_TIME;
        return;
    }
    if (flags->deathType != AvatarDeathType::KilledByPlayerHit) {
        SoundManager::PlayFx(SndIdInGame::SND_DEAD_BLUNT_IMPACT, position);
    }
    if (npc) {
        npc->EnableRagdoll();
    }
}

void ActNpcDead::Update(float dt) {
    time += dt;
    // The latch keeps OnNpcDied to one call per death, however long the action stays active.
    if (time > DEAD_TIME && !deadTimeExpired) {
        deadTimeExpired = true;
        if (NpcManager::IsAvailable() && npc) {
            NpcManager::Instance()->OnNpcDied(*npc);
        }
    }
}

// The reset belongs here, since GetIn sets the time only for a smash; without it the next ragdoll
// death would start with the old time.
void ActNpcDead::GetOut() {
    time = 0.0f;
    deadTimeExpired = false;
}

}  // namespace vallundo
