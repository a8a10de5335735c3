#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "core/math/spline.h"
#include "items/item.h"

namespace vallundo {

class Material;
class Mesh;
class MeshCollider;
class MeshRenderer;
class RailParticleEffect;
class SegmentItemReferenceRail;

/// A grind rail. A placement gives it its path; it draws a square tube along a B-spline through the points, collides
/// with a coarser and fatter tube, and runs sparks along it. The avatar that lands on it slides inside: the collider
/// turns into a trigger until something leaves it.
///
/// The template holds the renderer, the mesh collider and the tag "Rail" on its root. Its path runs along local z,
/// with the second point at the origin, where the curve starts.
class RailNew final : public Item {
public:
    static constexpr int NUMBER_OF_FACES = 4;
    static constexpr int NUMBER_OF_PARTICLES = 4;
    static constexpr float MESH_SIZE = 1.0f;                 ///< Metres across the visible tube.
    static constexpr float COLLIDER_SCALE = 1.5f;            ///< Of the collider's width to the visible tube's.
    static constexpr float QUALITY_LOD_FOR_COLLIDER = 0.5f;  ///< Of the collider's steps to the visible tube's.
    /// The fewest path points that give the curve a length.
    static constexpr int MIN_PATH_POINTS = 4;

    std::shared_ptr<Material> railMaterial;  ///< Of the visible tube; the renderer's own when none is given.

    void Describe(Fields& fields) override;

    /// Builds the rail for a placement: its path in order, then the sparks.
    void InitRail(const SegmentItemReferenceRail& placement);
    /// Points in the rail's local space. Below four points both meshes are empty and the sparks idle.
    void UpdateMesh(std::span<const Vec3> points, int stepCount);
    void PopulateParticles();
    /// A preview of a placement for the segment tools: the tube drawn at the rail's pose for this frame only.
    void DrawEditorRail(const SegmentItemReferenceRail& placement);
    /// A tube of `stepCount` rings `size` wide along the spline; empty for no steps or a curve without length.
    std::shared_ptr<Mesh> GetMesh(int stepCount, float size) const;

    /// The collider lets the avatar in, and the contact's distance from the curve's start is kept.
    void OnContactEnterWithAvatar(Vec3 contactPoint);
    /// The straight distance from where the curve starts; 0, with an error, for a path of fewer than two points.
    float GetDistanceFromContactPoint(Vec3 contactPoint) const;
    float GetDistanceFromContactPoint() const { return disFromContactPoint; }
    float GetMeshSize() const { return MESH_SIZE; }
    /// False while an avatar slides inside it.
    bool IsSolid() const;

    const Spline& GetSpline() const { return spline; }
    const std::vector<Vec3>& Path() const { return path; }
    std::span<const Ref<RailParticleEffect>> Particles() const { return particles; }

protected:
    void OnCreated() override;
    void OnReset() override;

private:
    void OnVolumeExit(Collider& other) override;
    void SetSolid(bool solid);

    Spline spline;
    std::vector<Vec3> path;
    Ref<Transform> transf;
    Ref<MeshRenderer> meshRenderer;
    Ref<MeshCollider> meshCollider;
    std::array<Ref<RailParticleEffect>, NUMBER_OF_PARTICLES> particles;
    float disFromContactPoint = 0.0f;
};

}  // namespace vallundo
