/*
 * Drives a rider, player or rival alike, by joining companion components for state, physics, flags
 * and inventory. Initialize finds and links them and must succeed first; until then the steps and
 * contacts do nothing. Tick gathers input, and PhysicsTick runs the state machine and then brings
 * flags, shadow and animation up to date from its result. Contacts are sorted into rails, items,
 * vehicles and damagers, and damaging ones go through OnAvatarHitItem, which decides whether a
 * mount, a shield or luck absorbs the hit before the rider is killed. Mounts live in two slots,
 * one for the jetpack and one for any other vehicle, and On... hooks report changes to the
 * concrete avatar.
 */
#include "avatar/avatar.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "avatar/actions/riding_feedback.h"
#include "avatar/avatar_animation.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_adrenaline.h"
#include "avatar/vehicles/vehicle.h"
#include "avatar/vehicles/vehicle_factory.h"
#include "challenges/mob_mission_manager.h"
#include "character/char_helper.h"
#include "character/effects/particle_system_manager.h"
#include "core/events/mission_event_factory.h"
#include "core/math/math_utils.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/debug_draw.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "items/collider_enabler.h"
#include "items/item.h"
#include "items/rails/rail_new.h"
#include "items/warp/bolt.h"
#include "items/weapons/spear.h"
#include "run/difficulty_parameters.h"
#include "run/game_mode_manager.h"
#include "run/layer_constants.h"
#include "shop/shop.h"
#include "track/chunks/track_chunk.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(Avatar);

namespace {

constexpr int SKULLY_MULTIPLIER_ITEM_ID = 110;
/// The blob shadow shows only within this band of heights above the floor.
constexpr float SHADOW_HIGHEST_FLOOR = 1.0f;
constexpr float SHADOW_DEEPEST_FLOOR = 5.0f;
/// The shadow sits this far below the avatar's centre while it rides.
constexpr float SHADOW_FEET_OFFSET = 0.95f;

}  // namespace

void Avatar::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("jetpackBindPoint", jetpackBindPoint);
    fields.Add("snowmobileBindPoint", snowmobileBindPoint);
    fields.Add("birdBindPoint", birdBindPoint);
    fields.Add("avatarSceneObject", avatarSceneObject);
    fields.Add("avatarSkeletonRootTransform", avatarSkeletonRootTransform);
    fields.Add("avatarSnowboardTransform", avatarSnowboardTransform);
    fields.Add("avatarSnowboardRenderer", avatarSnowboardRenderer);
    fields.Add("FlyingHangingTransform", FlyingHangingTransform);
    fields.Add("warpBoltTemplate", warpBoltTemplate);
    fields.Add("shadow", shadow);
    fields.Add("shadowVisibleRadius", shadowVisibleRadius);
    fields.Add("shadowAlphaThresholdDistance", shadowAlphaThresholdDistance);
}

// Set-up.

void Avatar::Initialize() {
    // 1. The companions.
    trans = &GetTransform();
    avatarInput = GetComponent<AvatarInput>();
    avatarAnimation = GetComponent<AvatarAnimation>();
    avatarStateMachine = GetComponent<AvatarStateMachine>();
    physics = GetComponent<AvatarPhysics>();
    flags = GetComponent<AvatarFlags>();
    attributes = GetComponent<AvatarAttributes>();
    inventory = GetComponent<AvatarInventory>();
    charController = GetComponent<CharacterController>();
    // The early return leaves initialized false, which turns Reset, both ticks and the contacts
    // into no-ops. Input and animation are not required here, so every use of them below checks
    // for null.
    if (!avatarStateMachine || !physics || !flags || !attributes || !inventory) {
        Log::Error("{} lacks one of its companions", ToString());
        return;
    }

    // 2. The companions' links to each other: the actions take them when they are made.
    physics->avatar = this;
    physics->flags = flags.Get();
    physics->attributes = attributes.Get();
    physics->trans = trans.Get();
    physics->charController = charController.Get();
    physics->avatarInput = avatarInput.Get();
    physics->avatarStateMachine = avatarStateMachine.Get();
    flags->avatar = this;
    flags->physics = physics.Get();

    // 3. The shadow.
    shadowRenderer = nullptr;
    // Cleared before the lookup, so that running Initialize again without a shadow object keeps
    // nothing from the earlier run.
    shadowTransform = nullptr;
    shadowMesh.reset();
    shadowColors.clear();
    if (shadow) {
        shadowTransform = &shadow->GetTransform();
        shadowRenderer = shadow->GetComponent<MeshRenderer>();
    }
    if (shadowRenderer) {
        // Its own copy, since the fade rewrites the vertex colours.
        shadowRenderer->OwnMesh();
        shadowMesh = shadowRenderer->SharedMesh();
    }
    if (shadowMesh) {
        // One colour per vertex, sized once here, so UpdateShadow can refill the array and hand it
        // to the mesh without allocating.
        shadowColors.assign(shadowMesh->VertexCount(), Color32{255, 255, 255, 255});
    }

    // 4. The body's resting pose.
    if (avatarSceneObject) {
        // ResetAvatarTransform and MoveAvatarInsideFlyingHangingTransform both rebuild the body's
        // pose from these values, so they must be read before anything moves the body.
        avatarSceneObjectDefaultPosition = avatarSceneObject->GetTransform().LocalPosition();
        avatarSceneObjectDefaultRotation = avatarSceneObject->GetTransform().LocalRotation();
    }
    if (FlyingHangingTransform) {
        flyingHangingTransformDefaultPosition = FlyingHangingTransform->LocalPosition();
    }

    // 5. The machine, then the animation.
    avatarStateMachine->InitStateMachine();
    if (avatarAnimation) {
        avatarAnimation->Initialize();
    }
    // Set last, so nothing guarded by this flag can run against a half-linked avatar or a machine
    // without its states.
    initialized = true;
}

