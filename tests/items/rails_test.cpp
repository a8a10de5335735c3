/*
 * Tests rails, from the tube built along a curve to the sparks and riders that move on it, and
 * then the boosts, portals and cave hall that react to an avatar. The fixture writes small item
 * templates and spawns a factory that reads them, so each test creates its items by id, as a run
 * does. Rail tests feed control points to UpdateMesh, which sets the curve, the visible mesh and
 * the collider's mesh together, and then read these back. The later tests hit items with a plain
 * avatar or with the player and compare the flags set.
 */
#include <fmt/format.h>

#include <cmath>

#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "items/boosts/item_accelerator.h"
#include "items/boosts/item_warp.h"
#include "items/item_factory.h"
#include "items/item_pool.h"
#include "items/portals/item_portal_intro.h"
#include "items/portals/item_show_treasure_cave_coins.h"
#include "items/rails/rail.h"
#include "items/rails/rail_new.h"
#include "items/rails/rail_particle_effect.h"
#include "run/game_logic.h"
#include "run/pause_manager.h"
#include "screens/hud/portal_collected_coins_gui.h"
#include "support/engine_test.h"
#include "support/near.h"
#include "track/segments/item_reference.h"

namespace vallundo {
namespace {

/// Four points along z with the second at the origin, as the segments write them.
std::vector<Vec3> StraightPath(float length, int count = 4) {
    std::vector<Vec3> points;
    // The curve runs from the second point to the last but one, so count - 3 stretches share the
    // length. Four points for 30 m lie at -30, 0, 30 and 60; six for 100 m are 33.3 apart. The
    // lower bound of 1 keeps three points from dividing by zero.
    const float step = length / static_cast<float>(std::max(count - 3, 1));
    for (int i = 0; i < count; ++i) {
        points.emplace_back(0.0f, 0.0f, static_cast<float>(i - 1) * step);
    }
    return points;
}

class RailsTest : public EngineTest {
protected:
    RailsTest() {
        WriteAsset("Items/Test/rail.json", R"({"tag": "Rail", "components": {"RailNew": {"itemId": "rail"},
            "MeshRenderer": {}, "MeshCollider": {}}})");
        WriteAsset("Items/Test/pad.json", R"({"components": {"ItemAccelerator": {"itemId": "pad"},
            "BoxCollider": {"IsTrigger": true}}})");
        WriteAsset("Items/Test/warp.json", R"({"components": {"ItemWarp": {"itemId": "warp", "itemType": "Warp",
            "speed": 600, "spawnOffset": [0, 2, 0]}, "SphereCollider": {"IsTrigger": true}}})");
        WriteAsset("Items/Test/portal.json", R"({"components": {"ItemPortalIntro": {"itemId": "portal",
            "itemType": "Portal"}, "BoxCollider": {"IsTrigger": true}}})");
        WriteAsset("Items/Test/hall.json", R"({"components": {"ItemShowTreasureCaveCoins": {"itemId": "hall",
            "activatingColliders": ["Gate"]}}, "children": [{"name": "Gate", "components": {"BoxCollider": {}}}]})");
        // The scene's spark, copied four times into every rail.
        Spawn(R"({"components": {"ParticleSystemManager": {"railParticles": "Sparks"}},
            "children": [{"name": "Sparks", "active": false, "components": {"ParticleSystem": {}}}]})");
        // Comes after the assets are written, since the names with @ refer to them.
        Spawn(R"({"name": "Items", "components": {"ItemFactory": {"rails": ["@Items/Test/rail"],
            "misc": ["@Items/Test/pad", "@Items/Test/warp", "@Items/Test/portal", "@Items/Test/hall"]}, "ItemPool": {}}})");
        Spawn(R"({"components": {"PauseManager": {}, "GameLogic": {}}})");
    }

    template <typename T>
    static T& Create(std::string_view id, Vec3 position = ZERO, Vec3 scale = ONE) {
        // T must be the component type in the template behind the id, because the result of the
        // cast is dereferenced at once.
        return *dynamic_cast<T*>(ItemFactory::Instance()->CreateItem(id, position, Quat(), scale, false));
    }

    static const Mesh& Visible(const RailNew& rail) { return *rail.GetComponent<MeshRenderer>()->SharedMesh(); }
    static const Mesh& Solid(const RailNew& rail) { return *rail.GetComponent<MeshCollider>()->SharedMesh(); }

    // Has the plain Avatar component, not PlayerAvatar, so the boosts take this rider for somebody
    // other than the player.
    Avatar& SpawnRider() {
        return *Spawn(R"({"name": "Rider", "components": {
            "CharacterController": {}, "AvatarInput": {}, "AvatarAnimation": {}, "PlayerStateMachine": {},
            "AvatarPhysics": {}, "AvatarFlags": {}, "AvatarAttributes": {}, "AvatarInventory": {}, "Avatar": {}}})")
                    .GetComponent<Avatar>();
    }
};

