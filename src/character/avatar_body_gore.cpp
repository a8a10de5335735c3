// The authoring of a body's gore stumps: where each one sits on the ragdoll's bones.

#include <cmath>
#include <string>

#include "character/avatar_parts.h"
#include "character/char_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

// Bone objects carry this prefix and stump patterns leave it out, so it has to be added before the
// two names are compared.
constexpr std::string_view BONE_PREFIX = "Character1_";
constexpr float SAME_PLACE = 1e-5f;

/// The three parts of a stump pattern's name; empty unless there are exactly three.
std::vector<std::string> NameParts(const std::string& name) {
    // "Any_Spine_Head" gives "Any", "Spine" and "Head"; "Spine_Head" or a name with four parts
    // gives an empty list.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t split = name.find('_', start);
        // For the last part `split` is npos, and the huge count that results is cut by substr to
        // the end of the name.
        parts.push_back(name.substr(start, split - start));
        if (split == std::string::npos) {
            break;
        }
        start = split + 1;
    }
    return parts.size() == 3 ? parts : std::vector<std::string>{};
}

Vec3 DirectionBetween(const Transform& from, const Transform& to) {
    const Vec3 offset = to.Position() - from.Position();
    const float length = Length(offset);
    // Points that coincide give a zero vector instead of a division by almost nothing.
    return length > SAME_PLACE ? offset / length : ZERO;
}

}  // namespace

REGISTER_COMPONENT(GoreChunkPreviewer);
REGISTER_COMPONENT(RagdollMeshHelper);

// Adds nothing, not even the base component's fields: being present on the object is all that this
// marker says.
void GoreChunkPreviewer::Describe(Fields& /*fields*/) {}

void RagdollMeshHelper::Describe(Fields& /*fields*/) {}

std::string AvatarBody::ValidateBoneName(const Transform& bone) {
    return CharBuilder::ValidateBoneName(bone);
}

Renderer* AvatarBody::ValidateBoneMesh(const Transform& bone) {
    return CharBuilder::ValidateBoneMesh(bone);
}

std::vector<SceneObject*> AvatarBody::FindGoreMembers(const SceneObject& bone, const SceneObject* container) {
    std::vector<SceneObject*> found;
    if (container == nullptr) {
        return found;
    }
    for (Transform* child : container->GetTransform().Children()) {
        const std::vector<std::string> parts = NameParts(child->Object().Name());
        // This comparison is exact in case. It works for a bone spelled "character1_spine" because
        // FindTransformRecursive, which ApproximateGore uses to fetch bones, has renamed it by
        // then.
        if (!parts.empty() && std::string(BONE_PREFIX) + parts[1] == bone.Name()) {
            found.push_back(&child->Object());
        }
    }
    return found;
}

void AvatarBody::ApproximateGore(const SceneObject* container) {
    if (!ragdoll) {
        return;
    }
    // Drops the references only; stumps from an earlier run stay on their bones unless ClearGore
    // has destroyed them first.
    goreList.clear();
    // Gives null for a bone that is absent or inactive, and AddGoreMember then skips that pair.
    const auto bone = [this](std::string_view name) {
        return FindTransformRecursive(*ragdoll, std::string(BONE_PREFIX) + std::string(name));
    };
    Transform* hips = bone("Hips");
    Transform* spine = bone("Spine");
    const Quat none = NO_ROTATION;
    const Quat left = AngleAxis(-90.0f, UP);
    const Quat right = AngleAxis(90.0f, UP);
    const Quat back = AngleAxis(-180.0f, RIGHT);
    // addSelf is false for these three pairs because they share the spine: its own stump would
    // otherwise be made three times. The spine-to-spine call below makes it once.
    AddGoreMember(spine, bone("RightArm"), container, false, none, left, 0.3f);
    AddGoreMember(spine, bone("LeftArm"), container, false, none, right, 0.3f);
    AddGoreMember(spine, bone("Head"), container, false, none, none, 0.0f);
    AddGoreMember(hips, bone("LeftUpLeg"), container, false);
    AddGoreMember(hips, bone("RightUpLeg"), container, false);
    AddGoreMember(hips, spine, container, true);
    AddGoreMember(spine, spine, container, true);
    // The first rotation is for the bone's own stump and the second for the one facing the next
    // bone: "Any_LeftArm_LeftArm" gets `left`, "Any_LeftArm_LeftForeArm" gets `right`.
    AddGoreMember(bone("LeftArm"), bone("LeftForeArm"), container, true, left, right, 1.0f);
    AddGoreMember(bone("LeftForeArm"), bone("LeftHand"), container, true, left, none, 0.25f);
    AddGoreMember(bone("LeftUpLeg"), bone("LeftLeg"), container, true, none, back, 1.25f);
    AddGoreMember(bone("LeftLeg"), bone("LeftFoot"), container, true, none, none, 1.0f);
    AddGoreMember(bone("RightArm"), bone("RightForeArm"), container, true, right, left, 1.0f);
    AddGoreMember(bone("RightForeArm"), bone("RightHand"), container, true, right, none, 0.25f);
    AddGoreMember(bone("RightUpLeg"), bone("RightLeg"), container, true, none, back, 1.25f);
    AddGoreMember(bone("RightLeg"), bone("RightFoot"), container, true, none, none, 1.0f);
}

void AvatarBody::RescaleGore() {
    for (const Ref<SceneObject>& stump : goreList) {
        if (stump) {
            // Multiplies the present scale, which already holds the factor from placement: with
            // goreScale 2, a stump placed at 2 goes to 4.
            stump->GetTransform().SetLocalScale(stump->GetTransform().LocalScale() * goreScale);
        }
    }
}

