/*
 * Loads the whole run scene for each test and checks two savings in its scenery: glints are drawn
 * only while they are near the rider, and shared materials wear finer shaders during the run
 * alone. The fixture lets the scene settle and takes the errors of the load away, so that a test
 * starts from a quiet scene. Glints are placed relative to the rider's position at the moment of
 * the call.
 */
#include "character/char_helper.h"
#include "character/quality_manager.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scenes.h"
#include "items/item.h"
#include "items/item_factory.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// The run scene as it goes on after its opening film, at the desktop's own quality.
class RunSceneryTest : public EngineTest {
protected:
    RunSceneryTest() {
        QualityManager::ReloadQuality();
        // Written before the scene is loaded, so that the load finds an inactive introduction.
        WriteAsset("Run/Introduction.json", R"({"name": "Introduction", "active": false})");
        EXPECT_TRUE(Scenes::LoadNow("InGame"));
        RunSeconds(1.0);
        // Loaded straight, the scene has no game mode, which the track reports.
        TakeErrors();
    }

    static bool Shown(const Item& item) { return item.GetComponent<MeshRenderer>()->Enabled(); }

    Item& Glint(Vec3 fromRider) {
        const Vec3 rider = CharHelper::GetPlayerTransform()->Position();
        Item* glint = ItemFactory::Instance()->CreateItem("sparkle", rider + fromRider, Quat(), Vec3(1.0f), false);
        EXPECT_NE(glint, nullptr);
        return *glint;
    }
};

TEST_F(RunSceneryTest, AGlintFarFromTheRiderWaitsUntilHeComesNearAndWaitsAgainWhenItIsLaidAnew) {
    ASSERT_NE(CharHelper::GetPlayerTransform(), nullptr);
    // The two offsets, 20 and 300, lie on either side of the distance at which a glint shows.
    Item& near = Glint({0, 20, 0});
    Item& far = Glint({0, 300, 0});
    RunFrames(2);
    EXPECT_TRUE(Shown(near));
    EXPECT_FALSE(Shown(far));

    // Laid anew far away, as the pool lays its items again.
    near.Object().SetActive(false);
    // Moved while it is switched off, so that it wakes with the far position already in place.
    near.GetTransform().SetPosition(CharHelper::GetPlayerTransform()->Position() + Vec3(0, 300, 0));
    near.Object().SetActive(true);
    RunFrames(2);
    EXPECT_FALSE(Shown(near)) << "laid anew, a glint starts hidden, whatever it showed before";
}

TEST_F(RunSceneryTest, TheScenerysMaterialsTakeTheirFinerShadersForTheRunAndGiveThemBackAfterwards) {
    // The shader names below hold for high quality, so another level ends the test here.
    ASSERT_EQ(QualityManager::GetQuality(), Quality::HIGH);
    EXPECT_EQ(Material::Load("Lit")->GetShader()->Name(), "LitWeathered");
    EXPECT_EQ(Material::Load("Track/Snow")->GetShader()->Name(), "SnowCrust");
    ASSERT_TRUE(Scenes::LoadNow("MainMenu"));
    RunFrames();
    EXPECT_EQ(Material::Load("Lit")->GetShader()->Name(), "Lit");
    EXPECT_EQ(Material::Load("Track/Snow")->GetShader()->Name(), "Snow");
    TakeErrors();
}

}  // namespace
}  // namespace vallundo
