// What the renderer does with no graphics context.

#include "engine/input/raw_input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/screen_fade.h"
#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using CameraTest = EngineTest;
using ScreenFadeTest = EngineTest;

// Projects a point by the view's matrix and by the camera's methods and expects the same place,
// then goes back by point and by ray. The turned and scaled camera and the partial viewport would
// expose a step that ignores one of them.
TEST_F(CameraTest, PointsAndRaysAgreeWithWhatIsDrawn) {
    Camera& camera = *Spawn(R"({"position": [5, 6, 7], "rotation": [20, 70, 10], "scale": 3,
                                "components": {"Camera": {"Viewport": [0.25, 0.5, 0.5, 0.25]}}})")
                          .GetComponent<Camera>();
    // A direction is turned but not scaled, so the point is 12 deep in spite of the scale of 3,
    // and 12 is the z expected on screen.
    const Vec3 point = camera.GetTransform().Position() + camera.GetTransform().TransformDirection({2, -1, 12});
    for (const bool orthographic : {false, true}) {
        camera.Orthographic = orthographic;
        const View view = camera.CurrentView();
        const Vec4 clip = view.ToClip * Vec4(view.Relative(point), 1.0f);
        // The viewport's middle and half size in pixels, for a picture of 1280 by 720: (0.25 +
        // 0.25) * 1280 = 640, (0.5 + 0.125) * 720 = 450, and halves of 320 and 90.
        const Vec2 drawnAt = Vec2(640, 450) + Vec2(clip) / clip.w * Vec2(320, 90);

        const Vec3 screen = camera.WorldToScreenPoint(point);
        EXPECT_LT(Distance(screen, Vec3(drawnAt, 12.0f)), 0.01f);
        EXPECT_LT(Distance(camera.ScreenToWorldPoint(screen), point), 0.001f);
        const Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_LT(Distance(ray.PointAt(Distance(ray.Origin, point)), point), 0.001f);
        // The camera's own place has depth 0, where a perspective division would otherwise give
        // infinity.
        EXPECT_TRUE(IsFinite(camera.WorldToScreenPoint(camera.GetTransform().Position())));
    }
}

TEST_F(CameraTest, AClassHearsTheVisibilityCallbacksThatItInherits) {
    struct Watcher : Component {
        void OnNoLongerVisible() override { ++heard; }
        int heard = 0;
    };
    // Overrides nothing itself, so the callback must be found in its base class.
    struct Heir : Watcher {};
    CreateObject("Camera").AddComponent<Camera>();
    SceneObject& thing =
        Spawn(R"({"position": [0, 0, 50], "components": {"MeshRenderer": {"Mesh": "Models/Pickups/skully"}}})");
    const Heir& heir = thing.AddComponent<Heir>();
    RunFrames(2);
    thing.GetTransform().SetPosition({0, 0, -50});
    RunFrames(2);
    EXPECT_EQ(heir.heard, 1);
}

TEST_F(CameraTest, ARendererThatIsAskedWhetherItIsInViewIsFollowedFromThenOn) {
    CreateObject("Camera").AddComponent<Camera>();
    MeshRenderer& renderer =
        *Spawn(R"({"position": [0, 0, 50], "components": {"MeshRenderer": {"Mesh": "Models/Pickups/skully"}}})")
             .GetComponent<MeshRenderer>();
    RunFrames(2);
    // The first question only starts the following, so the answer is still no although the thing
    // is in view. The next frame gives the true one.
    EXPECT_FALSE(renderer.IsVisible());
    RunFrames(1);
    EXPECT_TRUE(renderer.IsVisible());
    renderer.GetTransform().SetPosition({0, 0, -50});
    RunFrames(1);
    EXPECT_FALSE(renderer.IsVisible());
}

