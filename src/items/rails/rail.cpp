/*
 * Turns a rail's child nodes into a square tube mesh and, if asked, a mesh collider, and moves an
 * object along a curve. The first frame collects the nodes, measures the spline, builds the meshes
 * and then swaps the node objects for their stored positions. Building therefore reads `nodes`,
 * while the contact code reads `nodesPos`, which is empty until that swap. The collider turns into
 * a trigger when the avatar touches it and solid again when something leaves it. MoveOverRail
 * works apart from this, on the spline it is handed.
 */
#include "items/rails/rail.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/render/debug_draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "items/rails/rail_tube.h"

namespace vallundo {

REGISTER_COMPONENT(Rail);
REGISTER_COMPONENT(MoveOverRail);

namespace {

constexpr Color NODE_COLOR{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Color LINE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color SPLINE_COLOR{0.0f, 1.0f, 1.0f, 1.0f};
constexpr float NODE_RADIUS = 0.25f;
constexpr int DRAWN_SPLINE_STEPS = 50;
/// Of the speed gained each second, along the curve.
constexpr float MOVE_ACCELERATION = 0.3f;

}  // namespace

void Rail::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("meshSize", meshSize);
    fields.Add("splineStepCount", splineStepCount);
    fields.Add("railColor", railColor);
    fields.Add("addCollider", addCollider);
    fields.Add("colliderScale", colliderScale);
    fields.Add("alwaysUpdate", alwaysUpdate);
    fields.Add("mountOver", mountOver);
    fields.Add("drawNodes", drawNodes);
    fields.Add("drawLines", drawLines);
    fields.Add("drawSplines", drawSplines);
    fields.Add("qualityLodForCollider", qualityLodForCollider);
    fields.Add("railMaterial", railMaterial);
}

// The order matters: getMesh reads the live nodes, so the meshes must be built before the list is
// emptied below. The spline has been measured by then and stays usable through GetSpline.
void Rail::OnFirstFrame() {
    Item::OnFirstFrame();
    transf = &GetTransform();
    UpdatePath();
    RegenerateMesh();
    // In play only the positions are kept: the node objects go.
    nodesPos.clear();
    for (const Ref<SceneObject>& node : nodes) {
        nodesPos.push_back(node->GetTransform().LocalPosition());
        Destroy(node.Get());
    }
    nodes.clear();
}

void Rail::UpdatePath() {
    // Starting from an empty list keeps repeated calls, such as the two made during the first
    // frame, from adding nodes twice.
    nodes.clear();
    for (Transform* node : GetComponentsInChildren<Transform>(Search::IncludeInactive)) {
        // The search also returns the rail's own transform, which is not a node.
        if (node == &GetTransform()) {
            continue;
        }
        node->Object().SetName(fmt::format("node-{}", Count(nodes)));
        nodes.emplace_back(&node->Object());
    }
    spline.Update(nodes);
    spline.CalculateLength();
}

void Rail::RegenerateMesh() {
    UpdatePath();
    auto* renderer = GetComponent<MeshRenderer>();
    if (renderer == nullptr) {
        renderer = &Object().AddComponent<MeshRenderer>();
        // `railMaterial` goes only to a renderer added here; one that the object already had keeps
        // its material and gets just the tint.
        if (railMaterial) {
            renderer->SetSharedMaterial(railMaterial);
        }
    }
    if (const std::shared_ptr<Material> material = renderer->OwnMaterial()) {
        material->SetColor("_TintColor", railColor);
    }
    const std::shared_ptr<Mesh> tube = getMesh(splineStepCount, meshSize);
    renderer->SetSharedMesh(tube);

    auto* collider = GetComponent<MeshCollider>();
    if (!addCollider) {
        if (collider != nullptr) {
            Destroy(collider);
        }
        return;
    }
    if (collider == nullptr) {
        collider = &Object().AddComponent<MeshCollider>();
    }
    // The collider needs a tube of its own only if its detail or width differs. With 100 steps, a
    // quality of 0.5 and a scale of 1.5 it gets 50 steps and half as much width again; a fraction
    // of a step is cut off. In LINE mode the step count has no effect, so only the scale counts.
    // This second getMesh call also replaces `mesh`, while the renderer keeps `tube`.
    if (qualityLodForCollider != 1.0f || colliderScale != 1.0f) {
        const int steps = static_cast<int>(qualityLodForCollider * static_cast<float>(splineStepCount));
        collider->SetSharedMesh(getMesh(steps, meshSize * colliderScale));
    } else {
        collider->SetSharedMesh(tube);
    }
    collider->SetTrigger(false);
}

std::shared_ptr<Mesh> Rail::getMesh(int stepCount, float size) {
    std::vector<Vec3> centres;
    std::vector<Quat> turns;
    if (mountOver == MountOver::SPLINE) {
        // With fewer than four nodes or no steps `centres` stays empty, and the result is a mesh
        // without vertices, not null.
        if (stepCount > 0 && Count(nodes) >= 4) {
            const float length = spline.lengthTotal;
            for (int k = 0; k < stepCount; ++k) {
                // For a length of 50 and 100 steps the rings stand 0.5 apart, from 0 to 49.5.
                // `turns` stays empty in this mode, so no ring is turned to follow the curve.
                centres.push_back(spline.GetPointAtDistance(static_cast<float>(k) * length / stepCount));
            }
        }
    } else {
        const Vec3 origin = GetTransform().Position();
        for (const Ref<SceneObject>& node : nodes) {
            centres.push_back(node->GetTransform().Position() - origin);
            turns.push_back(node->GetTransform().Rotation());
        }
    }
    mesh = BuildRailTube(centres, turns, size);
    return mesh;
}

void Rail::OnInit() {
    Item::OnInit();
    SetSolid(true);
}

void Rail::OnContactEnterWithAvatar(Vec3 contactPoint) {
    // The collider opens before the node check, so the avatar gets in even when the distance falls
    // back to 0.
    SetSolid(false);
    if (Count(nodesPos) < 2) {
        Log::Error("Too few nodes on spline to perform the mounting point calculus");
        disFromContactPoint = 0.0f;
        return;
    }
    disFromContactPoint = vallundo::Distance(contactPoint, GetTransform().Position() + nodesPos[1]);
}

void Rail::OnVolumeExit(Collider&) {
    SetSolid(true);
}

void Rail::SetSolid(bool solid) {
    // Without a collider, as with `addCollider` off, this does nothing.
    if (auto* collider = GetComponent<MeshCollider>()) {
        collider->SetTrigger(!solid);
    }
}

void Rail::DrawDebugShapes() {
    const Transform& t = GetTransform();
    std::vector<Vec3> points;
    // Stored positions are local and go through the rail's transform; live nodes already give
    // world positions. The first frame empties `nodes`, so after it the points come from here.
    for (const Vec3& local : nodesPos) {
        points.push_back(t.TransformPoint(local));
    }
    for (const Ref<SceneObject>& node : nodes) {
        points.push_back(node->GetTransform().Position());
    }
    for (int i = 0; i < Count(points); ++i) {
        if (drawNodes) {
            DebugDraw::Sphere(points[static_cast<std::size_t>(i)], NODE_RADIUS, NODE_COLOR);
        }
        if (drawLines && i > 0) {
            DebugDraw::Line(points[static_cast<std::size_t>(i - 1)], points[static_cast<std::size_t>(i)], LINE_COLOR);
        }
    }
    if (drawSplines && spline.lengthTotal > 0.0f) {
        Vec3 previous = t.TransformPoint(spline.GetPointAtDistance(0.0f));
        // Equal steps of distance: for a length of 100 a piece is drawn every 2 units, and the
        // last one ends at the full length.
        for (int k = 1; k <= DRAWN_SPLINE_STEPS; ++k) {
            const Vec3 next = t.TransformPoint(spline.GetPointAtDistance(spline.lengthTotal * k / DRAWN_SPLINE_STEPS));
            DebugDraw::Line(previous, next, SPLINE_COLOR);
            previous = next;
        }
    }
}

// Moving along.

void MoveOverRail::StartMovingOnRail(const Spline& railSpline, float distance) {
    spline = railSpline;
    // The ride begins this far along the curve, not necessarily at its start.
    disTotal = distance;
    movingOnRail = true;
}

void MoveOverRail::OnFirstFrame() {
    accumTime = 0.0f;
}

void MoveOverRail::Tick() {
    if (!movingOnRail) {
        return;
    }
    accumTime += Time::DeltaTime();
    disTotal += accumTime * MOVE_ACCELERATION;
    GetTransform().SetPosition(spline.GetPointAtDistance(disTotal));
}

}  // namespace vallundo
