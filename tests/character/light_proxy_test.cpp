#include "character/lighting/light_proxy.h"

#include "character/lighting/light_proxy_manager.h"
#include "engine/render/debug_draw.h"
#include "engine/render/light.h"
#include "engine/runtime/application.h"
#include "support/engine_test.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

/// A rider at the origin, heading along +z.
class StandingRider final : public TrackRider {
public:
    // The heading reaches the manager through the chunk hit, so it has to be set even though no
    // chunk exists.
    StandingRider() { below.hitForward = FORWARD; }
    Vec3 Position() const override { return ZERO; }
    const TrackChunkHitInfo& ChunkBelow() const override { return below; }
    void MoveTo(Vec3, Quat, bool) override {}

private:
    TrackChunkHitInfo below;
};

class LightProxyTest : public EngineTest {
protected:
    LightProxyTest() {
        SceneObject& track = CreateObject("Track");
        // The object stays off until Rider is set, so the track manager never becomes active
        // without one.
        track.SetActive(false);
        track.AddComponent<TrackManager>().Rider = &track.AddComponent<StandingRider>();
        track.SetActive(true);
        CreateObject("Lights").AddComponent<LightProxyManager>();
    }

    LightProxy& ProxyAt(float z) {
        const SceneObject& object =
            Spawn(fmt::format(R"({{"position": [0, 0, {}], "components": {{"LightProxy": {{}}}}}})", z));
        return *object.GetComponent<LightProxy>();
    }

    static int LitLights() {
        return static_cast<int>(
            std::ranges::count_if(Light::All(), [](const Light* light) { return light->Type == LightType::Point; }));
    }
};

TEST_F(LightProxyTest, TheFourLightsGoToTheNearestProxiesAheadAndComeBackWhenTheyFallBehind) {
    LightProxy* proxies[] = {&ProxyAt(60), &ProxyAt(10), &ProxyAt(30), &ProxyAt(-5), &ProxyAt(20), &ProxyAt(50)};
    // One full update interval, so that at least one assignment pass has run.
    RunFrames(LightProxyManager::UPDATE_FREQUENCY);
    EXPECT_FALSE(proxies[0]->IsAssigned()) << "the farthest ahead";
    EXPECT_FALSE(proxies[3]->IsAssigned()) << "the one behind the rider comes last";
    EXPECT_EQ(LitLights(), 4);
    EXPECT_EQ(LightProxyManager::Instance()->FreeLights(), 0);

    // One that falls behind fades its light out, and the next pass hands it to the next one ahead.
    proxies[1]->GetTransform().SetPosition({0, 0, -1});
    RunSeconds(1.0);
    EXPECT_FALSE(proxies[1]->IsAssigned());
    EXPECT_TRUE(proxies[0]->IsAssigned());
    EXPECT_FALSE(proxies[3]->IsAssigned());
    EXPECT_EQ(LitLights(), 4);
}

TEST_F(LightProxyTest, ASwitchedOffProxyGivesItsLightBackAtOnceAndAScaledOneShrinksItsLight) {
    LightProxy& near = ProxyAt(5);
    RunFrames(LightProxyManager::UPDATE_FREQUENCY);
    ASSERT_TRUE(near.IsAssigned());
    // No frame runs after this, so the light must come back within the switch-off itself.
    near.Object().SetActive(false);
    EXPECT_EQ(LightProxyManager::Instance()->FreeLights(), 4);
    EXPECT_EQ(LitLights(), 0);

    const SceneObject& object = Spawn(R"({"position": [0, 0, 8], "scale": 2,
                                          "components": {"LightProxy": {"scaleLight": true, "lightRange": 12}}})");
    LightProxy& scaled = *object.GetComponent<LightProxy>();
    // The range is measured against the scale at the spawn: 12 at scale 2 becomes 12 * 1 / 2 = 6
    // at scale 1.
    scaled.GetTransform().SetLocalScale(ONE);
    EXPECT_FLOAT_EQ(scaled.GetProxyRange(), 6.0f);
}

TEST_F(LightProxyTest, ItsDebugShapeIsAWireBallAsFarAsItsLightReachesInItsColour) {
    Application::SetDeveloper(true);
    LightProxy& proxy = ProxyAt(5.0f);
    proxy.lightRange = 3.0f;
    proxy.lightColor = Color::RED;
    DebugDraw::Clear();
    static_cast<Component&>(proxy).DrawDebugShapes();
    const std::span<const DebugDraw::Segment> lines = DebugDraw::Segments();
    ASSERT_FALSE(lines.empty());
    for (const DebugDraw::Segment& line : lines) {
        EXPECT_NEAR(Distance(line.From, Vec3(0, 0, 5)), 3.0f, 1e-3f);
        EXPECT_EQ(line.Tint, ToColor32(Color::RED));
    }
    DebugDraw::Clear();
    // The developer flag is static and would otherwise stay on for the tests that follow.
    Application::SetDeveloper(false);
}

}  // namespace
}  // namespace vallundo
