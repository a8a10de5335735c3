#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "character/character_customization.h"
#include "character/quality_manager.h"
#include "core/singleton.h"
#include "engine/math/shapes.h"

namespace vallundo {

class AnimatorGraph;
class Avatar;
class AvatarBindPoint;
class AvatarBody;
class AvatarHead;
class AvatarSnowboard;
class BoxCollider;
class CharacterController;
class CharacterJoint;
class GhostAvatar;
struct GhostAvatarDescription;
class Renderer;
class RigidBody;
class Material;
class PlayerAvatar;
class PlayerAvatarEffects;
class PlayerDummy;
class Shader;
class Texture;
struct SelectedVehicleBindPoint;

/// Assembles characters at run time from the templates that the selected gear names: a base with the avatar's
/// components, a body with its skeleton, a head, a hat, a scarf and a board, each with its skin, and the blob shadow
/// and the effects under the board.
class CharBuilder final : public ComponentSingleton<CharBuilder> {
public:
    /// The character shaders of one quality level and above.
    struct CharacterShaderParameter {
        std::shared_ptr<Shader> shader;
        std::shared_ptr<Shader> goreShader;  ///< Shows the blood texture; may be unset.
        Quality quality = Quality::LOW;

        void Describe(Fields& fields);
    };

    /// Whose display figure a build makes.
    enum class DummyPlayerType { Introduction = 0, MainMenu = 1 };

    static constexpr bool SHOW_ONLY_PIMO = true;  ///< The menu's figure is always Pimo, whatever is worn.
    /// The corners of a box from -1 to 1 on each axis, for measuring bounds along a collider's axes.
    static constexpr Vec3 aabb[8] = {{-1.0f, -1.0f, -1.0f}, {1.0f, -1.0f, -1.0f}, {-1.0f, 1.0f, -1.0f},
                                     {1.0f, 1.0f, -1.0f},   {-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f},
                                     {-1.0f, 1.0f, 1.0f},   {1.0f, 1.0f, 1.0f}};

    /// Kept for the scene's data: the engine draws no shadow maps, so the cast and receive flags have nothing to set.
    bool selfShadows = true;
    std::shared_ptr<Texture> BRDFTexture;  ///< For "_SphereMap", where a shader has it.
    std::shared_ptr<AnimatorGraph> introBodyController;
    std::shared_ptr<AnimatorGraph> mainMenuBodyController;
    std::vector<CharacterShaderParameter> shaderParameters;
    std::shared_ptr<Shader> fallbackShader;  ///< When no entry applies or its shader is unset.

    void Describe(Fields& fields) override;

    /// Loads the shadow, bolt and effects templates, once.
    void Initialize() override;

    /// The entry with the highest level not above the present one; the first entry when none qualifies.
    std::shared_ptr<Shader> GetCharacterShader(bool enableBlood) const;
    CharacterCustomization GetCharacterCustomizationBySelectedShopItems() const;

    /// Builds the player, or rebuilds the previous one in place. A missing base, body or board template is an error:
    /// the bare avatar is answered, or the previous player untouched, or null when even the base is missing.
    PlayerAvatar* BuildPlayer(PlayerAvatar* previousPlayer);
    /// The templates and skins of a race's ghost, from its shop ids (char_builder_ghost.cpp).
    CharacterCustomization GetGhostCharacterCustomization(const GhostAvatarDescription& description) const;
    /// A ghost with body, head, hat, scarf, board, shadow, ragdoll and effects, at the origin, tagged "NPC" and
    /// initialized. Without a known character, body or board it comes bare, with an error; null only when the ghost's
    /// base is missing, and then nothing is left behind.
    GhostAvatar* BuildGhost(const GhostAvatarDescription& description);
    /// Ties the ghost to its body's animator, ragdoll and effects; its controller keeps the base's settings.
    static void BuildGhostAvatar(GhostAvatar& ghost, const AvatarBody& body, PlayerAvatarEffects* effects);
    /// The head of a race's ghost, with a material of its own; null when its character is unknown. The caller cleans
    /// it (AvatarHead::Clean) once it is placed.
    AvatarHead* BuildGhostHead(const GhostAvatarDescription& description, Transform* headParent,
                               Transform* parentBindPoint, bool guiHead, bool cloneMaterial) const;

    /// The selected look, or with `forcePimo` the default character and board, no hat, and the selected scarf in
    /// its default skin.
    CharacterCustomization GetDummyCharacterCustomization(bool forcePimo) const;
    /// A figure of the player without the player: no ragdoll, shadow, effects or avatar, on an object "Dummy Player"
    /// of its own. Its parts are empty when the body or the board is missing. The figures share the player's
    /// material, made here when no player was built; `createEmptyBloodTexture` then gives it a clean blood texture.
    PlayerDummy* BuildDummyPlayer(DummyPlayerType type, bool createEmptyBloodTexture);
    /// The hero of the introduction's film, in the selected gear, its body on `introBodyController`.
    PlayerDummy* BuildIntroductionPlayer(bool createEmptyBloodTexture);
    /// The figure of the main menu, its body on `mainMenuBodyController`; `reloadShader` makes the shared material
    /// again, for a new quality level.
    PlayerDummy* BuildMainMenuPlayer(bool createEmptyBloodTexture, bool reloadShader);
    /// The selected head, for a screen, with that material (none keeps the template's) and no copy of the hat's.
    AvatarHead* BuildHead(Transform* headParent, Transform* parentBindPoint, const std::shared_ptr<Material>& material,
                          bool guiHead) const;
    /// The selected head in the player's material, or in a copy of it at a white tint with `cloneMaterial`; the
    /// template's materials before any player was built.
    AvatarHead* BuildPlayerHead(Transform* headParent, Transform* parentBindPoint, bool guiHead,
                                bool cloneMaterial) const;

