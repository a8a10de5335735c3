#include "items/placers/items_bundle.h"

#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(ItemsBundle);

void ItemBundleReferenceData::Describe(Fields& fields) {
    fields.Add("itemId", itemId);
    fields.Add("snapToFloor", snapToFloor);
    fields.Add("position", position);
    fields.Add("scale", scale);
    fields.Add("rotation", rotation);
}

void ItemsBundle::Describe(Fields& fields) {
    fields.Add("items", items);
    fields.Add("checkPointsBelowFloor", checkPointsBelowFloor);
    fields.Add("spanwerCheckRadius", spanwerCheckRadius);
    fields.Add("spanwerCheckOffset", spanwerCheckOffset);
    fields.Add("minSidewallDistance", minSidewallDistance);
}

void ItemsBundle::DrawDebugShapes() {
    const Transform& transform = GetTransform();
    for (const Vec3& point : checkPointsBelowFloor) {
        DebugDraw::Sphere(transform.TransformPoint(point), 0.5f, Color(0.0f, 1.0f, 0.0f, 1.0f));
    }
    DebugDraw::Sphere(transform.Position() + spanwerCheckOffset, spanwerCheckRadius, Color(0.0f, 1.0f, 1.0f, 1.0f));
}

}  // namespace vallundo
