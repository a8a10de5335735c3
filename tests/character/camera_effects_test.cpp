/*
 * Checks the camera's effects on a spawned main camera, and the placing rules of
 * CameraFollowPlayer as plain functions. The flash and the dolly zoom both change the camera's
 * field of view, so their tests look at how the two combine and at the return to 60 degrees. A
 * shake does not move the camera itself: it writes shakeOffset on the follow component. The
 * CameraFollowPlayerTest cases need no scene, because they pass positions, track widths and boxes
 * straight into static functions and compare the results with numbers worked out by hand.
 */
#include "character/camera/camera_dolly_zoom_fx.h"
#include "character/camera/camera_follow_player.h"
#include "character/camera/camera_shake_effects.h"
#include "character/camera/flash_fx.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace vallundo {
namespace {

/// The main camera of the run, as its template has it, without a player to follow.
constexpr std::string_view MAIN_CAMERA = R"({
    "name": "MainCamera", "tag": "MainCamera",
    "components": {
        "Camera": {"FieldOfView": 60},
        "CameraFollowPlayer": {},
        "CameraDollyZoomFx": {},
        "CameraShakeEffects": {"shakeAmplitudeCurve": [[0, 1], [1, 0]], "distanceAmplitudeCurve": [[0, 1], [1, 0.35]]}
    },
    "children": [{
        "name": "Flash", "position": [0, 0, 1],
        "components": {
            "MeshRenderer": {"Mesh": "Models/Shapes/upright_quad", "Materials": ["ScreenFlash"]},
            "FlashFX": {}
        }
    }]
})";

class CameraEffectsTest : public EngineTest {
protected:
    CameraEffectsTest()
        : object(Spawn(MAIN_CAMERA)),
          camera(*object.GetComponent<Camera>()),
          zoom(*object.GetComponent<CameraDollyZoomFx>()),
          shake(*object.GetComponent<CameraShakeEffects>()),
          follow(*object.GetComponent<CameraFollowPlayer>()),
          flash(*FlashFX::Instance()),
          overlay(*object.GetTransform().Find("Flash")->Object().GetComponent<Renderer>()) {
        // The components get their first frames here, so that a test starts from a settled camera
        // with the overlay switched off.
        RunFrames();
    }

    // The alpha is read from the renderer's shared material, so it shows what the flash has
    // written there.
    float OverlayAlpha() const { return overlay.SharedMaterial()->GetColor("_TintColor").a; }

    // Members are initialised in the order of their declaration, so object must stay first: the
    // others can be found only once the camera has been spawned.
    SceneObject& object;
    Camera& camera;
    CameraDollyZoomFx& zoom;
    CameraShakeEffects& shake;
    CameraFollowPlayer& follow;
    FlashFX& flash;
    Renderer& overlay;
};

TEST_F(CameraEffectsTest, AFlashFadesWhileTheViewSpringsBackAndAFlashWithinItDoesNotLeaveTheViewWide) {
    EXPECT_FALSE(overlay.Enabled());
    flash.StartOverlay(Color::WHITE, 0.5f);
    RunSeconds(0.25);
    EXPECT_NEAR(OverlayAlpha(), 0.5f, 0.02f);
    // Halfway through the flash the view is midway between 60 and 120 degrees, which fits the 118
    // expected shortly after a start.
    EXPECT_NEAR(camera.FieldOfView, 90.0f, 1.5f);

    // The second flash begins while the view is still near 90. If it took that as the view to
    // return to, the camera would end too wide instead of at exactly 60.
    flash.StartOverlay(Color::RED, 0.5f);
    RunFrames();
    EXPECT_NEAR(camera.FieldOfView, 118.0f, 1.0f) << "the second starts from the view before the first";
    RunSeconds(0.5);
    EXPECT_FALSE(overlay.Enabled());
    EXPECT_FALSE(flash.Active());
    EXPECT_FLOAT_EQ(camera.FieldOfView, 60.0f);
}