// Returns the avatar to plain riding. The inventory is emptied only for a new game, so a new life
// keeps what the rider carries.
void Avatar::Reset(bool newGame, bool newLife) {
    if (!initialized) {
        return;
    }
    flags->Reset(newGame, newLife);
    if (newGame) {
        inventory->Reset();
    }
    physics->Reset();
    if (avatarInput) {
        avatarInput->Reset();
    }
    // The old state's exit and the ride's entry still see the mounts.
    avatarStateMachine->SwitchTo(ActionCode::SLIDING);
    UnequipVehicle();
    UnequipJetpack();
    // Forgetting what hurt before the reset means the same trap counts as a fresh hit afterwards,
    // even if it is met again at once.
    lastDamagingItems.clear();
    lastDamagingColliders.clear();
    lastDamageTime = 0.0f;
    // The body may still hang under FlyingHangingTransform from the state just left, so it is
    // moved back to its resting place here.
    ResetAvatarTransform();
    OnReset(newGame);
}

void Avatar::PositionWasResetted() {
    if (!initialized) {
        return;
    }
    // ActiveVehicle gives the jetpack only when the other slot is empty, so with both worn just
    // the other mount is unlocked.
    if (Vehicle* active = ActiveVehicle()) {
        active->UnlockPositionY();
    }
    flags->PositionWasResetted();
    physics->PositionWasResetted();
}

void Avatar::Resurrected() {
    if (flags) {
        flags->Resurrected();
    }
}

void Avatar::StartRace() {
    if (!initialized) {
        return;
    }
    // Only a mounted player goes through the switch state, which routes on to the riding state of
    // his mount. Rivals start in SLIDING even when mounted.
    const bool mounted = IsPlayer() && ActiveVehicle() != nullptr;
    avatarStateMachine->SwitchTo(mounted ? ActionCode::SLIDING_VEHICLE_SWITCH : ActionCode::SLIDING);
}

// The steps.

void Avatar::PhysicsTick() {
    if (!initialized) {
        return;
    }
    // The state machine goes first, because the flags, shadow and animation updated below describe
    // the state and position that it leaves behind.
    avatarStateMachine->UpdateStateMachine();
    // A rival that went back to its pool in this step takes no further part in it.
    if (!Object().ActiveInHierarchy()) {
        return;
    }
    if (avatarInput) {
        // Input is marked as processed only after the state machine has run, so what Tick gathered
        // is still there for the actions of this step.
        avatarInput->InputProcessed();
    }
    UpdateFlags();
    UpdateShadow();
    if (avatarAnimation) {
        avatarAnimation->UpdateAnimation();
    }
    // Counts completed steps only: one cut short by the pool check above is not included.
    flags->updateFrame += 1;
    OnPhysicsTick();
}

void Avatar::Tick() {
    if (!initialized) {
        return;
    }
    if (avatarInput) {
        avatarInput->UpdateInput();
    }
    OnTick();
}

void Avatar::UpdateFlags() {
    flags->UpdateFlags(Time::DeltaTime());
    OnUpdateFlags();
}

// Places, hides or fades the blob shadow from the last track hit that physics stored. With no
// chunk in that hit the shadow stays as it was, since there is no floor to judge it by.
void Avatar::UpdateShadow() {
    const TrackChunkHitInfo& hit = physics->lastChunkBelowHitInfo;
    if (!hit.chunk || !shadowTransform) {
        return;
    }
    // Stays 0 for the player himself, and for rivals while no player can be asked for, so neither
    // is faded by distance.
    float toPlayer = 0.0f;
    if (!IsPlayer() && CharHelper::Available()) {
        toPlayer = Distance(trans->Position(), CharHelper::GetAvatarPosition());
    }
    // A platform counts wherever it lies. Otherwise the hit must be within half the track's width
    // of the middle: with halfWidth 4, an offset of -3 passes and 5 does not.
    const bool overTrack = hit.hitPlatform || std::abs(hit.pathTangetDistance) <= hit.waypoint.halfWidth;
    // The distance is signed. A value of -0.5 lies inside the band, while -1.5 and 5.5 both hide
    // the shadow.
    const bool nearFloor = hit.hitDistance >= -SHADOW_HIGHEST_FLOOR && hit.hitDistance <= SHADOW_DEEPEST_FLOOR;
    // A chunk without a floor can still carry a shadow, on a platform or on a water surface.
    const bool onSomething = hit.chunk->HasFloor() || hit.hitPlatform ||
                             hit.chunk->trackMeshGenerator->Type() == TrackMeshGeneratorType::Water;
    const bool nearPlayer = toPlayer < shadowVisibleRadius + shadowAlphaThresholdDistance;
    if (!(overTrack && nearFloor && onSomething && nearPlayer)) {
        HideShadow();
        return;
    }
    if (shadowRenderer && !shadowRenderer->Enabled()) {
        shadowRenderer->SetEnabled(true);
    }
    // On the floor the shadow copies the rider's own tilt and position. In the air it is laid on
    // the hit point instead, lifted slightly along the normal so that it does not sink into the
    // surface.
    if (physics->IsOnFloor()) {
        shadowTransform->SetPose(trans->Position() - trans->Up() * SHADOW_FEET_OFFSET,
                                 LookRotation(trans->Forward(), trans->Up()));
    } else {
        shadowTransform->SetPose(hit.hitPoint + hit.hitNormal * AvatarAttributes::SHADOW_FLOOR_DISTANCE,
                                 LookRotation(hit.hitForward, hit.hitNormal));
    }
    // The check for a positive threshold guards the division below. With radius 20 and threshold
    // 10, a rival 25 away gets fade 0.5 and alpha 127, as 127.5 is cut to a whole number.
    if (toPlayer > shadowVisibleRadius && shadowMesh && shadowAlphaThresholdDistance > 0.0f) {
        const float fade = std::min(1.0f, (toPlayer - shadowVisibleRadius) / shadowAlphaThresholdDistance);
        const auto alpha = static_cast<std::uint8_t>((1.0f - fade) * 255.0f);
        std::ranges::fill(shadowColors, Color32{255, 255, 255, alpha});
        shadowMesh->SetColors(shadowColors);
    }
}

