/*
 * Searches the scene for colliders at each draw, filters them and draws a shape for each one that
 * passes. ShouldDraw ties a collider to its item and applies the switches; DrawCollider then picks
 * the shape by the collider's actual class. Nothing is kept between draws, so a changed switch
 * shows at the next one.
 */
#include "track/editing/track_debugger.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "items/item.h"
#include "track/chunks/track_chunk_behavior.h"

namespace vallundo {
namespace {

const Color TRIGGER_COLOR{0.0f, 1.0f, 0.0f};
const Color SOLID_COLOR{1.0f, 0.0f, 0.0f};
const Color ROUGH_COLOR{1.0f, 0.92f, 0.016f};
constexpr int CAPSULE_SPHERES = 10;

/// The item that the collider belongs to: on its own object, or on the parent.
const Item* ItemOf(const Collider& collider) {
    if (const Item* own = collider.Object().GetComponent<Item>()) {
        return own;
    }
    // The search goes up one level only: a collider two levels below its item counts as having
    // none and is not drawn.
    const Transform* parent = collider.GetTransform().Parent();
    return parent != nullptr ? parent->Object().GetComponent<Item>() : nullptr;
}

// A box shows as its twelve edges: the debug drawing has solid balls but no solid boxes.
void DrawBox(const Transform& transform, Vec3 center, Vec3 size, Color color) {
    const Vec3 half = size * 0.5f;
    const auto corner = [&](int index) {
        // Bits 1, 2 and 4 of the index choose the sides in x, y and z, so index 6 is the corner at
        // -x, +y, +z.
        const Vec3 sign((index & 1) != 0 ? 1.0f : -1.0f, (index & 2) != 0 ? 1.0f : -1.0f,
                        (index & 4) != 0 ? 1.0f : -1.0f);
        return transform.TransformPoint(center + sign * half);
    };
    // Each corner joins the corners that differ from it in one axis.
    for (int index = 0; index < 8; ++index) {
        for (const int axis : {1, 2, 4}) {
            // Starting only where the bit is clear keeps an edge from being drawn from both of its
            // ends.
            if ((index & axis) == 0) {
                DebugDraw::Line(corner(index), corner(index | axis), color);
            }
        }
    }
}

float LargestScale(const Transform& transform) {
    // A mirrored object has a negative scale, which must not give a negative radius: (1, -3, 2)
    // yields 3. Only the object's own scale counts here, not its parents'.
    const Vec3 scale = glm::abs(transform.LocalScale());
    return std::max({scale.x, scale.y, scale.z});
}

/// Spheres of its radius from one end's centre to the other's, along its axis.
void DrawCapsule(const CapsuleCollider& capsule) {
    const Transform& transform = capsule.GetTransform();
    Vec3 axis(0.0f);
    axis[capsule.Direction()] = 1.0f;
    // Height includes the round ends. A height of 2 and a radius of 0.5 give a reach of 0.5, so
    // the end centres lie 1 apart. A height below twice the radius gives 0, and the capsule shows
    // as a single ball.
    const float reach = std::max(capsule.Height() * 0.5f - capsule.Radius(), 0.0f);
    const Vec3 first = transform.TransformPoint(capsule.Center() - axis * reach);
    const Vec3 last = transform.TransformPoint(capsule.Center() + axis * reach);
    const float radius = capsule.Radius() * LargestScale(transform);
    for (int sphere = 0; sphere < CAPSULE_SPHERES; ++sphere) {
        // Dividing by one less than the count puts the first sphere at 0 and the last at exactly
        // 1, so both ends are covered.
        const float along = static_cast<float>(sphere) / static_cast<float>(CAPSULE_SPHERES - 1);
        DebugDraw::Sphere(first + (last - first) * along, radius, ROUGH_COLOR);
    }
}

}  // namespace

REGISTER_COMPONENT(TrackDebugger);

void TrackDebugger::Describe(Fields& fields) {
    fields.Add("drawItemColliders", drawItemColliders);
    fields.Add("hideInactiveColliders", hideInactiveColliders);
    fields.Add("drawUnknownCollidersUsingBounds", drawUnknownCollidersUsingBounds);
    fields.Add("drawTriggers", drawTriggers);
    fields.Add("redMaterial", redMaterial);
}

void TrackDebugger::DrawDebugShapes() {
    // With both switches off ShouldDraw would refuse every collider, so the search through the
    // scene is skipped.
    if (!redMaterial || (!drawItemColliders && !drawTriggers)) {
        return;
    }
    for (const Collider* collider : FindComponents<Collider>()) {
        if (ShouldDraw(*collider)) {
            DrawCollider(*collider);
        }
    }
}

void TrackDebugger::DrawDebugShapesSelected() {
    DrawDebugShapes();
}

bool TrackDebugger::ShouldDraw(const Collider& collider) const {
    if (!collider.IsActiveAndEnabled() || collider.Object().GetComponent<TrackChunkBehavior>() != nullptr) {
        return false;
    }
    const Item* item = ItemOf(collider);
    if (item == nullptr) {
        return false;
    }
    const auto isThisOne = [&collider](const Ref<Collider>& own) { return own.Get() == &collider; };
    // Only colliders in the item's own list are hidden. Another collider on the same object, or on
    // a child, is still drawn while the item's are off.
    if (hideInactiveColliders && !item->CollidersEnabled() && std::ranges::any_of(item->colliders, isThisOne)) {
        return false;
    }
    // The two switches are independent: a trigger heeds only `drawTriggers`, a solid only
    // `drawItemColliders`.
    return collider.IsTrigger() ? drawTriggers : drawItemColliders;
}

void TrackDebugger::DrawCollider(const Collider& collider) const {
    const Transform& transform = collider.GetTransform();
    const Color color = collider.IsTrigger() ? TRIGGER_COLOR : SOLID_COLOR;
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        DrawBox(transform, box->Center(), box->Size(), color);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // A sphere cannot be stretched, so under uneven scale it takes the largest axis and may
        // show bigger than the object's mesh.
        DebugDraw::Sphere(transform.TransformPoint(sphere->Center()), sphere->Radius() * LargestScale(transform),
                          color);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        // A mesh collider without a mesh, or a scene without a main camera, draws nothing here; it
        // does not fall through to the bounds box. The trigger colour has no effect on meshes,
        // which use `redMaterial` either way.
        if (mesh->SharedMesh() && Camera::Main() != nullptr) {
            Camera::Main()->QueueMesh(mesh->SharedMesh(), transform.LocalToWorld(), redMaterial,
                                      collider.Object().Layer());
        }
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        DrawCapsule(*capsule);
    } else if (drawUnknownCollidersUsingBounds) {
        DebugDraw::Box(collider.WorldBounds(), ROUGH_COLOR);
    }
}

}  // namespace vallundo
