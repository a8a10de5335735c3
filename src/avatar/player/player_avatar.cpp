/*
 * Joins the player's rider to the systems around him: missions, camera, lighting, sounds and the
 * optional parts on his own body. Initialize hands those parts the shared physics, attributes and
 * flags, and the On... hooks then pass on what happens to the rider. The distance counters live in
 * the flags as pairs, a total and a part gathered since the last event. The Dispatch methods send
 * both and clear the part, while OnIncreaseTravelledDistance decides when it is time to send.
 */
#include "avatar/player/player_avatar.h"

#include "audio/sound_manager.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/npcs/npc_avatar.h"
#include "avatar/player/player_avatar_adrenaline.h"
#include "avatar/player/player_avatar_magnet.h"
#include "avatar/player/player_avatar_score.h"
#include "avatar/player/player_blood_texture.h"
#include "avatar/player/player_collision_broadcaster.h"
#include "avatar/reaper/reaper_manager.h"
#include "avatar/vehicles/vehicle.h"
#include "challenges/mob_mission_manager.h"
#include "challenges/versus_manager.h"
#include "character/camera/camera_follow_player.h"
#include "character/camera/camera_shake_effects.h"
#include "character/effects/magnet_particle_effect.h"
#include "character/effects/particle_system_manager.h"
#include "character/effects/player_avatar_effects.h"
#include "character/gore/screen_splat.h"
#include "character/lighting/lighting_manager.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "core/events/game_events.h"
#include "core/events/mission_event_factory.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "run/difficulty_parameters.h"
#include "run/game_mode_manager.h"
#include "run/layer_constants.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerAvatar);

namespace {

constexpr SndIdInGame SMACK_SOUNDS[] = {SndIdInGame::SND_SMACK_1, SndIdInGame::SND_SMACK_2};
constexpr float NPC_HIT_SIDE_IMPACT_INVULNERABILITY = 0.5f;  ///< Seconds.
constexpr float MIN_SMACK_DISTANCE = 0.00001f;               ///< Metres; nearer, the knock has no direction.

// Cuts off the fraction, so 100.7 metres are reported as 100.
int WholeMetres(float metres) {
    return static_cast<int>(metres);
}

}  // namespace

void PlayerAvatar::Describe(Fields& fields) {
    Avatar::Describe(fields);
    fields.Add("avatarDeadTransformToFollow", avatarDeadTransformToFollow);
    fields.Add("bloodSplatMaterial", bloodSplatMaterial);
    fields.Add("canBleed", canBleed);
}

// Without a shop there is no stomp.
bool PlayerAvatar::CanStomp() const {
    return Shop::IsAvailable() && Shop::Instance()->HasPurchasedItem(Shop::STOMP_ID);
}

// The base must run first, since the shared physics, attributes and flags are dereferenced below.
// The other parts are optional, and one that the body lacks is passed over.
void PlayerAvatar::Initialize() {
    Avatar::Initialize();
    ragdoll = GetComponent<AvatarRagdoll>();
    adrenaline = GetComponent<PlayerAvatarAdrenaline>();
    magnet = GetComponent<PlayerAvatarMagnet>();
    blood = GetComponent<PlayerBloodTexture>();
    collisionBroadcaster = GetComponent<PlayerCollisionBroadcaster>();
    score = GetComponent<PlayerAvatarScore>();
    if (adrenaline) {
        adrenaline->Initialize(*this, *physics, *attributes, *flags);
    }
    RegisterUsedMaterialsInLightningManager();
    if (ragdoll) {
        ragdoll->Initialize(*this);
    }
    if (blood) {
        blood->Initialize(*this);
    }
    if (fxContainer) {
        fxContainer->Initialize();
    }
    if (magnet) {
        magnet->Initialize(*this, *physics, *attributes, *flags);
    }
    // The score works with the adrenaline, so it is set up only when both are there, and after the
    // adrenaline has had its own setup.
    if (score && adrenaline) {
        score->Initialize(*this, *adrenaline, *flags);
    }
    if (collisionBroadcaster) {
        collisionBroadcaster->Initialize(*this);
    }
    // An equal listener is not added twice, so a rebuilt body does not hear the reaper twice.
    GameEventDispatcher::AddListener(MissionEvent::REAPER_SPAWN, {this, &PlayerAvatar::OnReaperSpawn});
}

