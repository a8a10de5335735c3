#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "avatar/avatar_death_type.h"
#include "avatar/selected_vehicle_bind_point.h"
#include "core/entity_types.h"
#include "engine/math/color.h"
#include "engine/math/rotation.h"
#include "engine/scene/component.h"

namespace vallundo {

class AvatarAnimation;
class AvatarAttributes;
class AvatarFlags;
class AvatarInput;
class AvatarInventory;
class AvatarPhysics;
class AvatarStateMachine;
class CharacterController;
struct CharacterCustomization;
class Collider;
class Item;
class Mesh;
class MeshRenderer;
class Renderer;
class SceneObject;
class Vehicle;

/// The root of every skier: the player, the rival skiers and the ghosts of a race. It wires its companions on the
/// same object and runs them in a fixed order each physics step, takes the contacts of its character controller and
/// of trigger volumes, decides whether a damaging contact kills or is absorbed, holds the mount and the jetpack,
/// places the blob shadow and counts distance, points and skullies.
class Avatar : public Component {
public:
    /// The same item or collider does no more harm for so long after it hurt.
    static constexpr float SAME_ITEM_DAMAGE_INVULNERABILITY_DURATION = 0.2f;
    static constexpr float RAIL_HIT_INTERVAL = 1.0f;  ///< Seconds of the wall clock between two rail landings.

    // Where the mounts sit on the avatar.

    SelectedVehicleBindPoint jetpackBindPoint;
    SelectedVehicleBindPoint snowmobileBindPoint;
    SelectedVehicleBindPoint birdBindPoint;
    /// The gear that its vehicles are built with: a ghost's own; none for the player, who rides the gear he chose.
    std::shared_ptr<const CharacterCustomization> characterCustomization;

    // The body, filled by the character builder before Initialize.

    Ref<SceneObject> avatarSceneObject;
    Ref<Transform> avatarSkeletonRootTransform;
    Ref<Transform> avatarSnowboardTransform;
    Ref<Renderer> avatarSnowboardRenderer;
    Ref<Transform> FlyingHangingTransform;       ///< Under which the body hangs while a bird carries it.
    Ref<SceneObject> warpBoltTemplate;           ///< Shown in place of the body during a warp.
    Ref<SceneObject> shadow;                     ///< A blob with a renderer and a mesh.
    float shadowVisibleRadius = 50.0f;           ///< Metres from the player within which a rival's shadow is solid.
    float shadowAlphaThresholdDistance = 25.0f;  ///< Metres beyond that over which it fades out.

    void Describe(Fields& fields) override;

    // Hooks for the kinds of avatar.

    virtual bool CanStomp() const { return true; }
    virtual bool IsPlayer() const { return false; }
    /// Finds the companions and sets up the machine. May run again when the body is rebuilt.
    virtual void Initialize();

protected:
    virtual void OnKilled() {}
    virtual void OnAvatarHitAvatar(Avatar& /*otherAvatar*/) {}
    virtual void OnVehicleEquipped(Vehicle* /*vehicle*/, Vehicle* /*previousVehicle*/) {}
    virtual void OnReset(bool /*newGame*/) {}
    virtual void OnIncreaseTravelledDistance(float /*amount*/) {}
    virtual void OnAddPoints(int /*amount*/) {}
    virtual void OnAddSkullies(int /*amount*/, PickupLocationType /*skullyLocation*/) {}
    virtual void OnEndAirTime(float /*duration*/) {}
    virtual void OnUpdateFlags() {}
    /// The last thing of every physics step.
    virtual void OnPhysicsTick() {}
    /// The last thing of every frame.
    virtual void OnTick() {}
    virtual void OnAvatarAccessoryChanged() {}

public:
    // Companions.

    AvatarInput* GetInput() const { return avatarInput; }
    AvatarAnimation* GetAnimation() const { return avatarAnimation; }
    AvatarStateMachine* GetStateMachine() const { return avatarStateMachine; }
    AvatarPhysics* GetPhysics() const { return physics; }
    AvatarFlags* GetFlags() const { return flags; }
    AvatarAttributes* GetAttributes() const { return attributes; }
    AvatarInventory* GetInventory() const { return inventory; }
    CharacterController* GetCharController() const { return charController; }

    // State.

    /// Health above 0 and a state below the deaths; false before the machine has a state.
    bool Alive() const;
    bool Sprinting() const;
    /// Braking or slaloming.
    bool Braking() const;
    /// A death takes a life and, with none left, ends the run. On the tutorial's lessons it takes none: the rider
    /// always comes back to the lesson, and the endless run that follows starts with every life he had.
    bool DeathCostsLife() const;
    /// A death now would be followed by a respawn: a life is left, or the death costs none.
    bool HasLifeLeft() const;
    /// A respawn follows the death he lies in, or is under way.
    bool WillRespawn() const;
    /// A finished challenge rides on by itself.
    bool IsOnAutopilot() const;
    /// The landing squash on the floor, the push-up squash in the air.
    float VerticalElasticityTime() const;

