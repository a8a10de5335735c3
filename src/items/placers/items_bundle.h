#pragma once

#include <string>
#include <vector>

#include "engine/math/rotation.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

/// One member of a bundle, in the bundle's frame.
struct ItemBundleReferenceData {
    std::string itemId;
    bool snapToFloor = false;  ///< Moved onto the floor below its spot.
    Vec3 position;
    Vec3 scale{1.0f};
    Quat rotation;

    void Describe(Fields& fields);
};

/// A group of items that a bundle placer puts down as one, known by its object's name. Its members and check points
/// are given in its lists, or as children marked with the two components below, which it adds to them.
class ItemsBundle final : public Component {
public:
    std::vector<ItemBundleReferenceData> items;
    /// In the bundle's frame; every one must end up under the floor, or the bundle is not put there.
    std::vector<Vec3> checkPointsBelowFloor;
    float spanwerCheckRadius = 1.0f;
    Vec3 spanwerCheckOffset;
    float minSidewallDistance = 2.0f;  ///< Of a floor bundle to a track edge; only grows.

    void Describe(Fields& fields) override;
    void DrawDebugShapes() override;

private:
    void OnCreated() override;
};

/// Marks a child of a bundle's object as one of its members, with the child's pose in the bundle.
class ItemBundleReference final : public Component {
public:
    std::string itemId;
    bool snapToFloor = false;  ///< Moved onto the floor below its spot.

    void Describe(Fields& fields) override;
};

/// Marks a child of a bundle's object as one of its check points, at the child's place in the bundle.
class ItemBundleCheckPointBelowFloor final : public Component {
public:
    static constexpr float DEBUG_RADIUS = 0.5f;

    void DrawDebugShapes() override;
};

}  // namespace vallundo
