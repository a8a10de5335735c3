#pragma once

#include "core/singleton.h"

namespace vallundo {

class Animator;
class Camera;
class Transform;

/// The hero's head on the HUD, in the gear he rides with, pulling the same faces as the hero: the player's head
/// animation plays its expressions on this head's animator too. The head stands where this object stands, at its
/// scale, turned to face the player.
class AvatarHeadGUI final : public ComponentSingletonGUI3D<AvatarHeadGUI> {
public:
    Ref<Camera> hudCamera;  ///< The camera that draws the head.

    void Describe(Fields& fields) override;
    /// Builds the head again after a change of gear.
    void Rebuild();
    /// Null without a head.
    Animator* GetHeadAnimator() const;

private:
    void Initialize() override;
    void BuildHead();
    void TakeOwnMaterials(Transform& part);

    Ref<Transform> head;
};

}  // namespace vallundo
