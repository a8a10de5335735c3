#pragma once

#include <string>
#include <vector>

#include <optional>

#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Avatar;
class AvatarRagdoll;
class BloodSplat;
class CharacterJoint;
class FixedJoint;
class PlayerBloodTexture;
class RigidBody;
struct Contact;

/// One limb or the trunk of a ragdoll: it owns the bone's joint to its parent, tears off at a damager with stumps on
/// both sides of the cut, is pierced by spears and held by stakes, and bleeds. At the respawn it rebuilds its joint.
class AvatarRagdollMember final : public Component {
public:
    Ref<SceneObject> internalCollider;  ///< The child that carries the member's colliders; set by the builder.
    bool stretchableBlood = false;      ///< The trunk and the head drag trails on the floor.
    bool seizure = false;               ///< The ragdoll is in an electrocution seizure.

    /// Some member of some ragdoll was torn off since a ragdoll last went live.
    static bool Dismemberment() { return dismemberment; }
    /// Some member of some ragdoll is held by a stake or a spear.
    static bool Impaled() { return staked; }

    void Describe(Fields& fields) override;

    void Initialize(Avatar& owner, AvatarRagdoll& owningRagdoll);
    void EnableRagdollMember();
    void DisableRagdollMember();
    void Dismember();
    void HurtMember();
    void PierceMember(SceneObject& spear);
    void StakeMember(SceneObject& stake);
    void Bleed();

    /// The collider object, or the member's own object when the builder gave none.
    SceneObject& MemberCollider() const;
    void SetMemberCollider(SceneObject* collider) { internalCollider = collider; }

    void EnableGoreStumps(bool enable);
    void EnableGoreStumps(bool enable, const std::vector<std::string>& toIgnore);
    void EnableParentBlood(bool enable);
    void EnableOwnBlood(bool enable);
    void EnableArticulationBlood(bool enable);
    /// True while the body side of this member still hangs on the trunk.
    static bool IsParentConnectedToSpine(const AvatarRagdollMember* member);

    AvatarRagdollMember* ParentMember() const { return parentMember; }
    CharacterJoint* Joint() const { return joint; }
    FixedJoint* StakeJoint() const { return stakeJoint; }
    const std::vector<Ref<SceneObject>>& Gore() const { return gore; }
    const std::vector<Ref<SceneObject>>& ArticulationBlood() const { return articulationBlood; }

    void OnVolumeEnter(Collider& other) override;
    void OnVolumeExit(Collider& other) override;
    void OnContactEnter(const Contact& contact) override;
    void OnContactStay(const Contact& contact) override;

    /// Floor blood: a stain where the member lies, or for the trunk and head the first stain and then a trail.
    void InitializeSplat(float firstSplatMultiplier);
    void InitializeBloodPool();
    BloodSplat* Splat() const { return splat; }

private:
    void Tick() override;

    void RetrieveGoreParts();
    void RetrieveBlood(SceneObject& stump, bool parentSide);
    static bool GoreOn();
    static void ShowStump(SceneObject& stump, bool show);
    static void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool show);
    RigidBody* Body() const;

    static bool dismemberment;
    static bool staked;

    Ref<AvatarRagdoll> ragdoll;
    Ref<AvatarRagdollMember> parentMember;
    std::vector<Ref<SceneObject>> gore;
    Ref<FixedJoint> stakeJoint;
    Ref<CharacterJoint> joint;
    Vec3 axis;
    Vec3 swingAxis;
    Vec3 anchor;
    float lowLimit = 0.0f;
    float highLimit = 0.0f;
    float swingLimit = 0.0f;
    float breakForce = 0.0f;
    Ref<RigidBody> connectedBody;
    std::vector<Ref<SceneObject>> parentBlood;
    std::vector<Ref<SceneObject>> localBlood;
    std::vector<Ref<SceneObject>> articulationBlood;
    /// The member's floor splat: from 20 m over it straight down; none over an abyss.
    std::optional<RaycastHit> FloorBelow(float lift, LayerMask mask) const;
    Bounds ColliderBounds() const;
    /// The body's velocity along the floor, with its part along the normal removed.
    Vec3 VelocityAlong(Vec3 normal) const;
    float SplatFactor() const;

    Ref<BloodSplat> splat;
    Vec3 previousPosition;
    Vec3 previousNormal;
    float splatScale = 1.0f;
    bool canSplatBlood = false;
    bool emmittedBloodPool = false;
    bool stretchedFirstSplat = true;
    bool isSpine = false;
    Ref<Avatar> avatar;
    Ref<PlayerBloodTexture> avatarBlood;
    bool avatarCanBleed = false;
};

}  // namespace vallundo
