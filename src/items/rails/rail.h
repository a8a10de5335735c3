#pragma once

#include <memory>
#include <vector>

#include "core/math/spline.h"
#include "engine/base/enum_names.h"
#include "engine/math/color.h"
#include "items/item.h"

namespace vallundo {

class Material;
class Mesh;

/// How the older rail lays its tube: one ring per child node, or along a curve through them.
enum class MountOver { LINE = 0, SPLINE = 1 };
ENUM_NAMES(MountOver, {LINE, "LINE"}, {SPLINE, "SPLINE"});

/// The older grind rail, which builds itself from its child nodes at its first frame and then keeps only their
/// positions. It collides like the track's rail, but riders look for that one alone. It is only ever built in
/// play: the steps that an authoring tool would take on it between frames have no tool here to take them.
class Rail final : public Item {
public:
    static constexpr int numberOfFaces = 4;

    float meshSize = 1.0f;
    int splineStepCount = 100;
    Color railColor{0.0f, 0.0f, 1.0f, 1.0f};
    bool addCollider = true;
    float colliderScale = 1.0f;
    bool alwaysUpdate = true;  ///< While authoring, the tube follows its nodes.
    MountOver mountOver = MountOver::LINE;
    bool drawNodes = true;
    bool drawLines = true;
    bool drawSplines = true;
    float qualityLodForCollider = 1.0f;
    std::shared_ptr<Material> railMaterial;

    void Describe(Fields& fields) override;

    /// Takes the child nodes in order, renamed "node-0", "node-1", ..., and runs the curve through them.
    void UpdatePath();
    /// Builds the tube and, with `addCollider`, its collider; without, a collider there was goes.
    void RegenerateMesh();
    std::shared_ptr<Mesh> getMesh(int stepCount, float size);

    void OnContactEnterWithAvatar(Vec3 contactPoint);
    float GetDistanceFromContactPoint() const { return disFromContactPoint; }
    float GetMeshSize() const { return meshSize; }

    const Spline& GetSpline() const { return spline; }
    const std::vector<Vec3>& NodePositions() const { return nodesPos; }
    /// The mesh that it built last: the collider's, when that has one of its own.
    const std::shared_ptr<Mesh>& GetBuiltMesh() const { return mesh; }

protected:
    void OnFirstFrame() override;
    void OnInit() override;
    void OnReset() override {}
    void DrawDebugShapes() override;

private:
    void OnVolumeExit(Collider& other) override;
    void SetSolid(bool solid);

    std::vector<Ref<SceneObject>> nodes;
    Spline spline;
    std::shared_ptr<Mesh> mesh;
    std::vector<Vec3> nodesPos;
    Ref<Transform> transf;
    float disFromContactPoint = 0.0f;
};

/// Carries its object along a curve, faster and faster. It keeps its own copy of the curve, which outlives the rail.
class MoveOverRail final : public Component {
public:
    void StartMovingOnRail(const Spline& railSpline, float distance);
    bool Moving() const { return movingOnRail; }
    float Distance() const { return disTotal; }

protected:
    void OnFirstFrame() override;

private:
    void Tick() override;

    bool movingOnRail = false;
    Spline spline;
    float disTotal = 0.0f;
    float accumTime = 0.0f;
};

}  // namespace vallundo
