// The character builder's half that turns the body's plain copy of the skeleton into a physics rig.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "avatar/avatar.h"
#include "character/avatar_parts.h"
#include "character/char_builder.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "character/ragdoll/avatar_ragdoll_member.h"
#include "core/layer_utils.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "run/layer_constants.h"

namespace vallundo {

namespace {

// Scales the masses in BODIES: 0.2 there becomes a mass of 2 on the body.
constexpr float MASS_FACTOR = 10.0f;
constexpr float RAGDOLL_DRAG = 0.3f;
constexpr float RAGDOLL_ANGULAR_DRAG = 0.2f;
// A bone shorter than this gets a zero direction instead of a division by almost nothing.
constexpr float MIN_BONE_LENGTH = 1e-5f;
constexpr float CAPSULE_CAP_SHARE = 0.15f;  ///< Of the radius, added to a measured capsule's height.
// Without the underscore, because ValidateBoneName compares only the part in front of it.
constexpr std::string_view BONE_PREFIX = "Character1";

struct BodyRow {
    std::string_view bone;
    float mass;
};

// The masses add up to 1.9, so the whole rig weighs 19 after MASS_FACTOR. A bone that the skeleton
// lacks is skipped by addRigidBody.
constexpr BodyRow BODIES[] = {
    {"Spine", 0.2f},     {"Hips", 0.1f},      {"Head", 0.2f},        {"RightArm", 0.1f}, {"RightForeArm", 0.2f},
    {"RightHand", 0.1f}, {"LeftArm", 0.1f},   {"LeftForeArm", 0.2f}, {"LeftHand", 0.1f}, {"RightUpLeg", 0.1f},
    {"RightLeg", 0.1f},  {"RightFoot", 0.1f}, {"LeftUpLeg", 0.1f},   {"LeftLeg", 0.1f},  {"LeftFoot", 0.1f},
};

// One joint: the host bone carries it and the connected bone is its neighbour towards the hips.
// low and high bound the twist about axis, swing bounds the swing. member gives the host an
// AvatarRagdollMember, without which it cannot be torn off by itself; hands and feet have none and
// go with the forearm or shin.
struct JointRow {
    std::string_view host;
    std::string_view connected;
    Vec3 axis;
    Vec3 swingAxis;
    Vec3 anchor;
    float low;
    float high;
    float swing;
    bool member;
    bool stretchableBlood;
};

// Limits are the connected body's turn as the host sees it, so the host bends the other way: knees fold back by 80,
// thighs swing forward by 70, elbows forward by 90, arms down by 70, the head forward by 40.
const JointRow JOINTS[] = {
    {"Spine", "Hips", {-1, 0, 0}, {0, -1, 0}, {0, -0.16f, 0}, -20, 20, 10, true, true},
    {"Head", "Spine", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, -40, 25, 25, true, true},
    {"RightArm", "Spine", {0, 0, -1}, {1, 0, 0}, {0, 0, 0}, -70, 10, 50, true, false},
    {"RightForeArm", "RightArm", {0, -1, 0}, {1, 0, 0}, {0, 0, 0}, -90, 0, 0, true, false},
    {"RightHand", "RightForeArm", {0, -1, 0}, {1, 0, 0}, {0, 0, 0}, -90, 0, 0, false, false},
    {"LeftArm", "Spine", {0, 0, 1}, {-1, 0, 0}, {0, 0, 0}, -70, 10, 50, true, false},
    {"LeftForeArm", "LeftArm", {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, -90, 0, 0, true, false},
    {"LeftHand", "LeftForeArm", {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, -90, 0, 0, false, false},
    {"RightUpLeg", "Hips", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, -20, 70, 30, true, false},
    {"RightLeg", "RightUpLeg", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, -80, 0, 0, true, false},
    {"RightFoot", "RightLeg", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, 10, 5, 0, false, false},
    {"LeftUpLeg", "Hips", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, -20, 70, 30, true, false},
    {"LeftLeg", "LeftUpLeg", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, -80, 0, 0, true, false},
    {"LeftFoot", "LeftLeg", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, 10, 0, 0, false, false},
};

// This and the two sizes below reach a new capsule only when the next bone is missing. With a next
// bone AddCapsuleCollider works out its own values, even without a mesh.
constexpr Vec3 LEG_FALLBACK_CENTER{0.0f, -0.075f, 0.0f};
constexpr float LIMB_FALLBACK_RADIUS = 0.035f;
constexpr float LIMB_FALLBACK_HEIGHT = 0.15f;
// Index of the local axis along which a capsule lies.
constexpr int AXIS_X = 0;
constexpr int AXIS_Y = 1;
constexpr int AXIS_Z = 2;

// The result goes on unchecked to the add functions, which return at once on a null bone.
Transform* Bone(SceneObject& ragdoll, std::string_view part) {
    return CharBuilder::FindTransformRecursive(ragdoll, std::string("Character1_") + std::string(part));
}

// Null for the hips, hands and feet, which get no member, and for any bone before SetupRagdoll has
// gone through JOINTS.
AvatarRagdollMember* MemberOf(const Transform& bone) {
    return bone.Object().GetComponent<AvatarRagdollMember>();
}

/// The child that carries a bone's collider, as the member sees it.
Transform& MakeContainer(Transform& bone) {
    // The collider sits on a child so that it can be turned to fit the limb without turning the
    // bone, whose axes the joint uses. It starts exactly on the bone, with the bone's orientation.
    SceneObject& container = CreateObject("Collider", &bone);
    Transform& transform = container.GetTransform();
    transform.SetLocalPose(ZERO, NO_ROTATION);
    transform.SetLocalScale(ONE);
    container.SetLayer(LayerConstants::LAYER_RAGDOLL);
    // The member must exist by now, or it would fall back to its own object, which has no collider
    // of this kind. That is why the joints are made before the colliders.
    if (AvatarRagdollMember* member = MemberOf(bone)) {
        member->SetMemberCollider(&container);
    }
    return transform;
}

// Turns a world size into a local one. An axis scaled to zero is divided by 1 instead: a size of
// 0.4 gives 0.2 at scale 2 and stays 0.4 at scale 0.
Vec3 Divide(Vec3 size, Vec3 scale) {
    const auto safe = [](float value) { return std::abs(value) > FLT_MIN ? value : 1.0f; };
    return {size.x / safe(scale.x), size.y / safe(scale.y), size.z / safe(scale.z)};
}

float LargestAbs(Vec3 vector) {
    return std::max({std::abs(vector.x), std::abs(vector.y), std::abs(vector.z)});
}

}  // namespace

// Gives the part after the underscore, or an empty string for a name that is no plain bone:
// Character1_LeftArm gives LeftArm, while Character1_, Character1_Left_Arm and LeftArm are
// refused.
std::string CharBuilder::ValidateBoneName(const Transform& bone) {
    const std::string& name = bone.Object().Name();
    const std::size_t split = name.find('_');
    if (split == std::string::npos || name.substr(0, split) != BONE_PREFIX ||
        name.find('_', split + 1) != std::string::npos || split + 1 >= name.size()) {
        return {};
    }
    return name.substr(split + 1);
}

// Finds the renderer whose bounds size the bone's collider. Only direct children with Mesh in
// their name count, and stumps are left out, since their gore would falsify the size. The first
// match that has a renderer wins; null means the caller must do without a measured size.
Renderer* CharBuilder::ValidateBoneMesh(const Transform& bone) {
    if (ValidateBoneName(bone).empty()) {
        return nullptr;
    }
    for (Transform* child : bone.Children()) {
        const SceneObject& object = child->Object();
        if (object.Tag() == "Gore" || object.Name().find("Mesh") == std::string::npos) {
            continue;
        }
        if (Renderer* renderer = object.GetComponent<Renderer>()) {
            return renderer;
        }
    }
    return nullptr;
}

// Measures bounds along the container's own axes. Each entry of aabb scales the full size into a
// point, and the largest absolute projection on right, up and forward is kept, so the result is
// never negative. It depends on the container's rotation, which must be final before the call.
Vec3 CharBuilder::TransformAABB(const Transform& container, const Bounds& bounds) {
    const Vec3 size = bounds.Extents * 2.0f;
    const Vec3 right = container.Right();
    const Vec3 up = container.Up();
    const Vec3 forward = container.Forward();
    Vec3 result = ZERO;
    for (const Vec3& k : aabb) {
        const Vec3 q = k * size;
        result.x = std::max(result.x, std::abs(Dot(q, right)));
        result.y = std::max(result.y, std::abs(Dot(q, up)));
        result.z = std::max(result.z, std::abs(Dot(q, forward)));
    }
    return result;
}

void CharBuilder::SetLayerRecursively(Transform* transform, int layer) {
    LayerUtils::SetLayerRecursively(transform, layer);
}

// An existing body is reused and its settings overwritten, so a bone does not end up with two.
// Returns null for a missing bone.
RigidBody* CharBuilder::addRigidBody(Transform* bone, float mass) {
    if (bone == nullptr) {
        return nullptr;
    }
    SceneObject& object = bone->Object();
    RigidBody* body = object.GetComponent<RigidBody>();
    if (body == nullptr) {
        body = &object.AddComponent<RigidBody>();
    }
    body->SetMass(mass * MASS_FACTOR);
    body->SetKinematic(false);
    body->Drag = RAGDOLL_DRAG;
    body->AngularDrag = RAGDOLL_ANGULAR_DRAG;
    object.SetLayer(LayerConstants::LAYER_RAGDOLL);
    return body;
}

// The connected bone must already have its body, or the joint is tied to null; SetupRagdoll
// therefore adds the bodies first. A joint already on the host is reused with new settings. The
// break force is ignored, as these joints never break.
CharacterJoint* CharBuilder::addJoint(Transform* host, Transform* connected, Vec3 axis, Vec3 swingAxis, Vec3 anchor,
                                      float lowLimit, float highLimit, float swingLimit, float /*breakForce*/) {
    if (host == nullptr || connected == nullptr) {
        return nullptr;
    }
    RigidBody* connectedBody = connected->Object().GetComponent<RigidBody>();
    CharacterJoint* joint = host->Object().GetComponent<CharacterJoint>();
    if (joint == nullptr) {
        joint = &host->Object().AddComponent<CharacterJoint>();
    }
    joint->Axis = axis;
    joint->SwingAxis = swingAxis;
    joint->Anchor = anchor;
    joint->LowTwistLimit = lowLimit;
    joint->HighTwistLimit = highLimit;
    joint->Swing1Limit = swingLimit;
    joint->SetConnectedBody(connectedBody);
    return joint;
}

// Fits a capsule to a limb in one of three ways: from the mesh bounds, from the distance to the
// next bone if there is no mesh, or from the given values if there is no next bone. A capsule
// already on the bone itself just takes the given values and no container is made.
void CharBuilder::AddCapsuleCollider(Transform* bone, Transform* next, Vec3 center, float radius, float height,
                                     int direction) {
    if (bone == nullptr) {
        return;
    }
    if (auto* own = bone->Object().GetComponent<CapsuleCollider>()) {
        own->SetCenter(center);
        own->SetRadius(radius);
        own->SetHeight(height);
        own->SetDirection(direction);
        return;
    }
    Transform& container = MakeContainer(*bone);
    if (next != nullptr && bone->Object().Name().find('_') != std::string::npos) {
        // Points the container's z axis along the limb. The sizes below are measured on that
        // footing, the height against the z scale.
        container.LookAt(next->Position(), bone->Up());
        const Vec3 d = next->Position() - bone->Position();
        const float length = Length(d);
        const Vec3 n = length > MIN_BONE_LENGTH ? d / length : ZERO;
        const Vec3 scale = container.WorldScale();
        // The extents are split along the limb direction n: the part along it gives the height,
        // the largest component of the rest the radius. For n = (0, -1, 0), extents (0.05, 0.2,
        // 0.06) and scale 1, p is (0.05, 0, 0.06), so the radius is 0.06 and the height 0.4 + 0.15
        // * 0.06 = 0.409.
        if (Renderer* mesh = ValidateBoneMesh(*bone)) {
            const Bounds bounds = mesh->WorldBounds();
            const Vec3 e = bounds.Extents;
            const float nn = Dot(n, n);
            // With both bones in one place n is zero, and the whole extents are taken rather than
            // dividing by zero.
            const Vec3 p = nn < FLT_MIN ? e : e - n * (Dot(e, n) / nn);
            radius = LargestAbs(p) / scale.x;
            height = std::abs(Dot(n, e * 2.0f)) / scale.z + CAPSULE_CAP_SHARE * radius;
            center = container.InverseTransformPoint(bounds.Center);
        } else {
            Log::Warning("Warning: bone {}mesh not found. Capsule collider size will not be accurate",
                         bone->Object().Name());
            const float span = length / bone->WorldScale().z;
            center = Vec3(0.0f, 0.0f, span * 0.5f);
            radius = 0.01f;
            height = span + 0.01f;
        }
        // Replaces the caller's axis, which fits the bone and not the turned container.
        direction = AXIS_Z;
    }
    container.Object().AddComponent<CapsuleCollider>([&](CapsuleCollider& capsule) {
        capsule.SetCenter(center);
        capsule.SetRadius(radius);
        capsule.SetHeight(height);
        capsule.SetDirection(direction);
    });
}

// With a next bone the box is turned to point at it; without one it is set upright in the world.
// Without a mesh there is nothing to measure, and centre and size stay zero.
void CharBuilder::AddBoxCollider(Transform* bone, Transform* next) {
    if (bone == nullptr) {
        return;
    }
    Transform& container = MakeContainer(*bone);
    const Vec3 scale = container.WorldScale();
    Vec3 center = ZERO;
    Vec3 size = ZERO;
    Renderer* mesh = ValidateBoneMesh(*bone);
    if (next != nullptr) {
        container.LookAt(next->Position(), bone->Up());
        if (mesh != nullptr) {
            const Bounds bounds = mesh->WorldBounds();
            const Vec3 full = bounds.Extents * 2.0f;
            // Absolute: an axis that points against the bounds' diagonal measures the same width.
            size = Vec3(std::abs(Dot(container.Right(), full)) / scale.x, std::abs(Dot(container.Up(), full)) / scale.y,
                        std::abs(Dot(container.Forward(), full)) / scale.z);
            center = container.InverseTransformPoint(bounds.Center);
        }
    } else if (mesh != nullptr) {
        // The rotation comes before the measuring, because both the centre and the size are worked
        // out in the container's axes.
        container.SetRotation(NO_ROTATION);
        const Bounds bounds = mesh->WorldBounds();
        center = container.InverseTransformPoint(bounds.Center);
        size = Divide(TransformAABB(container, bounds), scale);
    }
    container.Object().AddComponent<BoxCollider>([&](BoxCollider& box) {
        box.SetCenter(center);
        box.SetSize(size);
    });
}

// Fits a box to the foot mesh, turned about the vertical by the angle. The turn must come before
// the measuring, and SetupRagdoll passes opposite angles so that the two feet mirror each other.
void CharBuilder::AddFootCollider(Transform* bone, float angle, float widthMultiplier) {
    if (bone == nullptr) {
        return;
    }
    if (auto* own = bone->Object().GetComponent<BoxCollider>()) {
        own->SetCenter(ZERO);
        own->SetSize(ZERO);
        return;
    }
    Transform& container = MakeContainer(*bone);
    const Vec3 scale = container.WorldScale();
    Vec3 center = ZERO;
    Vec3 size = ZERO;
    if (Renderer* mesh = ValidateBoneMesh(*bone)) {
        container.SetRotation(Euler(0.0f, angle, 0.0f));
        const Bounds bounds = mesh->WorldBounds();
        center = container.InverseTransformPoint(bounds.Center);
        size = Divide(TransformAABB(container, bounds), scale);
        // Only the width changes; height and length stay as measured.
        size.x *= widthMultiplier;
    }
    container.Object().AddComponent<BoxCollider>([&](BoxCollider& box) {
        box.SetCenter(center);
        box.SetSize(size);
    });
}

void CharBuilder::addSphereCollider(Transform* bone, Vec3 worldCenter, float radius) {
    if (bone == nullptr) {
        return;
    }
    if (auto* own = bone->Object().GetComponent<SphereCollider>()) {
        own->SetCenter(worldCenter);
        own->SetRadius(radius);
        return;
    }
    // The container's rotation is reset before the world centre is turned into its local space, so
    // the centre fits the final orientation. The radius is used as given, not divided by the
    // scale.
    Transform& container = MakeContainer(*bone);
    container.SetRotation(NO_ROTATION);
    const Vec3 center = container.InverseTransformPoint(worldCenter);
    container.Object().AddComponent<SphereCollider>([&](SphereCollider& sphere) {
        sphere.SetCenter(center);
        sphere.SetRadius(radius);
    });
}

// Builds the rig in an order that later steps rely on: bodies, then the joints that tie them, with
// the members, then the colliders that register with the members. Copies of the snowboard, head
// and scarf are hung on last. A null snowboard, head or scarf is skipped, and without a ragdoll
// skeleton nothing is done.
void CharBuilder::SetupRagdoll(Avatar& avatar, AvatarBody& body, AvatarHead* head, AvatarSnowboard* snowboard,
                               const std::vector<Ref<SceneObject>>& goreObjects, SceneObject* scarf) {
    if (!body.ragdoll) {
        return;
    }
    SceneObject& ragdoll = *body.ragdoll;
    ragdoll.GetTransform().SetParent(&avatar.GetTransform());

    for (const BodyRow& row : BODIES) {
        addRigidBody(Bone(ragdoll, row.bone), row.mass);
    }
    for (const JointRow& row : JOINTS) {
        Transform* host = Bone(ragdoll, row.host);
        CharacterJoint* joint = addJoint(host, Bone(ragdoll, row.connected), row.axis, row.swingAxis, row.anchor,
                                         row.low, row.high, row.swing, INFINITY);
        // A member already on the host is kept and only its blood flag is set again. Missing bones
        // give no joint and so no member.
        if (joint != nullptr && row.member) {
            AvatarRagdollMember& member = host->Object().GetComponent<AvatarRagdollMember>() != nullptr
                                              ? *host->Object().GetComponent<AvatarRagdollMember>()
                                              : host->Object().AddComponent<AvatarRagdollMember>();
            member.stretchableBlood = row.stretchableBlood;
        }
    }

    Transform* spine = Bone(ragdoll, "Spine");
    Transform* rightFoot = Bone(ragdoll, "RightFoot");
    Transform* leftFoot = Bone(ragdoll, "LeftFoot");
    // Trunk and hips have no single next bone to point at, so their boxes stand upright.
    AddBoxCollider(spine, nullptr);
    AddBoxCollider(Bone(ragdoll, "Hips"), nullptr);
    AddCapsuleCollider(Bone(ragdoll, "RightUpLeg"), Bone(ragdoll, "RightLeg"), LEG_FALLBACK_CENTER,
                       LIMB_FALLBACK_RADIUS, LIMB_FALLBACK_HEIGHT, AXIS_Y);
    AddCapsuleCollider(Bone(ragdoll, "RightLeg"), rightFoot, LEG_FALLBACK_CENTER, LIMB_FALLBACK_RADIUS,
                       LIMB_FALLBACK_HEIGHT, AXIS_Y);
    AddFootCollider(rightFoot, body.footAngle, body.footWidthMultiplier);
    AddCapsuleCollider(Bone(ragdoll, "LeftUpLeg"), Bone(ragdoll, "LeftLeg"), LEG_FALLBACK_CENTER, LIMB_FALLBACK_RADIUS,
                       LIMB_FALLBACK_HEIGHT, AXIS_Y);
    AddCapsuleCollider(Bone(ragdoll, "LeftLeg"), leftFoot, LEG_FALLBACK_CENTER, LIMB_FALLBACK_RADIUS,
                       LIMB_FALLBACK_HEIGHT, AXIS_Y);
    AddFootCollider(leftFoot, -body.footAngle, body.footWidthMultiplier);
    AddCapsuleCollider(Bone(ragdoll, "RightArm"), Bone(ragdoll, "RightForeArm"), Vec3(0.07f, 0.0f, 0.0f),
                       LIMB_FALLBACK_RADIUS, LIMB_FALLBACK_HEIGHT, AXIS_X);
    // The forearm's box is aimed at the hand. The hands have bodies and joints but get no collider
    // of their own here.
    AddBoxCollider(Bone(ragdoll, "RightForeArm"), Bone(ragdoll, "RightHand"));
    AddCapsuleCollider(Bone(ragdoll, "LeftArm"), Bone(ragdoll, "LeftForeArm"), Vec3(-0.07f, 0.0f, 0.0f),
                       LIMB_FALLBACK_RADIUS, LIMB_FALLBACK_HEIGHT, AXIS_X);
    AddBoxCollider(Bone(ragdoll, "LeftForeArm"), Bone(ragdoll, "LeftHand"));

    AvatarRagdoll* avatarRagdoll = avatar.GetComponent<AvatarRagdoll>();
    if (snowboard != nullptr && rightFoot != nullptr) {
        const Transform& board = snowboard->GetTransform();
        // The copy is taken before the colliders are removed from the built board's mesh further
        // down. It hangs on the right foot but has a body of its own, and no joint is added to it
        // here.
        SceneObject& copy = Instantiate(snowboard->Object(), board.Position(), board.Rotation());
        copy.GetTransform().SetParent(rightFoot);
        copy.GetTransform().SetLocalScale(board.LocalScale());
        copy.SetName("Ragdoll snowboard");
        copy.AddComponent<RigidBody>([](RigidBody& rigid) {
            rigid.Drag = RAGDOLL_DRAG;
            rigid.AngularDrag = RAGDOLL_ANGULAR_DRAG;
        });
        // Comes after the parenting and covers the board's children too, unlike the bones, whose
        // layer is set one object at a time.
        SetLayerRecursively(&copy.GetTransform(), LayerConstants::LAYER_RAGDOLL);
        if (avatarRagdoll != nullptr) {
            avatarRagdoll->avatarRagdollSnowboardTransform = &copy.GetTransform();
        }
        // The ragdoll's board keeps neither the effects nor the AvatarSnowboard component, so it
        // does not act as a second working snowboard.
        if (Transform* effects = copy.GetTransform().Find("fxContainer")) {
            DestroyImmediate(&effects->Object());
        }
        if (AvatarSnowboard* copied = copy.GetComponent<AvatarSnowboard>()) {
            DestroyImmediate(copied);
        }
        if (snowboard->mesh) {
            // These colliders belong to the built board, not to the copy.
            for (Collider* collider : snowboard->mesh->Object().GetComponents<Collider>()) {
                vallundo::Destroy(collider);
            }
        }
    }

    Transform* headBone = Bone(ragdoll, "Head");
    if (head != nullptr && headBone != nullptr) {
        const Transform& built = head->GetTransform();
        SceneObject& copy = Instantiate(head->Object(), built.Position(), built.Rotation());
        // The world scale is set before the head is hung on the bone; the board above takes its
        // local scale after the parenting. The radius below reads the local scale that results
        // here.
        copy.GetTransform().SetLocalScale(built.WorldScale());
        copy.GetTransform().SetParent(headBone);
        copy.SetName("Head");
        AvatarHead* copiedHead = copy.GetComponent<AvatarHead>();
        // The bone's position serves when the head has no mesh or no renderer. Otherwise the
        // centre comes from the built head's bounds, with inactive renderers searched as well.
        Vec3 center = headBone->Position();
        if (head->mesh) {
            if (Renderer* renderer = head->mesh->Object().GetComponentInChildren<Renderer>(Search::IncludeInactive)) {
                center = renderer->WorldBounds().Center;
            }
        }
        // The largest axis of the scale counts, so the sphere covers a head that is stretched one
        // way: a radius of 0.1 at scale (1, 1.2, 1) gives 0.12.
        const float radius = (copiedHead != nullptr ? copiedHead->colliderRadius : head->colliderRadius) *
                             LargestAbs(copy.GetTransform().LocalScale());
        addSphereCollider(headBone, center, radius);
        if (copiedHead != nullptr) {
            // The neck stump moves to the bone before Clean and the removal of the component.
            // RetrieveGoreParts looks for stumps among a bone's direct children only, so it would
            // not find one left inside the head's copy.
            if (copiedHead->neckGore) {
                copiedHead->neckGore->GetTransform().SetParent(headBone);
            }
            copiedHead->Clean();
            DestroyImmediate(copiedHead);
        }
    }

    // The scarf's copy gets no body or collider here and simply follows the trunk.
    if (scarf != nullptr && spine != nullptr) {
        const Transform& worn = scarf->GetTransform();
        SceneObject& copy = Instantiate(*scarf, worn.Position(), worn.Rotation());
        copy.GetTransform().SetLocalScale(worn.WorldScale());
        copy.GetTransform().SetParent(spine);
        copy.SetName("Scarf");
    }

    // Stumps start hidden and stay so until a tear or a hurt shows them through the members.
    for (const Ref<SceneObject>& stump : goreObjects) {
        if (stump) {
            stump->SetActive(false);
        }
    }
}

}  // namespace vallundo
