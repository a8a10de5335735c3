#include "character/avatar_bind_point.h"

#include "support/engine_test.h"

namespace vallundo {
namespace {

class AvatarBindPointTest : public EngineTest {
protected:
    AvatarBindPoint& PointAt(Vec3 position) {
        SceneObject& object = CreateObject("Point");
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
    point.positionMap = {{"TrafficCone", cone}, {"TrafficCone", other}};

    EXPECT_EQ(point.GetTransformByID("TrafficCone"), cone) << "the first entry wins";
    EXPECT_EQ(point.GetTransformByID("TopHat"), point.primaryTransform);
    EXPECT_EQ(point.GetIDByTransform(cone), "TrafficCone");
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

    point.SetActiveTransform(point.GetTransformByID("Crown"));
    point.GetTransform().SetLocalPosition({0, 0.8f, 0.1f});
    RunFrames(1);
    EXPECT_EQ(point.GetTransformByID("Crown")->localPosition, Vec3(0, 0.8f, 0.1f));
    EXPECT_EQ(point.primaryTransform->localPosition, Vec3(0, 0.5f, 0));
}

}  // namespace
}  // namespace vallundo
