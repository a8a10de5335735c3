/*
 * Plays a burst of splats from a pool of four and follows it in simulated time: the count after
 * each burst, the alpha half way through the fade, and the splats' return to the pool.
 */
#include "character/gore/splatters.h"

#include "core/pools/pool.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class SplattersTest : public EngineTest {
protected:
    SplattersTest() {
        Spawn(R"({"name": "Pools", "components": {"PoolManager": {"Pool": ["SplatPool"]}},
                  "children": [{"name": "SplatPool",
                                "components": {"Pool": {"Template": "@Models/Shapes/upright_quad", "Count": 4}}}]})");
        splatters = Spawn(R"({"components": {"Splatters": {}}})").GetComponent<Splatters>();
    }

    Splatters* splatters = nullptr;
};

TEST_F(SplattersTest, SplatsLandOpaqueFadeOverTheirDurationAndGoBackToThePool) {
    ASSERT_EQ(Splatters::Instance(), splatters);
    splatters->Splat(2.0f);
    ASSERT_EQ(splatters->Count(), 3) << "the integer part of 1.5 times the force";
    const Renderer* renderer =
        splatters->GetTransform().Children().front()->Object().GetComponentInChildren<Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FLOAT_EQ(renderer->SharedMaterial()->MainColor().a, 1.0f);

    RunSeconds(1.0);
    EXPECT_EQ(splatters->Count(), 3);
    EXPECT_NEAR(renderer->SharedMaterial()->MainColor().a, 0.5f, 0.02f);
    splatters->Splat(2.0f);
    // The second burst asks for three again, but three of the four are still out, so only one is
    // added: 3 + 1 = 4.
    EXPECT_EQ(splatters->Count(), 4) << "a splatter with the pool spent adds nothing more";

    // The late splat began at 1.0 s, so 3.1 s in total outlasts its two seconds too.
    RunSeconds(2.1);
    EXPECT_EQ(splatters->Count(), 0);
    EXPECT_FALSE(PoolManager::Instance()->GetPool("SplatPool")->IsEmpty());
}

}  // namespace
}  // namespace vallundo