TEST_F(RailsTest, TheTubeHasARingPerStepCapsAtBothEndsAndTexturesInPairsOfRings) {
    struct Case {
        int points;
        int steps;
        int vertices;
        int triangles;
        int untextured;  ///< Vertices at the end that keep the origin.
    };
    // Each step makes a ring of four vertices, each gap between rings eight triangles and each cap
    // two. Twenty steps give 80 vertices and 2 + 19 * 8 + 2 = 156 triangles; a single ring has
    // only its two caps, 4 triangles.
    const Case cases[] = {
        {4, 20, 80, 2 + 19 * 8 + 2, 0},
        {4, 3, 12, 2 + 2 * 8 + 2, 4},
        {4, 1, 4, 4, 4},
        {6, 2, 8, 2 + 8 + 2, 0},
        {4, 0, 0, 0, 0},
        {4, -3, 0, 0, 0},
        // Below four points the curve has no length: nothing to draw or to touch.
        {3, 20, 0, 0, 0},
        {2, 20, 0, 0, 0},
        {0, 20, 0, 0, 0},
    };
    auto& rail = Create<RailNew>("rail");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, " << c.steps << " steps");
        // One rail takes the cases in turn, so a smaller mesh must leave nothing of the larger one
        // before it: 80 vertices are followed by 12.
        rail.UpdateMesh(StraightPath(30.0f, c.points), c.steps);
        const Mesh& mesh = Visible(rail);
        ASSERT_EQ(mesh.VertexCount(), c.vertices);
        EXPECT_EQ(Count(mesh.Triangles()), 3 * c.triangles);
        ASSERT_EQ(Count(mesh.Uvs()), c.vertices);
        for (int i = 0; i < c.vertices; ++i) {
            const bool textured = mesh.Uvs()[static_cast<std::size_t>(i)] != Vec2(0.0f, 0.0f);
            // Texture coordinates are given to rings in pairs, so an odd last ring gets none. With
            // three rings, vertices 0 to 7 belong to a pair and 8 to 11 stay at the origin.
            const bool groupHasUvs = i < c.vertices - c.untextured;
            // Within a textured pair of rings some corners sit at (0, 0) by design, but the v = 1 ring is never 0.
            if (!groupHasUvs) {
                EXPECT_FALSE(textured) << "vertex " << i;
            } else if (i % 8 >= 4) {
                // In each pair of rings, the vertices 4 to 7 form the second ring, the one at v =
                // 1.
                EXPECT_TRUE(textured) << "vertex " << i;
            }
        }
        if (c.vertices > 0) {
            EXPECT_EQ(Count(mesh.Normals()), c.vertices);
        }
    }
}

