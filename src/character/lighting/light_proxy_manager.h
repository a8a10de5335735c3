#pragma once

#include <vector>

#include "core/singleton.h"

namespace vallundo {

class Light;
class LightProxy;

/// Owns the scene's four point lights and lends them, every 15 frames, to the proxies nearest the rider ahead of
/// him; those behind him come last.
class LightProxyManager final : public ComponentSingleton<LightProxyManager> {
public:
    static constexpr int MAX_LIGHTS = 4;
    static constexpr int UPDATE_FREQUENCY = 15;  ///< Frames between two hand-outs.

    void AddActiveProxy(LightProxy& proxy);
    /// Takes its light back at once.
    void RemoveActiveProxy(LightProxy& proxy);

    int FreeLights() const { return static_cast<int>(lights.size()); }
    int ActiveProxies() const { return static_cast<int>(proxies.size()); }

private:
    void Initialize() override;
    void Tick() override;

    void HandOutLights();

    std::vector<Ref<Light>> lights;  ///< Free, lent front first.
    std::vector<Ref<LightProxy>> proxies;
    int frameCounter = 0;
};

}  // namespace vallundo