// State.

bool Avatar::Alive() const {
    if (!flags || !avatarStateMachine) {
        return false;
    }
    const ActionCode state = avatarStateMachine->GetCurrentState();
    return flags->health > 0 && state != ActionCode::NONE && !IsDeathState(state);
}

bool Avatar::Sprinting() const {
    return avatarStateMachine && avatarStateMachine->GetCurrentState() == ActionCode::SPRINTING;
}

bool Avatar::Braking() const {
    if (!avatarStateMachine) {
        return false;
    }
    const ActionCode state = avatarStateMachine->GetCurrentState();
    // Slaloming counts as braking for callers of this method.
    return state == ActionCode::BRAKING || state == ActionCode::SLALOMING;
}

bool Avatar::DeathCostsLife() const {
    // Deaths are free while the tutorial is active. Without a track manager a death costs a life.
    return !TrackManager::IsAvailable() || !TrackManager::Instance()->TutorialActive();
}

bool Avatar::HasLifeLeft() const {
    // In the tutorial this is true even with no lives in the inventory, because the next death
    // would not take one.
    return !DeathCostsLife() || (inventory && inventory->GetLives() > 0);
}

bool Avatar::WillRespawn() const {
    // A rider already in RESPAWNING still counts, even if his lives have come down to zero by
    // then.
    return HasLifeLeft() || (avatarStateMachine && avatarStateMachine->GetCurrentState() == ActionCode::RESPAWNING);
}

// True once the current mob mission is finished. From then on hits are absorbed as if by a shield,
// and IncreaseTravelledDistance stops counting.
bool Avatar::IsOnAutopilot() const {
    return GameModeManager::GetMode() == GameMode::Mob && MobMissionManager::IsAvailable() &&
           MobMissionManager::Instance()->CurrentMobFinished();
}

float Avatar::VerticalElasticityTime() const {
    if (!flags || !physics) {
        return 0.0f;
    }
    return physics->IsOnFloor() ? flags->verticalElasticityTime : flags->verticalElasticityTime2;
}

// The vehicle slot takes precedence over the jetpack, so a rider wearing both is treated as riding
// the other mount.
Vehicle* Avatar::ActiveVehicle() const {
    if (Vehicle* mount = vehicle.Get()) {
        return mount;
    }
    return vehicleJetpack.Get();
}

VehicleType Avatar::ActiveVehicleType() const {
    const Vehicle* active = ActiveVehicle();
    return active != nullptr ? active->vehicleType : VehicleType::None;
}

Vehicle* Avatar::InactiveVehicle() const {
    // Only the jetpack can be the inactive one, and only while another mount covers it. With one
    // mount or none the result is null.
    return vehicle && vehicleJetpack ? vehicleJetpack.Get() : nullptr;
}

bool Avatar::IsOnBird() const {
    return vehicle && vehicle->vehicleType == VehicleType::Bird;
}

// Contacts.

void Avatar::OnControllerContact(const ControllerHit& hit) {
    // Landing on a rail: once a second at most, by the wall clock, so that the slide in does not count again.
    if (initialized && hit.Other.Object().Tag() == TagsConstants::Rail &&
        Time::RealTime() - lastRailCollisionTimeStamp > RAIL_HIT_INTERVAL) {
        // Stamped before the rail component is looked up, so a tagged object without one also
        // starts the interval.
        lastRailCollisionTimeStamp = Time::RealTime();
        if (RailNew* rail = hit.Other.GetComponent<RailNew>()) {
            // The rail is given the contact point first, because the distance passed to RailHit is
            // read from the rail afterwards.
            rail->OnContactEnterWithAvatar(hit.Point);
            flags->RailHit(rail->GetTransform(), rail->GetSpline(), rail->GetDistanceFromContactPoint(),
                           rail->GetMeshSize());
        }
    }
    // A rail contact also goes through the general check, so a rail that carries an item or lies
    // on the damage layer still has that effect.
    CheckCollisionAgainstCollider(hit.Other);
}

