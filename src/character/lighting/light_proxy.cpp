/*
 * Drives one borrowed light for the place it stands at. Activation may enter the proxy in the
 * manager's list, the manager then assigns a light, and each tick moves that light here and fades
 * its intensity by `transition`. Once the rider has passed, the fade turns round, and at its end
 * the light goes back through the manager, which also takes the proxy off its list.
 */
#include "character/lighting/light_proxy.h"

#include <cmath>

#include "character/lighting/light_proxy_manager.h"
#include "character/quality_manager.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/render/debug_draw.h"
#include "engine/render/light.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

/// Below this the fade-out is over.
constexpr float FADED_OUT = 0.001f;

}  // namespace

REGISTER_COMPONENT(LightProxy);

void LightProxy::Describe(Fields& fields) {
    fields.Add("lightColor", lightColor);
    fields.Add("lightRange", lightRange);
    fields.Add("lightIntensity", lightIntensity);
    fields.Add("transitionTime", transitionTime);
    fields.Add("probability", probability);
    fields.Add("scaleLight", scaleLight);
}

void LightProxy::OnCreated() {
    if (!QualityManager::HasHighQualityShading()) {
        Object().SetActive(false);
    }
    if (scaleLight) {
        // Taken as the scale of 1: created at 2 and now at 3, the proxy has a factor of 1.5, and a
        // range of 10 becomes 15.
        initialScaleMultiplier = std::abs(GetTransform().WorldScale().x);
    }
}

void LightProxy::OnActivated() {
    if (Random().Value() < probability && LightProxyManager::IsAvailable()) {
        LightProxyManager::Instance()->AddActiveProxy(*this);
    }
}

void LightProxy::OnDeactivated() {
    if (LightProxyManager::IsAvailable()) {
        LightProxyManager::Instance()->RemoveActiveProxy(*this);
    }
    // Also forgotten when there is no manager left to take it back.
    assignedLight = nullptr;
}

void LightProxy::AssignLight(Light& light) {
    assignedLight = &light;
    // Starts dark and at rest, whatever the last loan left behind.
    transition = 0.0f;
    transitionVelocity = 0.0f;
    fadeOut = false;
}

Light* LightProxy::ReturnLight() {
    Light* light = assignedLight.Get();
    assignedLight = nullptr;
    return light;
}

float LightProxy::ScaleFactor() const {
    if (!scaleLight || initialScaleMultiplier == 0.0f) {
        return 1.0f;
    }
    return std::abs(GetTransform().WorldScale().x) / initialScaleMultiplier;
}

float LightProxy::GetProxyRange() const {
    return lightRange * ScaleFactor();
}

void LightProxy::Tick() {
    Light* light = assignedLight.Get();
    if (light == nullptr) {
        return;
    }
    const float scale = ScaleFactor();
    light->GetTransform().SetPosition(GetTransform().DrawPosition());
    transition = SmoothDamp(transition, fadeOut ? 0.0f : 1.0f, transitionVelocity, transitionTime, Time::DeltaTime());
    light->Range = lightRange * scale;
    light->Intensity = lightIntensity * scale * transition;
    light->Tint = lightColor;
    if (fadeOut && transition < FADED_OUT) {
        if (LightProxyManager::IsAvailable()) {
            // Off the list, the proxy gets no further light until it is activated again.
            LightProxyManager::Instance()->RemoveActiveProxy(*this);
        }
        return;
    }
    if (distanceToPlayer < 0.0f) {
        // Stays set until the next AssignLight, so a rider who turns back does not stop the fade.
        fadeOut = true;
    }
}

void LightProxy::DrawDebugShapes() {
    DebugDraw::Sphere(GetTransform().Position(), lightRange, lightColor);
}

}  // namespace vallundo