TEST_F(CameraEffectsTest, TheViewNeverReaches180DegreesEvenWhenAZoomAndAFlashAddUp) {
    // The frame at 8.4 m and 60 degrees is 2 * 8.4 * tan(30), about 9.70 m high. Keeping that
    // height at 0.01 m takes 2 * atan(4.85 / 0.01), about 179.8 degrees, so the zoom alone comes
    // close to the limit.
    zoom.StartFx(-8.4f, -0.01f, 0.05f);
    RunSeconds(1.0);
    EXPECT_LT(camera.FieldOfView, 180.0f);
    EXPECT_GT(camera.FieldOfView, 170.0f);

    // The flash widens a view that has almost no room left, so the sum must be capped at 179; at
    // 180 degrees a perspective projection breaks down.
    flash.StartOverlay(Color::WHITE, 0.5f);
    RunFrames(2);
    EXPECT_LE(camera.FieldOfView, 179.0f);
    EXPECT_FALSE(std::isnan(camera.FieldOfView));
}

TEST_F(CameraEffectsTest, AZoomKeepsTheFrameAtTheRiderAndEndsExactlyTwoSmoothingTimesAfterItStops) {
    const float startHeight = CameraDollyZoomFx::FrustumHeightAtDistance(-8.4f, 60.0f);
    zoom.StartFx(-8.4f, -8.4f * 0.35f, 0.5f);
    zoom.StartFx(-8.4f, -8.4f * 0.9f, 0.2f);  // ignored while the first runs
    RunSeconds(3.0);
    // The first zoom's goal is -8.4 * 0.35 = -2.94. Had the second call taken over, the distance
    // would settle at -7.56.
    EXPECT_NEAR(zoom.DzDistance(), -2.94f, 0.01f);
    EXPECT_NEAR(CameraDollyZoomFx::FrustumHeightAtDistance(zoom.DzDistance(), camera.FieldOfView), startHeight, 0.01f);
    // At 2.94 m the same 9.70 m of height needs about 117.6 degrees.
    EXPECT_GT(camera.FieldOfView, 100.0f);

    zoom.StopFx();
    // The smoothing time is 0.5 s, so the stop takes 1.0 s: at 0.99 s it is still running and at
    // 1.04 s it is over.
    RunSeconds(0.99);
    EXPECT_TRUE(zoom.FxStopping());
    RunSeconds(0.05);
    EXPECT_FALSE(zoom.FxStopping());
    // A smoothed value only approaches its goal, so equality here means that the end of the stop
    // sets the distance and the view outright.
    EXPECT_FLOAT_EQ(zoom.DzDistance(), -8.4f);
    EXPECT_FLOAT_EQ(camera.FieldOfView, 60.0f);
}

TEST_F(CameraEffectsTest, AShakeWritesItsOffsetUntilItEndsAndNothingOtherwiseAlsoWhilePaused) {
    RunFrames(3);
    EXPECT_EQ(follow.shakeOffset, ZERO);

    shake.MediumCameraShake(0.5f);
    RunSeconds(0.1);
    EXPECT_GT(Length(follow.shakeOffset), 0.0f);
    EXPECT_LE(Length(follow.shakeOffset), 0.75f + 1e-4f);

    // Paused, the frame time is nothing: the smoothing must neither move nor break.
    Time::SetTimeScale(0.0f);
    const Vec3 held = follow.shakeOffset;
    // Frames still run at time scale zero. A division by the frame time would yield NaN, which
    // equals nothing, so the comparison below catches that as well as any movement.
    RunFrames(5);
    EXPECT_EQ(follow.shakeOffset, held);
    // The clock must run again before the rest of the shake can pass.
    Time::SetTimeScale(1.0f);

    // With the 0.1 s from before the pause this makes 0.6 s, past the shake's 0.5 s.
    RunSeconds(0.5);
    EXPECT_FALSE(shake.Shaking());
    RunFrames();
    EXPECT_EQ(follow.shakeOffset, ZERO);
}