void Avatar::OnVolumeEnter(Collider& collider) {
    // The detection sphere of an item whose colliders wait for a rider.
    if (ColliderEnabler* enabler = ColliderEnabler::OfDetectionSphere(collider)) {
        enabler->Hit();
        return;
    }
    CheckCollisionAgainstCollider(collider);
}

// The first match wins: item, then vehicle, then damage layer. An item on the damage layer is
// therefore handled by ItemHit, and a vehicle never hurts by its layer.
void Avatar::CheckCollisionAgainstCollider(Collider& collider) {
    if (!initialized) {
        return;
    }
    Item* item = GetItemFromCollider(collider);
    if (item != nullptr) {
        ItemHit(*item, &collider);
        return;
    }
    if (Vehicle* other = collider.GetComponent<Vehicle>()) {
        // Mounts already worn are left out, so the rider's own vehicle cannot be picked up a
        // second time by touching it.
        if (other != vehicle.Get() && other != vehicleJetpack.Get() && other->CanBeEquipped()) {
            flags->VehicleHit(*other);
        }
        return;
    }
    if (collider.Object().Layer() == LayerConstants::LAYER_DAMAGE) {
        OnAvatarHitDamager(collider);
    }
}

Item* Avatar::GetItemFromCollider(const Collider& collider) {
    // The collider's own item, else its parent's, else its grandparent's.
    Item* item = collider.GetComponent<Item>();
    const Transform* parent = collider.GetTransform().Parent();
    if (item == nullptr && parent != nullptr) {
        item = parent->Object().GetComponent<Item>();
        if (item == nullptr && parent->Parent() != nullptr) {
            item = parent->Parent()->Object().GetComponent<Item>();
        }
    }
    return item;
}

void Avatar::ItemHit(Item& item, Collider* collider) {
    // The item reacts first, before damage is worked out, so its own handler runs even when the
    // hit then kills the rider.
    item.HitByAvatar(*this, collider);
    flags->lastItemHit = &item;
    flags->lastItemHitTime = Time::GameTime();
    // Either layer is enough: a harmless root object with one collider on the damage layer hurts
    // through that collider.
    const bool damaging = item.Object().Layer() == LayerConstants::LAYER_DAMAGE ||
                          (collider != nullptr && collider->Object().Layer() == LayerConstants::LAYER_DAMAGE);
    if (damaging) {
        OnAvatarHitDamager(item);
    } else if (collider != nullptr && !collider->IsTrigger()) {
        // Solid but harmless items come here so that a resistant mount can smash them. The result
        // is dropped, since a hit without damage cannot kill.
        OnAvatarHitItem(&item, nullptr, false);
    }
}

void Avatar::AvatarHit(Avatar& otherAvatar) {
    OnAvatarHitAvatar(otherAvatar);
}

// Damage and death.

void Avatar::Kill(int maxDismemberment) {
    // Health is zeroed before the hook, so Alive() is already false when OnKilled runs. This
    // overload leaves deathType as it was.
    flags->health = 0;
    flags->maxDismemberment = maxDismemberment;
    OnKilled();
}

void Avatar::Kill(AvatarDeathType deathType, int maxDismemberment) {
    flags->health = 0;
    flags->deathType = deathType;
    flags->maxDismemberment = maxDismemberment;
    OnKilled();
}

AvatarDeathType Avatar::GetDeathReasonFromCollider(const Collider& collider) {
    const std::string& tag = collider.Object().Tag();
    if (tag == "Spear") {
        return AvatarDeathType::Impale;
    }
    if (tag == "Lightning") {
        return AvatarDeathType::Electrocuted;
    }
    // Every other tag counts as a cut, so a new kind of damager needs its own case above to get a
    // different death.
    return AvatarDeathType::Cut;
}

void Avatar::OnAvatarHitDamager(Collider& collider) {
    if (!OnAvatarHitItem(nullptr, &collider, true)) {
        const AvatarDeathType death = GetDeathReasonFromCollider(collider);
        // An impaled rider stays in one piece, with a limit of 0, while the other deaths allow one
        // dismemberment.
        Kill(death, death == AvatarDeathType::Impale ? 0 : 1);
    }
    // Shielded or not, a spear that reached the player stays in him.
    if (IsPlayer()) {
        if (Spear* spear = collider.GetComponent<Spear>()) {
            spear->HitPlayer();
        }
    }
}

void Avatar::OnAvatarHitDamager(Item& item) {
    if (!OnAvatarHitItem(&item, nullptr, true)) {
        flags->health = 0;
        // For items the dismemberment limit comes from the item itself, not from a tag as it does
        // for bare colliders.
        flags->maxDismemberment = item.maxDismemberment;
        OnKilled();
    }
}

