/*
 * Hands out a storm's strikes from a fixed stock and takes them back, so that no strike is created
 * in mid-storm. A strike moves between two lists: it leaves the front of the free queue and stays
 * in the used list until its life ends or the storm stops. Its object is switched on when it goes
 * out and off when it comes back, which also ends its loop sound. At standard quality the tick
 * colours the player by the nearest strike in the used list.
 */
#include "items/weather/lightning_pool.h"

#include <limits>
#include "engine/scene/fields.h"

#include "character/char_helper.h"
#include "character/lighting/lighting_manager.h"
#include "character/quality_manager.h"
#include "engine/math/random.h"
#include "engine/scene/world.h"
#include "items/weather/weather_lightning.h"

namespace vallundo {

REGISTER_COMPONENT(LightningPool);

void LightningPool::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("lightningTemplate", lightningTemplate);
    fields.Add("characterBaseTint", characterBaseTint);
}

void LightningPool::Initialize() {
    lightningPool.clear();
    usedLightning.clear();
    // Without a template the pool stays empty, and GetLightning then returns null.
    if (!lightningTemplate) {
        return;
    }
    for (int i = 0; i < POOL_SIZE; ++i) {
        SceneObject& copy = vallundo::Instantiate(*lightningTemplate, &GetTransform());
        copy.SetActive(false);
        if (auto* strike = copy.GetComponent<Lightning>()) {
            lightningPool.push_back(Ref<Lightning>(strike));
        }
    }
}

Lightning* LightningPool::GetLightning(float minLife, float maxLife) {
    // A strike destroyed meanwhile leaves an empty reference, which must not be handed out.
    while (!lightningPool.empty() && !lightningPool.front()) {
        lightningPool.pop_front();
    }
    if (lightningPool.empty()) {
        return nullptr;
    }
    Lightning* strike = lightningPool.front().Get();
    lightningPool.pop_front();
    strike->minLifeTime = minLife;
    strike->maxLifeTime = maxLife;
    // Comes after the life range is set, because it draws the life from that range.
    strike->Initialize();
    strike->Object().SetActive(true);
    usedLightning.push_back(Ref<Lightning>(strike));
    return strike;
}

// Call it once for each hand-out: the strike is queued again without a look at whether it was in
// use.
void LightningPool::ReturnLightning(Lightning& lightning) {
    lightning.Object().SetActive(false);
    std::erase_if(usedLightning, [&](const Ref<Lightning>& used) { return used.Get() == &lightning; });
    lightningPool.push_back(Ref<Lightning>(&lightning));
}

void LightningPool::ReturnAll() {
    for (const Ref<Lightning>& used : usedLightning) {
        if (used) {
            used->Object().SetActive(false);
            lightningPool.push_back(used);
        }
    }
    usedLightning.clear();
}

void LightningPool::Tick() {
    if (QualityManager::GetQuality() != Quality::STANDARD || !LightingManager::IsAvailable()) {
        return;
    }
    const Vec3 player = CharHelper::GetAvatarPosition();
    float nearest = std::numeric_limits<float>::max();
    for (const Ref<Lightning>& used : usedLightning) {
        if (used) {
            nearest = std::min(nearest, Distance(used->GetTransform().Position(), player));
        }
    }
    LightingManager& lighting = *LightingManager::Instance();
    // With no strike out, or while a flash or transition runs, the character colour is left alone.
    if (nearest == std::numeric_limits<float>::max() || lighting.IsFlashActive() || lighting.IsTransitionActive()) {
        return;
    }
    const float v = 1.0f + 0.5f * Random().Value();
    const Color bright{0.6f * v, 0.6f * v, 3.0f * v, 3.0f * v};
    // Falls from 1 at the strike to 0 at a distance of 20; a strike 5 away gives 0.75.
    const float k = Clamp01(1.0f - nearest / 20.0f);
    const float a = lighting.characterAttenuation;
    const Color& base = characterBaseTint;
    // The attenuation a pulls the blend towards 1: with a = 0.5, b = 0.2, hi = 0.6 and k = 0.5 the
    // blend 0.4 becomes 0.7.
    auto mix = [&](float b, float hi) { return a + (b + (hi - b) * k) * (1.0f - a); };
    lighting.SetCharacterColor(
        Color{mix(base.r, bright.r), mix(base.g, bright.g), mix(base.b, bright.b), mix(base.a, bright.a)});
}

}  // namespace vallundo
