#pragma once

#include <deque>
#include <vector>

#include "core/singleton.h"
#include "engine/math/color.h"

namespace vallundo {

class Lightning;

/// The storm's strikes, made once and reused; at the standard quality the nearest lights the player blue.
class LightningPool final : public ComponentSingleton<LightningPool> {
public:
    static constexpr int POOL_SIZE = 30;

    Ref<SceneObject> lightningTemplate;
    Color characterBaseTint{1, 1, 1, 1};

    void Describe(Fields& fields) override;

    /// Null when every strike is out.
    Lightning* GetLightning(float minLife, float maxLife);
    void ReturnLightning(Lightning& lightning);
    void ReturnAll();
    /// Every strike back to the pool.
    void Reset() { ReturnAll(); }
    int UsedCount() const { return static_cast<int>(usedLightning.size()); }

private:
    void Initialize() override;
    void Tick() override;

    std::deque<Ref<Lightning>> lightningPool;
    std::vector<Ref<Lightning>> usedLightning;
};

}  // namespace vallundo
