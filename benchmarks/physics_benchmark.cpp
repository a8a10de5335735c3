/*
 * Times the physics on a generated slope: controller moves, a ray, a change of collision mesh, an
 * idle step and a tumbling ragdoll. Each benchmark builds its objects, runs its timed loop and
 * ends with FrameLoop::Reset, since the library may call it again and it would then build them
 * anew. SlopeHeight shapes the mesh and also places everything on it through OnSlope, so the two
 * stay in agreement.
 */
#include <benchmark/benchmark.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

// Where the slope's origin lies. At 30,000 a float moves in steps of about 2 mm, so the queries
// work with coarse world coordinates.
constexpr Vec3 FAR_OUT{0.0f, -9000.0f, 30000.0f};

// Rises to both sides and falls along z: the edge at x = 20 is 4 m above the middle, and at x = 0,
// z = 50 the height is about -15.96.
float SlopeHeight(float x, float z) {
    return 0.01f * x * x + std::sin(z * 0.1f) - 0.3f * z;
}

/// A rolling gully of 4,000 triangles, 40 m wide and 200 m long.
MeshCollider& MakeSlope() {
    constexpr int COLUMNS = 21;
    constexpr int ROWS = 101;
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    for (int i = 0; i < COLUMNS * ROWS; ++i) {
        const Vec2 place(i % COLUMNS * 2 - 20, i / COLUMNS * 2);
        vertices.emplace_back(place.x, SlopeHeight(place.x, place.y), place.y);
        // The first row and the first column have no cell behind them. Vertex 22 is the first to
        // close one, with triangles 22, 1, 21 and 21, 1, 0; in all 20 x 100 cells of two
        // triangles.
        if (i % COLUMNS > 0 && i > COLUMNS) {
            indices.insert(indices.end(), {i, i - COLUMNS, i - 1, i - 1, i - COLUMNS, i - COLUMNS - 1});
        }
    }
    const auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(indices);
    auto& slope = CreateObject("Slope").AddComponent<MeshCollider>();
    slope.GetTransform().SetPosition(FAR_OUT);
    slope.SetSharedMesh(mesh);
    return slope;
}

/// On the slope, `height` above it.
Vec3 OnSlope(float x, float z, float height) {
    return FAR_OUT + Vec3(x, SlopeHeight(x, z) + height, z);
}

// Alternates between the two sides, 0.4 m farther each time, so 500 trees end at z = 199.6, just
// inside the 200 m slope.
void LineWithTrees(int count) {
    for (int i = 0; i < count; ++i) {
        SceneObject& tree = CreateObject("Tree");
        tree.GetTransform().SetPosition(OnSlope(i % 2 == 0 ? -15.0f : 15.0f, static_cast<float>(i) * 0.4f, 1.0f));
        tree.AddComponent<CapsuleCollider>();
    }
}

void RunOneStep() {
    benchmark::DoNotOptimize(FrameLoop::Simulate(Time::PhysicsStep()));
    FrameLoop::EndFrame();
}

/// At 80 m/s, touching the floor in every move.
void ControllerMove(benchmark::State& state) {
    MakeSlope();
    LineWithTrees(500);
    auto& rider = CreateObject("Rider").AddComponent<CharacterController>();
    // Starts beyond the limit below, so that the first iteration puts the rider on the slope.
    float z = UNLIMITED;
    for (auto _ : state) {
        if (z > 190.0f) {
            z = 5.0f;
            rider.GetTransform().SetPosition(OnSlope(3.0f, z, 1.1f));
        }
        // 1.6 m per move. A lap from z = 5 takes 116 moves and ends at 190.6, still on the mesh.
        z += 1.6f;
        // The move is taken from where the rider really is, so a move cut short by a collision is
        // made up for and does not add up over the lap.
        benchmark::DoNotOptimize(rider.Move(OnSlope(3.0f, z, 0.95f) - rider.GetTransform().Position()));
    }
    FrameLoop::Reset();
}

void RayToTheFloor(benchmark::State& state) {
    MakeSlope();
    LineWithTrees(500);
    for (auto _ : state) {
        // The point lies between the vertices, which stand on even metres, so the ray meets the
        // inside of a triangle.
        benchmark::DoNotOptimize(Physics::Raycast({OnSlope(3.3f, 150.5f, 100.0f), DOWN}));
    }
    FrameLoop::Reset();
}

void MeshColliderSwap(benchmark::State& state) {
    MeshCollider& slope = MakeSlope();
    for (auto _ : state) {
        // Sets the mesh it already has. The ray after it brings into the timing any work that is
        // put off until the next query.
        slope.SetSharedMesh(slope.SharedMesh());
        benchmark::DoNotOptimize(Physics::Raycast({OnSlope(0.0f, 50.0f, 5.0f), DOWN}));
    }
    FrameLoop::Reset();
}

void IdleStepWith500Colliders(benchmark::State& state) {
    MakeSlope();
    LineWithTrees(500);
    CreateObject("Rider").AddComponent<CharacterController>().GetTransform().SetPosition(OnSlope(0.0f, 50.0f, 1.0f));
    for (auto _ : state) {
        RunOneStep();
    }
    FrameLoop::Reset();
}

/// A chain of 15 jointed capsules that is thrown down the slope at the given speed and tumbles for two seconds.
void RagdollStep(benchmark::State& state) {
    constexpr int LINKS = 15;
    constexpr int STEPS_PER_THROW = 100;
    // Links lie 0.3 m apart, as long as each capsule is high, so link 14 starts 4.2 m to the side
    // of the first.
    const auto placeOfLink = [](int link) { return OnSlope(0.0f, 5.0f, 1.0f) + RIGHT * (link * 0.3f); };
    MakeSlope();
    LineWithTrees(500);
    std::vector<RigidBody*> links;
    for (int link = 0; link < LINKS; ++link) {
        SceneObject& object = CreateObject("Link");
        object.GetTransform().SetPosition(placeOfLink(link));
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetDirection(0);
        capsule.SetRadius(0.08f);
        capsule.SetHeight(0.3f);
        links.push_back(&object.AddComponent<RigidBody>());
        // The first link has nothing before it, so 15 links make 14 joints.
        if (link > 0) {
            object.AddComponent<CharacterJoint>().SetConnectedBody(links[link - 1]);
        }
    }
    int step = 0;
    for (auto _ : state) {
        // True on the first iteration too, so the chain is thrown before any step is timed. The
        // throw itself falls inside the timing, once in 100 steps.
        if (step++ % STEPS_PER_THROW == 0) {
            for (int link = 0; link < LINKS; ++link) {
                links[link]->GetTransform().SetPose(placeOfLink(link), NO_ROTATION);
                // Normalized, so the argument is the true speed: 80 gives about 41.2 down and 68.6
                // forward.
                links[link]->SetVelocity(Normalized(Vec3(0.0f, -0.6f, 1.0f)) * static_cast<float>(state.range(0)));
            }
        }
        RunOneStep();
    }
    FrameLoop::Reset();
}

BENCHMARK(ControllerMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(RayToTheFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(MeshColliderSwap)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdleStepWith500Colliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(RagdollStep)->Arg(10)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vallundo