TEST_F(RailsTest, TheRingsAreSquareUnturnedAndTheLastStopsOneStepShort) {
    auto& rail = Create<RailNew>("rail");
    // Ten steps over 30 m put rings at 0, 3 and so on up to 27, not 30. Vertex 36 = 4 * 9 is the
    // first corner of the tenth ring.
    rail.UpdateMesh(StraightPath(30.0f), 10);
    const Mesh& mesh = Visible(rail);
    const float length = rail.GetSpline().lengthTotal;
    ASSERT_NEAR(length, 30.0f, 0.01f);
    const Vec3 first = rail.GetSpline().GetPointAtDistance(0.0f);
    EXPECT_THAT(mesh.Vertices()[0], IsNear(first + Vec3(-0.5f, 0.5f, 0.0f)));
    // Corners 0 and 2 lie opposite each other, half a unit out on both axes, so the tube is one
    // unit wide and high.
    EXPECT_THAT(mesh.Vertices()[2], IsNear(first + Vec3(0.5f, -0.5f, 0.0f)));
    const Vec3 last = rail.GetSpline().GetPointAtDistance(9.0f * length / 10.0f);
    EXPECT_THAT(mesh.Vertices()[36], IsNear(last + Vec3(-0.5f, 0.5f, 0.0f)));
}

TEST_F(RailsTest, TheColliderIsFatterWithHalfTheStepsTruncated) {
    auto& rail = Create<RailNew>("rail");
    // Halving drops the fraction: 7 steps give 3 rings, and a single step gives none, which leaves
    // the collider's mesh empty.
    for (const auto& [steps, colliderRings] : {std::pair{7, 3}, {20, 10}, {1, 0}}) {
        rail.UpdateMesh(StraightPath(20.0f), steps);
        EXPECT_EQ(Solid(rail).VertexCount(), 4 * colliderRings) << steps << " steps";
    }
    rail.UpdateMesh(StraightPath(20.0f), 20);
    const Vec3 corner = Solid(rail).Vertices()[0] - rail.GetSpline().GetPointAtDistance(0.0f);
    // One and a half times the visible half width: 0.5 * 1.5 = 0.75.
    EXPECT_THAT(corner, IsNear(Vec3(-0.75f, 0.75f, 0.0f)));
    EXPECT_TRUE(rail.IsSolid());
}

TEST_F(RailsTest, APooledRailTakesTheLengthOfItsNewPathWithAsManyPoints) {
    auto& rail = Create<RailNew>("rail");
    SegmentItemReferenceRail longRail;
    for (const Vec3& point : StraightPath(60.0f)) {
        longRail.path.push_back({point});
    }
    // Goes through the life of a pooled rail: a 60 m path, a reset, then 15 m. Both paths have
    // four points, so an equal number of points mustn't be taken as a sign that the length still
    // holds.
    rail.InitRail(longRail);
    rail.Reset();
    rail.UpdateMesh(StraightPath(15.0f), 20);
    EXPECT_NEAR(rail.GetSpline().lengthTotal, 15.0f, 0.01f);
    // The mesh and the sparks follow the short curve, not the long one.
    const Mesh& mesh = Visible(rail);
    // The last of 20 rings sits at 19 / 20 of the curve: 14.25 on the short one, where the old
    // length would put it at 57.
    EXPECT_LT(mesh.Vertices().back().z, 15.0f);
}

TEST_F(RailsTest, AnAvatarSlidesInsideAndTheRailIsSolidOnceItLeaves) {
    auto& rail = Create<RailNew>("rail", Vec3(10.0f, 0.0f, 0.0f));
    rail.UpdateMesh(StraightPath(30.0f), 20);
    // The contact point is given in world space, while the path is in the rail's own, which starts
    // at x = 10 here.
    rail.OnContactEnterWithAvatar(Vec3(10.0f, 0.0f, 12.0f));
    EXPECT_FALSE(rail.IsSolid());
    // A straight line from where the curve starts, the second point, here at the rail's origin.
    EXPECT_FLOAT_EQ(rail.GetDistanceFromContactPoint(), 12.0f);
    // The offset from the start is (3, 4, 0), so the straight distance is 5 although the point
    // lies off the rail.
    EXPECT_FLOAT_EQ(rail.GetDistanceFromContactPoint(Vec3(13.0f, 4.0f, 0.0f)), 5.0f);
    // Contact made the rail passable; the exit from its own collider makes it solid again.
    static_cast<Component&>(rail).OnVolumeExit(*rail.GetComponent<MeshCollider>());
    EXPECT_TRUE(rail.IsSolid());
}

