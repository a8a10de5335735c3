#pragma once

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Camera;

/// While the player comes back from a resurrection, a model grows in on a camera of its own, turns by its own clip,
/// and shrinks away once the respawn is over.
class ResurrectAnimation final : public Component {
public:
    enum class AnimationState { None = 0, Intro = 1, Rotating = 2, Outro = 3 };

    Ref<Camera> animationCamera;
    Ref<Transform> animationTransform;
    float scaleTime = 0.2f;  ///< Seconds to grow in or shrink away.

    void Describe(Fields& fields) override;

    AnimationState State() const { return state; }

private:
    void OnCreated() override;
    void Tick() override;

    void Show(bool shown);
    void ApplyScale();

    float modelScale = 0.0f;
    AnimationState state = AnimationState::None;
};

}  // namespace vallundo
