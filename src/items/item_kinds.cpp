/*
 * Gives several kinds of item their own behaviour on top of Item: breakables smash and may throw
 * the rider back, platforms level themselves, and bombs roll, bounce off the track's edges and
 * explode. The bomb has the most state: Throw sets up physics and life, Tick steers and counts
 * down, and Explode returns it to the pool. OnInit clears what an earlier throw left behind.
 */
#include "items/item_kinds.h"

#include <cmath>

#include "avatar/action_code.h"
#include "avatar/avatar.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "character/effects/particle_system_manager.h"
#include "core/math/math_utils.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "run/pause_manager.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {

REGISTER_COMPONENT(ItemObstacle);
REGISTER_COMPONENT(ItemBreakable);
REGISTER_COMPONENT(ItemPlatform);
REGISTER_COMPONENT(ItemShakeable);
REGISTER_COMPONENT(ItemSpecial);
REGISTER_COMPONENT(ItemBomb);

bool ItemBreakable::AvatarShouldBounce(const Avatar& avatar) {
    const AvatarStateMachine* states = avatar.GetStateMachine();
    if (states != nullptr && states->GetCurrentState() == ActionCode::SLIDING) {
        return true;
    }
    const AvatarPhysics* physics = avatar.GetPhysics();
    // At exactly the average speed there is no bounce. Without physics there is no speed to judge,
    // and the answer is no.
    return physics != nullptr && physics->GetSpeed() < physics->GetAverageSpeed();
}

void ItemBreakable::OnHitByAvatar(Avatar& avatar, Collider*) {
    DestroyByAvatar(avatar);
    // The physics is tested again here because a sliding avatar gets a yes before
    // AvatarShouldBounce has looked at it.
    if (AvatarShouldBounce(avatar) && avatar.GetPhysics() != nullptr) {
        avatar.GetPhysics()->SetSimulateHitWall();
    }
}

void ItemPlatform::OnInit() {
    Item::OnInit();
    const Vec3 angles = EulerAngles(GetTransform().Rotation());
    // Only the heading survives: angles of (10, 90, 5) become (0, 90, 0). A platform that is level
    // already is not written to.
    if (angles.x != 0.0f || angles.z != 0.0f) {
        GetTransform().SetRotation(Euler(0.0f, angles.y, 0.0f));
    }
}

void ItemShakeable::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("model", model);
}

void ItemSpecial::DrawDebugShapesSelected() {
    Item::DrawDebugShapesSelected();
    DebugDraw::SolidSphere(GetTransform().Position(), 1.0f, Color(1.0f, 0.0f, 1.0f, 1.0f));
}

void ItemBomb::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("model", model);
    fields.Add("physicsColliderRadius", physicsColliderRadius);
}

void ItemBomb::OnInit() {
    Item::OnInit();
    // A bomb from the pool may still hold the life and the physics of its last throw, so both are
    // cleared before it is used again.
    lifeTime = NO_LIFE_TIME;
    DisablePhysics();
}

void ItemBomb::Throw(Vec3 velocity, Vec3 angularVelocity, float maxLifeTime) {
    EnablePhysics(velocity, angularVelocity);
    lifeTime = maxLifeTime;
}

void ItemBomb::EnablePhysics(Vec3 velocity, Vec3 angularVelocity) {
    // The components are added only while the physics is off, so that repeated calls don't stack a
    // second sphere and body on the bomb.
    if (!physicsEnabled) {
        sphereCollider = &Object().AddComponent<SphereCollider>(
            [this](SphereCollider& sphere) { sphere.SetRadius(physicsColliderRadius); });
        rb = &Object().AddComponent<RigidBody>();
        physicsEnabled = true;
    }
    rb->SetVelocity(velocity);
    rb->SetAngularVelocity(angularVelocity);
}

void ItemBomb::DisablePhysics() {
    if (!physicsEnabled) {
        return;
    }
    // Each component is tested by itself, so that one that is gone already doesn't keep the other
    // from being destroyed.
    if (rb) {
        vallundo::DestroyImmediate(rb.Get());
    }
    if (sphereCollider) {
        vallundo::DestroyImmediate(sphereCollider.Get());
    }
    rb = nullptr;
    sphereCollider = nullptr;
    physicsEnabled = false;
}

void ItemBomb::OnHitByAvatar(Avatar&, Collider*) {
    Explode();
}

void ItemBomb::Explode() {
    if (ParticleSystemManager::IsAvailable()) {
        ParticleSystemManager::Instance()->PlayExplosion(GetTransform().Position());
    }
    ReturnToPool();
}

void ItemBomb::Tick() {
    if (PauseManager::Pause()) {
        return;
    }
    // This comes before the life test, because a bomb that rolls without a time limit has to be
    // kept on the track as well.
    if (physicsEnabled) {
        KeepOnTrack();
    }
    // Exact comparison works here, since the countdown below is not reached while the sentinel is
    // set.
    if (lifeTime == NO_LIFE_TIME) {
        return;
    }
    lifeTime -= Time::DeltaTime();
    if (lifeTime < 0.0f) {
        Explode();
    }
}

void ItemBomb::KeepOnTrack() {
    // Without a track or a current path there are no edges to hold the bomb in, and it rolls on
    // freely.
    const TrackManager* track = TrackManager::IsInitialized() ? TrackManager::Instance() : nullptr;
    const TrackPath* path = track != nullptr ? track->CurrentPath() : nullptr;
    if (path == nullptr || !rb) {
        return;
    }
    const Transform& node = GetTransform();
    const TrackChunkHitInfo below =
        path->GetChunkBelowInfoWithoutPlatforms(node.Position(), DOWN, node.Forward(), physicsColliderRadius);
    // The offset is signed by side, so its size is compared with half the width; a bomb on the
    // edge itself still counts as inside.
    if (!below.chunk || std::abs(below.pathTangetDistance) <= below.waypoint.halfWidth) {
        return;
    }
    const Vec3 tangent = below.waypoint.Tangent();
    const Vec3 velocity = rb->Velocity();
    const float sideways = Dot(velocity, tangent);
    // The sideways speed is mirrored only while it points away from the middle. With a unit
    // tangent (1, 0, 0), a half width of 5, an offset of 6 and a velocity of (3, 0, 10), the
    // result is (-3, 0, 10). In the next frame the signs differ, so the bomb rolls back instead of
    // being flipped outwards again.
    if ((sideways >= 0.0f) == (below.pathTangetDistance >= 0.0f)) {
        rb->SetVelocity(velocity - 2.0f * sideways * tangent);
    }
}

void ItemBomb::DrawDebugShapesSelected() {
    Item::DrawDebugShapesSelected();
    // Shows the size that the rolling sphere will have, even before a throw has added it.
    DebugDraw::Sphere(GetTransform().Position(), physicsColliderRadius, Color(0.0f, 1.0f, 0.0f, 1.0f));
}

}  // namespace vallundo
