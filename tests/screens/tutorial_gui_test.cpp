/*
 * Tests the tutorial's narrator and its progress icon. The narrator tests check which one of four
 * pictures is active for a step and how its pose changes with time, then look at the frame lists
 * behind the steps without any scene. The icon test checks that a picture's object takes the size
 * of its texture.
 */
#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_object.h"
#include "run/missions/mission.h"
#include "screens/tutorial/tutorial_gui.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// The narrator with its four pictures and no panel animations.
class TutorialReaperTest : public EngineTest {
protected:
    // The component's fields name the children by string, so each of the four names must match a
    // child for the pictures to be found.
    TutorialReaperGUI& Load() {
        SceneObject& root = Spawn(R"({"name": "Narrator", "components": {"TutorialReaperGUI": {
            "zaruviImage": "Zaruvi", "ipadIdleImage": "Phone", "ipadTapImage": "Tap", "adrenalineBarImage": "Bar"}},
            "children": [{"name": "Zaruvi"}, {"name": "Phone"}, {"name": "Tap"}, {"name": "Bar"}]})");
        RunFrames();
        return *root.GetComponent<TutorialReaperGUI>();
    }

    // Asks for the picture's own active flag, which does not depend on its parents.
    static bool Shows(const TutorialReaperGUI& narrator, std::string_view picture) {
        return narrator.GetTransform().Find(picture)->Object().ActiveSelf();
    }
};

TEST_F(TutorialReaperTest, ThePhoneTurnsThroughTheStepsPosesAndTheReaperStandsInWhenThereAreNone) {
    TutorialReaperGUI& narrator = Load();
    narrator.Show("Steer", TutorialStepImage::Steer);
    EXPECT_TRUE(Shows(narrator, "Phone"));
    EXPECT_FALSE(Shows(narrator, "Zaruvi"));
    // Read straight after Show with no frame run in between, so the first pose has to be set by
    // Show itself.
    std::vector<float> poses{narrator.CurrentFrame().rotation};
    for (int move = 0; move < 4; ++move) {
        // Each move of 0.76 seconds must cross exactly one change of pose. Four moves make 3.04
        // seconds and bring the phone from -20 through 0, 20 and 0 back to -20. The values are
        // compared exactly, so a pose must be set outright and not blended into the next.
        RunSeconds(0.76);
        poses.push_back(narrator.CurrentFrame().rotation);
    }
    EXPECT_EQ(poses, (std::vector<float>{-20.0f, 0.0f, 20.0f, 0.0f, -20.0f}));

    narrator.Show("Bar", TutorialStepImage::AdrenalineBar);
    EXPECT_TRUE(Shows(narrator, "Bar"));
    EXPECT_FALSE(Shows(narrator, "Phone"));
    EXPECT_FLOAT_EQ(narrator.CurrentFrame().rotation, 273.5f);

    // This step has no frames, as the frames test below confirms, so the reaper's picture takes
    // over and the bar from the step before has to be switched off.
    narrator.Show("Hello", TutorialStepImage::None);
    EXPECT_TRUE(Shows(narrator, "Zaruvi"));
    for (std::string_view picture : {"Phone", "Tap", "Bar"}) {
        EXPECT_FALSE(Shows(narrator, picture)) << picture;
    }
}

// FramesOf is static and needs no scene, so this is a plain TEST without the engine fixture.
TEST(TutorialReaperFramesTest, TheLeftHandedStepsAreMirroredAndTapOnce) {
    using ImageId = TutorialReaperGUI::ImageId;
    const auto& slalom = TutorialReaperGUI::FramesOf(TutorialStepImage::SteerAndPressLeft);
    const auto taps =
        std::count_if(slalom.begin(), slalom.end(), [](const auto& frame) { return frame.id == ImageId::Tap; });
    EXPECT_EQ(taps, 1);
    for (const TutorialStepImage image : {TutorialStepImage::PressLeft, TutorialStepImage::SteerAndPressLeft}) {
        // Every frame has to be mirrored, not only the tap: a single frame with a positive scale
        // would flip the picture over in the middle of the step.
        for (const auto& frame : TutorialReaperGUI::FramesOf(image)) {
            EXPECT_EQ(frame.scaleX, -1.0f);
        }
    }
    EXPECT_TRUE(TutorialReaperGUI::FramesOf(TutorialStepImage::None).empty());
}

using TutorialProgressIconTest = EngineTest;

// The sizes 96 and 70 in the scene are only starting values, which UpdateIcon has to replace with
// those of the textures.
TEST_F(TutorialProgressIconTest, TheExercisesIconAndItsBackgroundTakeTheSizeOfTheirPictures) {
    SceneObject& root = Spawn(R"({"name": "Progress", "components": {"TutorialProgressGUI": {
        "Icon": "Icon", "IconBackground": "IconBack"}},
        "children": [
            {"name": "IconBack", "components": {"GUI3DObject": {"CreateOwnMesh": true, "Skin": 211, "ObjectSize": [96, 96]}}},
            {"name": "Icon", "components": {"GUI3DObject": {"CreateOwnMesh": true, "Skin": 176, "ObjectSize": [70, 70]}}}]})");
    RunFrames();
    TutorialProgressGUI& progress = *root.GetComponent<TutorialProgressGUI>();
    progress.UpdateIcon(MissionIconType::Jump);
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    // The expected size is asked from the registry by group and skin name, so the test keeps
    // holding when a picture is redrawn at another size.
    const auto pictureSize = [&registry](std::string_view skin) {
        return registry.GetOriginalTextureSizeFromSkin(registry.GetSkinType("Mission_Icons", skin));
    };
    EXPECT_EQ(progress.IconBackground->ObjectSize, pictureSize("Background_Easy"))
        << "the same skin again still resizes";
    EXPECT_EQ(progress.Icon->ObjectSize, pictureSize("Icon_Jump"));
}

}  // namespace
}  // namespace vallundo
