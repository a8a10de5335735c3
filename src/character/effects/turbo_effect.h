#pragma once

#include <vector>

#include "avatar/action_code.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Avatar;
class Renderer;

/// The nitro flame behind the rider, which fades in while he has nitro in one of the listed states.
class TurboEffect final : public Component {
public:
    std::vector<ActionCode> states;
    Ref<Renderer> meshRenderer;
    float offsetVelocity = 0.01f;  ///< Turns of the flame's texture a second.
    Ref<Transform> target;         ///< Set by the effects' Initialize.
    Ref<Avatar> avatar;

    void Describe(Fields& fields) override;

private:
    void Tick() override;

    float transparency = 0.0f;
    float tVel = 0.0f;
    bool effectEnabled = false;
};

/// Dust behind the board while the rider sprints.
class SprintParticles final : public Component {
private:
    void OnFirstFrame() override;
    void Tick() override;

    Ref<Avatar> avatar;
};

}  // namespace vallundo
