/*
 * Checks the physics queries: rays, sphere casts, overlap checks, bounds and closest points. Each
 * test builds colliders around the place it runs at and queries them at once, so queries have to
 * see every change without a step in between. Most casts start 10 m up and point down, which makes
 * the hit distance 10 minus the height of the surface.
 */
#include "engine/physics/physics_fixture.h"
#include "engine/physics/rigid_body.h"

namespace vallundo {
namespace {

constexpr float CLOSE = 0.005f;

class QueryTest : public PhysicsFixture {
protected:
    Ray Down(float x, float z) const { return {At(x, 10.0f, z), DOWN}; }
};

RUN_NEAR_AND_FAR(QueryTest);

// The five colliders stand 5 m apart and each is shaped to have its top at y = 1, so one set of
// expectations serves for all.
TEST_P(QueryTest, RaysAndSpheresHitEveryKindOfCollider) {
    MakeBox("Box", {0.0f, 0.0f, 0.0f}, ONE * 2.0f, Euler(0.0f, 30.0f, 0.0f));
    MakeBox("Flat", {5.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 2.0f}).SetTrigger(true);
    // A unit sphere has a radius of 0.5. The largest scale by size, here -2, makes it 1.
    Make<SphereCollider>("Sphere", {10.0f, 0.0f, 0.0f}).GetTransform().SetLocalScale({1.0f, 1.0f, -2.0f});
    // Lying along x, it has its top at 0.5 + 0.5 = 1. The ray at x = 15 passes 0.4 m off its
    // middle, where an upright capsule would be hit at another height.
    Make<CapsuleCollider>("Capsule", {14.6f, 0.5f, 0.0f}).SetDirection(0);
    // Mirroring would turn the triangles over, yet the front has to stay on top for the ray to
    // hit.
    MakeSheet("Mesh", {20.0f, 1.0f, 0.0f}, NO_ROTATION, 0.1f).GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    float x = 0.0f;
    for (const std::string_view name : {"Box", "Flat", "Sphere", "Capsule", "Mesh"}) {
        for (const float radius : {0.0f, 0.5f}) {
            const std::optional<RaycastHit> hit = Physics::SphereCast(Down(x, 0.0f), radius);
            ASSERT_TRUE(hit) << name;
            EXPECT_EQ(hit->Collider->Object().Name(), name);
            // The distance is how far the sphere's centre travels, so it is shorter by the radius,
            // while the point is where the surfaces touch.
            EXPECT_NEAR(hit->Distance, 9.0f - radius, CLOSE) << name;
            EXPECT_THAT(hit->Point, LiesAt(At(x, 1.0f, 0.0f), CLOSE)) << name;
            EXPECT_THAT(hit->Normal, LiesAt(UP, CLOSE)) << name;
            EXPECT_FALSE(Physics::SphereCast(Down(x, 0.0f), radius, 8.9f - radius)) << name;
        }
        EXPECT_TRUE(Physics::CheckSphere(At(x, 1.9f, 0.0f), 1.0f)) << name;
        EXPECT_FALSE(Physics::CheckSphere(At(x, 2.1f, 0.0f), 1.0f)) << name;
        x += 5.0f;
    }
}

TEST_P(QueryTest, CastsMissBackFacesAndWhatTheyStartInside) {
    MakeSheet("Roof", {0.0f, 5.0f, 0.0f}, Euler(180.0f, 0.0f, 0.0f));
    MakeSheet("Floor", ZERO);
    MakeBox("Own", {0.0f, 10.0f, 0.0f}, ONE);
    // Its side is at x = 0.4, so the sphere of 0.5 m touches it from the start and has to ignore
    // it. The thin ray misses it anyway.
    MakeBox("Brushed", {0.9f, 9.0f, 0.0f}, {1.0f, 4.0f, 1.0f});
    for (const float radius : {0.0f, 0.5f}) {
        // The roof shows its back to a cast from above, and the floor does so to the cast from
        // below in the next line.
        EXPECT_EQ(Physics::SphereCast(Down(0.0f, 0.0f), radius)->Collider->Object().Name(), "Floor");
        EXPECT_EQ(Physics::SphereCast({At(0.0f, -3.0f, 0.0f), UP}, radius)->Collider->Object().Name(), "Roof");
    }
    // A ray without a direction hits nothing.
    EXPECT_FALSE(Physics::Raycast({At(0.0f, 3.0f, 0.0f), ZERO}));
    EXPECT_FALSE(Physics::Linecast(At(0.0f, 3.0f, 0.0f), At(0.0f, 0.1f, 0.0f)));
    EXPECT_TRUE(Physics::Linecast(At(0.0f, 3.0f, 0.0f), At(1.0f, -0.1f, 0.0f)));
}

TEST_P(QueryTest, ListsAreMaskedAndNearestFirst) {
    for (const int layer : {3, 9, 1, 31}) {
        MakeBox(std::to_string(layer), {0.0f, -layer, 0.0f}, ONE).Object().SetLayer(layer);
    }
    // Starts with one stale entry, which RaycastAll has to replace and not add to.
    std::vector<RaycastHit> hits(1);
    Physics::RaycastAll(Down(0.0f, 0.0f), UNLIMITED, ~MaskOf(9), hits);
    std::string names;
    for (const RaycastHit& hit : hits) {
        names += hit.Collider->Object().Name() + " ";
    }
    EXPECT_EQ(names, "1 3 31 ");

    std::vector<Ref<Collider>> found;
    Physics::OverlapSphere(At(0.0f, 0.0f, 0.0f), 10.0f, ~MaskOf(1), found);
    // Boxes 3 and 9 are within 10 m, box 1 is masked out and box 31 is too far down.
    EXPECT_EQ(found.size(), 2u);
}

TEST_P(QueryTest, AnUnqueriedLayerIsSeenByBodiesAlone) {
    const int debris = *LayerNamed("Debris");
    MakeSheet("Floor", ZERO).Object().SetLayer(*LayerNamed("Chunk"));
    RigidBody& piece = Make<RigidBody>("Piece", {0.0f, 3.0f, 0.0f});
    piece.Object().AddComponent<BoxCollider>();
    piece.Object().SetLayer(debris);
    RunSeconds(3.0);
    // The half metre is half the height of its unit box.
    EXPECT_NEAR(PlaceOf(piece).y, 0.5f, 0.05f) << "it lands on the floor";

    // The piece now lies straight under this ray, which has to go through it.
    EXPECT_EQ(Physics::Raycast(Down(0.0f, 0.0f))->Collider->Object().Name(), "Floor");
    EXPECT_FALSE(Physics::CheckSphere(At(0.0f, 0.5f, 0.0f), 0.3f, MaskOf(debris))) << "not even asked for by name";
    std::vector<RaycastHit> hits;
    Physics::SphereCastAll(Down(0.0f, 0.0f), 0.2f, UNLIMITED, ALL_LAYERS, hits);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_P(QueryTest, TheVeryNextQuerySeesEveryChange) {
    MeshCollider& floor = MakeSheet("Floor", ZERO);
    const std::shared_ptr<Mesh> mesh = floor.SharedMesh();
    Transform& holder = CreateObject("Holder").GetTransform();
    floor.GetTransform().SetParent(&holder);
    const auto raise = [&] {
        std::vector<Vec3> vertices = mesh->Vertices();
        std::ranges::transform(vertices, vertices.begin(), [](Vec3 vertex) { return vertex + UP; });
        // Changes the mesh in place and hands the same pointer back, so the collider cannot tell
        // from the pointer that the vertices are new.
        mesh->SetVertices(vertices);
        floor.SetSharedMesh(mesh);
    };
    // Stands for no hit, as a real distance is never negative.
    constexpr float MISS = -1.0f;
    // The changes add up. The holder ends 2 m up and raise lifts the vertices by 1 m, so the
    // surface is at 3 and the distance 7. A vertical scale of 3 makes it 2 + 3 = 5.
    const std::pair<std::function<void()>, float> changes[] = {
        {[] {}, 10.0f},
        {[&] { holder.SetPosition(UP); }, 9.0f},
        {[&] { holder.SetPosition(UP * 2.0f); }, 8.0f},
        {[&] { floor.SetSharedMesh(nullptr); }, MISS},
        {raise, 7.0f},
        {[&] { floor.GetTransform().SetLocalScale(ZERO); }, MISS},
        {[&] {
             floor.GetTransform().SetLocalScale({-1.0f, 3.0f, 1.0f});
         },
         5.0f},
        {[&] { holder.Object().SetActive(false); }, MISS},
        {[&] { holder.Object().SetActive(true); }, 5.0f},
        {[&] { DestroyImmediate(&floor); }, MISS},
    };
    for (const auto& [change, distance] : changes) {
        change();
        const std::optional<RaycastHit> hit = Physics::Raycast(Down(1.0f, 1.0f));
        EXPECT_NEAR(hit ? hit->Distance : MISS, distance, CLOSE);
    }
}

TEST_P(QueryTest, BoundsAndClosestPointFollowAMirroredParentWhileSwitchedOff) {
    SceneObject& trap = Spawn(R"({"scale": [-2, 1, 1], "active": false, "children": [{
        "position": [1, 0, 0], "rotation": [0, 90, 0],
        "components": {"BoxCollider": {"Center": [0, 0, 1], "Size": [1, 2, 3]}}}]})");
    trap.GetTransform().SetPosition(GetParam());
    // The trap is inactive, so a plain search would not find the collider.
    const Collider& box = *trap.GetComponentInChildren<Collider>(Search::IncludeInactive);
    // The child's turn points its z along x, so the box is centred at 1 + 1 = 2 inside the trap,
    // and the scale of -2 takes that to -4. Its length of 3 becomes 6 along x.
    EXPECT_THAT(box.WorldBounds().Center, LiesAt(At(-4.0f, 0.0f, 0.0f), CLOSE));
    EXPECT_THAT(box.WorldBounds().Size(), LiesAt(Vec3(6.0f, 2.0f, 1.0f), CLOSE));
    // The box spans x from -7 to -1 and y from -1 to 1, so the nearest point is its upper edge at
    // the right. A point inside is returned unchanged, as the next check shows.
    EXPECT_THAT(box.ClosestPoint(At(5.0f, 5.0f, 0.0f)), LiesAt(At(-1.0f, 1.0f, 0.0f), CLOSE));
    EXPECT_EQ(box.ClosestPoint(At(-3.0f, 0.5f, 0.0f)), At(-3.0f, 0.5f, 0.0f));
}

}  // namespace
}  // namespace vallundo
