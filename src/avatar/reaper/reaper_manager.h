#pragma once

#include "core/singleton.h"
#include "gui3d/gui3d_popup.h"

namespace vallundo {

class PlayerAvatar;
class Reaper;
enum class ActionCode;

/// The chase of the reaper. Most of the time he is nowhere: the manager keeps a distance between him and the player
/// and changes it each physics step by how the player rides. Dawdling brings him nearer, sprinting or riding a mount
/// pushes him back, and each wall hit is a leap. At the visible distance he shows behind the player and follows him;
/// at half a metre he strikes. The first time ever that he comes near, a popup introduces him.
///
/// Distances are the chase's own units, about metres; speeds are units a second.
class ReaperManager final : public ComponentSingleton<ReaperManager> {
public:
    float Speed = 1.0f;                   ///< While the player rides normally; times the difficulty's multiplier.
    float SpeedWhilePlayerStill = 12.0f;  ///< While the player is no faster than his least speed + 1.
    float SpeedWhilePlayerSprint = -2.0f;
    float SpeedWhilePlayerUsingVehicle = -1.0f;
    float SpeedWhileReaperVisible = 1.0f;
    float MaxDistance = 90.0f;  ///< Before the difficulty's multiplier.
    float MinDistance = 0.2f;
    float VisibleDistance = 5.0f;
    /// Once he has been seen and hidden again, beyond this the chase starts over from afar.
    float ResetAfterVisibileDistance = 6.0f;
    float ReaperPopupVisibleDistance = 6.0f;
    float Distance = 90.0f;
    Ref<SceneObject> ReaperTemplate;

    bool reaperDisabled = false;  ///< Switches the chase off.

    void Describe(Fields& fields) override;

    static bool IsReaperVisible() { return IsAvailable() && Instance()->reaperIsVisible; }
    /// Nearer than half the farthest distance.
    static bool IsReaperClose() { return IsAvailable() && Instance()->DistancePercent() < HALF; }

    /// Back at his greatest distance, with the difficulty's speed and wall hits.
    void Reset();
    /// The farthest distance: the difficulty's share of MaxDistance, but in races all of it.
    float MaxDistanceWithDifficulty() const;
    float DistancePercent() const { return MaxDistance > 0.0f ? Distance / MaxDistance * 100.0f : 100.0f; }
    /// He struck and missed: he falls back to two thirds of the way.
    void ReaperMisses();

    bool ShouldShowZaruviRushPopup() const;
    void ShowZaruviRushPopup();
    void OnZaruviRushPopupClose(GUI3DPopupResult result);

    Reaper* GetReaper() const { return reaper.Get(); }
    bool ReaperWasVisible() const { return reaperWasVisible; }

private:
    static constexpr float HALF = 50.0f;

    void Initialize() override;
    void PhysicsTick() override;
    void UpdateReaperDistance(ActionCode state, float dt);
    void UpdateReaperVisibility();

    Ref<PlayerAvatar> player;
    Ref<Reaper> reaper;
    bool reaperIsVisible = false;
    bool reaperWasVisible = false;
    bool reaperPopupShown = false;
    float reaperSpeedMultiplier = 1.0f;
    int maxPlayerHitWalls = 0;
    bool playerWasHittingWall = false;
};

}  // namespace vallundo
