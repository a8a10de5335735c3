/*
 * Runs a rival's bomb through a cycle of carrying, aiming and throwing, on top of the base
 * avatar's tick. One countdown, set back only by a successful throw, decides both when a new bomb
 * appears on his back and when it may fly. OnTick calls AddBomb in the second half of the wait and
 * ThrowBomb once the countdown is below zero and the player is in range behind him. A held bomb
 * counts one reference, taken in AddBomb and given up there if the bomb is replaced.
 */
#include "avatar/npcs/npc_avatar_bombs.h"

#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/effects/particle_system_manager.h"
#include "core/math/math_utils.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "items/item_factory.h"
#include "items/item_kinds.h"
#include "run/difficulty_parameters.h"
#include "run/difficulty_progression.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(NpcAvatarBombs);

void NpcAvatarBombs::Describe(Fields& fields) {
    NpcAvatar::Describe(fields);
    fields.Require("carrierPoint", carrierPoint);
    fields.Add("itemBombId", itemBombId);
    fields.Add("throwBombPlayerDistance", throwBombPlayerDistance);
    fields.Add("timeBetweenBombs", timeBetweenBombs);
    fields.Add("bombLifeTime", bombLifeTime);
    fields.Add("bombSpeed", bombSpeed);
}

void NpcAvatarBombs::OnTick() {
    NpcAvatar::OnTick();
    PlayerAvatar* player = CharHelper::GetAvatar();
    // The countdown stands still while the game is paused or either of the two is dead; the base
    // tick above runs regardless.
    if (PauseManager::Pause() || !Alive() || player == nullptr || !player->Alive()) {
        return;
    }
    lastBombTime -= Time::DeltaTime();
    // With 5 seconds between bombs, a throw sets the countdown to 5, the next bomb appears below
    // 2.5 and may fly below 0. The countdown starts at 0, so the first tick that counts already
    // brings a bomb.
    if (lastBombTime < timeBetweenBombs / 2.0f && !carryingBomb) {
        AddBomb();
    }
    float ahead = 0.0f;
    // ThrowBomb stands last so that it runs only when the other conditions hold. When it fails,
    // the countdown stays below zero and the next tick tries again.
    if (DistanceAheadOfPlayer(ahead) && ahead >= 0.0f && ahead < throwBombPlayerDistance && lastBombTime < 0.0f &&
        ThrowBomb(*player)) {
        lastBombTime = timeBetweenBombs;
    }
}

void NpcAvatarBombs::AddBomb() {
    if (ItemBomb* held = carryingBomb.Get()) {
        held->DecreaseReference();
    }
    carryingBomb = nullptr;
    if (!ItemFactory::IsAvailable() || !carrierPoint) {
        return;
    }
    Item* made = ItemFactory::Instance()->CreateItem(itemBombId, ZERO, NO_ROTATION, ONE, false);
    auto* bomb = dynamic_cast<ItemBomb*>(made);
    // An id that yields some other kind of item leaves him without a bomb, and that item goes
    // straight back to the pool.
    if (bomb == nullptr) {
        if (made != nullptr) {
            made->ReturnToPool();
        }
        return;
    }
    bomb->IncreaseReference();
    Transform& node = bomb->GetTransform();
    node.SetParent(carrierPoint.Get(), KeepPose::Local);
    node.SetLocalPose(ZERO, NO_ROTATION);
    if (bomb->physicsColliderRadius > 0.0f) {
        // A bomb of radius 1.5 is scaled by 0.75 / 1.5 = 0.5 while carried; ThrowBomb puts the
        // scale back to one.
        node.SetLocalScale(ONE * (BOMB_CARRY_SIZE / bomb->physicsColliderRadius));
    }
    carryingBomb = bomb;
}

bool NpcAvatarBombs::ThrowBomb(PlayerAvatar& player) {
    ItemBomb* bomb = carryingBomb.Get();
    if (bomb == nullptr) {
        return false;
    }
    const Vec3 from = GetTransform().Position();
    Vec3 playerVelocity;
    if (const AvatarPhysics* playerPhysics = player.GetPhysics()) {
        playerVelocity = playerPhysics->velocity;
    }
    Vec3 aim;
    if (!MathUtils::CalculateIntersection(from, player.GetTransform().Position(), playerVelocity, bombSpeed, aim)) {
        // Out of reach: he keeps it on his back for another try. Let go first, it would hang in the air where he
        // left it and later fly at the player from there.
        return false;
    }
    Transform& node = bomb->GetTransform();
    node.SetLocalScale(ONE);
    node.SetParent(nullptr, KeepPose::World);

    float precision = 1.0f;
    if (DifficultyParameters::IsAvailable()) {
        precision =
            static_cast<float>(DifficultyParameters::Instance()->GetDifficultyByDistance().trapShootPrecision) / 100.0f;
    }
    // A precision of 80 becomes 0.8: a draw above it moves the aim by up to 0.2 * 6 = 1.2 metres
    // along x and along z. The height is left alone.
    if (precision < Random().Value()) {
        const Vec3 scatter = Random().InsideUnitSphere();
        aim.x += (1.0f - precision) * AIM_SCATTER * scatter.x;
        aim.z += (1.0f - precision) * AIM_SCATTER * scatter.z;
    }
    const Vec3 toAim = aim - node.Position();
    // At the aim point itself there is no direction to look along, so the bomb keeps the rotation
    // it has.
    if (Length(toAim) > TINY_LENGTH) {
        node.SetRotation(LookRotation(Normalized(toAim), UP));
    }
    const Vec3 forward = node.Forward();
    const Vec3 velocity(forward.x * bombSpeed, forward.y * bombSpeed + THROW_LIFT, forward.z * bombSpeed);
    bomb->Throw(velocity, velocity * SPIN_FACTOR, bombLifeTime);

    SphereCollider* bombCollider = bomb->GetComponent<SphereCollider>();
    // The bomb sets off from his own back, so the pair is told to ignore each other, or it could
    // hit him on leaving.
    if (charController && bombCollider != nullptr && charController->IsActiveAndEnabled() &&
        bombCollider->IsActiveAndEnabled()) {
        Physics::IgnoreCollision(*charController, *bombCollider);
    }
    // The bomb keeps his reference until it goes back to the pool.
    carryingBomb = nullptr;
    if (ParticleSystemManager::IsAvailable()) {
        ParticleSystemManager::Instance()->PlayNPCShootEffect(GetTransform(), Vec3(0.0f, SHOOT_EFFECT_HEIGHT, 0.0f));
    }
    return true;
}

}  // namespace vallundo
