/*
 * Drives three wandering creatures: a penguin that is knocked away on contact, a penguin that
 * explodes on contact, and an eskimo that aims and throws spears. Each Tick runs a small state
 * machine over the walking base class, while OnHitByAvatar changes the state from outside it. The
 * penguin and the eskimo share Smashed to choose between Burst, which hides the creature at once,
 * and CreatureRagdoll, which throws its body until deadTime has passed. The bomb and the eskimo
 * take the player in OnInit and stay still without one. OnReset returns each creature to Idle and
 * clears what its states left behind.
 */
#include "items/creatures/penguins.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_adrenaline.h"
#include "avatar/player/player_collision_receiver.h"
#include "character/camera/camera_follow_player.h"
#include "character/camera/camera_shake_effects.h"
#include "character/char_helper.h"
#include "character/effects/particle_system_manager.h"
#include "core/events/mission_event_factory.h"
#include "core/math/math_utils.h"
#include "engine/animation/animator.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "items/weapons/spear.h"
#include "run/difficulty_parameters.h"
#include "run/pause_manager.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {
namespace {

/// Seconds between two spears in a scene without difficulty parameters.
constexpr float RELOAD_WITHOUT_DIFFICULTY = 3.0f;

constexpr float SHAKE_LENGTH = 0.5f;
// Shared by the bomb's warning effect and the eskimo's throwing effect, so changing it moves both.
constexpr float WARNING_HEIGHT = 0.75f;
constexpr std::array<SndIdInGame, 2> PENGUIN_IDLE_SOUNDS{SndIdInGame::SND_PENGUIN_IDLE1,
                                                         SndIdInGame::SND_PENGUIN_IDLE2};
constexpr std::array<SndIdInGame, 3> ESKIMO_IDLE_SOUNDS{SndIdInGame::SND_ESKIMO_IDLE1, SndIdInGame::SND_ESKIMO_IDLE2,
                                                        SndIdInGame::SND_ESKIMO_IDLE3};
constexpr std::array<SndIdInGame, 2> ESKIMO_DIE_SOUNDS{SndIdInGame::SND_ESKIMO_DIE1, SndIdInGame::SND_ESKIMO_DIE2};
constexpr std::array<SndIdInGame, 2> SMACK_SOUNDS{SndIdInGame::SND_SMACK_1, SndIdInGame::SND_SMACK_2};

// Null without a follow camera, so callers test the result and simply skip the shake.
CameraShakeEffects* Shaker() {
    if (!CameraFollowPlayer::IsAvailable()) {
        return nullptr;
    }
    return CameraFollowPlayer::Instance()->GetComponent<CameraShakeEffects>();
}

// Null when the scene has no particle manager. Callers test it, and the state changes around the
// effects go ahead regardless.
ParticleSystemManager* Effects() {
    return ParticleSystemManager::IsAvailable() ? ParticleSystemManager::Instance() : nullptr;
}

/// Counts the idle sound down while the creature idles, and plays one of the set when it runs out.
void TickIdleSound(float& countdown, float minTime, float maxTime, std::span<const SndIdInGame> sounds, Vec3 position) {
    // The countdown belongs to the creature and is passed by reference. It runs only on the ticks
    // that call this, so it stands still while the creature is aiming or dead.
    countdown -= Time::DeltaTime();
    if (countdown <= 0.0f) {
        countdown = Random().Range(minTime, maxTime);
        SoundManager::PlayRandomFx(sounds, position);
    }
}

/// The turn toward the player, flat on the ground.
void TurnToward(Transform& turned, Vec3 from, Vec3 target) {
    // Dropping the height keeps the creature upright when the player is above or below it. What
    // remains can be almost zero when he is right overhead, and then there is no direction to
    // normalise, so the old heading stays.
    Vec3 direction = target - from;
    direction.y = 0.0f;
    if (Length(direction) <= 0.1f) {
        return;
    }
    const Quat look = LookRotation(Normalized(direction), UP);
    // Limits the turn to 180 degrees a second: a frame of 0.02 seconds turns at most 3.6 degrees,
    // and a full about-face takes one second.
    turned.SetRotation(MathUtils::RotateTowards(turned.Rotation(), look, 180.0f * Time::DeltaTime()));
}

/// The player's adrenaline for a creature burst under him, by the difficulty that the run started at.
void AddSmashBonus(Avatar& avatar) {
    // Adrenaline exists on PlayerAvatar alone and the size of the bonus comes from the difficulty
    // parameters, so without either of them nothing is added.
    auto* player = dynamic_cast<PlayerAvatar*>(&avatar);
    if (player == nullptr || player->Adrenaline() == nullptr || !DifficultyParameters::IsAvailable()) {
        return;
    }
    player->Adrenaline()->AddBonus(DifficultyParameters::Instance()->GetParametersByDifficulty().adrNpcSmash);
}

}  // namespace