    /// Gives each renderer below the pooled copy of its material with that texture, once per source material and
    /// texture.
    static void RecursiveReskin(Transform& transform, const std::shared_ptr<Texture>& texture,
                                bool overrideOnlyIfTextureIsEqual);
    static Transform* FindTransformRecursive(SceneObject& root, std::string_view boneName);
    /// Null when there is none at that path.
    static SceneObject* TemplateAt(std::string_view path);
    static std::shared_ptr<Texture> TextureAt(std::string_view path);

    void SkinMaterial(const CharacterCustomization& customization, Material& material) const;
    /// Every renderer below, but not below gore, blood and scarves.
    static void SetRecursiveMaterial(Transform& transform, const std::shared_ptr<Material>& material);
    AvatarHead* BuildHead(const CharacterCustomization& customization, Transform* headParent,
                          Transform* parentBindPoint, const std::shared_ptr<Material>& material, bool guiHead,
                          bool cloneHatMaterial, bool castShadows) const;
    static Transform* GetHeadParent(const AvatarBody& body);
    SceneObject* BuildScarf(const CharacterCustomization& customization, const AvatarBody& body,
                            const AvatarHead& head) const;
    AvatarSnowboard* BuildSnowboard(const CharacterCustomization& customization, Avatar* avatar,
                                    const AvatarBody& body) const;
    void BuildShadow(Avatar& avatar, const AvatarBody& body) const;
    static void BuildHangingPoint(Avatar& avatar);
    void PrepareAvatar(Avatar& avatar, const AvatarBody& body) const;
    static void PrepareAvatarVehicles(Avatar& avatar, const AvatarBody& body,
                                      const CharacterCustomization& customization);
    static void BindVehicle(Transform& bodyTransform, Transform* root, SelectedVehicleBindPoint& vehicleBP,
                            const AvatarBindPoint& bindPoint, std::string_view accessoryID);
    static void Bind(Transform& transform, const AvatarBindPoint& bindPoint, std::string_view accessoryID);
    static void CopyTransform(const Transform& source, Transform& destination);
    PlayerAvatarEffects* BuildAvatarEffects(Transform& snowboard) const;
    static void BuildPlayerAvatar(PlayerAvatar& player, const AvatarBody& body, PlayerAvatarEffects* effects);
    static void Clean(AvatarBody& body, AvatarHead* head);
    static void SetCharacterControllerProps(CharacterController& controller);

    // The ragdoll's rig, made from the body's plain copy of the skeleton (char_builder_ragdoll.cpp).
    /// Bodies, joints, members and colliders on the copy, then physical copies of the head and the board, and a
    /// visual copy of the scarf (none for a ghost). The stumps are hidden.
    static void SetupRagdoll(Avatar& avatar, AvatarBody& body, AvatarHead* head, AvatarSnowboard* snowboard,
                             const std::vector<Ref<SceneObject>>& goreObjects, SceneObject* scarf);
    /// Null without a bone. The mass is ten times the argument.
    static RigidBody* addRigidBody(Transform* bone, float mass);
    /// Null when either bone is missing. Limits are degrees; the engine takes them in either order.
    static CharacterJoint* addJoint(Transform* host, Transform* connected, Vec3 axis, Vec3 swingAxis, Vec3 anchor,
                                    float lowLimit, float highLimit, float swingLimit, float breakForce);
    /// A capsule from the bone toward the next, measured on the bone's piece; the given shape without a next bone.
    static void AddCapsuleCollider(Transform* bone, Transform* next, Vec3 center, float radius, float height,
                                   int direction);
    static void AddBoxCollider(Transform* bone, Transform* next);
    static void AddFootCollider(Transform* bone, float angle, float widthMultiplier);
    static void addSphereCollider(Transform* bone, Vec3 worldCenter, float radius);
    /// The part after "Character1_", or empty when the name is not a rig bone's.
    static std::string ValidateBoneName(const Transform& bone);
    /// The renderer of the bone's rigid piece: its first direct child with "Mesh" in the name, not a stump.
    static Renderer* ValidateBoneMesh(const Transform& bone);
    /// The full size of the bounds box measured along the container's axes.
    static Vec3 TransformAABB(const Transform& container, const Bounds& bounds);
    static void SetLayerRecursively(Transform* transform, int layer);
    /// Shared by the player and the display figures; null before the first player is built.
    const std::shared_ptr<Material>& CharacterMaterial() const { return characterMaterial; }

private:
    void Destroy() override { characterMaterial.reset(); }
    void PrepareCharacterMaterial(bool createEmptyBloodTexture);
    /// Shows the finished body: its mesh's renderer on, the mesh and the body active, the ragdoll's copy put away.
    static void ShowBody(const AvatarBody& body);

    Ref<SceneObject> shadowTemplate;
    Ref<SceneObject> warpBoltTemplate;
    Ref<SceneObject> fxContainerTemplate;
    std::shared_ptr<Material> characterMaterial;  ///< Shared by the player and the display figures.
    bool initialized = false;
};

}  // namespace vallundo
