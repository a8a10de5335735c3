#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace vallundo {

class Avatar;
class AvatarRagdollMember;
class Collider;
class RigidBody;

/// The rider's ragdoll: the unanimated copy of the skeleton that takes over from the animated body at a death. It
/// takes the riding pose and speed, lets physics tumble it, hurts one member when nothing was torn, shakes an
/// electrocuted body, and gives the body back at the respawn.
class AvatarRagdoll final : public Component {
public:
    /// An animated bone and the ragdoll bone of the same name, with the latter's local pose as the builder left it.
    struct RagdollBoneRelationship {
        Ref<Transform> fromTransform;
        Ref<Transform> toTransform;
        Vec3 originalPosition;
        Quat originalRotation = NO_ROTATION;
        Vec3 originalScale = ONE;
    };

    int maxDismemberment = 3;                           ///< Members that this death may tear off.
    Ref<SceneObject> avatarRagdollSceneObject;          ///< The body's ragdoll copy; set by the builder.
    Ref<Transform> avatarRagdollSkeletonRootTransform;  ///< Its "Character1_Reference".
    Ref<Transform> avatarRagdollSnowboardTransform;     ///< The ragdoll's own board, with its body.
    float TimeToCheckDismemberment = 0.2f;              ///< Seconds before one member is hurt, when none was torn.
    int seizureMaxFrames = 200;                         ///< Longest span of shaking or rest, in frames.

    void Describe(Fields& fields) override;

    /// Pairs the bones, gathers the bodies and colliders and readies the members; leaves the component off.
    void Initialize(Avatar& owner);
    void EnableRagdoll();
    /// Harmless on a ragdoll that is already put away.
    void DisableRagdoll();
    bool CanDismember() const;
    void Dismember();
    Transform* FindRagdollBone(std::string_view boneName) const;
    /// Solid member colliders when true, triggers when false.
    void EnableRagdollMemberCollisions(bool enable);
    void SetSeizure(bool seizure);
    void HurtRandomMember();
    void ExplodeRandomMember();

    bool SeizureActive() const { return seizureActive; }
    bool IsLive() const { return live; }
    int DismemberCount() const { return dismemberCount; }
    const std::vector<AvatarRagdollMember*>& Members() const { return ragdollMembers; }

private:
    void Tick() override;
    /// The lightning's flash on the body alone, as a seizure starts; none where the scene has no lightning.
    void FlashCharacter();

    void BuildRagdollBoneRelationships(Transform& from, Transform& to, std::vector<RagdollBoneRelationship>& list);
    void IgnoreRagdollCollisions();
    void UpdateRagdollTransforms();
    void UpdateRagdollSpeed();
    void ResetRagdollTransforms();

    std::vector<RagdollBoneRelationship> ragdollBoneRelationships;
    std::vector<AvatarRagdollMember*> ragdollMembers;
    Vec3 snowboardDefaultPosition;
    Quat snowboardDefaultRotation = NO_ROTATION;
    Ref<Avatar> avatar;
    float timer = 0.0f;
    std::vector<Ref<RigidBody>> skeletonRigidBodies;
    std::vector<std::string> skeletonRigidBodiesNames;
    Ref<RigidBody> skeletonSnowboardRigidBody;
    int dismemberCount = 0;
    std::map<std::string, Ref<Collider>, std::less<>> colliderMap;
    bool hurtChecked = false;
    int seizureFrameCounter = 0;
    int seizureFrameNext = 0;
    bool seizureActive = false;
    bool live = false;
};

}  // namespace vallundo