    Vehicle* ActiveVehicle() const;
    VehicleType ActiveVehicleType() const;
    /// The jetpack, when it rides on top of another mount.
    Vehicle* InactiveVehicle() const;
    bool IsOnBird() const;
    Vehicle* GetVehicle() const { return vehicle; }
    /// The jetpack slot.
    Vehicle* GetVehicleJetpack() const { return vehicleJetpack; }

    // Set-up and reset.

    /// At a run's start and restart, a respawn, a safety spring, and when a rival is pooled.
    void Reset(bool newGame, bool newLife);
    /// After the track has put the avatar on a chunk.
    void PositionWasResetted();
    void Resurrected();
    void StartRace();

    // Contacts.

    void OnControllerContact(const ControllerHit& hit) override;
    void OnVolumeEnter(Collider& collider) override;
    /// The collider may be null when the proximity test found the item.
    void ItemHit(Item& item, Collider* collider);
    void AvatarHit(Avatar& otherAvatar);

    // Damage and death.

    void Kill(int maxDismemberment);
    void Kill(AvatarDeathType deathType, int maxDismemberment);
    void OnAvatarHitDamager(Collider& collider);
    void OnAvatarHitDamager(Item& item);
    /// True when the hit was ignored or absorbed; false when it goes through.
    bool OnAvatarHitItem(Item* item, Collider* collider, bool damage);
    /// A lucky break; uses a clover when one may be used.
    bool TryLuck();
    bool CanUseShields() const;
    bool CanUseSafetySprings() const;
    bool CanUseLuckyBreakClover() const;
    bool ResistsHitWall() const;
    static AvatarDeathType GetDeathReasonFromCollider(const Collider& collider);

    // Counters.

    void AddSkullies(int amount, PickupLocationType skullyLocation);
    void AddPoints(int amount);
    void IncreaseTravelledDistance(float amount);

    // Mounts.

    Vehicle* EquipVehicle(VehicleType vehicleType);
    Vehicle* EquipVehicle(Vehicle& otherVehicle);
    Vehicle* EquipJetpack(Vehicle& otherJetpack);
    void UnequipVehicle();
    void UnequipJetpack();
    void DockVehicleToAvatar(Vehicle& otherVehicle);
    void HideVehicle();
    void ShowVehicle();

    // Body and look.

    void ResetAvatarTransform();
    void MoveAvatarInsideFlyingHangingTransform();
    void RemoveAvatarFromFlyingHangingTransform() { ResetAvatarTransform(); }
    void ReplaceAvatarWithBolt();
    void RemoveBolt();
    void HideAvatar();
    void ShowAvatar();
    void HideSnowboard();
    void ShowSnowboard();
    void HideShadow();
    Transform* FindBone(std::string_view boneName) const;
    static Transform* FindBone(std::string_view boneName, Transform& rootTransform);
    /// +1 when the other lies to the track's right of the avatar, else -1.
    int GetSmackDirection(const Transform& other) const;
    void AvatarAccessoryChanged();

    Vec3 AvatarSceneObjectDefaultPosition() const { return avatarSceneObjectDefaultPosition; }
    Quat AvatarSceneObjectDefaultRotation() const { return avatarSceneObjectDefaultRotation; }
    Vec3 FlyingHangingTransformDefaultPosition() const { return flyingHangingTransformDefaultPosition; }

    void DrawDebugShapes() override;

protected:
    void PhysicsTick() override;
    void Tick() override;

    void UpdateFlags();
    void UpdateShadow();
    void CheckCollisionAgainstCollider(Collider& collider);
    static Item* GetItemFromCollider(const Collider& collider);

    Ref<Transform> trans;
    Ref<AvatarInput> avatarInput;
    Ref<AvatarAnimation> avatarAnimation;
    Ref<AvatarStateMachine> avatarStateMachine;
    Ref<AvatarPhysics> physics;
    Ref<AvatarFlags> flags;
    Ref<AvatarAttributes> attributes;
    Ref<AvatarInventory> inventory;
    Ref<CharacterController> charController;

    Ref<Vehicle> vehicle;
    Ref<Vehicle> vehicleJetpack;  ///< Apart, so that a jetpack can ride on top of another mount.

private:
    Ref<MeshRenderer> shadowRenderer;
    Ref<Transform> shadowTransform;
    std::shared_ptr<Mesh> shadowMesh;  ///< The renderer's own, whose vertex colours fade the shadow.
    std::vector<Color32> shadowColors;

    Vec3 avatarSceneObjectDefaultPosition;
    Quat avatarSceneObjectDefaultRotation = NO_ROTATION;
    Vec3 flyingHangingTransformDefaultPosition;
    Ref<SceneObject> warpBolt;

    float lastDamageTime = 0.0f;
    float lastRailCollisionTimeStamp = -1e9f;  ///< Seconds of the wall clock.
    std::vector<Ref<Item>> lastDamagingItems;
    std::vector<Ref<Collider>> lastDamagingColliders;
    bool initialized = false;
};

}  // namespace vallundo