REGISTER_COMPONENT(PenguinAnimation);
REGISTER_COMPONENT(ItemTrapPenguin);
REGISTER_COMPONENT(ItemTrapPenguinBomb);
REGISTER_COMPONENT(ItemTrapEskimoSpear);

// Animation.

void PenguinAnimation::Describe(Fields& fields) {
    fields.Add("xCurve", xCurve);
    fields.Add("yCurve", yCurve);
    fields.Add("zCurve", zCurve);
    fields.Add("jumpCurve", jumpCurve);
    fields.Add("turnCurve", turnCurve);
}

// Records the rest position that every hop is measured from. Until this has run `trans` is null,
// which Tick and SetWalking both use as the sign that there is nothing to move yet.
void PenguinAnimation::OnFirstFrame() {
    trans = &GetTransform();
    originalPosition = trans->LocalPosition();
}

void PenguinAnimation::SetWalking(bool newWalking, float minIdleTime) {
    // The owning creature calls this on every tick, so an unchanged flag has to return here;
    // otherwise a new action would be drawn each frame and none could play through.
    if (newWalking == walking) {
        return;
    }
    walking = newWalking;
    // Tick acts on JUMP and TURN; with another value the penguin just stands through the pause.
    action = static_cast<PenguinAction>(Random().Range(0, 3));
    if (trans != nullptr) {
        // Walking may begin in the middle of a hop, and the walking branch of Tick sets rotation
        // only, so the height has to be taken back here.
        trans->SetLocalPosition(originalPosition);
    }
    turnAngle = Random().Range(-360.0f, 360.0f);
    jumpHeight = Random().Range(0.0f, 1.25f);
    const float length = action == PenguinAction::JUMP ? JUMP_LENGTH : TURN_LENGTH;
    // The latest start leaves room for the whole action within the shortest pause: with a pause of
    // 3 seconds and an action of 1, it begins by second 2. When the pause is too short for that,
    // Tick's actionCanStart check drops the action.
    nextEventStart = Random().Range(ACTION_EARLIEST_START, minIdleTime - length);
}