// Answers a reference, so the empty result has to outlive the call; it is a static for that
// reason.
const TrackChunkHitInfo& PlayerAvatar::LastChunkBelowHitInfo() const {
    static const TrackChunkHitInfo NOTHING_BELOW;
    return physics ? physics->lastChunkBelowHitInfo : NOTHING_BELOW;
}

void PlayerAvatar::ResetAdrenalineCooldown() {
    if (adrenaline) {
        adrenaline->ResetCooldown();
    }
}

void PlayerAvatar::DispatchPlayerIsDead() {
    GameEventDispatcher::Dispatch(this, PlayerDeadEvent());
}

void PlayerAvatar::DispatchPlayerRespawn() {
    GameEventDispatcher::Dispatch(this, PlayerRespawnEvent());
}

// Up to one metre nothing is sent, and the partial count is left as it is, to go out with a later
// event.
void PlayerAvatar::DispatchTravelledDistanceWithoutAccidentEvent() {
    if (flags->travelledDistanceSinceLastAccident <= 1.0f) {
        return;
    }
    MissionEventFactory::DispatchMissionDistanceEvent(MissionDistanceEvent::NO_ACCIDENTS_DISTANCE,
                                                      WholeMetres(flags->travelledDistanceSinceLastAccident),
                                                      WholeMetres(flags->travelledDistanceSinceLastAccidentPartial));
    // Cleared only after sending, so that the next event carries just the metres ridden since this
    // one. The other distance events keep the same order.
    flags->travelledDistanceSinceLastAccidentPartial = 0.0f;
}

void PlayerAvatar::DispatchReachedDistanceEvent() {
    MissionEventFactory::DispatchMissionDistanceEvent(MissionDistanceEvent::REACHED_DISTANCE,
                                                      WholeMetres(flags->travelledDistance),
                                                      WholeMetres(flags->travelledDistancePartial));
    flags->travelledDistancePartial = 0.0f;
}

void PlayerAvatar::DispatchSprintingDistanceEvent() {
    MissionEventFactory::DispatchMissionDistanceEvent(MissionDistanceEvent::SPRINTING_DISTANCE,
                                                      WholeMetres(flags->sprintingDistance),
                                                      WholeMetres(flags->sprintingDistancePartial));
    flags->sprintingDistancePartial = 0.0f;
}

void PlayerAvatar::DispatchWarpDistanceEvent() {
    MissionEventFactory::DispatchMissionDistanceEvent(
        MissionDistanceEvent::WARP_DISTANCE, WholeMetres(flags->warpDistance), WholeMetres(flags->warpDistancePartial));
    flags->warpDistancePartial = 0.0f;
}

void PlayerAvatar::DispatchGrindDistanceEvent() {
    MissionEventFactory::DispatchMissionDistanceEvent(MissionDistanceEvent::GRIND_DISTANCE,
                                                      WholeMetres(flags->grindDistance),
                                                      WholeMetres(flags->grindDistancePartial));
    flags->grindDistancePartial = 0.0f;
}

// The event names the kind of vehicle, so without an active one nothing can be sent and the
// partial count stays.
void PlayerAvatar::DispatchVehicleDistanceEvent() {
    const Vehicle* active = ActiveVehicle();
    if (active == nullptr || flags->vehicleDistance <= 1.0f) {
        return;
    }
    MissionEventFactory::DispatchMissionVehicleDistanceEvent(
        WholeMetres(flags->vehicleDistance), WholeMetres(flags->vehicleDistancePartial), active->vehicleType);
    flags->vehicleDistancePartial = 0.0f;
}

