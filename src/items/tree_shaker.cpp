/*
 * Runs a single decaying wobble on the model of a tree. TryShakeItem picks the tree, stores its
 * resting angles and starts the clock; Tick then adds a damped swing to those angles until
 * shakeLength has passed and lets the tree go. The resting angles are held for one tree only, so a
 * change of tree has to put the previous one back first.
 */
#include "items/tree_shaker.h"

#include <cmath>
#include <numbers>

#include "character/effects/particle_system_manager.h"
#include "core/math/math_utils.h"
#include "engine/base/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "items/item_kinds.h"

namespace vallundo {

REGISTER_COMPONENT(TreeShaker);

namespace {

constexpr float WOBBLE_SMOOTHING = 0.01f;
constexpr float CROWN_HEIGHT = 0.7f;  ///< Of the tree's height, where the snow falls from.

}  // namespace

void TreeShaker::Describe(Fields& fields) {
    fields.Add("shakeLength", shakeLength);
}

// A scale of 1.5 still gives 5 degrees, 2 gives 4, and 2.5 or more gives 3, so there is no jump at
// the threshold.
float TreeShaker::Amplitude(float scale) {
    return scale < 1.5f ? 5.0f : 3.0f + 2.0f * (1.0f - std::min(1.0f, scale - 1.5f));
}

void TreeShaker::TryShakeItem(Item* item, bool isPlayer) {
    auto* tree = dynamic_cast<ItemShakeable*>(item);
    if ((!isPlayer && usedByPlayer && currentItem) || tree == nullptr || tree == currentItem.Get() || !tree->model) {
        return;
    }
    // This must come before originalRotation is overwritten, or the interrupted tree would stay
    // tilted.
    if (currentItem && currentItemTransform) {
        currentItemTransform->SetLocalEulerAngles(originalRotation);
    }
    currentItem = tree;
    currentItemTransform = tree->model.Get();
    originalRotation = currentItemTransform->LocalEulerAngles();
    // The wobble's angles and their swing carry over, so a shake cut short flows into the next.
    verticalScale = tree->GetTransform().LocalScale().y;
    if (ParticleSystemManager::IsAvailable()) {
        const Renderer* renderer = currentItemTransform->Object().GetComponentInChildren<Renderer>();
        const float height = renderer != nullptr ? renderer->WorldBounds().Size().y : 0.0f;
        // The height is in world units but the offset is local, so it is divided by the scale: 10
        // high at a combined scale of 2 puts the snow 3.5 along the model's z.
        const float along = currentItemTransform->LocalScale().z * verticalScale;
        const float crown = along != 0.0f ? height * CROWN_HEIGHT / along : 0.0f;
        ParticleSystemManager::Instance()->PlayTreeShakeSnow(*currentItemTransform, FORWARD * crown);
    }
    timeCounter = 0.0f;
    usedByPlayer = isPlayer;
}

void TreeShaker::Tick() {
    timeCounter += Time::DeltaTime();
    if (!currentItem || !currentItemTransform) {
        currentItem = nullptr;
        usedByPlayer = false;
        return;
    }
    // Falls from 1 to 0 and drives both the size and the phase: ten full circles, shrinking to
    // nothing. A shakeLength of zero gives 0 at once, so no division by zero.
    const float left = 1.0f - std::clamp(shakeLength > 0.0f ? timeCounter / shakeLength : 1.0f, 0.0f, 1.0f);
    const float k = Amplitude(verticalScale);
    const float turn = 20.0f * std::numbers::pi_v<float> * left;
    const Vec3 target{std::sin(turn) * left * k, std::cos(turn) * left * k, 0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        rotation[axis] = MathUtils::SmoothDamp(rotation[axis], target[axis], rotVel[axis], WOBBLE_SMOOTHING);
    }
    currentItemTransform->SetLocalEulerAngles(originalRotation + rotation);
    if (timeCounter > shakeLength) {
        currentItem = nullptr;
        usedByPlayer = false;
    }
}

}  // namespace vallundo