TEST_F(CameraTest, RenderersHearWhenTheyEnterAndLeaveEveryView) {
    struct Watcher : Component {
        void OnBecameVisible() override { *heard += "in "; }
        void OnNoLongerVisible() override {
            *heard += "out ";
            // Destroys the object from inside its own callback, which the renderer must survive
            // while it tells others.
            DestroyImmediate(&Object());
        }
        // Points to a string outside, because the component is gone by the time the last check
        // reads it.
        std::string* heard = nullptr;
    };
    std::string heard;
    Camera& camera = CreateObject("Camera").AddComponent<Camera>();
    SceneObject& thing =
        Spawn(R"({"position": [0, 0, -50], "components": {"MeshRenderer": {"Mesh": "Models/Pickups/skully"}}})");
    thing.AddComponent<Watcher>().heard = &heard;
    RunFrames(2);
    // Never having been in view, the thing must not hear that it left.
    EXPECT_EQ(heard, "");
    thing.GetTransform().SetPosition({0, 0, 50});
    RunFrames(2);
    EXPECT_EQ(heard, "in ");
    // Nothing moves: at 50 m the thing is now beyond its layer's limit of 40, and that counts as
    // leaving too.
    camera.LayerCullDistances[0] = 40.0f;
    RunFrames(2);
    EXPECT_EQ(heard, "in out ");
}

TEST_F(ScreenFadeTest, RunsWhilePausedAcrossALoadAndDropsAReplacedCallback) {
    std::string heard;
    Time::SetTimeScale(0.0f);
    ScreenFade::FadeOut(0.0f, [&heard] { heard += "replaced "; });
    // Starts before the first fade has reported, so that callback is dropped. Its cover of 1 stays
    // as the starting point.
    ScreenFade::FadeIn(0.5f, [&heard] {
        heard += "in ";
        // Starts the next fade from within a callback, so the finished fade must already be
        // cleared by then.
        ScreenFade::FadeOut(0.1f, [&heard] { heard += "out "; });
    });
    Scenes::Load("Empty");
    RunSeconds(0.25);
    // Halfway through 0.5 s the cover has gone from 1 to 0.5, though the time scale is 0 and a
    // scene was loaded.
    EXPECT_NEAR(ScreenFade::Cover(), 0.5f, 0.01f);
    EXPECT_EQ(heard, "");
    RunSeconds(1.0);
    EXPECT_EQ(heard, "in out ");
    EXPECT_EQ(ScreenFade::Cover(), 1.0f);
}

class Form : public Component {
public:
    int Clicks = 0;
    int ModalClicks = 0;
    bool ShowsModal = false;
    std::string Text;

    // Places inside an area count from its corner: the button covers x 110 to 190 and y 210 to 240
    // from the top of the screen, and the text field y 250 to 270.
    void DrawDebugOverlay() override {
        Overlay::BeginArea({100, 200, 300, 300});
        Clicks += Overlay::Button({10, 10, 80, 30}, "Go") ? 1 : 0;
        Overlay::TextField({10, 50, 200, 20}, Text);
        Overlay::EndArea();
        if (ShowsModal) {
            Overlay::ModalWindow({600, 100, 200, 200}, "Sure?",
                                 [this] { ModalClicks += Overlay::Button(Overlay::NextRow(), "Yes") ? 1 : 0; });
        }
    }
};

class OverlayTest : public EngineTest {
protected:
    // Takes y from the top, as the overlay does, and turns it over for the mouse, whose y grows
    // upwards. Starting with the button up makes the press a fresh one, and two frames for each
    // state give the overlay time to see it.
    void Click(int x, int fromTop) {
        RawInput::MoveMouse({x, Screen::Height() - fromTop});
        for (const bool down : {false, true, false}) {
            RawInput::SetMouseButton(MouseButton::Left, down);
            RunFrames(2);
        }
    }
};

TEST_F(OverlayTest, FormsTakeClicksAndTextOnlyForDevelopersAndNotUnderAModalWindow) {
    Form& form = CreateObject("Form").AddComponent<Form>();
    Click(150, 225);
    EXPECT_EQ(form.Clicks, 0);

    Application::SetDeveloper(true);
    Click(150, 225);
    EXPECT_EQ(form.Clicks, 1);
    Click(150, 260);
    // The é takes two bytes in UTF-8, so text cut into single bytes would not arrive whole.
    RawInput::Type("héllo");
    RunFrames(2);
    EXPECT_EQ(form.Text, "héllo");

    form.ShowsModal = true;
    // This click lands on Go, which must stay at one click while the modal window is open. The
    // next one hits the window's first row.
    Click(150, 225);
    Click(700, 140);
    EXPECT_EQ(form.Clicks, 1);
    EXPECT_EQ(form.ModalClicks, 1);
}

}  // namespace
}  // namespace vallundo
