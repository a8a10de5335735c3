/*
 * Checks the small scene components for decoration and screen handling by spawning them from JSON,
 * stepping frames and reading back what they did. Sprites are judged by the texture coordinates of
 * their mesh or by the frame number they show, and the layout by its scale. The full-screen
 * components are judged by the application's state, which the tests set at their start because it
 * is shared by the whole program.
 */
#include "core/config_params.h"
#include "core/decor/sprite.h"
#include "engine/input/raw_input.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using testing::ElementsAre;

class DecorTest : public EngineTest {
protected:
    /// On an atlas of 512 x 256.
    Sprite& MakeSprite(std::string_view spriteFields, std::string_view animationFields = "") {
        // The object is spawned inactive so that the material and its 512 x 256 texture are in
        // place before activation, when the sprite first needs them to work out its coordinates.
        SceneObject& object =
            Spawn(fmt::format(R"({{"active": false, "components": {{"Sprite": {{{}}}, "SpriteAnimation": {{{}}}}}}})",
                              spriteFields, animationFields));
        Sprite& sprite = *object.GetComponent<Sprite>();
        sprite.ImageMaterial = std::make_shared<Material>(Shader::Load("GUI/AlphaSelfIllum"));
        sprite.ImageMaterial->SetMainTexture(std::make_shared<Texture>(512, 256));
        object.SetActive(true);
        return sprite;
    }

    static std::vector<Vec2> Uvs(const Sprite& sprite) {
        return sprite.GetComponent<MeshRenderer>()->SharedMesh()->Uvs();
    }
};

TEST_F(DecorTest, FramesRunRightThenDownAndSizeZeroIsTheWholeAtlas) {
    Sprite& sprite = MakeSprite(R"("TextureFrameSize": 128, "CurrentFrame": 5)");
    // The atlas holds 512 / 128 = 4 columns and 256 / 128 = 2 rows, so frames run from 0 to 7.
    // Asking for frame 8 leaves frame 5 on show: column 1 of the lower row, u from 0.25 to 0.5 and
    // v from 0 to 0.5.
    sprite.SetFrame(8);
    EXPECT_THAT(Uvs(sprite), ElementsAre(Vec2(0.25f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0.25f, 0.0f), Vec2(0.5f, 0.0f)));
    EXPECT_THAT(Uvs(MakeSprite(R"("InvertHorizontalUV": true)")),
                ElementsAre(Vec2(1, 1), Vec2(0, 1), Vec2(1, 0), Vec2(0, 0)));
}

TEST_F(DecorTest, WithoutAnAtlasTheQuadKeepsItsCoordinates) {
    const Sprite& sprite =
        *Spawn(R"({"components": {"Sprite": {"ObjectSize": 2, "TextureOffset": [64, 32]}}})").GetComponent<Sprite>();
    const std::array<Vec2, 4> kept = sprite.GetUV({}, {});
    EXPECT_THAT(Uvs(sprite), ElementsAre(kept[0], kept[1], kept[2], kept[3]));
    // With no texture to divide by, the offset and size given here change nothing.
    EXPECT_EQ(sprite.GetUV({64, 32}, {128, 128}), kept);
}

TEST_F(DecorTest, AnimationsEndLoopAndBounce) {
    // Each digit is the frame shown after one more RunFrames call. A range may run downwards, as 3
    // to 0 does in the first case. PingPong turns without showing an end frame twice, and a single
    // frame must not send it out of its list. Without a loop the last frame stays.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"("FPS": 99, "FromFrame": 3, "Loop": "Loop")", "32103210"},
        {R"("FPS": 99, "ToFrame": 3, "Loop": "PingPong")", "01232101"},
        {R"("FPS": 99, "Frames": [6], "Loop": "PingPong")", "66666666"},
        {R"("FPS": 99, "Frames": [7, 2])", "72222222"},
        {R"("FPS": 99, "Loop": "Loop")", "00000000"},
        {R"("FPS": 0, "FromFrame": 3)", "00000000"},
    };
    for (const auto& [fields, expected] : cases) {
        const Sprite& sprite = MakeSprite(R"("TextureFrameSize": 128, "PlayOnStart": "Animation")", fields);
        std::string shown;
        while (shown.size() < expected.size()) {
            RunFrames();
            shown += std::to_string(sprite.CurrentFrame);
        }
        EXPECT_EQ(shown, expected) << fields;
    }
}

TEST_F(DecorTest, OnlyAScreenTwiceAsWideAsHighShrinksALayout) {
    // 1920 / 1080 is about 1.78 and keeps full size; 2400 / 1080 is about 2.22, past the limit of
    // 2, and shrinks to 0.85.
    for (const auto& [width, scale] : {std::pair(1920, 1.0f), std::pair(2400, 0.85f)}) {
        Screen::SetWindowSize(width, 1080);
        Screen::Latch();
        const SceneObject& layout = Spawn(R"({"components": {"FitOnWiderScreens": {}}})");
        RunFrames();
        EXPECT_EQ(layout.GetTransform().LocalScale().x, scale);
    }
}

TEST_F(DecorTest, TheFullScreenBoxShowsTheWindowAndSwitchesIt) {
    Application::SetFullscreen(true);
    SceneObject& box = Spawn(R"({"components": {"GUI3DCheckbox": {}, "FullScreenCheckbox": {}}})");
    RunFrames();
    GUI3DCheckbox& checkbox = *box.GetComponent<GUI3DCheckbox>();
    EXPECT_TRUE(checkbox.Checked());
    checkbox.SetChecked(false);
    EXPECT_FALSE(Application::IsFullscreen());
    box.SetActive(false);
    checkbox.SetChecked(true);
    EXPECT_FALSE(Application::IsFullscreen()) << "a hidden box switches nothing";
    box.SetActive(true);
    RunFrames(1);
    Application::SetFullscreen(true);
    RunFrames(1);
    EXPECT_TRUE(checkbox.Checked()) << "the box follows a switch by F11";
}

TEST_F(DecorTest, F11SwitchesFullScreenBothWaysAndTheSettingFollows) {
    Application::SetFullscreen(false);
    Spawn(R"({"components": {"FullScreenChecker": {}}})");
    for (const bool expected : {true, false}) {
        RawInput::SetKey(Key::F11, true);
        RunFrames(1);
        // The key is let go for a frame so that the next turn of the loop counts as a new press.
        RawInput::SetKey(Key::F11, false);
        RunFrames(1);
        EXPECT_EQ(Application::IsFullscreen(), expected);
        EXPECT_EQ(ConfigParams::Instance()->fullScreen, expected);
    }
}

}  // namespace
}  // namespace vallundo
