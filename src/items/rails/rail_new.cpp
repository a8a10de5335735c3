/*
 * Builds a grind rail from a placement's points and rebuilds it each time one is given, since the
 * same object is reused. The points go into `path`, the spline is fitted and measured from them,
 * and both the visible and the collider mesh are sampled from that spline. The sparks are created
 * once and afterwards only pointed at the spline and restarted. Contact turns the collider into a
 * trigger, and a volume exit or a new path makes it solid again. A reset takes both meshes away
 * until the next placement.
 */
#include "items/rails/rail_new.h"

#include "character/effects/particle_system_manager.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "items/rails/rail_particle_effect.h"
#include "items/rails/rail_tube.h"
#include "track/segments/item_reference.h"

namespace vallundo {
REGISTER_COMPONENT(RailNew);

void RailNew::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("railMaterial", railMaterial);
}

void RailNew::OnCreated() {
    Item::OnCreated();
    transf = &GetTransform();
    meshRenderer = GetComponent<MeshRenderer>();
    meshCollider = GetComponent<MeshCollider>();
    const ParticleSystem* sparks =
        ParticleSystemManager::IsAvailable() ? ParticleSystemManager::Instance()->railParticles.Get() : nullptr;
    // Without a spark template the `particles` entries stay empty, which PopulateParticles allows
    // for; the rail itself still works.
    if (sparks == nullptr) {
        return;
    }
    for (Ref<RailParticleEffect>& particle : particles) {
        SceneObject& copy = Instantiate(sparks->Object(), &GetTransform());
        copy.SetActive(true);
        RailParticleEffect& effect = copy.AddComponent<RailParticleEffect>();
        // Begin caches the particle system now, so that PopulateParticles can restart the spark
        // even before its first frame. The spline and the offset are still unset here and arrive
        // with the first placement.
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
    // `path` and `spline` must both be current before GetMesh is called, because it reads the
    // members and not the arguments.
    path.assign(points.begin(), points.end());
    // A pooled rail may come back with as many points as before: measure the new curve every time.
    spline.Update(path);
    spline.CalculateLength();
    if (meshRenderer) {
        if (railMaterial) {
            meshRenderer->SetSharedMaterial(railMaterial);
        }
        meshRenderer->SetSharedMesh(GetMesh(stepCount, MESH_SIZE));
    }
    if (meshCollider) {
        // The fraction is cut off: 25 steps give the collider 12, and a single step gives it 0,
        // hence an empty collider mesh beside a visible one. The width goes from 1 to 1.5.
        const int colliderSteps = static_cast<int>(static_cast<float>(stepCount) * QUALITY_LOD_FOR_COLLIDER);
        meshCollider->SetSharedMesh(GetMesh(colliderSteps, MESH_SIZE * COLLIDER_SCALE));
    }
    // A reused rail may still be a trigger from an earlier contact, so each new path starts solid.
    SetSolid(true);
}

void RailNew::DrawEditorRail(const SegmentItemReferenceRail& placement) {
    // The same limits under which GetMesh would return an empty tube, checked first so that the
    // current path and spline stay as they are.
    if (Count(placement.path) <= 3 || placement.splineStepCount <= 0) {
        return;
    }
    std::vector<Vec3> points;
    for (const SegmentItemReferenceRailPoint& point : placement.path) {
        points.push_back(point.position);
    }
    // The preview replaces the rail's own path and spline, but leaves the meshes of its renderer
    // and collider alone.
    path = points;
    spline.Update(path);
    spline.CalculateLength();
    Camera* camera = Camera::Main();
    const std::shared_ptr<Material> material =
        railMaterial ? railMaterial : (meshRenderer ? meshRenderer->SharedMaterial() : nullptr);
    if (camera != nullptr && material) {
        camera->QueueMesh(GetMesh(placement.splineStepCount, MESH_SIZE), GetTransform().LocalToWorld(), material,
                          Object().Layer());
    }
}

void RailNew::PopulateParticles() {
    for (int i = 0; i < NUMBER_OF_PARTICLES; ++i) {
        RailParticleEffect* effect = particles[i].Get();
        if (effect == nullptr) {
            continue;
        }
        // The pointer leads to a member that is updated in place, so it stays valid when the rail
        // gets another path.
        effect->spline = &spline;
        // Four sparks start at 0, 0.25, 0.5 and 0.75 of the run.
        effect->offset = static_cast<float>(i) / NUMBER_OF_PARTICLES;
        effect->Init();
    }
}

std::shared_ptr<Mesh> RailNew::GetMesh(int stepCount, float size) const {
    if (stepCount <= 0 || Count(path) < MIN_PATH_POINTS) {
        return BuildRailTube({}, {}, size);
    }
    const float length = spline.lengthTotal;
    std::vector<Vec3> centres;
    centres.reserve(static_cast<std::size_t>(stepCount));
    for (int k = 0; k < stepCount; ++k) {
        // The last ring stops one step short of the curve's end.
        centres.push_back(spline.GetPointAtDistance(static_cast<float>(k) * length / static_cast<float>(stepCount)));
    }
    return BuildRailTube(centres, {}, size);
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
    // The second point is the reference because the curve starts there; the first only shapes it.
    return Distance(contactPoint, GetTransform().Position() + path[1]);
}

void RailNew::OnVolumeExit(Collider&) {
    SetSolid(true);
}

void RailNew::OnReset() {
    // Only the meshes are dropped. The path, the spline and the sparks keep their last values
    // until InitRail replaces or restarts them.
    Item::OnReset();
    if (meshCollider) {
        meshCollider->SetSharedMesh(nullptr);
    }
    if (meshRenderer) {
        meshRenderer->SetSharedMesh(nullptr);
    }
}

bool RailNew::IsSolid() const {
    // A rail without a collider counts as not solid.
    return meshCollider && !meshCollider->IsTrigger();
}

void RailNew::SetSolid(bool solid) {
    if (meshCollider) {
        meshCollider->SetTrigger(!solid);
    }
}

}  // namespace vallundo
