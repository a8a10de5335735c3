/*
 * Casts one ray down from the burst, plays the particles just above the floor it hits, then takes
 * pooled splats one by one and lays each as a streak from that same floor point. A random
 * direction, width and length decide where each streak points and how far it reaches. From
 * BeginSplat on, the splat fades and grows by itself.
 */
#include "character/gore/blood_fan.h"

#include <algorithm>

#include "character/effects/particle_system_manager.h"
#include "character/gore/blood_splat.h"
#include "core/config_params.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "run/layer_constants.h"

namespace vallundo {

namespace {

constexpr int FAN_SPLATS = 10;
constexpr float RAY_LENGTH = 500.0f;
constexpr float FLOOR_LIFT = 0.05f;
constexpr float BURST_RAISE = 0.1f;

}  // namespace

void PlayBloodFan(Vec3 origin, Vec3 forward, Vec3 right, const BloodFanShape& shape) {
    constexpr LayerMask FLOOR = LayerConstants::LAYER_CHUNK_AND_PLATFORM_MASK;
    const std::optional<RaycastHit> below = Physics::Raycast({origin, DOWN}, RAY_LENGTH, FLOOR);
    if (!below) {
        return;
    }
    const Vec3 floor = below->Point + below->Normal * FLOOR_LIFT;
    if (ParticleSystemManager::IsAvailable()) {
        ParticleSystemManager::Instance()->PlayBloodExplosion(floor + UP * BURST_RAISE);
    }
    const KX_ConfigParams* config = KX_ConfigParams::Instance();
    if ((config != nullptr && !config->useGore) || !BloodSplatPool::IsAvailable()) {
        return;
    }
    const float bias = shape.directionalBias;
    for (int i = 0; i < FAN_SPLATS; ++i) {
        const float length = Random().Range(0.0f, shape.maxDirectionalSize);
        const float width = Random().Range(shape.minSize, shape.maxSize);
        // Bias shifts the forward part and narrows the sideways one: at 0.5, a runs from 0 to 2
        // and c is halved, so no streak points backward.
        const float a = Random().Range(-1.0f, 1.0f) + 2.0f * bias;
        const float c = Random().Range(-1.0f, 1.0f);
        const Vec3 raw = forward * a + right * (c * std::clamp(1.0f - bias, 0.0f, 1.0f));
        const Vec3 dir = Length(raw) > 0.00001f ? Normalized(raw) : ZERO;
        const float reach = length + width;
        // This is the streak's far end at full size, as its quad covers 0 to 2 along z before
        // scaling: length 0.5 and width 0.75 reach 2.5 out.
        const Vec3 aim = floor + dir * (2.0f * reach);
        Vec3 target = floor + dir;
        if (const std::optional<RaycastHit> side = Physics::Raycast({origin, aim - origin}, RAY_LENGTH, FLOOR)) {
            target = side->Point + side->Normal * FLOOR_LIFT;
        }
        BloodSplat* splat = BloodSplatPool::Instance()->GetNext();
        if (splat == nullptr) {
            return;
        }
        // Must be set before BeginSplat, which picks the atlas cell and the child's pose by it.
        splat->directional = true;
        splat->GetTransform().SetPosition(floor);
        splat->GetTransform().LookAt(target, below->Normal);
        splat->directionalScale = Vec3(width, width, reach);
        splat->BeginSplat();
    }
}

}  // namespace vallundo