void PlayerAvatar::DispatchReaperCloseDistanceEvent() {
    MissionEventFactory::DispatchMissionDistanceEvent(MissionDistanceEvent::REAPER_CLOSE_DISTANCE,
                                                      WholeMetres(flags->reaperCloseDistance),
                                                      WholeMetres(flags->reaperCloseDistancePartial));
    flags->reaperCloseDistancePartial = 0.0f;
}

// Sends the whole score so far, not the points just added.
void PlayerAvatar::DispatchPointsEvent() {
    MissionEventFactory::DispatchMissionPointsEvent(MissionPointsEvent::SCORE_POINTS, flags->score);
}

void PlayerAvatar::AddExternallyAttachedSceneObjects(SceneObject& attached) {
    externallyAttachedSceneObjects.emplace_back(&attached);
}

// Frees what others have hung on the rider. An object that has meanwhile been moved to another
// parent is left where it is, since detaching it would tear it from its new place. The list is
// emptied either way, so each entry is handled once.
void PlayerAvatar::ReturnExternallyAttachedSceneObjects() {
    for (const Ref<SceneObject>& attached : externallyAttachedSceneObjects) {
        if (attached && IsInPlayerHierachy(*attached)) {
            attached->GetTransform().SetParent(nullptr);
        }
    }
    externallyAttachedSceneObjects.clear();
}

// Climbs from the object's parent, at any depth. The rider's own object is not counted as being
// below itself.
bool PlayerAvatar::IsInPlayerHierachy(const SceneObject& sceneObject) const {
    const Transform& root = GetTransform();
    for (const Transform* above = sceneObject.GetTransform().Parent(); above != nullptr; above = above->Parent()) {
        if (above == &root) {
            return true;
        }
    }
    return false;
}

void PlayerAvatar::RegisterUsedMaterialsInLightningManager() {
    if (!LightingManager::IsAvailable()) {
        return;
    }
    LightingManager& lighting = *LightingManager::Instance();
    // The old list goes first, so that registering again does not leave the materials of an
    // earlier body behind.
    lighting.ClearCharacterMaterials();
    // Inactive parts are included, so that what is switched on later is lit like the rest.
    for (const Renderer* renderer : GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        // Gore and blood keep materials of their own, which the lighting may tint with another group.
        const std::string& tag = renderer->Object().Tag();
        if (tag == TagsConstants::Gore || tag == TagsConstants::Blood) {
            continue;
        }
        if (dynamic_cast<const ParticleSystem*>(renderer) == nullptr && renderer->SharedMaterial()) {
            lighting.AddCharacterMaterial(renderer->SharedMaterial());
        }
    }
    // No template sets it: the blood splats are lit with the particles, which the scene's lighting lists already.
    if (bloodSplatMaterial) {
        lighting.AddCharacterMaterial(bloodSplatMaterial);
    }
}

void PlayerAvatar::PlayMagnetEffect(float radius) {
    MagnetParticleEffect* effect = fxContainer ? fxContainer->magnetFX.Get() : nullptr;
    if (effect == nullptr) {
        return;
    }
    // The radius is set while the effect may still be inactive, and only then is its object
    // switched on.
    effect->PlayEffect(radius);
    effect->Object().SetActive(true);
}

// Adds only what is seen of the death: the splat, the shake and the impact. Each is left out when
// its manager is not there, so a scene without them still lets the rider die.
void PlayerAvatar::OnKilled() {
    constexpr float SHAKE_SECONDS = 0.5f;
    constexpr float DEATH_SPLAT_INTENSITY = 1.0f;
    if (ScreenSplatManager::IsAvailable()) {
        // Coverage grows with the dismemberment: 0 gives 0.1, and 1 gives 0.5.
        const float coverage = static_cast<float>(flags->maxDismemberment) / 2.5f + 0.1f;
        ScreenSplatManager::Instance()->BurstScreenSplat(DEATH_SPLAT_INTENSITY, coverage);
    }
    if (CameraFollowPlayer::IsAvailable()) {
        if (auto* shake = CameraFollowPlayer::Instance()->GetComponent<CameraShakeEffects>()) {
            shake->MediumCameraShake(SHAKE_SECONDS);
        }
    }
    if (ParticleSystemManager::IsAvailable()) {
        ParticleSystemManager::Instance()->PlayDeathImpact(GetTransform().Position());
    }
}

