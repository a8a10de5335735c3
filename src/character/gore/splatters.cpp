/*
 * Throws splats from a pool over the screen and fades them out. A splat joins the list at full
 * opacity, each tick takes a share of its alpha, and at zero it goes back to the pool and leaves
 * the list. The opacity is kept in the splat's material alone, so there is no timer per splat.
 */
#include "character/gore/splatters.h"

#include <algorithm>

#include "core/pools/pool.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

constexpr float SPLATS_PER_FORCE = 1.5f;

Material* MaterialOf(const SceneObject& object) {
    Renderer* renderer = object.GetComponentInChildren<Renderer>(Search::IncludeInactive);
    return renderer != nullptr ? renderer->OwnMaterial().get() : nullptr;
}

}  // namespace

REGISTER_COMPONENT(Splatters);

void Splatters::Describe(Fields& fields) {
    fields.Add("SplatDuration", SplatDuration);
}

void Splatters::OnCreated() {
    instance = this;
    pool = PoolManager::IsAvailable() ? PoolManager::Instance()->GetPool("SplatPool") : nullptr;
}

void Splatters::Splat(float force) {
    if (!pool) {
        return;
    }
    // Truncated: a force of 3 gives 4.5 and so 4 splats, one below 2/3 none.
    const int count = static_cast<int>(force * SPLATS_PER_FORCE);
    const float width = static_cast<float>(Screen::Width());
    for (int i = 0; i < count; ++i) {
        const Vec3 p = Random().InsideUnitSphere();
        const float x = p.x * width * 0.5f;
        const float y = p.y * width * 0.5f;
        const Quat turn = Euler(0.0f, 0.0f, static_cast<float>(Random().Range(0, 360)));
        const float s = width > 0.0f ? (x + y) * 2.0f / width : 0.0f;
        PoolSceneObject* splat = pool->Create({x, y, 0.0f}, {s, s, 1.0f});
        if (splat == nullptr) {
            return;
        }
        splat->GetTransform().SetParent(&GetTransform());
        // Placed again after the parent is set, so that x and y count in this object's space.
        splat->GetTransform().SetLocalPosition({x, y, 0.0f});
        splat->GetTransform().SetLocalRotation(turn);
        splat->Object().SetActive(true);
        if (Material* material = MaterialOf(splat->Object())) {
            Color color = material->MainColor();
            // A recycled splat comes back with the alpha of 0 that it faded to.
            color.a = 1.0f;
            material->SetMainColor(color);
        }
        splatters.push_back(splat);
    }
}

void Splatters::Tick() {
    // With 2 s and a frame of 0.02 s each tick takes 0.01. A duration of zero ends a splat at its
    // first tick.
    const float fade = SplatDuration > 0.0f ? Time::DeltaTime() / SplatDuration : 1.0f;
    std::erase_if(splatters, [fade](const Ref<PoolSceneObject>& splat) {
        if (!splat) {
            return true;
        }
        Material* material = MaterialOf(splat->Object());
        // Stays 0 without a material, so such a splat is recycled at once instead of staying in
        // the list.
        float alpha = 0.0f;
        if (material != nullptr) {
            Color color = material->MainColor();
            color.a = std::max(color.a - fade, 0.0f);
            material->SetMainColor(color);
            alpha = color.a;
        }
        if (alpha > 0.0f) {
            return false;
        }
        splat->Recycle();
        return true;
    });
}

}  // namespace vallundo