TEST_F(RailsTest, ARailOfFewerThanTwoPointsMeetsAtItsStartWithAnError) {
    auto& rail = Create<RailNew>("rail");
    // The curve starts at the second point. With just one there is no start to measure from, so
    // the distance falls back to 0 and an error is logged.
    rail.UpdateMesh(std::vector<Vec3>{ZERO}, 20);
    rail.OnContactEnterWithAvatar(Vec3(0.0f, 0.0f, 8.0f));
    EXPECT_EQ(rail.GetDistanceFromContactPoint(), 0.0f);
    EXPECT_NE(TakeErrors().find("Too few nodes on spline to perform the mounting point calculus"), std::string::npos);
}

TEST_F(RailsTest, FourSparksRunAQuarterApartAndStartAgainAtTheEnd) {
    auto& rail = Create<RailNew>("rail");
    rail.UpdateMesh(StraightPath(30.0f), 20);
    rail.PopulateParticles();
    ASSERT_EQ(Count(rail.Particles()), RailNew::NUMBER_OF_PARTICLES);
    for (int i = 0; i < RailNew::NUMBER_OF_PARTICLES; ++i) {
        const RailParticleEffect& effect = *rail.Particles()[static_cast<std::size_t>(i)];
        // A run takes 3 seconds, and each spark begins a quarter of it later. The third has offset
        // 0.5, time 1.5 and a lifetime of 1.5: time and lifetime add up to 3, so no particle
        // outlives the run.
        EXPECT_FLOAT_EQ(effect.offset, 0.25f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(effect.Time(), 0.75f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(effect.GetComponent<ParticleSystem>()->StartLifetime.Most,
                        3.0f * (1.0f - 0.25f * static_cast<float>(i)));
        EXPECT_TRUE(effect.Object().GetTransform().IsChildOf(rail.GetTransform()));
    }
    RunFrames(1);
    const RailParticleEffect& last = *rail.Particles()[3];
    // It began at 0.75 * 30 = 22.5 m, and one frame moves it only a little further; 21 is the
    // lower bound.
    EXPECT_GT(last.GetTransform().LocalPosition().z, 0.7f * 30.0f) << "three quarters along";
    // Past the end it starts again from the beginning, with particles that live a whole run.
    RunFrames(60);
    // From 2.25 only 0.75 seconds of the run were left. The 60 frames carry the spark past the
    // end, and its time counts from zero again.
    EXPECT_LT(last.Time(), 1.0f);
    EXPECT_FLOAT_EQ(last.GetComponent<ParticleSystem>()->StartLifetime.Most, 3.0f);
}

TEST_F(RailsTest, SparksOfARailWithoutACurveStayPut) {
    auto& rail = Create<RailNew>("rail");
    // Three points give a curve of length zero. The sparks still exist, but with nothing to run
    // along both their place and their time must stand still.
    rail.UpdateMesh(StraightPath(30.0f, 3), 20);
    rail.PopulateParticles();
    const RailParticleEffect& effect = *rail.Particles()[1];
    const Vec3 before = effect.GetTransform().LocalPosition();
    const float time = effect.Time();
    RunFrames(30);
    EXPECT_EQ(effect.GetTransform().LocalPosition(), before);
    EXPECT_EQ(effect.Time(), time);
}

// The older rail builds itself from its nodes at its first frame, then keeps only their positions.
TEST_F(RailsTest, TheOlderRailBuildsFromItsNodesThenKeepsTheirPositions) {
    struct Case {
        const char* mode;
        const char* collider;
        int vertices;
        int colliderVertices;  ///< -1: none.
    };
    // LINE puts a ring at each of the five nodes, for the visible mesh and the collider alike.
    // SPLINE makes a ring per step, 20 here, and the collider takes the quality as a factor: 20 *
    // 0.5 = 10 rings.
    const Case cases[] = {
        {"LINE", R"("addCollider": true)", 5 * 4, 5 * 4},
        {"SPLINE", R"("splineStepCount": 20, "qualityLodForCollider": 0.5, "colliderScale": 1.5)", 20 * 4, 10 * 4},
        {"SPLINE", R"("splineStepCount": 20, "addCollider": false)", 20 * 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Doubled braces come out of the format as single ones; the two lone pairs take the mode
        // and the collider's fields.
        SceneObject& object =
            Spawn(fmt::format(R"({{"components": {{"Rail": {{"mountOver": "{}", {}}}, "MeshCollider": {{}}}},
            "children": [{{"name": "a", "position": [0, 0, -10]}}, {{"name": "b"}}, {{"name": "c", "position": [0, 0, 10]}},
                         {{"name": "d", "position": [0, 0, 20]}}, {{"name": "e", "position": [0, 0, 30]}}]}})",
                              c.mode, c.collider));
        RunFrames(1);
        const Rail& rail = *object.GetComponent<Rail>();
        ASSERT_EQ(Count(rail.NodePositions()), 5);
        // The nodes keep the order of the children, so index 2 is the one named c.
        EXPECT_EQ(rail.NodePositions()[2], Vec3(0.0f, 0.0f, 10.0f));
        EXPECT_TRUE(object.GetTransform().Children().empty()) << "the nodes go in play";
        EXPECT_EQ(object.GetComponent<MeshRenderer>()->SharedMesh()->VertexCount(), c.vertices);
        const auto* collider = object.GetComponent<MeshCollider>();
        if (c.colliderVertices < 0) {
            // The object is spawned with a MeshCollider in each case, so null means that the rail
            // removed it.
            EXPECT_EQ(collider, nullptr);
        } else {
            ASSERT_NE(collider, nullptr);
            EXPECT_EQ(collider->SharedMesh()->VertexCount(), c.colliderVertices);
            EXPECT_FALSE(collider->IsTrigger());
        }
        // The collider's mesh is built after the visible one, so where there is a collider its
        // mesh is the last.
        const auto& lastBuilt =
            collider != nullptr ? collider->SharedMesh() : object.GetComponent<MeshRenderer>()->SharedMesh();
        EXPECT_EQ(rail.GetBuiltMesh(), lastBuilt) << "the rail keeps the mesh that it built last";
    }
}