// Returns true when the hit was let off and false when nothing protected the rider, in which case
// the damager methods kill him. Callers pass either an item or a collider, with null for the
// other.
bool Avatar::OnAvatarHitItem(Item* item, Collider* collider, bool damage) {
    enum class Outcome { Ignored, Absorbed, NotAbsorbed };
    const float now = Time::GameTime();

    // 1. The memory of what hurt lasts a moment.
    if ((!lastDamagingItems.empty() || !lastDamagingColliders.empty()) &&
        now > lastDamageTime + SAME_ITEM_DAMAGE_INVULNERABILITY_DURATION) {
        lastDamagingItems.clear();
        lastDamagingColliders.clear();
    }

    // 2. What can be hit but not smashed goes through every protection.
    if (damage && item != nullptr && !item->destroyableByAvatar) {
        // Returning this early spends no shield, clover or vehicle resistance on a hit that they
        // could not stop.
        return false;
    }

    // 3. The outcome.
    const bool isTrap = item != nullptr && item->itemType == ItemType::Trap;
    // Compares by identity, not by type: a second trap of the same kind is a new hit. When there
    // is an item, the collider list is not consulted.
    const auto remembered = [&] {
        if (item != nullptr) {
            return std::ranges::any_of(lastDamagingItems, [item](const Ref<Item>& seen) { return seen.Get() == item; });
        }
        return collider != nullptr && std::ranges::any_of(lastDamagingColliders, [collider](const Ref<Collider>& seen) {
                   return seen.Get() == collider;
               });
    };
    Outcome outcome = Outcome::NotAbsorbed;
    Vehicle* mount = vehicle.Get();
    // Checked before any protection is spent, because one trap can report contact in many steps
    // and each would otherwise cost a shield or hurt the mount again.
    if (remembered()) {
        outcome = Outcome::Ignored;
    } else if (flags->damageInvulnerabilityTime > 0.0f) {
        // During invulnerability a resistant mount still smashes what it meets, without being
        // damaged. A rider without one passes through and the item stays whole.
        outcome = mount != nullptr && mount->DamageResistance() != 0 ? Outcome::Absorbed : Outcome::Ignored;
    } else if (mount != nullptr && mount->DamageResistance() >= 1) {
        // The mount pays only for damaging hits and traps, while harmless solid items are smashed
        // at no cost. A jetpack gives no protection here, since only the vehicle slot is read.
        if (damage || isTrap) {
            mount->VehicleDamaged();
        }
        outcome = Outcome::Absorbed;
    } else if (!damage) {
        // This must stand before the shield and luck branches, so that bumping into something
        // harmless never uses them up.
        outcome = Outcome::NotAbsorbed;
    } else if (CanUseShields() || IsOnAutopilot()) {
        flags->SetDamageInvulnerabilityTime(attributes->ShieldInvulnerabilityTime);
        // The raised counter makes CanUseShields false, so a second shield is refused until the
        // counter is back at zero.
        flags->usedShieldsSinceLastDead += 1;
        inventory->ConsumeShield();
        if (IsPlayer()) {
            MissionEventFactory::DispatchMissionEvent(MissionEvent::SHIELD_USED, 1);
            SoundManager::PlayFx(SndIdInGame::SND_SHIELD_USE);
        }
        if (ParticleSystemManager* particles = RidingFeedback::Particles()) {
            particles->PlayShieldEffect(*trans);
        }
        outcome = Outcome::Absorbed;
    } else if (TryLuck()) {
        flags->SetDamageInvulnerabilityTime(attributes->LuckyBreakInvulnerabilityTime);
        outcome = Outcome::Absorbed;
    }

    // 4. Remember what was let off, so that it does not hurt again at once.
    if (outcome != Outcome::NotAbsorbed && (damage || isTrap)) {
        if (item != nullptr) {
            // A repeat leaves lastDamageTime alone, so staying in contact does not keep stretching
            // the memory.
            if (!std::ranges::any_of(lastDamagingItems, [item](const Ref<Item>& seen) { return seen.Get() == item; })) {
                lastDamagingItems.emplace_back(item);
                lastDamageTime = now;
            }
        } else if (collider != nullptr) {
            if (!std::ranges::any_of(lastDamagingColliders,
                                     [collider](const Ref<Collider>& seen) { return seen.Get() == collider; })) {
                lastDamagingColliders.emplace_back(collider);
                lastDamageTime = now;
            }
        }
    }

    if (outcome == Outcome::NotAbsorbed) {
        return false;
    }
    if (outcome == Outcome::Ignored) {
        return true;
    }

    // 6. Absorbed: the item is smashed and the rider slows to his least speed.
    if (item != nullptr && item->destroyableByAvatar) {
        PlayerAvatar* player = RidingFeedback::Player(*this);
        if (player != nullptr && player->Adrenaline() != nullptr && DifficultyParameters::IsAvailable()) {
            player->Adrenaline()->AddBonus(
                DifficultyParameters::Instance()->GetParametersByDifficulty().adrTrapDestroy);
        }
        item->DestroyByAvatar(*this);
    }
    const float speed = Length(physics->velocity);
    // Keeps the direction and sets the length: velocity (0, 0, 20) with a least speed of 8 becomes
    // (0, 0, 8). A rider almost at rest has no usable direction and is stopped, which also avoids
    // dividing by zero.
    physics->velocity = speed < TINY_LENGTH ? ZERO : physics->velocity / speed * physics->GetMinSpeed();
    return true;
}