void PlayerAvatar::OnAvatarHitAvatar(Avatar& otherAvatar) {
    // A rival who is already dead can touch the rider again as he tumbles; this keeps him from
    // being killed and counted twice.
    if (!otherAvatar.Alive()) {
        return;
    }
    // The push from the side is cancelled and held off for half a second, so that striking a rival
    // does not also count as a side impact.
    flags->sideImpactSpeed = 0.0f;
    flags->sideImpactInvulnerabilityTime = NPC_HIT_SIDE_IMPACT_INVULNERABILITY;

    NpcKilledEvent::KillType killType = NpcKilledEvent::KillType::Hit;
    // The state at the moment of contact decides the kind of kill. A stomp gives a smash without
    // the smack sound, side impact or smack flag of an ordinary hit.
    if (avatarStateMachine->GetCurrentState() == ActionCode::STOMPING) {
        otherAvatar.Kill(AvatarDeathType::KilledByPlayerSmash, 0);
        killType = NpcKilledEvent::KillType::Smash;
    } else {
        otherAvatar.Kill(AvatarDeathType::KilledByPlayerHit, 0);
        SoundManager::PlayRandomFx(SMACK_SOUNDS);
        if (ParticleSystemManager::IsAvailable()) {
            const Vec3 toOther = otherAvatar.GetTransform().Position() - GetTransform().Position();
            // Two bodies in the same spot have no direction between them, and normalizing a zero
            // length would divide by zero.
            const Vec3 direction = Length(toOther) < MIN_SMACK_DISTANCE ? ZERO : Normalized(toOther);
            ParticleSystemManager::Instance()->PlaySideImpact(GetTransform().Position(), direction);
        }
        flags->SmackedNpc(static_cast<float>(GetSmackDirection(otherAvatar.GetTransform())));
    }
    // An avatar that is no rival is still reported, under the kind None.
    const auto* rival = dynamic_cast<const NpcAvatar*>(&otherAvatar);
    MissionEventFactory::DispatchNpcKilledEvent(rival != nullptr ? rival->npcType : NpcType::None, killType);
}

// Either side may be null, as when the rider mounts with no vehicle before or is left without one;
// None then stands in for it.
void PlayerAvatar::OnVehicleEquipped(Vehicle* newVehicle, Vehicle* previousVehicle) {
    MissionEventFactory::DispatchVehicleEquippedEvent(
        newVehicle != nullptr ? newVehicle->vehicleType : VehicleType::None,
        previousVehicle != nullptr ? previousVehicle->vehicleType : VehicleType::None);
}

// Attached objects are let go before anything else is reset. The parts follow, and the mode's
// manager is told last, so that it finds a rider who has already been reset.
void PlayerAvatar::OnReset(bool) {
    ReturnExternallyAttachedSceneObjects();
    if (adrenaline) {
        adrenaline->Reset();
    }
    if (score) {
        score->Reset();
    }
    // After the last death no respawn puts the ragdoll away: a new run must, or it rides on as a tumbling body. A
    // ragdoll already put away is left alone: putting it away again would also set the pace back to normal, over a
    // pause that the run set before its reset (the film hands over to the tutorial's first card so).
    if (ragdoll && ragdoll->IsLive()) {
        ragdoll->DisableRagdoll();
    }
    if (blood) {
        blood->Reset();
    }
    const GameMode mode = GameModeManager::GetMode();
    if (mode == GameMode::Mob && MobMissionManager::IsAvailable()) {
        // At most one manager hears of the reset, as the mob mode is tested first and the versus
        // modes only after it.
        MobMissionManager::Instance()->OnPlayerReset(*this);
    } else if (IsVersusMode(mode) && VersusManager::IsAvailable()) {
        VersusManager::Instance()->OnAvatarReset(*this);
    }
}

