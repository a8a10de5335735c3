#pragma once

#include "engine/base/ref.h"
#include "engine/math/color.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Light;

/// A place that would like a point light: a lamp, a glowing crystal, a lava pool. The scene has only four real ones,
/// which the proxy manager lends to the proxies nearest the rider; a proxy fades its light in, and out again once the
/// rider has passed it. With plain shading a proxy switches its own object off, so put it on a child.
class LightProxy final : public Component {
public:
    Color lightColor = Color::WHITE;
    float lightRange = 10.0f;  ///< Metres.
    float lightIntensity = 1.0f;
    float transitionTime = 0.1f;  ///< Seconds of the fade in and out.
    float probability = 1.0f;     ///< Of wanting a light at all, each time it is switched on.
    bool scaleLight = false;      ///< Range and intensity follow the object's scale.

    /// Metres from the rider; minus infinity behind him. Set by the manager.
    float distanceToPlayer = 0.0f;

    void Describe(Fields& fields) override;

    void AssignLight(Light& light);
    bool IsAssigned() const { return static_cast<bool>(assignedLight); }
    /// Forgets the light and answers it; null when there was none.
    Light* ReturnLight();
    float GetProxyRange() const;

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;
    /// How far its light would reach, in its colour.
    void DrawDebugShapes() override;

    float ScaleFactor() const;

    Ref<Light> assignedLight;
    float transition = 0.0f;
    float transitionVelocity = 0.0f;
    bool fadeOut = false;
    float initialScaleMultiplier = 1.0f;
};

}  // namespace vallundo
