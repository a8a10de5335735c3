/*
 * Keeps a stock of point lights and hands the free ones to proxies by their distance from the
 * rider. A light is either in `lights`, switched off, or held by a proxy; it comes back through
 * RemoveActiveProxy, when the proxy has faded out or is deactivated.
 */
#include "character/lighting/light_proxy_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "character/lighting/light_proxy.h"
#include "engine/render/light.h"
#include "engine/scene/world.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(LightProxyManager);

void LightProxyManager::Initialize() {
    lights.clear();
    proxies.clear();
    for (int index = 0; index < MAX_LIGHTS; ++index) {
        SceneObject& object = CreateObject(fmt::format("Light{} (proxied)", index));
        Light& light = object.AddComponent<Light>();
        light.Type = LightType::Point;
        lights.push_back(&light);
        object.SetActive(false);
    }
}

void LightProxyManager::AddActiveProxy(LightProxy& proxy) {
    if (std::ranges::find(proxies, &proxy, &Ref<LightProxy>::Get) == proxies.end()) {
        proxies.push_back(&proxy);
    }
}

void LightProxyManager::RemoveActiveProxy(LightProxy& proxy) {
    if (Light* light = proxy.ReturnLight()) {
        light->Object().SetActive(false);
        lights.push_back(light);
    }
    std::erase_if(proxies, [&proxy](const Ref<LightProxy>& each) { return each.Get() == &proxy; });
}

void LightProxyManager::Tick() {
    // The counter starts at 0, so the first tick hands out lights at once.
    if (frameCounter == 0) {
        HandOutLights();
    }
    frameCounter = (frameCounter + 1) % UPDATE_FREQUENCY;
}

void LightProxyManager::HandOutLights() {
    // Destroyed proxies go first, as the loops below use each entry without a test.
    std::erase_if(proxies, [](const Ref<LightProxy>& proxy) { return !proxy; });
    const TrackManager* track = TrackManager::IsAvailable() ? TrackManager::Instance() : nullptr;
    if (track == nullptr || !track->Rider || !track->Rider->IsPresent()) {
        return;
    }
    const Vec3 rider = track->Rider->Position();
    const Vec3 ahead = track->Rider->ChunkBelow().hitForward;
    for (const Ref<LightProxy>& proxy : proxies) {
        const Vec3 toProxy = proxy->GetTransform().Position() - rider;
        // With `ahead` (0, 0, 1) a proxy at (3, 0, 4) from the rider is 5 away; at (3, 0, -4) it
        // counts as behind.
        proxy->distanceToPlayer =
            Dot(ahead, toProxy) < 0.0f ? -std::numeric_limits<float>::infinity() : Length(toProxy);
    }
    // The absolute value turns minus infinity into plus infinity, which sorts the proxies behind
    // the rider last.
    std::ranges::sort(proxies, {}, [](const Ref<LightProxy>& proxy) { return std::abs(proxy->distanceToPlayer); });
    for (const Ref<LightProxy>& proxy : proxies) {
        if (lights.empty()) {
            break;
        }
        // A lit proxy keeps its light even if a nearer one has none.
        if (proxy->IsAssigned()) {
            continue;
        }
        Light* light = lights.front().Get();
        lights.erase(lights.begin());
        if (light == nullptr) {
            continue;
        }
        light->Object().SetActive(true);
        proxy->AssignLight(*light);
    }
}

}  // namespace vallundo
