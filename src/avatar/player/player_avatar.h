#pragma once

#include <memory>
#include <vector>

#include "avatar/avatar.h"
#include "core/events/game_event_dispatcher.h"
#include "engine/base/handler.h"
#include "track/chunks/track_chunk_hit_info.h"

namespace vallundo {

class AvatarRagdoll;
class Material;
class PlayerAvatarAdrenaline;
class PlayerAvatarEffects;
class PlayerAvatarMagnet;
class PlayerAvatarScore;
class PlayerBloodTexture;
class PlayerCollisionBroadcaster;

/// The avatar that the player steers. Beside the shared avatar it has adrenaline, magnet and score, the distance
/// tests that find pickups and rivals, and the ragdoll; it turns the run's counters into mission events, decides what
/// running into a rival does, and adds the player's death effects. There is one in a run's scene.
class PlayerAvatar final : public Avatar {
public:
    static constexpr float DISPATCH_DISTANCE_EVENTS_DISTANCE = 50.0f;  ///< Metres of each kind between events.
    static constexpr int DISPATCH_POINTS_EVENT_POINTS = 50;

    Ref<Transform> avatarDeadTransformToFollow;  ///< The camera aims here while the player dies.
    Ref<PlayerAvatarEffects> fxContainer;        ///< Set by the character builder.
    std::shared_ptr<Material> playerMaterial;    ///< The character's; set by the character builder.
    std::shared_ptr<Material> bloodSplatMaterial;
    bool canBleed = true;  ///< Copied by the character builder from the body.

    /// Each addition of points, with the points just added.
    HandlerList<int> OnAvatarScoreAddEvent;

    void Describe(Fields& fields) override;

    bool CanStomp() const override;
    bool IsPlayer() const override { return true; }
    /// May run again when the body is rebuilt.
    void Initialize() override;

    PlayerAvatarAdrenaline* Adrenaline() const { return adrenaline; }
    PlayerAvatarMagnet* Magnet() const { return magnet; }
    PlayerAvatarScore* Score() const { return score; }
    PlayerCollisionBroadcaster* CollisionBroadcaster() const { return collisionBroadcaster; }
    AvatarRagdoll* Ragdoll() const { return ragdoll; }
    /// Null on a template without blood.
    PlayerBloodTexture* Blood() const { return blood; }

    /// The floor that the player last found under himself.
    const TrackChunkHitInfo& LastChunkBelowHitInfo() const;
    void ResetAdrenalineCooldown();

    void DispatchPlayerIsDead();
    void DispatchPlayerRespawn();

    // Each sends its kind of distance to the missions and starts its partial again.

    void DispatchTravelledDistanceWithoutAccidentEvent();
    void DispatchReachedDistanceEvent();
    void DispatchSprintingDistanceEvent();
    void DispatchWarpDistanceEvent();
    void DispatchGrindDistanceEvent();
    void DispatchVehicleDistanceEvent();
    void DispatchReaperCloseDistanceEvent();
    void DispatchPointsEvent();

    /// Something that pierced the body and hangs on it, to be given back to the scene at the next reset.
    void AddExternallyAttachedSceneObjects(SceneObject& attached);
    void ReturnExternallyAttachedSceneObjects();
    /// Whether the object hangs somewhere below the player; the object itself is not compared.
    bool IsInPlayerHierachy(const SceneObject& sceneObject) const;
    void RegisterUsedMaterialsInLightningManager();

    void PlayMagnetEffect(float radius);

private:
    void OnKilled() override;
    void OnAvatarHitAvatar(Avatar& otherAvatar) override;
    void OnVehicleEquipped(Vehicle* newVehicle, Vehicle* previousVehicle) override;
    void OnReset(bool newGame) override;
    void OnIncreaseTravelledDistance(float amount) override;
    void OnAddPoints(int amount) override;
    void OnAddSkullies(int amount, PickupLocationType skullyLocation) override;
    void OnUpdateFlags() override;
    void OnPhysicsTick() override;

    void OnReaperSpawn(const Referable* sender, const GameEvent& event);

    Ref<AvatarRagdoll> ragdoll;
    Ref<PlayerAvatarAdrenaline> adrenaline;
    Ref<PlayerAvatarMagnet> magnet;
    Ref<PlayerAvatarScore> score;
    Ref<PlayerBloodTexture> blood;
    Ref<PlayerCollisionBroadcaster> collisionBroadcaster;
    std::vector<Ref<SceneObject>> externallyAttachedSceneObjects;
};

}  // namespace vallundo
