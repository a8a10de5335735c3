#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

/// Switches a scenery effect on once the player comes near, and leaves it on.
class ActivatePSBasedOnDistance final : public Component {
public:
    Ref<SceneObject> psGO;
    float maxDistance = 50.0f;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnFirstFrame() override;
    void Tick() override;

    Ref<Transform> playerTransform;
    bool psEnabled = true;
};

/// Removes, or only hides, a one-shot effect once it has died out.
class AutoDestructParticles final : public Component {
public:
    bool OnlyDeactivate = false;

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
    void CheckIfAlive();
};

}  // namespace vallundo
