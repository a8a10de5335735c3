#pragma once

#include <memory>
#include <vector>

#include "engine/math/rotation.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class AnimatorGraph;
class Material;
class Renderer;

/// On a body template: where its parts are and where gear goes. The builder reads it, places the gear, and then
/// takes it off together with the bind points.
class AvatarBody final : public Component {
public:
    Ref<SceneObject> ragdoll;  ///< The plain copy of the skeleton that becomes the ragdoll.
    Ref<Transform> headBindPoint;
    Ref<Transform> snowboardBindPoint;  ///< The board's pose under the right foot.
    Ref<Transform> shadowBindPoint;
    Ref<Transform> snowmobileBindPoint;  ///< These three carry an AvatarBindPoint.
    Ref<Transform> jetpackBindPoint;
    Ref<Transform> birdBindPoint;
    Ref<Transform> bodyMesh;
    Ref<Transform> bodySkeleton;  ///< The root of the animated skeleton.
    Ref<Transform> bodyOffset;    ///< Removed from display figures.
    float goreScale = 1.0f;
    std::vector<Ref<SceneObject>> goreList;  ///< The stumps on the ragdoll's bones.
    float footAngle = 0.0f;  ///< Degrees about up of the right foot's ragdoll box; the left takes the negative.
    float footWidthMultiplier = 1.0f;
    std::vector<Ref<SceneObject>> scarfConflictedObjects;  ///< Their renderers are off while a scarf is worn.
    bool canBleed = true;
    std::string bodySubtext;       ///< Shown under the display figure's name.
    float verticalOffset = -0.9f;  ///< Metres of the body's origin below the avatar's, along up.

    void Describe(Fields& fields) override;
    /// The shadow's box, the body offset, the head's bind point and the feet's turn.
    void DrawDebugShapes() override;

    /// Destroys the bind points' objects.
    void Clean();
    /// Destroys the component's object, if there is a component.
    static void DestroyHelper(Component* component);
    /// The object or an active one below it, in hierarchy order, named so ignoring case; it is then given exactly
    /// that name.
    static Transform* FindTransformRecursive(SceneObject& root, std::string_view boneName);
    /// The builder's, as its rig reads bones (CharBuilder::ValidateBoneName and ValidateBoneMesh).
    static std::string ValidateBoneName(const Transform& bone);
    static Renderer* ValidateBoneMesh(const Transform& bone);

    // The stumps' authoring, run on a body template while it is made. A stump pattern is a direct child of the
    // container named "Any_Bone_Stump": the short name of the bone that it sits on, then the short name of the bone
    // that it faces, or of its own bone for the stump that stays on the torn-off side.

    /// The container's stump patterns for that bone, in order; empty without a container.
    static std::vector<SceneObject*> FindGoreMembers(const SceneObject& bone, const SceneObject* container);
    /// Lays every stump of the ragdoll's fifteen bones out afresh into `goreList`.
    void ApproximateGore(const SceneObject* container);
    void RescaleGore();
    /// Destroys the stumps at once.
    void ClearGore();
    /// Stumps along a limb: turned down the bone toward `next`, then moved along the bone's mesh by
    /// `estimationMultiplier`.
    void AddGoreMember(Transform* bone, Transform* next, const SceneObject* container, bool addSelf,
                       Quat selfGoreRotationFix, Quat nextGoreRotationFix, float estimationMultiplier);
    /// Stumps that keep the world's turn, at the bone's origin or at the next bone's.
    void AddGoreMember(Transform* bone, Transform* next, const SceneObject* container, bool positionOnSelf);
    void PlaceGoreMember(const Transform& bone, const Transform& next, Transform& stump, float estimationMultiplier,
                         bool self);
};

/// Marks a stump made by the authoring of a body's gore.
class GoreChunkPreviewer final : public Component {
public:
    void Describe(Fields& fields) override;
};

/// Marks a ragdoll bone's mesh.
class RagdollMeshHelper final : public Component {
public:
    void Describe(Fields& fields) override;
};

/// On a head template.
class AvatarHead final : public Component {
public:
    Ref<Transform> headBindPoint;   ///< Made to coincide with the body's head bind point.
    Ref<Transform> scarfBindPoint;  ///< These two carry an AvatarBindPoint.
    Ref<Transform> hatBindPoint;
    Ref<Transform> mesh;  ///< Its bounds give the ragdoll's head sphere.
    Ref<Transform> teeth;
    Ref<Transform> neckBone;    ///< The hat moves here.
    Ref<SceneObject> neckGore;  ///< Hidden on the built head.
    float colliderRadius = 1.0f;
    float guiScale = 1.0f;                               ///< For a head built for a screen.
    float guiVerticalOffset = 0.0f;                      ///< Metres up, for a head built for a screen.
    std::vector<Ref<SceneObject>> hatConflictedObjects;  ///< Hidden while a hat is worn.
    Ref<SceneObject> hatInstance;                        ///< Set by the builder.
    std::shared_ptr<AnimatorGraph> mainMenuController;
    std::shared_ptr<AnimatorGraph> introController;

    void Describe(Fields& fields) override;
    /// The bind point's forward, the ragdoll's head sphere and the bind point's pose.
    void DrawDebugShapes() override;

    /// Destroys the bind points' objects.
    void Clean();
};

/// On a hat template.
class AvatarHat final : public Component {
public:
    std::shared_ptr<Material> highQualityMaterial;  ///< Taken with high-quality shading.
    std::vector<Ref<Renderer>> renderers;

    void Describe(Fields& fields) override;
};

/// On a snowboard template.
class AvatarSnowboard final : public Component {
public:
    Ref<Transform> mesh;  ///< The board's mesh, which carries its collider.
    std::shared_ptr<Material> highQualityMaterial;

    void Describe(Fields& fields) override;
    /// A small ball at the board.
    void DrawDebugShapes() override;
};

}  // namespace vallundo