TEST_F(RailsTest, ARiderCarriedOverARailGathersSpeedAlongIt) {
    Spline spline;
    // The length isn't part of Update, so it's calculated before the mover gets the spline.
    spline.Update(StraightPath(100.0f, 6));
    spline.CalculateLength();
    SceneObject& object = Spawn(R"({"components": {"MoveOverRail": {}}})");
    RunFrames(1);
    auto& mover = *object.GetComponent<MoveOverRail>();
    // Starts 5 m along the curve, which is why 5 is taken off the distances below.
    mover.StartMovingOnRail(spline, 5.0f);
    RunSeconds(1.0);
    const float first = mover.Distance() - 5.0f;
    RunSeconds(1.0);
    const float second = mover.Distance() - 5.0f - first;
    EXPECT_GT(first, 0.0f);
    // Steady acceleration from rest covers three times as much in the second second as in the
    // first; steady speed would cover the same. A factor of two tells them apart with room to
    // spare.
    EXPECT_GT(second, 2.0f * first) << "each step goes further than the last";
    EXPECT_NEAR(object.GetTransform().Position().z, spline.GetPointAtDistance(mover.Distance()).z, 1e-3f);
}

TEST_F(RailsTest, TheBoostsWorkAtTheirOwnSizeAndOnlyForThePlayer) {
    auto& pad = Create<ItemAccelerator>("pad", ZERO, Vec3(3.0f));
    // The scale of 3 passed to the factory is not taken over by the pad.
    EXPECT_EQ(pad.GetTransform().LocalScale(), ONE);
    auto& portal = Create<ItemPortalIntro>("portal");
    auto& warp = Create<ItemWarp>("warp", Vec3(0.0f, 0.0f, 10.0f));
    // The template's spawnOffset of (0, 2, 0) is added to the position asked for.
    EXPECT_EQ(warp.GetTransform().Position(), Vec3(0.0f, 2.0f, 10.0f)) << "raised by its offset";
    Avatar& rider = SpawnRider();
    const AvatarFlags& flags = *rider.GetComponent<AvatarFlags>();
    pad.HitByAvatar(rider, nullptr);
    portal.HitByAvatar(rider, nullptr);
    warp.HitByAvatar(rider, nullptr);
    EXPECT_FALSE(flags.acceleratorHit);
    EXPECT_FALSE(flags.portalEnterHit);
    EXPECT_FALSE(flags.warpHit);
    EXPECT_TRUE(portal.Object().ActiveSelf()) << "another rider leaves the portal for the player";
}