// Rolls for a lucky escape. A clover raises the chance and is used up only when the roll wins,
// even if plain luck would have been enough.
bool Avatar::TryLuck() {
    float luck = attributes->Luck();
    const bool clover = CanUseLuckyBreakClover();
    if (clover) {
        luck += attributes->LuckCloverAdd;
    }
    // The roll must be above 1 - luck. With luck 0.1 and a clover adding 0.2, it has to exceed
    // 0.7, a chance of about 30 percent. With no luck it cannot win, since the roll never passes
    // 1.
    if (Random().Range(0.0f, 1.0f) <= 1.0f - luck) {
        return false;
    }
    if (clover) {
        inventory->ConsumeLuckyBreakClover();
        flags->usedLuckyBreaksSinceLastDead += 1;
    }
    if (IsPlayer()) {
        MissionEventFactory::DispatchMissionEvent(MissionEvent::GOT_LUCKY_BREAK, 1);
        SoundManager::PlayFx(SndIdInGame::SND_LUCKY_BREAK);
        if (ParticleSystemManager* particles = RidingFeedback::Particles()) {
            particles->PlayLuckyBreakEffect(*trans);
        }
    }
    return true;
}

bool Avatar::CanUseShields() const {
    // Owning more shields does not help twice: one use blocks the rest until the counter is
    // cleared. Springs and clovers below follow the same rule.
    return flags->usedShieldsSinceLastDead == 0 && inventory->GetShields() > 0;
}

bool Avatar::CanUseSafetySprings() const {
    return flags->usedSafetySpringsSinceLastDead == 0 && inventory->GetSafetySprings() > 0;
}

bool Avatar::CanUseLuckyBreakClover() const {
    return flags->usedLuckyBreaksSinceLastDead == 0 && inventory->GetLuckyBreakClovers() > 0;
}

bool Avatar::ResistsHitWall() const {
    // Only the vehicle slot is asked, so a jetpack alone never resists a wall.
    return vehicle && vehicle->resistsHitWall;
}

// Counters.

void Avatar::AddSkullies(int amount, PickupLocationType skullyLocation) {
    float multiplier = 1.0f;
    if (Shop::IsAvailable()) {
        multiplier = Shop::Instance()->GetItemUpgradeVal(SKULLY_MULTIPLIER_ITEM_ID, 1.0f);
    }
    // The fraction is dropped for each pickup: 5 coins at a multiplier of 1.5 give 7, and single
    // coins at 1.5 still give 1.
    const int multiplied = static_cast<int>(static_cast<float>(amount) * multiplier);
    flags->collectedCoins += multiplied;
    flags->collectedCoinsCombo += multiplied;
    if (TrackManager::IsAvailable() && TrackManager::Instance()->InsidePortal()) {
        // Portal coins are counted in addition to the totals above, not instead of them.
        flags->collectedCoinsPortal += multiplied;
    }
    flags->lastCollectedCoinsTime = Time::GameTime();
    OnAddSkullies(multiplied, skullyLocation);
}

void Avatar::AddPoints(int amount) {
    flags->score += amount;
    OnAddPoints(amount);
}

void Avatar::IncreaseTravelledDistance(float amount) {
    // Coasting after a finished mob mission adds to no counter, and the hook at the end is not
    // called either.
    if (IsOnAutopilot()) {
        return;
    }
    flags->travelledDistance += amount;
    flags->travelledDistancePartial += amount;
    flags->travelledDistanceSinceLastAccident += amount;
    flags->travelledDistanceSinceLastAccidentPartial += amount;
    // The whole amount goes to the state the machine is in now, so a step that changes state is
    // not split between two counters.
    switch (avatarStateMachine->GetCurrentState()) {
        case ActionCode::GRINDING:
            flags->grindDistance += amount;
            flags->grindDistancePartial += amount;
            break;
        case ActionCode::WARP:
            flags->warpDistance += amount;
            flags->warpDistancePartial += amount;
            break;
        case ActionCode::SPRINTING:
            flags->sprintingDistance += amount;
            flags->sprintingDistancePartial += amount;
            break;
        default:
            break;
    }
    // Independent of the state switch above: a stretch ground on an active vehicle counts as both
    // grind and vehicle distance.
    if (const Vehicle* active = ActiveVehicle(); active != nullptr && active->IsActive()) {
        flags->vehicleDistance += amount;
        flags->vehicleDistancePartial += amount;
    }
    OnIncreaseTravelledDistance(amount);
}

// Mounts.

Vehicle* Avatar::EquipVehicle(VehicleType vehicleType) {
    // The jetpack is looked up in its own slot, because ActiveVehicle would hide it behind another
    // mount.
    if (vehicleType == VehicleType::Jetpack && vehicleJetpack) {
        vehicleJetpack->Refuel();
        OnVehicleEquipped(vehicleJetpack, vehicleJetpack);
        return vehicleJetpack;
    }
    // Picking up the kind already ridden refuels it instead of building a new one. The hook then
    // gets the same vehicle as both new and previous.
    if (vehicleType != VehicleType::Jetpack && vehicleType == ActiveVehicleType()) {
        Vehicle* active = ActiveVehicle();
        active->Refuel();
        OnVehicleEquipped(active, active);
        return active;
    }
    // Without gear of its own, the factory skins it with the player's selected gear.
    Vehicle* made = VehicleFactory::IsAvailable()
                        ? VehicleFactory::Instance()->CreateVehicle(vehicleType, characterCustomization.get())
                        : nullptr;
    if (made == nullptr) {
        // Nothing to dock: the riding states see no vehicle and leave for SLIDING.
        return nullptr;
    }
    // Only the plain Jetpack type uses the jetpack slot. JetpackBomb goes to the vehicle slot like
    // the other mounts.
    if (vehicleType == VehicleType::Jetpack) {
        return EquipJetpack(*made);
    }
    return EquipVehicle(*made);
}

