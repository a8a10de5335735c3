/*
 * Turns the references and numbers stored on a template into boxes, lines and balls at their world
 * positions. Optional references are tested before use, so a template that is only partly set up
 * still shows the rest. Body and head draw their head bind points with the same line and ball,
 * which makes it easy to see whether the two coincide.
 */
#include "character/avatar_parts.h"

#include <algorithm>

#include "engine/render/debug_draw.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

// What the body, head and board templates show of their set-up in the developer's view.

namespace vallundo {
namespace {

constexpr Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color MARK{1.0f, 0.92156863f, 0.015686275f, 1.0f};

void DrawBox(Vec3 center, Vec3 size, Color color) {
    // The box is given by its centre and half its size, hence the halving.
    DebugDraw::Box({center, size * 0.5f}, color);
}

/// A ray of that length along the transform's forward.
void DrawForward(const Transform& from, float length, Color color) {
    DebugDraw::Line(from.Position(), from.Position() + from.Forward() * length, color);
}

}  // namespace

void AvatarBody::DrawDebugShapes() {
    if (shadowBindPoint) {
        const Vec3 up = shadowBindPoint->Up();
        Vec3 size = shadowBindPoint->WorldScale() * 2.0f;
        // Flattens the box along `up` before a thin slab is put back: a scale of (1, 1, 2) with up
        // along y gives (2, 2, 4), then (2, 0, 4), and is drawn as (2, 0.01, 4).
        size -= up * Dot(size, up);
        DrawBox(shadowBindPoint->Position(), size + up * 0.01f, GREY);
    }
    if (bodyOffset) {
        DebugDraw::Sphere(bodyOffset->Position(), 0.05f, MARK);
    }
    if (headBindPoint) {
        DrawForward(*headBindPoint, 0.125f, Color::GREEN);
        DebugDraw::Sphere(headBindPoint->Position(), 0.1f, MARK);
    }
    if (!ragdoll) {
        return;
    }
    // The feet mirror each other: a footAngle of 10 turns the right foot's line by 10 degrees and
    // the left one's by -10, each about that foot's own up.
    for (const auto& [bone, angle] :
         {std::pair{"Character1_RightFoot", footAngle}, {"Character1_LeftFoot", -footAngle}}) {
        const Transform* foot = FindTransformRecursive(*ragdoll, bone);
        if (foot != nullptr) {
            const Vec3 turned = AngleAxis(angle, foot->Up()) * foot->Forward();
            DebugDraw::Line(foot->Position(), foot->Position() + turned * 0.4f, Color::WHITE);
        }
    }
}

void AvatarHead::DrawDebugShapes() {
    if (headBindPoint) {
        DrawForward(*headBindPoint, 0.125f, Color::GREEN);
        DebugDraw::Sphere(headBindPoint->Position(), 0.1f, MARK);
    }
    const Renderer* renderer = mesh ? mesh->Object().GetComponent<Renderer>() : nullptr;
    if (renderer != nullptr) {
        // The sphere that the ragdoll's head takes: the radius grows with the head's largest scale.
        const Vec3 scale = GetTransform().LocalScale();
        // A colliderRadius of 0.5 on a head scaled (1, 1.2, 1) draws a ball of radius 0.6.
        const float largest = std::max({scale.x, scale.y, scale.z});
        DebugDraw::Sphere(renderer->WorldBounds().Center, colliderRadius * largest, Color::GREEN);
    }
}

void AvatarSnowboard::DrawDebugShapes() {
    DebugDraw::Sphere(GetTransform().Position(), 0.025f, MARK);
}

}  // namespace vallundo
