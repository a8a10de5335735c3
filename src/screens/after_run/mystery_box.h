#pragma once

#include <vector>

#include "engine/math/rotation.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "run/progression/rewards_manager.h"

namespace vallundo {

class GUI3DSlideBounceTransition;
class GUI3DSlideTransition;
class GUI3DText;
class GUI3DTransition;
class ParticleSystem;
class Transform;

/// Turns its object about an axis, freely or up to an angle where it stops.
class RotateGUI final : public Component {
public:
    float Speed = 100.0f;  ///< Degrees a second of GUI time.
    Vec3 Axis{0.0f, 0.0f, 1.0f};

    void Describe(Fields& fields) override;

    void RotateTo(float angle) { RotateTo(angle, Speed); }
    void RotateTo(float angle, float speed);
    void RotateFree();
    float Angle() const { return angle; }
    bool Free() const { return freeRot; }
    /// One step of that many seconds; the frame step passes the GUI's time.
    void Turn(float seconds);

private:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;

    float angle = 0.0f;
    float origSpeed = 100.0f;
    float toAngle = 0.0f;
    bool freeRot = true;
    bool greater = false;  ///< The target lies behind the turning direction: it is reached after a wrap.
};

/// A lid of the mystery box, swinging open about its hinge up to its limit.
class MysteryBoxPart final : public Component {
public:
    enum class States { Closed = 0, Opening = 1, Opened = 2 };

    float RotSpeed = 100.0f;
    float Limit = 30.0f;
    Vec3 Axis{1.0f, 0.0f, 0.0f};
    States State = States::Closed;

    void Describe(Fields& fields) override;

    void Reset();
    void Open();
    /// One step of that many seconds.
    void Swing(float seconds);
    float Angle() const { return angle; }

private:
    void OnActivated() override;
    void Tick() override;

    float angle = 0.0f;
};

/// The box that a run's mystery boxes earn: a tap turns it to face the player, its lids open, one prize is drawn and
/// shown, and the next tap goes on to the results.
class MysteryBox final : public Component {
public:
    enum class States { Closed = 0, Opening = 1, Opened = 2 };

    /// A prize's model, switched on when a prize of its type comes out.
    struct Reward {
        RewardsManager::RewardType Type = RewardsManager::RewardType::Virezure;
        Ref<Transform> Item;
        int Count = 0;  ///< The skullies this pile stands for; 0 for any.

        void Describe(Fields& fields);
    };

    Ref<ParticleSystem> fireworks;
    std::vector<Ref<MysteryBoxPart>> BoxParts;
    Ref<GUI3DSlideBounceTransition> StartTransition;
    Ref<GUI3DSlideTransition> Transition;
    Ref<GUI3DTransition> ObjectTransition;
    Ref<GUI3DTransition> NameTransition;
    Ref<GUI3DTransition> RewardTransition;
    Ref<GUI3DText> NameText;
    Ref<GUI3DText> TapToContinue;
    float RotSpeed = 250.0f;
    float TargetAngle = 0.0f;
    States State = States::Closed;
    std::vector<Reward> Items;

    void Describe(Fields& fields) override;

    void Reset();
    void Open();
    /// Draws the prize, puts it in the save game and shows it.
    void SelectItem();
    /// The prize of the last opening; null before one, or with no prize table.
    const std::shared_ptr<RewardsManager::Reward>& Drawn() const { return drawn; }

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;
    void SetPrompt(std::string_view id);

    Ref<RotateGUI> rotateGUI;
    std::shared_ptr<RewardsManager::Reward> drawn;
};

}  // namespace vallundo