void AvatarBody::ClearGore() {
    for (const Ref<SceneObject>& stump : goreList) {
        if (stump) {
            DestroyImmediate(stump.Get());
        }
    }
    goreList.clear();
}

void AvatarBody::AddGoreMember(Transform* bone, Transform* next, const SceneObject* container, bool addSelf,
                               Quat selfGoreRotationFix, Quat nextGoreRotationFix, float estimationMultiplier) {
    if (bone == nullptr || next == nullptr) {
        return;
    }
    const std::string own = ValidateBoneName(*bone);
    const std::string facing = ValidateBoneName(*next);
    if (own.empty() || facing.empty()) {
        return;
    }
    for (SceneObject* pattern : FindGoreMembers(bone->Object(), container)) {
        // Index 2 exists because FindGoreMembers returns only patterns whose names have three
        // parts.
        const std::string stumpName = NameParts(pattern->Name())[2];
        const bool self = stumpName == own;
        if (stumpName != facing && !(addSelf && self)) {
            continue;
        }
        SceneObject& copy = Instantiate(*pattern, bone);
        // The zero position matters later: PlaceGoreMember starts from it when the stump belongs
        // to the bone itself.
        copy.GetTransform().SetLocalPose(ZERO, NO_ROTATION);
        // The fix is on the right, so it turns the stump within its own frame before that frame is
        // aimed down the bone.
        copy.GetTransform().SetRotation(LookRotation(DirectionBetween(*bone, *next)) *
                                        (self ? selfGoreRotationFix : nextGoreRotationFix));
        copy.SetTag("Gore");
        // The short name holds no underscore, so the stump cannot be mistaken for a "Character1_"
        // bone in a later lookup by name.
        copy.SetName(stumpName);
        copy.AddComponent<GoreChunkPreviewer>();
        PlaceGoreMember(*bone, *next, copy.GetTransform(), estimationMultiplier, self);
        goreList.push_back(&copy);
    }
}

void AvatarBody::AddGoreMember(Transform* bone, Transform* next, const SceneObject* container, bool positionOnSelf) {
    if (bone == nullptr || next == nullptr || ValidateBoneName(*bone).empty()) {
        return;
    }
    const std::string facing = ValidateBoneName(*next);
    if (facing.empty()) {
        return;
    }
    for (SceneObject* pattern : FindGoreMembers(bone->Object(), container)) {
        const std::string stumpName = NameParts(pattern->Name())[2];
        if (stumpName != facing) {
            continue;
        }
        SceneObject& copy = Instantiate(*pattern, bone);
        Transform& place = copy.GetTransform();
        // The copy is a child of `bone`, so the next bone's world position has to be brought into
        // that bone's space.
        place.SetLocalPosition(positionOnSelf ? ZERO : bone->InverseTransformPoint(next->Position()));
        place.SetRotation(NO_ROTATION);
        // Scaled here because these stumps do not pass through PlaceGoreMember, which scales the
        // others.
        place.SetLocalScale(place.LocalScale() * goreScale);
        copy.SetTag("Gore");
        copy.SetName(stumpName);
        copy.AddComponent<GoreChunkPreviewer>();
        goreList.push_back(&copy);
    }
}

void AvatarBody::PlaceGoreMember(const Transform& bone, const Transform& next, Transform& stump,
                                 float estimationMultiplier, bool self) {
    const Vec3 n = DirectionBetween(bone, next);
    const Vec3 v = bone.InverseTransformPoint(next.Position());
    const Renderer* boneMesh = ValidateBoneMesh(bone);
    const Renderer* stumpMesh = stump.Object().GetComponentInChildren<Renderer>(Search::IncludeInactive);
    // With no mesh to measure on either side, the stump keeps the pose its caller gave it, at the
    // bone's origin and without goreScale.
    if (boneMesh == nullptr || stumpMesh == nullptr) {
        return;
    }
    stump.SetLocalScale(stump.LocalScale() * goreScale);
    const Vec3 e = boneMesh->WorldBounds().Extents * 2.0f;
    const Vec3 s = bone.WorldScale();
    // The bone mesh's size along the limb, with the bone's scale divided out so that it compares
    // with `reach`. For a limb along y, a mesh 1.0 high and a scale of 2 give 0.5.
    const float length = std::abs(n.x * e.x / s.x + n.y * e.y / s.y + n.z * e.z / s.z);
    if (!self) {
        stump.SetLocalPosition(v);
    }
    const Vec3 p = stump.LocalPosition();
    const float reach = Length(v);
    const Vec3 u = reach > SAME_PLACE ? v / reach : ZERO;
    const float side = self ? -0.5f : 0.5f;
    // Half of what the mesh has beyond the joint distance, times the multiplier. With length 0.5,
    // reach 0.4 and multiplier 1, the next bone's stump moves 0.05 outward and the bone's own
    // moves 0.05 the other way. A mesh shorter than the reach moves nothing.
    stump.SetLocalPosition(p + u * (std::max(length - reach, 0.0f) * estimationMultiplier * side));
    // Shifted so that the stump's mesh is centred where its pivot was.
    const Vec3 centre = bone.InverseTransformPoint(stumpMesh->WorldBounds().Center);
    // With the pivot at y = 0.3 and the mesh centre at 0.4, the new pivot is 0.6 - 0.4 = 0.2,
    // which brings the centre to 0.3. The bounds must be read after the scaling and the move
    // above.
    stump.SetLocalPosition(stump.LocalPosition() * 2.0f - centre);
}

}  // namespace vallundo