void PenguinAnimation::Tick() {
    if (PauseManager::Pause() || trans == nullptr) {
        return;
    }
    // The waddle repeats 1.75 times a second and `phase` is the fraction of the current cycle: at
    // 2 seconds, 3.5 cycles have passed and the phase is 0.5. Game time is common to all penguins,
    // so those with the same curves waddle in step.
    const float cycle = Time::GameTime() * 1.75f;
    const float phase = cycle - std::floor(cycle);
    const float wx = xCurve.Evaluate(phase) * -10.0f;
    // Maps a curve value of 0 to 1 onto -15 to 15 degrees, so 0.5 is upright. The x curve above
    // has no offset and leans one way only, from 0 to -10.
    const float wy = yCurve.Evaluate(phase) * 30.0f - 15.0f;
    const float wz = zCurve.Evaluate(phase) * 30.0f - 15.0f;
    if (walking) {
        trans->SetLocalRotation(Euler(Vec3(wx, wy, wz)));
        // Keeps the idle clock at zero during a walk, so the settling and the action times below
        // count from the moment the penguin stops.
        timeCounter = 0.0f;
        return;
    }
    const float before = timeCounter;
    timeCounter += Time::DeltaTime();
    const float c = timeCounter;
    const bool actionCanStart = nextEventStart > ACTION_EARLIEST_START;
    if (before < ACTION_EARLIEST_START) {
        // Fades the waddle out over the first quarter second instead of cutting it: after 0.125
        // seconds half of the swing is left, and from 0.25 none.
        const float k = 1.0f - std::clamp(c * 4.0f, 0.0f, 1.0f);
        trans->SetLocalRotation(Euler(Vec3(wx * k, wy * k, wz * k)));
    } else if (action == PenguinAction::TURN && actionCanStart && c > nextEventStart &&
               c < nextEventStart + TURN_LENGTH) {
        // Progress through the turn runs from 0 to 1 and the curve shapes it: a turnAngle of 180
        // with a curve value of 0.5 faces 90 degrees away. A negative angle turns the other way.
        const float g = turnCurve.Evaluate((c - nextEventStart) / TURN_LENGTH);
        trans->SetLocalRotation(Euler(Vec3(0.0f, turnAngle * g, 0.0f)));
    } else if (action == PenguinAction::JUMP && actionCanStart && c > nextEventStart &&
               c < nextEventStart + JUMP_LENGTH) {
        const float e = (c - nextEventStart) / JUMP_LENGTH;
        // The jump curve is read backwards, from 1 down to 0. Its value sets the height and also
        // scales the waddle, while the added spin follows plain progress and makes one full turn,
        // so the penguin lands facing the way it took off.
        const float f = jumpCurve.Evaluate(1.0f - e);
        trans->SetLocalPosition(originalPosition + Vec3(0.0f, f * jumpHeight, 0.0f));
        trans->SetLocalRotation(Euler(Vec3(wx * f, wy * f + 360.0f * e, wz * f)));
    } else {
        // Written on every frame outside the action's window, so the last frame of a hop cannot
        // leave the penguin floating.
        trans->SetLocalPosition(originalPosition);
        trans->SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

// Shared by the creatures.

bool Smashed(const Transform& creature, Avatar& avatar) {
    // A stomping avatar smashes whatever it touches, with no test of position or speed.
    if (AvatarStateMachine* machine = avatar.GetStateMachine();
        machine != nullptr && machine->GetCurrentState() == ActionCode::STOMPING) {
        return true;
    }
    AvatarPhysics* physics = avatar.GetPhysics();
    if (physics == nullptr) {
        return false;
    }
    // Otherwise the avatar must come down on top: within half a metre on each ground axis, more
    // than half a metre higher, and falling faster than 5. At an offset of (0.3, 1.2, -0.2) a
    // vertical velocity of -6 smashes the creature, while -4 counts as an ordinary hit.
    const Vec3 offset = avatar.GetTransform().Position() - creature.Position();
    return std::abs(offset.x) < 0.5f && std::abs(offset.z) < 0.5f && offset.y > 0.5f && physics->velocity.y < -5.0f;
}

void CreatureRagdoll::Launch(SceneObject& creature, Vec3 centre, Avatar& avatar) {
    // Components still held from an earlier launch are reused, so launching twice without Remove
    // does not stack a second body or sphere. In that case the sphere keeps its first centre.
    if (!sphereCollider) {
        sphereCollider = &creature.AddComponent<SphereCollider>([&](SphereCollider& sphere) {
            sphere.SetRadius(1.0f);
            sphere.SetCenter(centre);
        });
    }
    if (!rb) {
        rb = &creature.AddComponent<RigidBody>();
    }
    // The sphere appears right where the avatar is touching the creature. Ignoring the pair keeps
    // the thrown body from shoving the avatar's controller.
    if (CharacterController* controller = avatar.GetCharController();
        controller != nullptr && controller->Enabled() && controller->Object().ActiveInHierarchy()) {
        Physics::IgnoreCollision(*controller, *sphereCollider);
    }
    const Vec3 avatarVelocity = avatar.GetPhysics() != nullptr ? avatar.GetPhysics()->velocity : Vec3();
    // The body leaves faster than the avatar so that it flies ahead of him: an avatar moving at
    // (0, 0, 20) sends it off at (0, 10, 30). Without physics it just goes up.
    rb->SetVelocity(avatarVelocity * 1.5f + Vec3(0.0f, 10.0f, 0.0f));
    const float speed = avatar.GetPhysics() != nullptr ? avatar.GetPhysics()->GetSpeed() : 0.0f;
    // The cap is raised before the spin is set, so that a fast spin is not cut down. The spin
    // grows with the avatar's speed, 8 at a speed of 20, and adding UP to the random direction
    // keeps the axis from pointing downward.
    rb->MaxAngularVelocity = 50.0f;
    rb->AngularDrag = 0.01f;
    rb->SetAngularVelocity(Normalized(Random().InsideUnitSphere() + UP) * speed * 0.4f);
}

// Clearing both handles lets the next Launch build fresh components and makes a repeated Remove
// harmless. Both creatures that use the ragdoll call this on every reset, whether or not they were
// launched.
void CreatureRagdoll::Remove() {
    if (rb) {
        Destroy(rb.Get());
    }
    if (sphereCollider) {
        Destroy(sphereCollider.Get());
    }
    rb = nullptr;
    sphereCollider = nullptr;
}

// Ends the creature at once, without a ragdoll or a change of state. The blood shows for any
// avatar, but the adrenaline, the sound and the mission event are the player's alone.
void Burst(Item& creature, Avatar& avatar, NpcType npc) {
    if (ParticleSystemManager* effects = Effects()) {
        effects->PlayBloodExplosionWithoutSplat(creature.GetTransform().Position());
    }
    creature.Object().SetActive(false);
    if (avatar.IsPlayer()) {
        AddSmashBonus(avatar);
        SoundManager::PlayFx(SndIdInGame::SND_DEAD_EXPLODE);
        MissionEventFactory::DispatchNpcKilledEvent(npc, NpcKilledEvent::KillType::Smash);
    }
}

// Penguin.

void ItemTrapPenguin::Describe(Fields& fields) {
    ItemWalkInsideRadius::Describe(fields);
    fields.Add("penguinAnimator", penguinAnimator);
    fields.Add("deadTime", deadTime);
    fields.Add("minTimeBetweenIdleSounds", minTimeBetweenIdleSounds);
    fields.Add("maxTimeBetweenIdleSounds", maxTimeBetweenIdleSounds);
}

void ItemTrapPenguin::OnInit() {
    ItemWalkInsideRadius::OnInit();
    // A random first wait keeps penguins that start together from calling in unison.
    nextIdleSound = Random().Range(minTimeBetweenIdleSounds, maxTimeBetweenIdleSounds);
}

void ItemTrapPenguin::OnReset() {
    ItemWalkInsideRadius::OnReset();
    // The rigid body has to go, or it would keep moving the penguin that the base class has just
    // put back at its start.
    ragdoll.Remove();
    SwitchState(PenguinState::Idle);
}

void ItemTrapPenguin::SwitchState(PenguinState next) {
    // The clock restarts on a real change only, so asking again for the current state does not
    // lengthen it.
    if (next != state) {
        state = next;
        stateTime = 0.0f;
    }
}

void ItemTrapPenguin::UpdateAnimator() {
    if (penguinAnimator) {
        // The shortest possible pause is passed along so that the animation can choose an idle
        // action that ends before the next walk may start.
        penguinAnimator->SetWalking(walking, minDelayBetweenWalks);
    }
}

void ItemTrapPenguin::Tick() {
    if (PauseManager::Pause()) {
        return;
    }
    // Time in the current state; for a dead penguin it is the time since the hit, compared with
    // deadTime below.
    stateTime += Time::DeltaTime();
    if (state == PenguinState::Idle) {
        UpdateWalkInsideRadius();
        TickIdleSound(nextIdleSound, minTimeBetweenIdleSounds, maxTimeBetweenIdleSounds, PENGUIN_IDLE_SOUNDS,
                      GetTransform().Position());
    } else if (stateTime > deadTime && Object().ActiveSelf()) {
        // The thrown body has lain long enough. The effect is placed before the object is switched
        // off, and the ActiveSelf test keeps this from happening twice.
        if (ParticleSystemManager* effects = Effects()) {
            effects->PlayNPCDestroyed(GetTransform().Position());
        }
        ragdoll.Remove();
        Object().SetActive(false);
    }
    UpdateAnimator();
}

void ItemTrapPenguin::OnHitByAvatar(Avatar& avatar, Collider*) {
    // The thrown body can touch avatars again; without this return each contact would launch it
    // anew and count another kill.
    if (state == PenguinState::Dead) {
        return;
    }
    const bool isPlayer = avatar.IsPlayer();
    const Vec3 position = GetTransform().Position();
    ParticleSystemManager* effects = Effects();
    // A smash hides the penguin and leaves its state alone. The other branch keeps it visible as a
    // ragdoll, and only there does it become Dead.
    if (Smashed(GetTransform(), avatar)) {
        Burst(*this, avatar, NpcType::Penguin);
    } else {
        if (isPlayer) {
            SoundManager::PlayRandomFx(SMACK_SOUNDS);
            SoundManager::PlayFx(SndIdInGame::SND_PENGUIN_DIE);
        }
        if (AvatarFlags* flags = avatar.GetFlags()) {
            flags->SmackedNpc(static_cast<float>(avatar.GetSmackDirection(GetTransform())));
        }
        if (effects != nullptr) {
            // The direction runs from the penguin to the avatar, so the impact shows on the side
            // that was struck.
            effects->PlaySideImpact(position, Normalized(avatar.GetTransform().Position() - position));
        }
        // With a radius of 1 and its centre 1 above the penguin's origin, the sphere just reaches
        // down to the origin.
        ragdoll.Launch(Object(), Vec3(0.0f, 1.0f, 0.0f), avatar);
        // Leaving Idle also stops UpdateWalkInsideRadius, whose floor snapping would otherwise
        // fight the rigid body for the position.
        SwitchState(PenguinState::Dead);
        if (isPlayer) {
            MissionEventFactory::DispatchNpcKilledEvent(NpcType::Penguin, NpcKilledEvent::KillType::Hit);
        }
    }
    // Both endings come here: the shake and the item event follow a smash as well as a knock, but
    // only for the player.
    if (isPlayer) {
        if (CameraShakeEffects* shaker = Shaker()) {
            shaker->LightCameraShake(SHAKE_LENGTH);
        }
        DispatchItemDestroyedEvent();
    }
}

// Penguin bomb.

void ItemTrapPenguinBomb::Describe(Fields& fields) {
    ItemWalkInsideRadius::Describe(fields);
    fields.Add("penguinAnimator", penguinAnimator);
    fields.Add("playerCollisionReceiver", playerCollisionReceiver);
    fields.Add("minTimeBetweenIdleSounds", minTimeBetweenIdleSounds);
    fields.Add("maxTimeBetweenIdleSounds", maxTimeBetweenIdleSounds);
    fields.Add("followPlayerDistance", followPlayerDistance);
    fields.Add("explodingDistance", explodingDistance);
}

void ItemTrapPenguinBomb::Serialize(DataSerializer& serializer) {
    ItemWalkInsideRadius::Serialize(serializer);
    serializer.Serialize("followPlayerDistance", followPlayerDistance);
    serializer.Serialize("explodingDistance", explodingDistance);
}

void ItemTrapPenguinBomb::LoadDefaultParameters() {
    ItemWalkInsideRadius::LoadDefaultParameters();
    followPlayerDistance = 70.0f;
    explodingDistance = 1.0f;
}

void ItemTrapPenguinBomb::OnInit() {
    ItemWalkInsideRadius::OnInit();
    player = CharHelper::GetAvatar();
    if (playerCollisionReceiver) {
        // The exploding distance takes effect through the receiver's radius. Tick never compares
        // it with the distance to the player.
        playerCollisionReceiver->radius = explodingDistance;
    }
    nextIdleSound = Random().Range(minTimeBetweenIdleSounds, maxTimeBetweenIdleSounds);
}

void ItemTrapPenguinBomb::OnReset() {
    ItemWalkInsideRadius::OnReset();
    SwitchState(PenguinState::Idle);
    // A reset can come while the bomb is watching the player with its warning still playing, so
    // the effect is stopped whatever the state was.
    if (ParticleSystemManager* effects = Effects()) {
        effects->StopNPCWarningEffect(GetTransform());
    }
}

void ItemTrapPenguinBomb::UpdateAnimator() {
    if (penguinAnimator) {
        penguinAnimator->SetWalking(walking, minDelayBetweenWalks);
    }
}

void ItemTrapPenguinBomb::RotateToPlayer() {
    if (player != nullptr) {
        // Turns the whole item, whereas the eskimo turns only its model.
        TurnToward(GetTransform(), GetTransform().Position(), player->GetTransform().Position());
    }
}

void ItemTrapPenguinBomb::Tick() {
    if (PauseManager::Pause() || player == nullptr) {
        return;
    }
    ParticleSystemManager* effects = Effects();
    switch (state) {
        case PenguinState::Idle:
            UpdateWalkInsideRadius();
            // Living players within followPlayerDistance, measured in a straight line including
            // height, wake the bomb. From then on it no longer wanders, and only OnReset brings it
            // back to Idle.
            if (player->Alive() &&
                Length(player->GetTransform().Position() - GetTransform().Position()) < followPlayerDistance) {
                // The later states do not update the walk, so `walking` would stay true and the
                // penguin would waddle on the spot.
                StopWalking();
                SoundManager::PlayFx(SndIdInGame::SND_PENGUIN_FOLLOW, GetTransform().Position());
                SwitchState(PenguinState::PlayerClose);
                if (effects != nullptr) {
                    effects->PlayNPCWarningEffect(GetTransform(), Vec3(0.0f, WARNING_HEIGHT, 0.0f));
                }
            } else {
                TickIdleSound(nextIdleSound, minTimeBetweenIdleSounds, maxTimeBetweenIdleSounds, PENGUIN_IDLE_SOUNDS,
                              GetTransform().Position());
            }
            break;
        case PenguinState::PlayerClose:
        case PenguinState::PostExplode:
            // Being close only makes the bomb face the player. The move to Explode comes from
            // OnHitByAvatar.
            RotateToPlayer();
            break;
        case PenguinState::Explode:
            // A hit just marks the state, and the blast follows here on the bomb's next tick.
            // Moving on to PostExplode right afterwards keeps it from going off again on later
            // ticks.
            Explode();
            if (effects != nullptr) {
                effects->StopNPCWarningEffect(GetTransform());
            }
            SwitchState(PenguinState::PostExplode);
            break;
    }
    UpdateAnimator();
}

void ItemTrapPenguinBomb::OnHitByAvatar(Avatar& avatar, Collider*) {
    // Set before the flags are looked up, so the bomb goes off even for an avatar without them.
    SwitchState(PenguinState::Explode);
    AvatarFlags* flags = avatar.GetFlags();
    if (flags == nullptr) {
        return;
    }
    flags->deathType = AvatarDeathType::Explode;
    const Vec3 away = Normalized(avatar.GetTransform().Position() - GetTransform().Position());
    // For an avatar running along +z into a bomb straight ahead, `away` is (0, 0, -1) and the sum
    // is (0, 5, -10): he is thrown up and back, softened by his own forward direction. The values
    // are left in his flags; this method does not move him.
    flags->ragdollImpactForce = away * 15.0f + UP * 5.0f + avatar.GetTransform().Forward() * 5.0f;
    flags->ragdollImpactAngularVelocity = UP * 20.0f;
}

void ItemTrapPenguinBomb::Explode() {
    const Vec3 position = GetTransform().Position();
    if (ParticleSystemManager* effects = Effects()) {
        effects->PlayExplosion(position);
        effects->PlayBloodExplosionWithoutSplat(position);
    }
    // Shakes whoever set the bomb off, unlike the other creatures, which shake only when the
    // player hits them.
    if (CameraShakeEffects* shaker = Shaker()) {
        shaker->HeavyCameraShake(SHAKE_LENGTH);
    }
    Object().SetActive(false);
}

void ItemTrapPenguinBomb::DrawDebugShapesSelected() {
    ItemWalkInsideRadius::DrawDebugShapesSelected();
    // Red marks the exploding distance and blue the distance at which the bomb notices the player;
    // the base class has already drawn the walking circle in green.
    DebugDraw::Sphere(GetTransform().Position(), explodingDistance, Color(1.0f, 0.0f, 0.0f, 1.0f));
    DebugDraw::Sphere(GetTransform().Position(), followPlayerDistance, Color(0.0f, 0.0f, 1.0f, 1.0f));
}

// Eskimo.

void ItemTrapEskimoSpear::Describe(Fields& fields) {
    ItemWalkInsideRadius::Describe(fields);
    fields.Add("eskimoTransform", eskimoTransform);
    fields.Add("eskimoAnimator", eskimoAnimator);
    fields.Add("spearController", spearController);
    fields.Add("deadTime", deadTime);
    fields.Add("followPlayerDistance", followPlayerDistance);
    fields.Add("throwingDistance", throwingDistance);
    fields.Add("spearSpeed", spearSpeed);
    fields.Add("minTimeBetweenIdleSounds", minTimeBetweenIdleSounds);
    fields.Add("maxTimeBetweenIdleSounds", maxTimeBetweenIdleSounds);
}

void ItemTrapEskimoSpear::Serialize(DataSerializer& serializer) {
    ItemWalkInsideRadius::Serialize(serializer);
    serializer.Serialize("followPlayerDistance", followPlayerDistance);
    serializer.Serialize("throwingDistance", throwingDistance);
}

void ItemTrapEskimoSpear::LoadDefaultParameters() {
    ItemWalkInsideRadius::LoadDefaultParameters();
    followPlayerDistance = 70.0f;
    throwingDistance = 40.0f;
}

void ItemTrapEskimoSpear::OnInit() {
    ItemWalkInsideRadius::OnInit();
    player = CharHelper::GetAvatar();
    // The Dead state hides the eskimo without taking its ragdoll apart, so leftover physics parts
    // are removed here and in OnReset.
    ragdoll.Remove();
    // Subtracting a random amount makes eskimos with equal settings throw at different moments,
    // and never from farther away than the authored distance.
    throwingDistanceWithNoise = throwingDistance - Random().Value() * THROWING_DISTANCE_NOISE;
    // A short distance can be eaten up by the noise: 2 less a drawn 3 would be -1, which no player
    // could come within, so the full 2 is used instead.
    if (throwingDistanceWithNoise < 0.0f) {
        throwingDistanceWithNoise = throwingDistance;
    }
    nextIdleSound = Random().Range(minTimeBetweenIdleSounds, maxTimeBetweenIdleSounds);
    if (spearController) {
        spearController->Init();
    }
}

void ItemTrapEskimoSpear::OnReset() {
    ItemWalkInsideRadius::OnReset();
    ragdoll.Remove();
    SwitchState(EskimoState::Idle);
    if (eskimoTransform) {
        // Aiming turns this child rather than the item, so the base class's reset does not undo
        // it.
        eskimoTransform->GetTransform().SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (spearController) {
        spearController->Reset();
    }
}

void ItemTrapEskimoSpear::SwitchState(EskimoState next) {
    if (next != state) {
        state = next;
        stateTime = 0.0f;
    }
}

void ItemTrapEskimoSpear::RotateEskimoToPlayer() {
    if (player != nullptr && eskimoTransform) {
        // The direction is taken from the item's own position, but the turn is applied to the
        // model, which leaves the item's rotation to the walk.
        TurnToward(eskimoTransform->GetTransform(), GetTransform().Position(), player->GetTransform().Position());
    }
}

void ItemTrapEskimoSpear::UpdateAnimator() {
    if (!eskimoAnimator) {
        return;
    }
    // The flags are derived from the state on each tick, so at most one of them is true and all
    // are false in Idle. Throwing and PostThrow share one flag, which keeps it steady as the spear
    // leaves.
    eskimoAnimator->SetBool("dead", state == EskimoState::Dead);
    eskimoAnimator->SetBool("aiming", state == EskimoState::PlayerClose);
    eskimoAnimator->SetBool("shooting", state == EskimoState::Throwing || state == EskimoState::PostThrow);
}

void ItemTrapEskimoSpear::Tick() {
    if (PauseManager::Pause() || player == nullptr) {
        return;
    }
    stateTime += Time::DeltaTime();
    const float distance = Length(player->GetTransform().Position() - GetTransform().Position());
    switch (state) {
        case EskimoState::Idle:
            UpdateWalkInsideRadius();
            if (player->Alive() && distance < followPlayerDistance) {
                // Ends the walk before aiming, since no later state updates it. It also draws a
                // new pause, so the brief return to Idle after a throw does not normally begin a
                // walk.
                StopWalking();
                SwitchState(EskimoState::PlayerClose);
            } else {
                TickIdleSound(nextIdleSound, minTimeBetweenIdleSounds, maxTimeBetweenIdleSounds, ESKIMO_IDLE_SOUNDS,
                              GetTransform().Position());
            }
            break;
        case EskimoState::PlayerClose:
            // A player who dies before the throw sends the eskimo back to wandering. Once the
            // throw has begun it is carried through.
            if (!player->Alive()) {
                SwitchState(EskimoState::Idle);
                break;
            }
            RotateEskimoToPlayer();
            // With distances of 70 and 40 the eskimo aims from 70 metres in and throws somewhere
            // inside 40, depending on its noise.
            if (distance < throwingDistanceWithNoise) {
                SwitchState(EskimoState::Throwing);
                SoundManager::PlayFx(SndIdInGame::SND_ESKIMO_SPEAR_TOSS, GetTransform().Position());
                if (ParticleSystemManager* effects = Effects()) {
                    effects->PlayNPCShootEffect(GetTransform(), Vec3(0.0f, WARNING_HEIGHT, 0.0f));
                }
            }
            break;
        case EskimoState::Throwing:
            RotateEskimoToPlayer();
            // The sound and the effect came with the change of state; the spear itself waits for
            // this delay. The eskimo keeps turning meanwhile, so it still faces the player when
            // the spear goes.
            if (stateTime > SPEAR_THROW_ANIMATION_DELAY) {
                if (spearController) {
                    spearController->ThrowSpear(*player);
                }
                SwitchState(EskimoState::PostThrow);
            }
            break;
        case EskimoState::PostThrow: {
            RotateEskimoToPlayer();
            // Read again on every tick, so a change in the parameters alters a wait that is
            // already running.
            const float reload = DifficultyParameters::IsAvailable()
                                     ? DifficultyParameters::Instance()->GetDifficultyByDistance().trapShootReloadTime
                                     : RELOAD_WITHOUT_DIFFICULTY;
            // While the player is dead the eskimo holds here, however long the reload has run.
            // Otherwise it goes back to Idle, and if he is still near, the next ticks lead through
            // aiming to another throw.
            if (stateTime > reload && player->Alive()) {
                if (spearController) {
                    // The thrown spear is reset before Init prepares the next one, so a single
                    // controller serves all the throws.
                    spearController->Reset();
                    spearController->Init();
                }
                SwitchState(EskimoState::Idle);
            }
            break;
        }
        case EskimoState::Dead:
            // Counts from the hit, as for the penguin. Switching the object off makes the
            // ActiveSelf test fail, so the effect plays once.
            if (stateTime > deadTime && Object().ActiveSelf()) {
                if (ParticleSystemManager* effects = Effects()) {
                    effects->PlayNPCDestroyed(GetTransform().Position());
                }
                Object().SetActive(false);
            }
            break;
    }
    UpdateAnimator();
}

void ItemTrapEskimoSpear::OnHitByAvatar(Avatar& avatar, Collider*) {
    // As with the penguin, further contacts with the thrown body must not launch it or count the
    // kill again.
    if (state == EskimoState::Dead) {
        return;
    }
    const bool isPlayer = avatar.IsPlayer();
    const Vec3 position = GetTransform().Position();
    ParticleSystemManager* effects = Effects();
    if (Smashed(GetTransform(), avatar)) {
        Burst(*this, avatar, NpcType::Eskimo);
    } else {
        if (isPlayer) {
            SoundManager::PlayRandomFx(ESKIMO_DIE_SOUNDS, position);
        }
        // The centre sits a little lower than the penguin's, so the sphere of radius 1 reaches 0.1
        // below the eskimo's origin.
        ragdoll.Launch(Object(), Vec3(0.0f, 0.9f, 0.0f), avatar);
        if (effects != nullptr) {
            effects->PlaySideImpact(position, Normalized(avatar.GetTransform().Position() - position));
        }
        // Takes the eskimo out of its aiming and throwing states, so a hit during the throwing
        // delay also stops the spear from being thrown.
        SwitchState(EskimoState::Dead);
        if (isPlayer) {
            MissionEventFactory::DispatchNpcKilledEvent(NpcType::Eskimo, NpcKilledEvent::KillType::Hit);
        }
    }
    if (isPlayer) {
        if (CameraShakeEffects* shaker = Shaker()) {
            shaker->LightCameraShake(SHAKE_LENGTH);
        }
    }
}

void ItemTrapEskimoSpear::DrawDebugShapesSelected() {
    ItemWalkInsideRadius::DrawDebugShapesSelected();
    const Vec3 position = GetTransform().Position();
    DebugDraw::Sphere(position, throwingDistance, Color(1.0f, 0.0f, 0.0f, 1.0f));
    DebugDraw::Sphere(position, followPlayerDistance, Color(0.0f, 0.0f, 1.0f, 1.0f));
    // The player is known only after OnInit, so before that just the three distance spheres are
    // drawn.
    if (player == nullptr || player->GetPhysics() == nullptr) {
        return;
    }
    // Where a spear at the authored speed would meet the rider, on the flat at the eskimo's height.
    const Vec3 target = player->GetTransform().Position();
    const Vec3 velocity = player->GetPhysics()->velocity;
    Vec2 meeting;
    // Solved on the ground plane, with world z held in the second component of each Vec2. If no
    // meeting point is found, the aiming line is left out.
    if (!MathUtils::CalculateIntersection(Vec2(position.x, position.z), Vec2(target.x, target.z),
                                          Vec2(velocity.x, velocity.z), spearSpeed, meeting)) {
        return;
    }
    // Turns the flat result back into a world point: meeting.y is world z, and the height is the
    // eskimo's own.
    const Vec3 aim(meeting.x, position.y, meeting.y);
    DebugDraw::Sphere(position, 1.0f, Color(1.0f, 0.0f, 0.0f, 1.0f));
    DebugDraw::Sphere(aim, 1.0f, Color(1.0f, 0.0f, 0.0f, 1.0f));
    DebugDraw::Line(position, aim, Color(1.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace vallundo