// Without a shop to read the warp drive from, a warp lasts a second and a half at the speed it was authored with.
TEST_F(RailsTest, AWarpFliesThePlayerAtItsSpeedForTheDriveDuration) {
    auto& warp = Create<ItemWarp>("warp");
    Avatar& player = *Spawn(R"({"name": "Player", "components": {
        "CharacterController": {}, "AvatarInput": {}, "AvatarAnimation": {}, "PlayerStateMachine": {},
        "AvatarPhysics": {}, "AvatarFlags": {}, "AvatarAttributes": {}, "AvatarInventory": {}, "PlayerAvatar": {}}})")
                          .GetComponent<Avatar>();
    // Prepares the player's components before the hit, which writes to its flags.
    player.Initialize();
    warp.HitByAvatar(player, nullptr);
    const AvatarFlags& flags = *player.GetComponent<AvatarFlags>();
    EXPECT_TRUE(flags.warpHit);
    EXPECT_FLOAT_EQ(flags.warpHitDuration, ItemWarp::DEFAULT_WARP_DURATION);
    // The speed comes from the template, the duration from the default, as no shop exists in this
    // scene.
    EXPECT_FLOAT_EQ(flags.warpHitSpeed, 600.0f);
    EXPECT_FALSE(flags.warpHitConsumeEarlyStart);
}

// The cave's hall brings in the cave's count of skullies, which goes again outside a cave; a run whose screens lack
// the count, or the score it replaces, goes on without them.
TEST_F(RailsTest, TheCaveHallBringsInTheCaveCountWhereverTheScreensAre) {
    Avatar& rider = SpawnRider();
    const auto setOff = [&rider] {
        auto& hall = Create<ItemShowTreasureCaveCoins>("hall");
        // The hall reacts to the colliders named in activatingColliders, so the hit has to come
        // with that of its child Gate.
        hall.HitByAvatar(rider, hall.GetTransform().Find("Gate")->Object().GetComponent<Collider>());
        EXPECT_TRUE(hall.Activated());
    };
    // First without any count on the screens: the hall must still be activated and must not bring
    // the count into being.
    setOff();
    EXPECT_FALSE(PortalCollectedCoinsGUI::IsAvailable());

    Spawn(R"({"components": {"PortalCollectedCoinsGUI": {}, "GUI3DSlideTransition": {"StartOnActivate": false}}})");
    const PortalCollectedCoinsGUI& count = *PortalCollectedCoinsGUI::Instance();
    // The count starts hidden; only the next hit on a hall brings it in.
    EXPECT_FALSE(count.Shown());
    setOff();
    EXPECT_TRUE(count.Shown()) << "with no score panel to hide";
    // The count checks for itself whether the run is in a cave, so it hides once a frame has
    // passed, with no call from the hall.
    RunFrames();
    EXPECT_FALSE(count.Shown()) << "out of a cave, a new run say, it goes";
}

}  // namespace
}  // namespace vallundo
