/*
 * Throws a spear at a moving target and brings it back for the next throw. The controller
 * remembers the spear's parent and pose, works out where spear and target will meet, detaches the
 * spear and gives it its velocity. The spear then spins its model until it either sticks in solid
 * ground or is hung on a bone of the player. Reset undoes both endings. The controller's OnCreated
 * must run before Init, because Init resets the spear to the remembered pose.
 */
#include "items/weapons/spear.h"

#include "avatar/avatar.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/effects/effect_motions.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "core/math/math_utils.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/fields.h"
#include "run/difficulty_parameters.h"
#include "run/layer_constants.h"
#include "run/pause_manager.h"

namespace vallundo {
namespace {

// The widest sideways miss, in metres, at a precision of zero.
constexpr float SCATTER = 6.0f;

/// Only solid ground and what stands on it stops a spear.
bool StopsSpear(const Collider& other) {
    if (other.IsTrigger()) {
        return false;
    }
    const int layer = other.Object().Layer();
    return layer == LayerConstants::LAYER_DEFAULT || layer == LayerConstants::LAYER_CHUNK ||
           layer == LayerConstants::LAYER_PLATFORM;
}

}  // namespace

REGISTER_COMPONENT(Spear);
REGISTER_COMPONENT(SpearController);

// Spear.

void Spear::Describe(Fields& fields) {
    fields.Require("rb", rb);
    fields.Add("spearTrail", spearTrail);
    fields.Add("model", model);
}

void Spear::OnCreated() {
    trans = &GetTransform();
    if (model) {
        startingModelRotation = model->GetTransform().LocalRotation();
    }
}

void Spear::Init(SpearController& controller) {
    // Set before Reset, which uses the controller to put the spear back in its place.
    spearController = &controller;
    Reset();
}

void Spear::ShowTrail(bool show) {
    if (spearTrail) {
        spearTrail->Object().SetActive(show);
    }
}

void Spear::Reset() {
    if (spearTrail) {
        spearTrail->Reset();
    }
    ShowTrail(false);
    hitPlayer = false;
    rotate = false;
    thrown = false;
    // Stick moves the spear to the default layer, so each reset has to return it to the damage
    // layer.
    Object().SetLayer(LayerConstants::LAYER_DAMAGE);
    if (rb) {
        rb->SetVelocity(Vec3());
        rb->SetAngularVelocity(Vec3());
        rb->SetUseGravity(false);
        // The body keeps its heading in flight; the visible spin is made by turning the model in
        // Tick.
        rb->SetFreezeRotation(true);
    }
    if (model) {
        model->GetTransform().SetLocalRotation(startingModelRotation);
    }
    if (spearController) {
        spearController->ResetSpearPosition();
    }
}

void Spear::Thrown() {
    ShowTrail(true);
    rotate = true;
    thrown = true;
}

void Spear::Tick() {
    // A spear in the air holds still while the game is paused, as everything else does.
    if (PauseManager::Pause() || !rotate || !model) {
        return;
    }
    model->GetTransform().RotateLocal(AngleAxis(ROTATION_SPEED * Time::DeltaTime(), FORWARD));
}

// Solid contacts and trigger volumes end in the same place, so the spear stops whichever way its
// collider is set up.
void Spear::OnContactEnter(const Contact& contact) {
    Stick(contact.Other);
}

void Spear::OnVolumeEnter(Collider& collider) {
    Stick(collider);
}

void Spear::Stick(Collider& other) {
    // A spear already hung on the player must not be halted or change its layer when the body
    // touches the ground.
    if (hitPlayer || !StopsSpear(other)) {
        return;
    }
    if (rb) {
        rb->SetVelocity(Vec3());
        rb->SetAngularVelocity(Vec3());
        rb->SetUseGravity(false);
    }
    rotate = false;
    // From here HitPlayer does nothing, so a spear standing in the ground cannot attach itself to
    // a player who runs into it.
    thrown = false;
    ShowTrail(false);
    Object().SetLayer(LayerConstants::LAYER_DEFAULT);
}

void Spear::HitPlayer() {
    if (!thrown) {
        return;
    }
    hitPlayer = true;
    rotate = false;
    PlayerAvatar* player = CharHelper::GetAvatar();
    const char* boneName = Random().Value() > 0.5f ? "Character1_Head" : "Character1_Spine";
    Transform* bone =
        player != nullptr && player->Ragdoll() != nullptr ? player->Ragdoll()->FindRagdollBone(boneName) : nullptr;
    if (bone != nullptr) {
        // Keeping the world pose preserves the angle at which the spear struck; clearing the local
        // position then brings its origin onto the bone.
        trans->SetParent(bone, KeepPose::World);
        trans->SetLocalPosition(Vec3());
        // Hung on the body, the spear would go with it when the player's gear is rebuilt: he gives it back instead.
        player->AddExternallyAttachedSceneObjects(Object());
    } else {
        Log::Info("No bone found to attach spear.");
    }
    ShowTrail(false);
}

// Controller.

void SpearController::Describe(Fields& fields) {
    fields.Require("spear", spear);
    fields.Add("spearRigidBody", spearRigidBody);
    fields.Add("spearSpeed", spearSpeed);
}

void SpearController::OnCreated() {
    if (spear) {
        if (!spearRigidBody) {
            // An explicitly assigned body wins; otherwise the spear's own is used.
            spearRigidBody = spear->rb;
        }
        Transform& spearTransform = spear->GetTransform();
        spearParent = spearTransform.Parent();
        spearStartPosition = spearTransform.LocalPosition();
        spearStartRotation = spearTransform.LocalRotation();
    }
}

void SpearController::Init() {
    if (spear) {
        spear->Init(*this);
    }
}

void SpearController::Reset() {
    if (spear) {
        spear->Reset();
    }
}

void SpearController::ResetSpearPosition() {
    if (!spear) {
        return;
    }
    Transform& spearTransform = spear->GetTransform();
    // The parent comes first, since the stored pose is relative to it. This also takes the spear
    // off a bone it was hung on.
    spearTransform.SetParent(spearParent.Get(), KeepPose::Local);
    spearTransform.SetLocalPose(spearStartPosition, spearStartRotation);
}

bool SpearController::ThrowSpear(Avatar& target) {
    Vec3 velocity;
    if (AvatarPhysics* physics = target.GetPhysics()) {
        // The target is assumed to run along the track, so its lead follows the waypoint's
        // direction at its present speed. Without physics the velocity stays zero and the throw
        // goes to where the target stands.
        velocity = physics->lastChunkBelowHitInfo.waypoint.Forward() * physics->GetSpeed();
    }
    return ThrowSpearAt(target.GetTransform().Position(), velocity);
}

bool SpearController::ThrowSpearAt(Vec3 targetPosition, Vec3 targetVelocity) {
    if (!spear) {
        return false;
    }
    Vec3 aim;
    // When no meeting point exists, the throw is given up before the spear is touched, so it stays
    // in its holder.
    if (!MathUtils::CalculateIntersection(GetTransform().Position(), targetPosition, targetVelocity, spearSpeed, aim)) {
        return false;
    }
    float precision = 1.0f;
    if (DifficultyParameters::IsAvailable()) {
        precision =
            static_cast<float>(DifficultyParameters::Instance()->GetDifficultyByDistance().trapShootPrecision) / 100.0f;
    }
    // Precision is both the chance of a true throw and the measure of a miss. At 80, about one
    // throw in five is scattered, by up to 0.2 * 6 = 1.2 m sideways, and by a full metre up or
    // down whatever the precision. At 100 nothing is scattered.
    if (precision < Random().Value()) {
        const Vec2 circle = Random().InsideUnitCircle();
        aim.x += (1.0f - precision) * SCATTER * circle.x;
        aim.z += (1.0f - precision) * SCATTER * circle.y;
        aim.y += Random().Value() > 0.5f ? 1.0f : -1.0f;
    }
    Transform& spearTransform = spear->GetTransform();
    // Detached in world space, so that movement of the launcher no longer carries the spear along.
    spearTransform.SetParent(nullptr, KeepPose::World);
    const Vec3 toAim = aim - spearTransform.Position();
    // A zero vector has no direction, so a spear already at the aim point keeps its heading.
    if (Length(toAim) > 0.0f) {
        spearTransform.SetRotation(LookRotation(Normalized(toAim), UP));
    }
    if (spearRigidBody) {
        // Must follow the turn above, as the velocity is taken from the new heading. Reset has
        // switched gravity off, so the path is a straight line.
        spearRigidBody->SetVelocity(spearTransform.Forward() * spearSpeed);
        spearRigidBody->SetAngularVelocity(Vec3(0.0f, 0.0f, 20.0f));
    }
    spear->Thrown();
    return true;
}

}  // namespace vallundo