// Only the reaper's metres are added here, and only while he is visible; the other counters are
// just compared with the dispatch distance. Each dispatch clears its own partial count, so the
// same stretch is not sent on the next call.
void PlayerAvatar::OnIncreaseTravelledDistance(float amount) {
    constexpr float EVERY = DISPATCH_DISTANCE_EVENTS_DISTANCE;
    if (ReaperManager::IsReaperVisible()) {
        flags->reaperCloseDistance += amount;
        flags->reaperCloseDistancePartial += amount;
    }
    if (flags->travelledDistanceSinceLastAccidentPartial >= EVERY) {
        DispatchTravelledDistanceWithoutAccidentEvent();
    }
    if (flags->travelledDistancePartial > EVERY) {
        DispatchReachedDistanceEvent();
    }
    const ActionCode action = avatarStateMachine->GetCurrentState();
    // The rider is in one action at a time, so at most one of these three is sent in a call.
    // Metres left over from an action that ended early wait in their counter until he takes it up
    // again.
    if (action == ActionCode::GRINDING && flags->grindDistancePartial > EVERY) {
        DispatchGrindDistanceEvent();
    } else if (action == ActionCode::WARP && flags->warpDistancePartial > EVERY) {
        DispatchWarpDistanceEvent();
    } else if (action == ActionCode::SPRINTING && flags->sprintingDistancePartial > EVERY) {
        DispatchSprintingDistanceEvent();
    }
    if (flags->vehicleDistancePartial > EVERY) {
        DispatchVehicleDistanceEvent();
    }
    if (flags->reaperCloseDistancePartial > EVERY) {
        DispatchReaperCloseDistanceEvent();
    }
    if (score) {
        score->OnIncreaseTravelledDistance(amount);
    }
}

void PlayerAvatar::OnAddPoints(int amount) {
    // Expects the score to include the amount already. Whole-number division tells whether a step
    // was crossed: with a step of 1000, going from 990 to 1010 gives 0 and 1 and sends the event,
    // while 1010 to 1030 gives 1 twice and does not. A jump over several steps still sends one.
    if ((flags->score - amount) / DISPATCH_POINTS_EVENT_POINTS != flags->score / DISPATCH_POINTS_EVENT_POINTS) {
        DispatchPointsEvent();
    }
    // Raised for every addition, whether or not a step was crossed.
    OnAvatarScoreAddEvent.Raise(amount);
}

void PlayerAvatar::OnAddSkullies(int amount, PickupLocationType skullyLocation) {
    // Collecting also restarts the adrenaline's cooldown, before the missions are told.
    ResetAdrenalineCooldown();
    MissionEventFactory::DispatchMissionSkulliesEvent(MissionSkulliesEvent::SKULLIES_COLLECTED, amount, skullyLocation);
    // The second event carries the length of the current combo instead of the amount just
    // collected.
    MissionEventFactory::DispatchMissionSkulliesEvent(MissionSkulliesEvent::SKULLIES_COLLECTED_COMBO,
                                                      flags->collectedCoinsCombo, skullyLocation);
}

void PlayerAvatar::OnUpdateFlags() {
    // During a warp neither the adrenaline nor the magnet is updated, so both stand still until
    // the rider comes out of it.
    if (avatarStateMachine->GetCurrentState() == ActionCode::WARP) {
        return;
    }
    if (adrenaline) {
        adrenaline->UpdateAdrenaline();
    }
    if (magnet) {
        magnet->UpdateMagnet();
    }
}

void PlayerAvatar::OnPhysicsTick() {
    // The camera moves in the same step as the rider, so that neither runs ahead of the other.
    if (CameraFollowPlayer::IsAvailable()) {
        CameraFollowPlayer::Instance()->UpdateCameraPosition();
    }
}

// The reaper's arrival gives an adrenaline bonus whose size depends on the difficulty; the sender
// and the event itself are not used.
void PlayerAvatar::OnReaperSpawn(const Referable*, const GameEvent&) {
    if (adrenaline) {
        adrenaline->AddBonus(DifficultyParameters::Instance()->GetParametersByDifficulty().adrReaperSpawn);
    }
}

}  // namespace vallundo
