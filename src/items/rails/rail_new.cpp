#include "items/rails/rail_new.h"

#include "character/effects/particle_system_manager.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "items/rails/rail_particle_effect.h"
#include "track/segments/item_reference.h"

namespace vallundo {
namespace {

/// The ring's corners in the rail's x-y plane, in winding order. The rings are not turned along the curve.
std::array<Vec3, RailNew::NUMBER_OF_FACES> RingOffsets(float size) {
    const float h = size * 0.5f;
    return {Vec3(-h, h, 0.0f), Vec3(h, h, 0.0f), Vec3(h, -h, 0.0f), Vec3(-h, -h, 0.0f)};
}

void AddTriangle(std::vector<int>& triangles, int a, int b, int c) {
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
}

}  // namespace

REGISTER_COMPONENT(RailNew);

void RailNew::Describe(Fields& fields) {
    Item::Describe(fields);
}

void RailNew::OnCreated() {
    Item::OnCreated();
    meshRenderer = GetComponent<MeshRenderer>();
    meshCollider = GetComponent<MeshCollider>();
    const ParticleSystem* sparks =
        ParticleSystemManager::IsAvailable() ? ParticleSystemManager::Instance()->railParticles.Get() : nullptr;
    if (sparks == nullptr) {
        return;
    }
    for (Ref<RailParticleEffect>& particle : particles) {
        SceneObject& copy = Instantiate(sparks->Object(), &GetTransform());
        copy.SetActive(true);
        RailParticleEffect& effect = copy.AddComponent<RailParticleEffect>();
        effect.Begin();
        particle = &effect;
    }
}

void RailNew::InitRail(const SegmentItemReferenceRail& placement) {
    std::vector<Vec3> points;
    points.reserve(placement.path.size());
    for (const SegmentItemReferenceRailPoint& point : placement.path) {
        points.push_back(point.position);
    }
    UpdateMesh(points, placement.splineStepCount);
    PopulateParticles();
}

void RailNew::UpdateMesh(std::span<const Vec3> points, int stepCount) {
    path.assign(points.begin(), points.end());
    // A pooled rail may come back with as many points as before: measure the new curve every time.
    spline.Update(path);
    spline.CalculateLength();
    if (meshRenderer) {
        meshRenderer->SetSharedMesh(GetMesh(stepCount, MESH_SIZE));
    }
    if (meshCollider) {
        const int colliderSteps = static_cast<int>(static_cast<float>(stepCount) * QUALITY_LOD_FOR_COLLIDER);
        meshCollider->SetSharedMesh(GetMesh(colliderSteps, MESH_SIZE * COLLIDER_SCALE));
    }
    SetSolid(true);
}

void RailNew::PopulateParticles() {
    for (int i = 0; i < NUMBER_OF_PARTICLES; ++i) {
        RailParticleEffect* effect = particles[i].Get();
        if (effect == nullptr) {
            continue;
        }
        effect->spline = &spline;
        effect->offset = static_cast<float>(i) / NUMBER_OF_PARTICLES;
        effect->Init();
    }
}

std::shared_ptr<Mesh> RailNew::GetMesh(int stepCount, float size) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = "Rail";
    if (stepCount <= 0 || Count(path) < MIN_PATH_POINTS) {
        return mesh;
    }
    const std::array<Vec3, NUMBER_OF_FACES> offsets = RingOffsets(size);
    const float length = spline.lengthTotal;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    vertices.reserve(static_cast<std::size_t>(stepCount) * NUMBER_OF_FACES);
    for (int k = 0; k < stepCount; ++k) {
        // The last ring stops one step short of the curve's end.
        const Vec3 centre = spline.GetPointAtDistance(static_cast<float>(k) * length / static_cast<float>(stepCount));
        for (const Vec3& offset : offsets) {
            vertices.push_back(centre + offset);
        }
        const int c0 = k * NUMBER_OF_FACES;
        const int c1 = c0 + 1;
        const int c2 = c0 + 2;
        const int c3 = c0 + 3;
        if (k == 0) {
            AddTriangle(triangles, c0, c1, c3);
            AddTriangle(triangles, c1, c2, c3);
        } else {
            const int p0 = c0 - NUMBER_OF_FACES;
            const int p1 = p0 + 1;
            const int p2 = p0 + 2;
            const int p3 = p0 + 3;
            AddTriangle(triangles, c0, c1, p0);
            AddTriangle(triangles, c1, p1, p0);
            AddTriangle(triangles, c1, c2, p1);
            AddTriangle(triangles, c2, p2, p1);
            AddTriangle(triangles, c2, c3, p2);
            AddTriangle(triangles, c3, p3, p2);
            AddTriangle(triangles, c3, c0, p3);
            AddTriangle(triangles, c0, p0, p3);
        }
        if (k == stepCount - 1) {
            AddTriangle(triangles, c1, c0, c2);
            AddTriangle(triangles, c0, c3, c2);
        }
    }
    // Two rings at a time get the texture once round; a lone last ring keeps the origin.
    static constexpr std::array<Vec2, 8> GROUP_UVS = {Vec2(0, 0), Vec2(1, 0), Vec2(0, 0), Vec2(1, 0),
                                                      Vec2(0, 1), Vec2(1, 1), Vec2(0, 1), Vec2(1, 1)};
    std::vector<Vec2> uvs(vertices.size(), Vec2(0.0f, 0.0f));
    const int completeGroups = Count(vertices) / Count(GROUP_UVS);
    for (int group = 0; group < completeGroups; ++group) {
        for (int i = 0; i < Count(GROUP_UVS); ++i) {
            uvs[static_cast<std::size_t>(group * Count(GROUP_UVS) + i)] = GROUP_UVS[static_cast<std::size_t>(i)];
        }
    }
    mesh->SetVertices(vertices);
    mesh->SetUvs(uvs);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    return mesh;
}

void RailNew::OnContactEnterWithAvatar(Vec3 contactPoint) {
    SetSolid(false);
    disFromContactPoint = GetDistanceFromContactPoint(contactPoint);
}

float RailNew::GetDistanceFromContactPoint(Vec3 contactPoint) const {
    if (Count(path) < 2) {
        Log::Error("Too few nodes on spline to perform the mounting point calculus");
        return 0.0f;
    }
    return Distance(contactPoint, GetTransform().Position() + path[1]);
}

void RailNew::OnVolumeExit(Collider&) {
    SetSolid(true);
}

void RailNew::OnReset() {
    Item::OnReset();
    if (meshCollider) {
        meshCollider->SetSharedMesh(nullptr);
    }
    if (meshRenderer) {
        meshRenderer->SetSharedMesh(nullptr);
    }
}

bool RailNew::IsSolid() const {
    return meshCollider && !meshCollider->IsTrigger();
}

void RailNew::SetSolid(bool solid) {
    if (meshCollider) {
        meshCollider->SetTrigger(!solid);
    }
}

}  // namespace vallundo
