/*
 * Covers what the loading screen shows while a scene loads: hints with pictures, the turning
 * indicator, the blinking character and the step into the next scene. Hints are read from an XML
 * file by a shared manager, and a panel then takes its picture from the skin registry, which
 * counts the uses of volatile textures. The remaining tests watch a component over a measured
 * stretch of frames and compare how far it got.
 */
#include "screens/loading/hints.h"

#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_object.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using HintsTest = EngineTest;

// The two skins share one texture and differ only in IsVolatile. Both panels must let the picture
// go in the right way: the volatile one drops its reference and its skin, the fixed one keeps its
// skin.
TEST_F(HintsTest, APanelLetsGoOfAPictureLoadedForItAlone) {
    WriteAsset("GUI3D/globals.txt", "");
    WriteAsset(
        "GUI3D/skins.txt",
        R"(Hints { Jump P 900 { IsVolatile = "true"; TextureName = "jump"; } Fixed P 901 { TextureName = "jump"; } })");
    ASSERT_TRUE(Texture(16, 16).SavePng(TempFolder() / "assets/GUI3D/jump.png"));
    for (const std::string_view skin : {"Jump", "Fixed"}) {
        WriteAsset("Hints/Global/hints.xml",
                   fmt::format(R"(<itemslist><items><item text="Jump twice" level="0" picture_group="Hints" )"
                               R"(picture_name="{}"/></items></itemslist>)",
                               skin));
        // The manager is shared between the rounds, so it has to read the file again after each
        // rewrite. With a single hint in the file, the panel's picture is known.
        HintsManager::Instance().Load();
        SceneObject& panel = Spawn(R"({"name": "Hint", "children": [
            {"name": "Icon", "components": {"GUI3DObject": {"CreateOwnMesh": true}}},
            {"name": "Text", "components": {"GUI3DText": {"DynamicText": true}, "Hints": {"Icon": "../Icon"}}}]})");
        RunFrames(2);
        GUI3DObject& icon = *panel.GetTransform().Find("Icon")->Object().GetComponent<GUI3DObject>();
        GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
        const GUI3DSkinType shown = registry.GetSkinType("Hints", skin);
        ASSERT_EQ(icon.Skin, shown) << skin;
        const bool volatilePicture = skin == "Jump";
        // A count of -1 means that the texture is not tracked as volatile. One panel showing Jump
        // gives 1, while Fixed stays at -1 throughout.
        EXPECT_EQ(registry.VolatileReferenceCount("jump"), volatilePicture ? 1 : -1) << skin;

        panel.SetActive(false);
        EXPECT_EQ(registry.VolatileReferenceCount("jump"), -1) << skin << ": unloaded with its last use";
        EXPECT_EQ(icon.Skin, volatilePicture ? GUI3DSkinType::None : shown) << skin;
        Destroy(&panel);
        RunFrames(1);
    }
}

// Uses the game's own hint and skin files, so a hint with a misspelt group or picture name fails
// here with that name in the message.
TEST_F(HintsTest, EveryHintOfTheGameNamesAPictureThatIsThere) {
    HintsManager& hints = HintsManager::Instance();
    hints.Load();
    ASSERT_GT(hints.HintCount(), 0);
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    for (int id = 0; id < hints.HintCount(); ++id) {
        const std::shared_ptr<const HintInfo> hint = hints.GetHintById(id);
        ASSERT_NE(hint, nullptr) << id;
        EXPECT_NE(registry.GetSkinType(hint->PictureGroup, hint->PictureName), GUI3DSkinType::None)
            << hint->PictureGroup << "/" << hint->PictureName;
    }
}

TEST_F(HintsTest, TheSpinnerStepsOnGameTimeAndStandsStillWhileItStops) {
    SceneObject& spinner = Spawn(R"({"name": "Spinner", "components": {"LoadingIndicator": {}}})");
    RunFrames(1);
    const Quat start = spinner.GetTransform().LocalRotation();
    Time::SetTimeScale(0.0f);
    RunSeconds(1.0);
    EXPECT_EQ(spinner.GetTransform().LocalRotation(), start) << "stopped time turns nothing";
    Time::SetTimeScale(1.0f);
    // This short stretch must hold exactly one step. The indicator turns in jumps of 22.5 degrees,
    // a sixteenth of a full turn, and not smoothly.
    RunSeconds(0.05);
    const float angle = Angle(start, spinner.GetTransform().LocalRotation());
    EXPECT_NEAR(angle, 22.5f, 0.01f) << "one step once the timer runs down";
}

TEST_F(HintsTest, TheLoadingScreensCharacterBlinksForATenthOfASecondAtATime) {
    SceneObject& screen = Spawn(R"({"template": "Loading/LoadingScreen"})");
    RunFrames(1);
    const EyesBlinking* blinker = screen.GetComponentInChildren<EyesBlinking>();
    ASSERT_NE(blinker, nullptr) << "the loading screen has its blinking character";
    int closedFrames = 0;
    int blinks = 0;
    bool wasOpen = true;
    // Five seconds at 60 frames a second. With a blink at least every two seconds, two must fall
    // within that time.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        RunFrames(1);
        const Renderer* open = blinker->OpenEyes.Get();
        const Renderer* shut = blinker->ClosedEyes.Get();
        ASSERT_NE(open, nullptr);
        ASSERT_NE(shut, nullptr);
        EXPECT_NE(open->Enabled(), shut->Enabled()) << "one face at a time";
        closedFrames += blinker->EyesOpen() ? 0 : 1;
        // Counts only the change from open to closed, so a blink that lasts several frames counts
        // once.
        blinks += wasOpen && !blinker->EyesOpen() ? 1 : 0;
        wasOpen = blinker->EyesOpen();
    }
    ASSERT_GE(blinks, 2) << "at least one blink every two seconds";
    // A tenth of a second is 6 frames. The average may be off by one, which also covers a blink
    // cut short by the end of the loop.
    EXPECT_NEAR(static_cast<float>(closedFrames) / static_cast<float>(blinks), 6.0f, 1.0f);
}

TEST_F(HintsTest, ASceneLoaderMovesOnOnceItsSceneHasBegun) {
    // A loader without settings points at Startup, and the one spawned below overrides that with
    // Probe.
    EXPECT_EQ(LoadScene().sceneToLoad, "Startup");
    WriteAsset("Scenes/Probe.json", R"({"objects": []})");
    Spawn(R"({"components": {"LoadScene": {"sceneToLoad": "Probe"}}})");
    RunFrames(3);
    EXPECT_EQ(Scenes::CurrentName(), "Probe");
}

}  // namespace
}  // namespace vallundo