TEST_F(CameraEffectsTest, AHeavyShakeIsMeasuredFromTheWorldsOriginAndStillShakesFarFromIt) {
    // The offset changes from frame to frame and may be small in a single one, so the largest of
    // six frames is compared.
    const auto largestOffset = [this] {
        shake.HeavyCameraShake(0.5f);
        float largest = 0.0f;
        for (int frame = 0; frame < 6; ++frame) {
            RunFrames();
            largest = std::max(largest, Length(follow.shakeOffset));
        }
        return largest;
    };
    const float nearOrigin = largestOffset();
    EXPECT_GT(nearOrigin, 0.3f);
    EXPECT_LT(nearOrigin, 1.5f);

    // Far down the track the curve's end holds; it must not be nothing, or heavy shakes vanish.
    object.GetTransform().SetPosition({0.0f, 0.0f, 5000.0f});
    // The distance curve falls from 1 to 0.35 and holds there. Offsets of 0.3 to 1.5 near the
    // origin would shrink to about 0.1 to 0.53, which lies within the bounds below.
    const float far = largestOffset();
    EXPECT_GT(far, 0.05f);
    EXPECT_LT(far, 0.6f);
}

TEST(CameraFollowPlayerTest, WallsPushTheCameraInFromNineMetresSoThatTwoMetresBecomeFourPointThree) {
    struct Case {
        float fromLeftWall;
        float fromLeftWallAfter;
    };
    constexpr float HALF_WIDTH = 20.0f;
    for (const Case c : {Case{2.0f, 4.3f}, Case{9.3f, 9.3f}, Case{15.0f, 15.0f}, Case{5.65f, 6.8f}}) {
        // Places across the track are measured from its centre, with the left wall at -20. For 2 m
        // from the wall t is -18, a push of 2.3 gives -15.7, and that is 4.3 m from the wall.
        const float t = c.fromLeftWall - HALF_WIDTH;
        const float pushed = t + CameraFollowPlayer::WallPush(t, HALF_WIDTH, 0.0f, true, true);
        // The push grows evenly from nothing at 9.3 m to 2.3 at 2 m. At 5.65 m, halfway between,
        // it is 1.15, hence 6.8.
        EXPECT_NEAR(pushed + HALF_WIDTH, c.fromLeftWallAfter, 1e-4f) << c.fromLeftWall;
        // The right wall is the mirror image.
        const float mirrored = -t + CameraFollowPlayer::WallPush(-t, HALF_WIDTH, 0.0f, true, true);
        EXPECT_NEAR(HALF_WIDTH - mirrored, c.fromLeftWallAfter, 1e-4f) << c.fromLeftWall;
    }
    EXPECT_EQ(CameraFollowPlayer::WallPush(-10.0f, HALF_WIDTH, 0.0f, false, false), 0.0f);
}

TEST(CameraFollowPlayerTest, RoofsPushTheCameraDownAndSlopesPitchItWithinThirtyDegrees) {
    // A roof 8 m up and a camera offset 3 m up: the band starts 1.7 m above the floor, and 9 m go to 6.7.
    EXPECT_EQ(CameraFollowPlayer::CeilingPush(1.5f, 8.0f, 3.0f), 0.0f);
    // Measured down from 8 + 3 = 11 m these are the numbers of the wall test: 9 m is 2 m short of
    // it and goes to 4.3 m short, which is 6.7, and the band begins 9.3 m short, at 1.7. The push
    // is positive and is taken off the height.
    EXPECT_NEAR(CameraFollowPlayer::CeilingPush(9.0f, 8.0f, 3.0f), 9.0f - 6.7f, 1e-4f);

    const Vec3 rising40 = {0.0f, std::sin(40.0f * DEG_TO_RAD), std::cos(40.0f * DEG_TO_RAD)};
    const Vec3 falling10 = {0.0f, -std::sin(10.0f * DEG_TO_RAD), std::cos(10.0f * DEG_TO_RAD)};
    // A rising floor gives a negative pitch and a falling one a positive pitch; the 40 degrees are
    // cut to 30 and the 10 pass unchanged.
    EXPECT_NEAR(CameraFollowPlayer::FloorPitch(rising40), -30.0f, 1e-3f);
    EXPECT_NEAR(CameraFollowPlayer::FloorPitch(falling10), 10.0f, 1e-3f);
    // A direction with no level part, or no direction at all, has no slope to follow and must give
    // zero.
    EXPECT_EQ(CameraFollowPlayer::FloorPitch(UP), 0.0f);
    EXPECT_EQ(CameraFollowPlayer::FloorPitch(ZERO), 0.0f);
}