Vehicle* Avatar::EquipVehicle(Vehicle& otherVehicle) {
    // Read before the slot is emptied, so the hook can still learn what was replaced. With no
    // other mount this is the jetpack, which stays equipped.
    Vehicle* previous = ActiveVehicle();
    UnequipVehicle();
    vehicle = &otherVehicle;
    DockVehicleToAvatar(otherVehicle);
    otherVehicle.AddedToAvatar(*this);
    OnVehicleEquipped(&otherVehicle, previous);
    return &otherVehicle;
}

Vehicle* Avatar::EquipJetpack(Vehicle& otherJetpack) {
    // Taken from the jetpack slot alone, so a mount in the other slot is neither reported as
    // replaced nor removed.
    Vehicle* previous = vehicleJetpack.Get();
    UnequipJetpack();
    vehicleJetpack = &otherJetpack;
    DockVehicleToAvatar(otherJetpack);
    otherJetpack.AddedToAvatar(*this);
    OnVehicleEquipped(&otherJetpack, previous);
    return &otherJetpack;
}

void Avatar::UnequipVehicle() {
    if (Vehicle* mount = vehicle.Get()) {
        // The slot is cleared only after both calls, so code they run can still find the mount on
        // the avatar.
        mount->VehicleDeactivated();
        mount->Unequip();
    }
    vehicle = nullptr;
}

void Avatar::UnequipJetpack() {
    if (Vehicle* jetpack = vehicleJetpack.Get()) {
        jetpack->VehicleDeactivated();
        jetpack->Unequip();
    }
    vehicleJetpack = nullptr;
}

// Hangs a vehicle on the avatar. The dock bone picks the parent: "player" means the avatar's root,
// an empty name the skeleton's root, and any other name is searched for among the bones.
void Avatar::DockVehicleToAvatar(Vehicle& otherVehicle) {
    Transform* parent = nullptr;
    if (otherVehicle.dockBone == "player") {
        parent = trans;
    } else if (otherVehicle.dockBone.empty()) {
        parent = avatarSkeletonRootTransform;
    } else {
        parent = FindBone(otherVehicle.dockBone);
    }
    // The vehicle stays in its slot but is not attached, because the equip methods fill the slot
    // before they dock.
    if (parent == nullptr) {
        Log::Warning("No transform with name '{}' found", otherVehicle.dockBone);
        return;
    }

    SelectedVehicleBindPoint bindPoint;
    switch (otherVehicle.vehicleType) {
        case VehicleType::Snowball:
            // A snowball brings its own offset and rotation, while the types below take theirs
            // from the avatar's bind points.
            bindPoint.localPosition = otherVehicle.dockBoneOffset;
            bindPoint.localRotation = Euler(otherVehicle.dockBoneRotation);
            break;
        case VehicleType::Bird:
            bindPoint = birdBindPoint;
            break;
        case VehicleType::Snowmobile:
            bindPoint = snowmobileBindPoint;
            break;
        case VehicleType::Jetpack:
        case VehicleType::JetpackBomb:
            bindPoint = jetpackBindPoint;
            break;
        case VehicleType::None:
            break;
    }
    // An all-zero rotation stands for none.
    const Quat rotation = Normalized(bindPoint.localRotation);
    // Written back so that the vehicle's own fields match the pose really used, whichever bind
    // point it came from.
    otherVehicle.dockBoneOffset = bindPoint.localPosition;
    otherVehicle.dockBoneRotation = EulerAngles(rotation);

    Transform& vehicleTransform = otherVehicle.GetTransform();
    // Read before the parent changes, so reparenting cannot alter it. A vehicle scaled 2 on a bind
    // point scaled 0.5 ends up at 1.
    const Vec3 keptScale = vehicleTransform.LocalScale();
    vehicleTransform.SetParent(parent);
    vehicleTransform.SetLocalPose(bindPoint.localPosition, rotation);
    vehicleTransform.SetLocalScale(keptScale * bindPoint.localScale);
}

void Avatar::HideVehicle() {
    if (Vehicle* mount = vehicle.Get()) {
        mount->Hide();
    }
}

void Avatar::ShowVehicle() {
    if (Vehicle* mount = vehicle.Get()) {
        mount->Show();
    }
}

// Body and look.

void Avatar::ResetAvatarTransform() {
    if (!avatarSceneObject || !trans) {
        return;
    }
    Transform& body = avatarSceneObject->GetTransform();
    // Reparents only when a state has moved the body elsewhere. The local pose below is restored
    // in either case.
    if (body.Parent() != trans.Get()) {
        body.SetParent(trans);
    }
    body.SetLocalPose(avatarSceneObjectDefaultPosition, avatarSceneObjectDefaultRotation);
}

