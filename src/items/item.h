#pragma once

#include "audio/sound_ids.h"
#include "avatar/avatar_death_type.h"
#include "engine/math/shapes.h"
#include "engine/scene/scene_object.h"
#include "items/item_type.h"
#include "track/segments/item_reference.h"
#include "track/serialization/data_serializable.h"

namespace vallundo {

class Avatar;
class Collider;
class ParticleSystem;
class RandomGenerator;
class Renderer;
class SoundChannel;
class SoundProp;
class TrackChunkBehavior;

/// A box in an item's own units, as templates write it.
struct ItemBounds {
    Vec3 center;
    Vec3 extents;  ///< Half the size.

    void Describe(Fields& fields);
};

/// Anything pooled that lives on the track: pickups, traps, obstacles, platforms, portals, rails. The chunks and NPCs
/// that hold it count their references; when the last lets go it resets and goes back to its pool. It is never
/// destroyed during a run.
///
/// The factory configures an item it hands out in this order: editable children, scale, LoadDefaultParameters, the
/// placement's parameters through Serialize, OnRandomizeAttributes, Init (OnInit), colliders.
class Item : public Component, public IDataSerializable {
public:
    std::string itemId;  ///< The key of its template and of its pool queue.
    ItemType itemType = ItemType::None;
    bool bigObject = false;                             ///< Large enough to lie on several chunks.
    ItemBounds bigObjectBounds;                         ///< Of a big object, in its local units.
    std::vector<Ref<ParticleSystem>> particleSystems;   ///< Played at Init, stopped and cleared at Reset.
    std::vector<Ref<Collider>> colliders;               ///< What EnableColliders and DisableColliders switch.
    Ref<TrackChunkBehavior> attachedChunk;              ///< The chunk that attached it last.
    bool destroyableByAvatar = false;                   ///< A shield or a vehicle smashes it rather than dying.
    bool symmetric = false;                             ///< A mirrored placement is mirrored back.
    ItemGoreType goreType = ItemGoreType::Spiky;        ///< The debris when it is smashed.
    AvatarDeathType deathType = AvatarDeathType::None;  ///< Given to an avatar that a trap hits.
    int maxDismemberment = 1;                           ///< How far a killed avatar may be torn apart.
    std::vector<Ref<SceneObject>> editableTransforms;   ///< Children whose local pose a placement may set.
    float spanwerCheckRadius = 0.0f;                    ///< Of the free-space test of the automatic placers.
    Vec3 spanwerCheckOffset;
    Vec3 spawnerOffset;
    float spawnerMinSidewallDistance = 1.0f;

    void Describe(Fields& fields) override;
    /// Reads the parameters of a placement. Nothing in the base.
    void Serialize(DataSerializer&) override {}

    /// Puts the children in the placement's poses; without a list, or past its end, in their authored ones.
    void LoadEditableTransforms(const std::vector<ItemReferenceEditableTransform>* transforms);
    void Init();
    /// Back to what the pool holds: no chunk, no effects, no loop sound.
    void Reset();
    void RandomizeAttributes(RandomGenerator& random) { OnRandomizeAttributes(random); }
    virtual void LoadDefaultParameters() {}

    /// A repeated call changes nothing.
    void EnableColliders();
    void DisableColliders();
    bool CollidersEnabled() const { return collidersEnabled; }

    /// Every contact of an avatar with the item. The player's distance test passes no collider.
    void HitByAvatar(Avatar& avatar, Collider* collider);
    /// The avatar smashes it: debris for all, and for the player a sound, a shake and the mission event.
    void DestroyByAvatar(Avatar& avatar);
    void DispatchItemDestroyedEvent();
    void RemoveFromChunk();

    bool IsInUse() const { return reference > 0; }
    bool IsShared() const { return reference > 1; }
    void IncreaseReference() { ++reference; }
    /// The last holder's call sends it back to the pool.
    void DecreaseReference();
    /// Nothing when it is in the pool already.
    void ReturnToPool();
    /// The pool hands it out.
    void RemovedFromPool() { inPool = false; }
    bool InPool() const { return inPool; }
    int Reference() const { return reference; }

    /// Of a big object: not turned with the item.
    Bounds GetWorldBounds() const { return bigObjectBoundsWorld; }
    /// Adds the box around each of its parts drawn now to `boxes`.
    void AddDrawnBoxes(std::vector<Bounds>& boxes) const;
    void SwitchToFogShader();
    void SwitchToDefaultShader();
    /// Has the textures of every renderer ready now, not at their first sight.
    void ForceTextureLoad();

    /// Only when the player is nearer than closeDistance.
    void PlayFxIfPlayerClose(SoundId soundId, Transform& transform, float closeDistance);
    void PlayFxIfPlayerClose(SoundId soundId, float closeDistance) {
        PlayFxIfPlayerClose(soundId, GetTransform(), closeDistance);
    }
    /// Called every frame: keeps one loop sound alive while the player is near, looking twice a second.
    void PlayFxLoopIfPlayerClose(SoundId soundId, Transform& transform, float closeDistance);
    void PlayFxLoopIfPlayerClose(SoundId soundId, float closeDistance) {
        PlayFxLoopIfPlayerClose(soundId, GetTransform(), closeDistance);
    }
    void StopFxLoop();

    void DrawDebugShapes() override { DrawDebugShapesSelected(); }

protected:
    void OnCreated() override;
    virtual void OnInit() {}
    virtual void OnReset() {}
    virtual void OnRandomizeAttributes(RandomGenerator&) {}
    virtual void OnHitByAvatar(Avatar&, Collider*) {}
    virtual void DrawDebugShapesSelected();
    /// Switches off every renderer of the subtree that is on now: an item that collides but is not seen.
    void DisableActiveRenderers();

    Transform* trans = nullptr;

private:
    friend class ItemPool;

    SoundChannel* HeldLoopChannel() const;

    std::vector<ItemReferenceEditableTransform> defaultEditableTransforms;
    std::vector<Ref<Renderer>> cachedRenderers;
    Bounds bigObjectBoundsWorld;
    Ref<SoundChannel> fxLoopChannel;
    const SoundProp* fxLoopProp = nullptr;  ///< What the held channel played when it was started.
    float fxLoopChannelLastPlayTime = 0.0f;
    int reference = 0;
    bool inPool = false;
    bool collidersEnabled = true;
    bool usingFogShader = false;
};

}  // namespace vallundo
