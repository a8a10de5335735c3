#pragma once

#include <vector>

#include "core/singleton.h"
#include "gui3d/gui3d_events.h"

namespace vallundo {

class AvatarInventory;
class GUI3DObject;
class GUI3DTransition;
class PlayerAvatar;
class Transform;

/// The screen between a death and the respawn: one icon per life, and a moment after the screen has come in the
/// icon of the life just lost goes.
class LifeLostManager final : public ComponentSingletonGUI3D<LifeLostManager> {
public:
    Ref<Transform> Container;
    std::vector<Ref<GUI3DObject>> Lives;
    std::vector<Ref<GUI3DObject>> LivesBG;
    float WaitTime = 1.0f;

    void Describe(Fields& fields) override;
    /// At the start of every run.
    void Reset();
    /// Life number lives (from 1) goes.
    void UpdateLives(int lives);

private:
    void Initialize() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;
    void OnTransitionEnd(const GUI3DOnTransitionEndEvent& event);
    void Centre(int lives, int maxLives);
    void TakePlayer();

    Ref<GUI3DTransition> transition;
    Ref<PlayerAvatar> player;
    Ref<AvatarInventory> playerInventory;
    Vec3 containerPos;
    int lastLives = 0;
    float timer = 0.0f;
    bool shown = true;
};

}  // namespace vallundo
