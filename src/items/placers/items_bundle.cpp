/*
 * Gathers the members and check points of a bundle into plain lists that a placer can read without
 * walking the scene. Describe binds those lists to stored fields, and OnCreated adds the marked
 * children to them. The drawing methods show the check points and the spawn check radius for
 * debugging.
 */
#include "items/placers/items_bundle.h"

#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(ItemsBundle);
REGISTER_COMPONENT(ItemBundleReference);
REGISTER_COMPONENT(ItemBundleCheckPointBelowFloor);

namespace {

const Color CHECK_POINT_COLOR{0.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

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

// Appends, so entries already in the lists stay in front. Local poses are stored because the lists
// are in the bundle's frame. A child with both markers lands in both lists, and one with neither
// is passed over.
void ItemsBundle::OnCreated() {
    for (Transform* child : GetTransform().Children()) {
        if (const auto* member = child->Object().GetComponent<ItemBundleReference>()) {
            items.push_back({member->itemId, member->snapToFloor, child->LocalPosition(), child->LocalScale(),
                             child->LocalRotation()});
        }
        if (child->Object().GetComponent<ItemBundleCheckPointBelowFloor>() != nullptr) {
            checkPointsBelowFloor.push_back(child->LocalPosition());
        }
    }
}

void ItemsBundle::DrawDebugShapes() {
    const Transform& transform = GetTransform();
    for (const Vec3& point : checkPointsBelowFloor) {
        DebugDraw::SolidSphere(transform.TransformPoint(point), ItemBundleCheckPointBelowFloor::DEBUG_RADIUS,
                               CHECK_POINT_COLOR);
    }
    // The offset is added along the world's axes, while the check points above go through the
    // bundle's whole transform.
    DebugDraw::Sphere(transform.Position() + spanwerCheckOffset, spanwerCheckRadius, Color(0.0f, 1.0f, 1.0f, 1.0f));
}

void ItemBundleReference::Describe(Fields& fields) {
    fields.Add("itemId", itemId);
    fields.Add("snapToFloor", snapToFloor);
}

void ItemBundleCheckPointBelowFloor::DrawDebugShapes() {
    DebugDraw::SolidSphere(GetTransform().Position(), DEBUG_RADIUS, CHECK_POINT_COLOR);
}

}  // namespace vallundo