TEST(CameraFollowPlayerTest, PastTheEdgeTheCameraStaysOverTheTrackAndAboveIt) {
    // A track 10 m to each side of its centre, turned to run along x: its right is -z.
    TrackWaypoint waypoint;
    waypoint.position = {100.0f, 50.0f, 0.0f};
    waypoint.rotation = LookRotation({1.0f, 0.0f, 0.0f});
    waypoint.halfWidth = 10.0f;
    // The place along the track, here x, is kept. Across, the camera is held to 1 m inside the
    // edge, so -30 becomes -9 and 25 becomes 9. The height is raised to at least 50 + 3 = 53,
    // while a greater one such as 60 stays.
    const struct {
        Vec3 asked;
        Vec3 kept;
    } cases[] = {
        {{104.0f, 53.0f, -2.0f}, {104.0f, 53.0f, -2.0f}},  // over the track and high enough
        {{96.0f, 20.0f, -30.0f}, {96.0f, 53.0f, -9.0f}},   // down beside the right cliff
        {{96.0f, 60.0f, 25.0f}, {96.0f, 60.0f, 9.0f}},     // out beside the left one
    };
    for (const auto& c : cases) {
        const Vec3 kept = CameraFollowPlayer::KeepOverTrack(c.asked, waypoint, 3.0f);
        EXPECT_LT(Length(kept - c.kept), 1e-4f) << c.asked.x << " " << c.asked.y << " " << c.asked.z;
    }
    // Without a width there is no track to hold to, so even a point far below it comes back
    // unchanged.
    waypoint.halfWidth = 0.0f;
    EXPECT_EQ(CameraFollowPlayer::KeepOverTrack({1.0f, -5.0f, 40.0f}, waypoint, 3.0f), Vec3(1.0f, -5.0f, 40.0f));
}

TEST(CameraFollowPlayerTest, PastTheEdgeTheCameraFollowsTheRiderOutAndTurnsDownToHim) {
    TrackWaypoint waypoint;
    waypoint.position = {100.0f, 50.0f, 0.0f};
    waypoint.rotation = LookRotation({1.0f, 0.0f, 0.0f});
    waypoint.halfWidth = 10.0f;
    // Far out beside the right cliff it keeps its place across and rises to the track's height.
    EXPECT_LT(
        Length(CameraFollowPlayer::KeepAboveTrack({96.0f, 20.0f, -30.0f}, waypoint, 3.0f) - Vec3(96.0f, 53.0f, -30.0f)),
        1e-4f);

    const Vec3 offset{0.0f, 3.0f, -8.4f};
    // The follow offset puts the rider atan(3 / 8.4), about 19.65 degrees, below a level view.
    const float rest = std::atan2(3.0f, 8.4f) * RAD_TO_DEG;
    const Vec3 camera{0.0f, 10.0f, 0.0f};
    // In the last case the rider is 70 m down and about 0.7 m aside, so more than 89 degrees below
    // level. Holding him 19.65 degrees under the middle would break the limit of 15, so the view
    // has to bring him closer to the middle as it steepens.
    const struct {
        Vec3 rider;
        float most;  ///< Degrees below the view's middle that he may lie.
        float least;
    } cases[] = {
        {{0.0f, 7.0f, 8.4f}, rest + 0.01f, rest - 0.01f},  // where the follow offset puts him: the track's framing
        {{6.0f, -4.0f, 5.0f}, rest, 0.0f},                 // dropping beside the cliff
        {{0.5f, -60.0f, 0.5f}, 15.0f, -15.0f},             // all but straight below: near the middle
    };
    for (const auto& c : cases) {
        const Quat view = CameraFollowPlayer::ViewOverTheEdge(camera, c.rider, offset);
        const Vec3 toRider = Normalized(c.rider - camera);
        const Vec3 forward = view * FORWARD;
        const float off = Angle(forward, toRider);
        // The angle has no sign of its own; the view's up direction tells whether the rider is
        // below the middle, which counts as positive, or above it.
        const float below = Dot(toRider, view * UP) < 0.0f ? off : -off;
        EXPECT_LE(below, c.most) << c.rider.y;
        EXPECT_GE(below, c.least) << c.rider.y;
        EXPECT_LT(Dot(view * RIGHT, toRider), 0.05f) << "he stays in the middle across";
        EXPECT_GT(Dot(view * RIGHT, toRider), -0.05f);
    }
}

