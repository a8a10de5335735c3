#pragma once

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Mesh;
class MeshRenderer;

/// The blob under a rival that is no avatar of its own, such as a thrower flung off his sledge: it lies on the
/// floor or platform below the body, grows as the body rises, and fades out as the player draws away.
class NpcShadow final : public Component {
public:
    static constexpr float MAX_FLOOR_DISTANCE = 50.0f;  ///< Metres below the body within which a floor is found.
    static constexpr float FLOOR_LIFT = 0.01f;          ///< Metres above the floor, against flicker.

    Ref<SceneObject> bodyJoint;            ///< What the shadow lies under.
    float visibleRadius = 150.0f;          ///< Metres from the player within which the shadow is solid.
    float alphaThresholdDistance = 50.0f;  ///< Metres beyond that over which it fades out.

    void Describe(Fields& fields) override;

    /// Whether it shows, and how many times its own size it has grown with the height of the body above the floor.
    bool Shown() const;
    float Growth() const;

private:
    void OnFirstFrame() override;
    void Tick() override;

    /// Lays the shadow on the floor below the body; false when there is none near enough.
    bool PlaceOnFloor();
    void FadeWithDistance(float distanceSqr);

    Ref<Transform> bodyTransform;
    Ref<Transform> trans;
    Ref<MeshRenderer> shadowRenderer;
    std::shared_ptr<Mesh> shadowMesh;  ///< The renderer's own, whose vertex colours fade the shadow.
    std::vector<Color32> vColors;
    Vec3 originalScale{1.0f};
    float fullVisibleSqr = 0.0f;
    float visibleRadiusSqr = 0.0f;
};

}  // namespace vallundo
