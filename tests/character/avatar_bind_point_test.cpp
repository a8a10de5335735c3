/*
 * Checks how a bind point picks, moves and draws the poses at which accessories are worn. A pose
 * is looked up in positionMap by accessory ID, and primaryTransform is the answer when the ID has
 * no entry. The frame update then works in one of two directions: with the primary pose active the
 * object is put back to it, and with an accessory's pose active the object's position is written
 * into that pose. The debug shapes go into the shared DebugDraw list, which the last test clears
 * before and after use.
 */
#include "character/avatar_bind_point.h"

#include "engine/render/debug_draw.h"
#include "engine/runtime/application.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class AvatarBindPointTest : public EngineTest {
protected:
    AvatarBindPoint& PointAt(Vec3 position) {
        SceneObject& object = CreateObject("Point");
        // The position must be set before the component is added, since the tests expect the
        // primary pose to hold it from the start.
        object.GetTransform().SetLocalPosition(position);
        object.SetActive(false);
        AvatarBindPoint& point = object.AddComponent<AvatarBindPoint>();
        object.SetActive(true);
        return point;
    }
};

TEST_F(AvatarBindPointTest, AnAccessoryFindsItsOwnPoseOrElseThePrimaryOne) {
    AvatarBindPoint& point = PointAt({0, 0.5f, 0});
    ASSERT_TRUE(point.primaryTransform) << "the model's pose is the primary one";
    const auto cone = std::make_shared<AvatarBindPoint::DummyTransform>();
    cone->localPosition = {0, 0.7f, 0};
    const auto other = std::make_shared<AvatarBindPoint::DummyTransform>(*cone);
    // Two entries share one ID, so the lookup has to settle on one of them by order.
    point.positionMap = {{"TrafficCone", cone}, {"TrafficCone", other}};

    EXPECT_EQ(point.GetTransformByID("TrafficCone"), cone) << "the first entry wins";
    EXPECT_EQ(point.GetTransformByID("TopHat"), point.primaryTransform);
    EXPECT_EQ(point.GetIDByTransform(cone), "TrafficCone");
    // Equal values in another allocation are no match: the reverse lookup goes by pointer and
    // answers PRIMARY for a pose that is not in the list.
    const auto equalButAnother = std::make_shared<AvatarBindPoint::DummyTransform>(*cone);
    EXPECT_EQ(point.GetIDByTransform(equalButAnother), "PRIMARY");
}

TEST_F(AvatarBindPointTest, ALockedPrimaryPoseSnapsBackAndAnAccessoryPoseFollowsTheObject) {
    AvatarBindPoint& point = PointAt({0, 0.5f, 0});
    point.positionMap = {{"Crown", std::make_shared<AvatarBindPoint::DummyTransform>()}};
    RunFrames(1);
    point.GetTransform().SetLocalPosition({1, 1, 1});
    RunFrames(1);
    EXPECT_EQ(point.GetTransform().LocalPosition(), Vec3(0, 0.5f, 0));

    // From here on moving the object edits the crown's pose, while the primary one must stay at
    // 0.5.
    point.SetActiveTransform(point.GetTransformByID("Crown"));
    point.GetTransform().SetLocalPosition({0, 0.8f, 0.1f});
    RunFrames(1);
    EXPECT_EQ(point.GetTransformByID("Crown")->localPosition, Vec3(0, 0.8f, 0.1f));
    EXPECT_EQ(point.primaryTransform->localPosition, Vec3(0, 0.5f, 0));
}

TEST_F(AvatarBindPointTest, ItsDebugShapesShowThePosesAndWhetherAnyAccessoryHasOne) {
    // Each wire ball is drawn as three rings of 24 lines.
    constexpr size_t BALL = 72;
    Application::SetDeveloper(true);
    SceneObject& parent = CreateObject("Head");
    parent.GetTransform().SetLocalPosition({0, 2, 0});
    AvatarBindPoint& point = PointAt({0, 0.5f, 0});
    point.GetTransform().SetParent(&parent.GetTransform(), KeepPose::Local);
    const auto lines = [&point] {
        DebugDraw::Clear();
        static_cast<Component&>(point).DrawDebugShapes();
        // A copy is returned because the next call clears the list in which the segments live.
        return std::vector<DebugDraw::Segment>(DebugDraw::Segments().begin(), DebugDraw::Segments().end());
    };
    // The line starts are spread evenly round each closed ring, so their mean is the centre of the
    // ball.
    const auto centre = [](std::span<const DebugDraw::Segment> ball) {
        Vec3 sum(0.0f);
        for (const DebugDraw::Segment& line : ball) {
            sum += line.From;
        }
        return sum / static_cast<float>(ball.size());
    };
    std::vector<DebugDraw::Segment> drawn = lines();
    ASSERT_EQ(drawn.size(), BALL) << "without accessory poses only the marker";
    EXPECT_EQ(drawn[0].Tint, ToColor32(Color::GREEN));
    EXPECT_LT(Distance(centre(drawn), Vec3(0, 2.5f, 0)), 1e-4f);

    const auto crown = std::make_shared<AvatarBindPoint::DummyTransform>();
    crown->localPosition = {0, 0.7f, 0};
    point.positionMap = {{"Crown", crown}};
    point.accesoryType = AvatarAccessoryType::Snowboard;
    drawn = lines();
    ASSERT_EQ(drawn.size(), 3 * BALL + 1) << "the primary pose, the crown's, the marker and the board's ray";
    const std::span<const DebugDraw::Segment> all(drawn);
    // The parent's 2 plus the pose's 0.7 gives 2.7; measured from the point itself, at 2.5, it
    // would be 3.2.
    EXPECT_LT(Distance(centre(all.subspan(BALL, BALL)), Vec3(0, 2.7f, 0)), 1e-4f)
        << "a pose is relative to the point's parent";
    EXPECT_EQ(drawn[BALL].Tint, ToColor32(Color(0.0f, 1.0f, 1.0f, 1.0f)));
    EXPECT_NE(drawn[2 * BALL].Tint, ToColor32(Color::GREEN)) << "the marker shows that poses are stored";
    EXPECT_LT(Distance(drawn.back().To - drawn.back().From, Vec3(0, 0, 0.25f)), 1e-4f);
    DebugDraw::Clear();
    Application::SetDeveloper(false);
}

}  // namespace
}  // namespace vallundo