TEST(CameraFollowPlayerTest, TheDeathCameraKeepsOutOfTrapsAndSeesTheBodyPastThem) {
    // The body lies 10 m along z; the camera asks to be 4 m behind and 3 m above it, or where a case says.
    const Vec3 body{0.0f, 0.8f, 10.0f};
    const Vec3 behind{0.0f, 3.8f, 6.0f};
    const Bounds block = Bounds::FromMinMax({-2.0f, 0.0f, 7.5f}, {2.0f, 4.0f, 8.5f});
    const Bounds jaws = Bounds::FromMinMax({-1.0f, 0.0f, 9.0f}, {1.0f, 1.5f, 11.0f});
    const Bounds frame = Bounds::FromMinMax({-3.0f, 0.0f, 8.0f}, {3.0f, 6.0f, 12.0f});
    const Bounds aside = Bounds::FromMinMax({5.0f, 0.0f, 5.0f}, {7.0f, 3.0f, 12.0f});
    const Bounds pool = Bounds::FromMinMax({-3.0f, 0.0f, 6.5f}, {3.0f, 1.2f, 9.0f});
    // The numbers follow from the line of sight to the body at z = 10. From a height of 9.8 at z =
    // 6 it passes the block's far edge, z = 8.5, at 4.175, just over its top of 4. With 5 as the
    // highest that is out of reach, so the camera slides along the asked line to z = 8.54, just
    // past the block.
    const struct {
        const char* name;
        Vec3 asked;
        Bounds box;
        float highest;
        Vec3 placed;
        bool stillBlocked;
    } cases[] = {
        {"high enough to see over a block in the way", behind, block, 15.8f, {0.0f, 9.8f, 6.0f}, false},
        {"in front of a block too tall to see over", behind, block, 5.0f, {0.0f, 1.895f, 8.54f}, false},
        {"high enough to see over a pool he slid past", {0.0f, 1.5f, 5.0f}, pool, 15.8f, {0.0f, 3.0f, 5.0f}, false},
        {"over the jaws he lies in", {0.0f, 1.0f, 6.0f}, jaws, 15.8f, {0.0f, 2.0f, 6.0f}, false},
        {"out of the frame he lies under", {0.0f, 3.8f, 9.0f}, frame, 15.8f, {0.0f, 6.047f, 8.251f}, false},
        {"where it was, past a box aside", behind, aside, 15.8f, behind, false},
        {"no higher than the highest", {0.0f, 1.0f, 6.0f}, jaws, 1.0f, {0.0f, 1.0f, 6.0f}, true},
    };
    for (const auto& c : cases) {
        const std::span<const Bounds> boxes(&c.box, 1);
        const Vec3 placed = CameraFollowPlayer::PlaceClearOf(c.asked, body, boxes, c.highest);
        EXPECT_LT(Length(placed - c.placed), 2e-3f) << c.name;
        EXPECT_EQ(CameraFollowPlayer::ViewBlocked(placed, body, boxes), c.stillBlocked) << c.name;
    }
    // One blocking box is enough, whatever the others do.
    const Bounds both[] = {block, aside};
    EXPECT_TRUE(CameraFollowPlayer::ViewBlocked(behind, body, both));
    EXPECT_TRUE(CameraFollowPlayer::ViewBlocked({0.0f, 3.0f, 10.0f}, body, std::span(&frame, 1))) << "inside the frame";
}

}  // namespace
}  // namespace vallundo