void Avatar::MoveAvatarInsideFlyingHangingTransform() {
    if (!avatarSceneObject || !FlyingHangingTransform) {
        return;
    }
    Transform& body = avatarSceneObject->GetTransform();
    // Already inside: leaving here keeps the pose that the hanging transform has reached, which
    // the reset below would undo.
    if (body.Parent() == FlyingHangingTransform.Get()) {
        return;
    }
    // This must come before the position is worked out, because InverseTransformPoint depends on
    // the pose set here.
    FlyingHangingTransform->SetLocalPose(flyingHangingTransformDefaultPosition, NO_ROTATION);
    body.SetParent(FlyingHangingTransform, KeepPose::Local);
    body.SetLocalRotation(avatarSceneObjectDefaultRotation);
    // Takes the resting position from the avatar's space to world space and then into the hanging
    // transform's space, so the body stays in place instead of jumping when its parent changes.
    body.SetLocalPosition(
        FlyingHangingTransform->InverseTransformPoint(trans->TransformPoint(avatarSceneObjectDefaultPosition)));
}

void Avatar::ReplaceAvatarWithBolt() {
    // A second call while a bolt exists does nothing. Without a template the body stays visible,
    // as it is hidden only once a bolt has taken its place.
    if (!warpBoltTemplate || warpBolt) {
        return;
    }
    SceneObject& bolt = Instantiate(*warpBoltTemplate, trans.Get());
    bolt.GetTransform().SetLocalPose(ZERO, NO_ROTATION);
    warpBolt = &bolt;
    if (avatarSceneObject) {
        avatarSceneObject->SetActive(false);
    }
}

void Avatar::RemoveBolt() {
    // With no bolt the body's visibility is left alone, so this cannot reveal a rider whom
    // HideAvatar has hidden.
    if (!warpBolt) {
        return;
    }
    // Particles are started before Destroy, while the bolt component can still be reached.
    if (Bolt* bolt = warpBolt->GetComponent<Bolt>()) {
        bolt->PlayParticles();
    }
    Destroy(warpBolt.Get());
    warpBolt = nullptr;
    if (avatarSceneObject) {
        avatarSceneObject->SetActive(true);
    }
}

void Avatar::HideAvatar() {
    if (avatarSceneObject) {
        avatarSceneObject->SetActive(false);
    }
}

void Avatar::ShowAvatar() {
    if (avatarSceneObject) {
        avatarSceneObject->SetActive(true);
    }
}

void Avatar::HideSnowboard() {
    if (avatarSnowboardRenderer) {
        avatarSnowboardRenderer->SetEnabled(false);
    }
}

void Avatar::ShowSnowboard() {
    if (avatarSnowboardRenderer) {
        avatarSnowboardRenderer->SetEnabled(true);
    }
}

// Lasts only until the next UpdateShadow that finds its conditions met, which enables the renderer
// again.
void Avatar::HideShadow() {
    if (shadowRenderer && shadowRenderer->Enabled()) {
        shadowRenderer->SetEnabled(false);
    }
}

Transform* Avatar::FindBone(std::string_view boneName) const {
    return avatarSkeletonRootTransform ? FindBone(boneName, *avatarSkeletonRootTransform) : nullptr;
}

// Searches depth first and tests each transform before its children. Children are taken from last
// to first, so if two bones share a name, the one in the later branch is found.
Transform* Avatar::FindBone(std::string_view boneName, Transform& rootTransform) {
    if (rootTransform.Object().Name() == boneName) {
        return &rootTransform;
    }
    const std::vector<Transform*>& children = rootTransform.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Transform* found = FindBone(boneName, **child)) {
            return found;
        }
    }
    return nullptr;
}

int Avatar::GetSmackDirection(const Transform& other) const {
    const TrackChunkHitInfo& hit = physics->lastChunkBelowHitInfo;
    const Vec3 right = hit.waypoint.Tangent();
    // Measures which side of the avatar the other object is on, along the track's tangent. With
    // the tangent along +x and the avatar at x = 0, an object at x = 2 gives 1 and one at x = -1
    // gives -1. An object exactly level gives -1 too.
    return MathUtils::PointPlaneDistance(other.Position(), right, trans->Position()) > 0.0f ? 1 : -1;
}

void Avatar::AvatarAccessoryChanged() {
    OnAvatarAccessoryChanged();
}

void Avatar::DrawDebugShapes() {
    if (!physics || !physics->lastChunkBelowHitInfo.chunk) {
        return;
    }
    const TrackChunkHitInfo& hit = physics->lastChunkBelowHitInfo;
    // Blue marks the hit point. White and red show the track's normal and forward, magenta and
    // green the avatar's up and forward, so a tilt between rider and track is visible as a gap
    // between the lines.
    DebugDraw::Sphere(hit.hitPoint, 0.25f, Color{0.0f, 0.0f, 1.0f, 1.0f});
    DebugDraw::Line(hit.hitPoint, hit.hitPoint + hit.hitNormal * 2.0f, Color{1.0f, 1.0f, 1.0f, 1.0f});
    DebugDraw::Line(hit.hitPoint, hit.hitPoint + hit.hitForward * 2.0f, Color{1.0f, 0.0f, 0.0f, 1.0f});
    DebugDraw::Line(hit.hitPoint, hit.hitPoint + trans->Up() * 2.0f, Color{1.0f, 0.0f, 1.0f, 1.0f});
    DebugDraw::Line(hit.hitPoint, hit.hitPoint + trans->Forward() * 2.0f, Color{0.0f, 1.0f, 0.0f, 1.0f});
}

}  // namespace vallundo
