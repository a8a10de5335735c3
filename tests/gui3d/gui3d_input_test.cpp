/*
 * Drives a small GUI scene with simulated mouse and key input, one frame at a time, and checks
 * which controls react and in what order. The input tests build panels from JSON text, spawn them
 * under a manager and a camera, attach a recorder to the controls, then move the pointer and
 * compare the recorded letters with an expected string. Input takes effect through the frames that
 * are run, so each change of pointer or button is followed by at least one frame before the
 * outcome is read. The later tests skip the pointer and work on panels, debug shapes, saved screen
 * states and the GUI clock directly. Screen size, raw input, the developer flag and the time scale
 * are reached through static calls rather than through the fixture's own members.
 */
#include "engine/base/allocations.h"
#include "engine/input/raw_input.h"
#include "engine/render/debug_draw.h"
#include "engine/render/mesh.h"
#include "engine/runtime/application.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_interactive_object.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_panel.h"
#include "gui3d/gui3d_transition_manager.h"
#include "support/engine_test.h"

namespace vallundo {

/// A control that answers the back input, as back buttons do.
class BackControl final : public GUI3DInteractiveObject {
public:
    bool IsBackButton() const override { return true; }
};
// Registration lets the JSON scenes name this type as a component; PanelJson puts the name in as
// text.
REGISTER_COMPONENT(BackControl);

namespace {

using testing::ElementsAre;

/// What one control heard, in order: p press, r release, c click, d drag, x cancelled drag.
struct Heard final : Referable {
    // Raw letters with nothing merged, so a test can also compare this directly when the exact
    // number of events matters.
    std::string events;

    // The handlers capture this object and append to its string. An event that arrives with
    // unexpected data is recorded as '?', which matches none of the expected strings, so the
    // comparison fails without a separate check in each test.
    void Listen(GUI3DInteractiveObject& control) {
        control.PressEvent.Add({this, [this](const GUI3DOnPressEvent&) { events += 'p'; }});
        control.ReleaseEvent.Add({this, [this](const GUI3DOnReleaseEvent&) { events += 'r'; }});
        // A click must report the position zero to count as 'c'.
        control.ClickEvent.Add(
            {this, [this](const GUI3DOnClickEvent& event) { events += event.Position == Vec3(0.0f) ? 'c' : '?'; }});
        control.DragEvent.Add({this, [this](const GUI3DOnDragEvent&) { events += 'd'; }});
        control.CancelDragEvent.Add(
            {this, [this](const GUI3DOnDragEvent& event) { events += event.Cancelled ? 'x' : '?'; }});
    }

    /// The presses of a held pointer come every frame; one letter stands for them all.
    std::string Squeezed() const {
        std::string squeezed;
        for (char c : events) {
            // Only runs of 'p' and 'd' collapse: "pppddx" becomes "pdx". A repeated release, click
            // or cancelled drag stays visible, so an event sent twice still fails the test.
            if (squeezed.empty() || c != squeezed.back() || (c != 'p' && c != 'd')) {
                squeezed += c;
            }
        }
        return squeezed;
    }
};

/// A screen with a camera and panels, each panel a box of 400 x 200 holding one control of 200 x 100 at its centre.
class GUI3DInputTest : public EngineTest {
protected:
    // At 1024 x 768 one layout unit is one pixel, so tests that keep this size can use layout
    // numbers as they stand. Setting the window size alone is not enough; Latch makes Screen take
    // it up.
    GUI3DInputTest() {
        Screen::SetWindowSize(1024, 768);
        Screen::Latch();
    }

    static std::string PanelJson(std::string_view name, Vec3 position,
                                 std::string_view control = "GUI3DInteractiveObject",
                                 std::string_view controlFields = "") {
        // Doubled braces are format escapes for single ones. controlFields lands directly after
        // the ObjectSize array, so a non-empty value has to begin with a comma.
        return fmt::format(R"({{"name": "{}", "tag": "GUI3DPanel", "layer": "GUI", "position": [{}, {}, {}],
            "components": {{"BoxCollider": {{"Size": [400, 200, 10]}}, "GUI3DPanel": {{}}}},
            "children": [{{"name": "Control", "layer": "GUI",
                "components": {{"{}": {{"ObjectSize": [200, 100]{}}}}}}}]}})",
                           name, position.x, position.y, position.z, control, controlFields);
    }

    /// The manager's object with one screen "Screen" holding the panels.
    SceneObject& MakeScreen(const std::vector<std::string>& panels) {
        std::string children;
        for (const std::string& panel : panels) {
            // The panels follow the camera in the same JSON array, so each brings its own leading
            // comma, and an empty list still gives valid JSON.
            children += "," + panel;
        }
        // The orthographic size of 384 is half the layout height of 768, so the camera takes in
        // the whole layout. It stands at z = -500, so a panel with a smaller z is nearer to it.
        SceneObject& root = Spawn(fmt::format(R"({{"name": "GUI", "tag": "GUI", "layer": "GUI",
            "components": {{"GUI3DManager": {{}}}},
            "children": [{{"name": "Screen", "tag": "GUI", "layer": "GUI", "components": {{"GUI3D": {{"Visible": true}}}},
                "children": [{{"name": "Camera", "layer": "GUI", "position": [0, 0, -500],
                    "components": {{"Camera": {{"Orthographic": true, "OrthographicSize": 384, "NearClip": 1,
                        "CullingMask": ["GUI"]}}}}}}{}]}}]}})",
                                              children));
        RunFrames(1);
        return root;
    }

    // Looks the component up by its base type, which also finds a BackControl. The results are
    // dereferenced unchecked, so the panel name must be one that was given to MakeScreen.
    static GUI3DInteractiveObject& ControlOf(SceneObject& root, std::string_view panel) {
        return *root.GetTransform()
                    .Find(fmt::format("Screen/{}/Control", panel))
                    ->Object()
                    .GetComponent<GUI3DInteractiveObject>();
    }

    static GUI3DPanel& PanelOf(SceneObject& root, std::string_view panel) {
        return *root.GetTransform().Find(fmt::format("Screen/{}", panel))->Object().GetComponent<GUI3DPanel>();
    }

    /// The pointer at a point of the layout, from the screen's centre.
    void Point(Vec2 layout) {
        // Layout units are scaled by height alone: at a height of 720 the factor is 0.9375, so 100
        // units become 93.75 pixels from the centre. ToWindow then converts from screen to window
        // coordinates, which differ when the picture is shown with bars.
        const Vec2 centre(static_cast<float>(Screen::Width()) / 2.0f, static_cast<float>(Screen::Height()) / 2.0f);
        const float scale = static_cast<float>(Screen::Height()) / 768.0f;
        RawInput::MoveMouse(RawInput::ToWindow(centre + layout * scale));
    }

    void Press(bool down) {
        RawInput::SetMouseButton(MouseButton::Left, down);
        RunFrames(1);
    }

    // The button is held for three frames, one in Press and two after it, so 'p' can be recorded
    // several times; tests therefore compare the squeezed string.
    void Tap(Vec2 layout) {
        Point(layout);
        Press(true);
        RunFrames(2);
        Press(false);
        RunFrames(1);
    }
};

TEST_F(GUI3DInputTest, TheNearestPanelAnswersEveryRayWhenItTakesEvents) {
    // The panel behind stands to the right, its control half under the front panel.
    SceneObject& root = MakeScreen({PanelJson("Front", {0, 0, 50}), PanelJson("Back", {150, 0, 100})});
    Heard front;
    Heard back;
    front.Listen(ControlOf(root, "Front"));
    back.Listen(ControlOf(root, "Back"));

    // Front spans x from -200 to 200 with its control from -100 to 100; Back spans -50 to 350 with
    // its control from 50 to 250. At 0 both panels lie under the pointer, but only the front one
    // has its control there.
    Tap({0, 0});
    EXPECT_EQ(front.Squeezed(), "prc");
    EXPECT_EQ(back.Squeezed(), "");

    // The front panel stops taking events, as it does on its way in: it answers nothing and the one behind is not
    // reached through it.
    PanelOf(root, "Front").CheckEvents = false;
    // 120 is past the front control's edge at 100 but still on the front panel, and inside the
    // back control.
    Tap({120, 0});
    EXPECT_EQ(front.Squeezed(), "prc");
    EXPECT_EQ(back.Squeezed(), "");

    // Beside the front panel the one behind still answers.
    Tap({220, 0});
    EXPECT_EQ(back.Squeezed(), "prc");

    // And the front one again, though the last ray's nearest panel was the one behind.
    PanelOf(root, "Front").CheckEvents = true;
    Tap({0, 0});
    EXPECT_EQ(front.Squeezed(), "prcprc");
    EXPECT_EQ(back.Squeezed(), "prc");
}

TEST_F(GUI3DInputTest, APressThatWandersOffItsControlDoesNotClick) {
    SceneObject& root = MakeScreen({PanelJson("Panel", {0, 0, 100})});
    Heard heard;
    heard.Listen(ControlOf(root, "Panel"));
    // The control reaches 100 units sideways and 50 up from the centre, the panel 200 and 100. In
    // the first two cases not even a release is heard, only the press.
    const std::pair<Vec2, std::string_view> cases[] = {
        {{150, 0}, "p"},    // off the control, still on the panel
        {{0, 300}, "p"},    // off the panel
        {{20, 10}, "prc"},  // still on the control
    };
    for (const auto& [to, expected] : cases) {
        // The recorder is shared by all the cases, so it is emptied before each one.
        heard.events.clear();
        Point({0, 0});
        Press(true);
        Point(to);
        RunFrames(2);
        Press(false);
        RunFrames(1);
        EXPECT_EQ(heard.Squeezed(), expected) << to.x << ", " << to.y;
    }
}

TEST_F(GUI3DInputTest, ADragLetGoOffThePanelSnapsBackWithoutAClick) {
    SceneObject& root =
        MakeScreen({PanelJson("Panel", {0, 0, 100}, "GUI3DInteractiveObject", R"(, "Draggeable": true)")});
    GUI3DInteractiveObject& control = ControlOf(root, "Panel");
    Heard heard;
    heard.Listen(control);
    // Read before the drag, as the snap back is checked against it.
    const Vec3 start = control.GetTransform().LocalPosition();

    Point({0, 0});
    Press(true);
    Point({30, 0});  // 30 units in one frame starts a drag
    RunFrames(1);
    control.GetTransform().SetLocalPosition(start + Vec3(30, 0, 0));  // as a slider moves its strip
    Point({60, 0});
    RunFrames(1);
    // 300 is well above the panel's top edge at 100, so the button is let go with no panel under
    // the pointer.
    Point({0, 300});
    RunFrames(1);
    Press(false);
    RunFrames(1);

    // The cancelled drag takes the place of both release and click.
    EXPECT_EQ(heard.Squeezed(), "pdx");
    EXPECT_EQ(control.GetTransform().LocalPosition(), start);
}

TEST_F(GUI3DInputTest, TheBackInputReachesOnlyShownPanels) {
    SceneObject& root =
        MakeScreen({PanelJson("Shown", {0, 0, 100}, "BackControl"), PanelJson("Hidden", {0, 0, 200}, "BackControl")});
    Heard shown;
    Heard hidden;
    shown.Listen(ControlOf(root, "Shown"));
    hidden.Listen(ControlOf(root, "Hidden"));
    PanelOf(root, "Hidden").SetVisible(false);
    // A back button that is switched off on a shown panel still answers.
    ControlOf(root, "Shown").Object().SetActive(false);

    RawInput::SetKey(Key::Escape, true);
    RunFrames(1);
    RawInput::SetKey(Key::Escape, false);
    RunFrames(1);

    // Compared unsqueezed: one release over the two frames of key down and key up, with no press
    // or click around it.
    EXPECT_EQ(shown.events, "r");
    EXPECT_EQ(hidden.events, "");
}

TEST_F(GUI3DInputTest, PanelsFitTheScreenAndClicksLandAfterTheWindowIsResized) {
    Screen::SetWindowSize(1280, 720);
    Screen::Latch();
    SceneObject& root = MakeScreen({PanelJson("Panel", {400, 200, 100})});
    const Transform& panel = PanelOf(root, "Panel").GetTransform();
    // The position is stretched per axis, 400 * 1280 / 1024 = 500 and 200 * 720 / 768 = 187.5,
    // while the scale uses the height ratio 720 / 768 = 0.9375 on every axis, so the panel keeps
    // its shape. The camera's size becomes half of 720.
    EXPECT_EQ(panel.LocalPosition(), Vec3(500.0f, 187.5f, 100.0f));
    EXPECT_EQ(panel.LocalScale(), Vec3(0.9375f));
    EXPECT_EQ(root.GetTransform().Find("Screen/Camera")->Object().GetComponent<Camera>()->OrthographicSize, 360.0f);

    Heard heard;
    heard.Listen(ControlOf(root, "Panel"));
    Screen::SetWindowSize(1000, 1000);  // taken at the next scene load; till then the picture shows with bars
    // Point multiplies by the height ratio, so dividing by it first puts the pointer 500 and 187.5
    // pixels from the centre, where the panel now stands. Screen still reports 1280 x 720 here,
    // because the new window size has not been latched.
    const Vec2 onControl(500.0f / 0.9375f, 187.5f / 0.9375f);
    Tap(onControl);
    EXPECT_EQ(heard.Squeezed(), "prc");
}

TEST_F(GUI3DInputTest, AStretchedPanelOfScaleZeroLeavesItsElementsFinite) {
    Screen::SetWindowSize(1280, 720);
    Screen::Latch();
    SceneObject& root = MakeScreen({R"({"name": "Panel", "tag": "GUI3DPanel", "layer": "GUI", "scale": [0, 1, 1],
        "components": {"BoxCollider": {}, "GUI3DPanel": {"AutoAdjustScale": "Stretch"}},
        "children": [{"name": "Picture", "components": {"GUI3DObject": {"AutoAdjustScale": "None"}}}]})"});
    const Vec3 scale = root.GetTransform().Find("Screen/Panel/Picture")->LocalScale();
    // The y scale is the inverse of the height ratio 720 / 768. The same inverse on x would divide
    // by the panel's zero scale, so 1 is expected there instead of an infinity.
    EXPECT_EQ(scale, Vec3(1.0f, 768.0f / 720.0f, 1.0f));
}

TEST_F(GUI3DInputTest, PanelsAdoptAndReleaseWholeBranchesOfControlsOnce) {
    SceneObject& root = MakeScreen({PanelJson("Panel", {0, 0, 100})});
    GUI3DPanel& panel = PanelOf(root, "Panel");
    int added = 0;
    int removed = 0;
    Heard owner;
    // Attached after the scene is built, so the panel's own control is not counted.
    panel.OnGUIObjectAdded.Add({&owner, [&added](IGUI3DInteractiveObject&) { ++added; }});
    panel.OnGUIObjectRemoved.Add({&owner, [&removed](IGUI3DInteractiveObject&) { ++removed; }});

    // A page of three buttons, made at run time, as lists make their tiles.
    GUI3DObject& page = *GUI3DFactory::CreateGUI3DObject(&panel.GetTransform(), GUI3DSkinType::Other_Page);
    EXPECT_EQ(page.Object().Tag(), "GUI");
    EXPECT_EQ(page.Object().Layer(), *LayerNamed("GUI"));
    EXPECT_EQ(page.GetMesh()->VertexCount(), 4);
    for (int i = 0; i < 3; ++i) {
        GUI3DFactory::CreateGUI3DObject<GUI3DInteractiveObject>(&page.GetTransform());
    }
    panel.AddGUI3DObject(page);
    panel.AddGUI3DObject(page);
    // The page itself is not an interactive object, so only its three buttons count, and adding it
    // a second time changes nothing. With the panel's original control that makes four.
    EXPECT_EQ(added, 3);
    EXPECT_EQ(panel.Controls().size(), 4u);
    EXPECT_EQ(page.GetPanel(), &panel);

    panel.RemoveGUI3DObject(page);
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(panel.Controls().size(), 1u);
}

/// The box that the segments drawn since the last clear span, and whether all were of the one colour.
Bounds DrawnBounds(Color32 tint, bool& allOfTint) {
    // Needs at least one drawn segment. The box starts at a real end point, not at the origin,
    // which would otherwise be drawn into it: a panel spanning z from 45 to 55 would seem to reach
    // down to 0.
    Bounds drawn{DebugDraw::Segments().front().From, Vec3(0.0f)};
    allOfTint = true;
    for (const DebugDraw::Segment& segment : DebugDraw::Segments()) {
        drawn.Encapsulate(segment.From);
        drawn.Encapsulate(segment.To);
        allOfTint = allOfTint && segment.Tint == tint;
    }
    // Clearing here lets the next shape be measured alone, so a test must check the number of
    // segments before calling this.
    DebugDraw::Clear();
    return drawn;
}

TEST_F(GUI3DInputTest, TheDeveloperSeesTheLayoutAndAPanelFollowsItsNewEdge) {
    SceneObject& root = MakeScreen({PanelJson("Panel", {0, 100, 50})});
    GUI3D& screen = *root.GetTransform().Find("Screen")->Object().GetComponent<GUI3D>();
    GUI3DPanel& panel = PanelOf(root, "Panel");
    const Color32 magenta = ToColor32(Color(1.0f, 0.0f, 1.0f, 1.0f));
    Application::SetDeveloper(true);
    DebugDraw::Clear();
    bool allOfTint = false;

    screen.DrawDebugShapes();
    // Twelve segments are the edges of one box.
    EXPECT_EQ(DebugDraw::Segments().size(), 12u);
    Bounds drawn = DrawnBounds(magenta, allOfTint);
    EXPECT_TRUE(allOfTint);
    EXPECT_EQ(drawn.Extents, Vec3(512.0f, 384.0f, 1.5f));
    EXPECT_EQ(drawn.Center, Vec3(0.0f));

    GUI3D::DebugDraw(panel);
    drawn = DrawnBounds(magenta, allOfTint);
    EXPECT_EQ(drawn.Extents, Vec3(200.0f, 100.0f, 5.0f));
    EXPECT_EQ(drawn.Center, Vec3(0.0f, 100.0f, 50.0f));

    // Only the selected form anchors again, and only a panel whose edge was changed.
    panel.SetJustifyHorizontal(GUI3DJustifyHorizontal::JustifyLeft);
    screen.DrawDebugShapes();
    DebugDraw::Clear();
    // The plain form has drawn, yet the panel has not moved despite its changed edge.
    EXPECT_EQ(panel.GetTransform().Position().x, 0.0f);
    screen.DrawDebugShapesSelected();
    EXPECT_EQ(DebugDraw::Segments().size(), 12u);
    DebugDraw::Clear();
    EXPECT_FALSE(panel.ChangedJustify());
    // The layout's left edge is at -512 and the panel is 200 wide on each side of its centre, so
    // it stands at -512 + 200 = -312.
    EXPECT_EQ(panel.GetTransform().Position().x, -312.0f);
    // Moved back by hand with the change already used up; the second selected draw must leave it
    // at 0.
    panel.GetTransform().SetPosition(Vec3(0.0f, 100.0f, 50.0f));
    screen.DrawDebugShapesSelected();
    DebugDraw::Clear();
    EXPECT_EQ(panel.GetTransform().Position().x, 0.0f);
    // The flag belongs to the application, not to the fixture, so it is put back for the tests
    // that follow. The EXPECT checks above don't end the test when they fail, so this line is
    // still reached.
    Application::SetDeveloper(false);
}

TEST_F(GUI3DInputTest, AnIdleScreenUnderThePointerAllocatesNothing) {
    MakeScreen({PanelJson("Front", {0, 0, 50}), PanelJson("Back", {0, 0, 100})});
    // Over both controls, so the frames measured include finding a control under the pointer. The
    // first five frames keep one-time allocations out of the count.
    Point({10, 10});
    RunFrames(5);
    const std::int64_t before = AllocationCount();
    RunFrames(30);
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(GUI3DInputTest, SavedStatesComeBackLevelByLevel) {
    SceneObject& root = Spawn(R"({"name": "GUI", "components": {"GUI3DManager": {}}, "children": [
        {"name": "Menu", "tag": "GUI", "components": {"GUI3D": {"Visible": true}}},
        {"name": "Shop", "tag": "GUI", "components": {"GUI3D": {}}},
        {"name": "Hud", "tag": "GUI", "components": {"GUI3D": {"AlwaysVisible": true, "Visible": true}}}]})");
    RunFrames(1);
    GUI3DManager& manager = *root.GetComponent<GUI3DManager>();
    ASSERT_EQ(GUI3DManager::Instance(), &manager);
    // Lists the shown screens in a fixed order, each followed by a space, so one string compares
    // all three.
    const auto shown = [&manager] {
        std::string names;
        for (const char* name : {"Menu", "Shop", "Hud"}) {
            names += manager.IsActive(name) ? std::string(name) + " " : "";
        }
        return names;
    };
    EXPECT_EQ(shown(), "Menu Hud ");
    manager.SaveCurrentState();
    manager.Activate("Shop", true, true);
    // Menu gives way to Shop, while Hud stays because it is marked AlwaysVisible.
    EXPECT_EQ(shown(), "Shop Hud ");
    EXPECT_FALSE(manager.GetGUI("Menu")->CheckEvents);
    manager.SaveCurrentState();
    manager.Deactivate("Shop");
    EXPECT_EQ(shown(), "Hud ");

    // Two states are saved by now, Menu below and Shop on top; each restore takes off the latest
    // one.
    manager.RestoreLastState();
    EXPECT_EQ(shown(), "Shop Hud ");
    manager.RestoreLastState();
    EXPECT_EQ(shown(), "Menu Hud ");
    EXPECT_TRUE(manager.GetGUI("Menu")->CheckEvents);
    EXPECT_EQ(manager.GetLastStateName(), nullptr);
    // Nothing is left to restore, so this call must change nothing.
    manager.RestoreLastState();
    EXPECT_EQ(shown(), "Menu Hud ");
}

TEST_F(GUI3DInputTest, ARestoreTellsTheStateOfEachScreenThatComesBackInFront) {
    SceneObject& root = Spawn(R"({"name": "GUI", "components": {"GUI3DManager": {},
            "GUI3DTransitionManager": {"ActiveGUI": "Menu"}}, "children": [
        {"name": "Menu", "tag": "GUI", "components": {"GUI3D": {"Visible": true}}},
        {"name": "Bar", "tag": "GUI", "components": {"GUI3D": {"Visible": true}}},
        {"name": "Shop", "tag": "GUI", "components": {"GUI3D": {}}}]})");
    RunFrames(1);
    GUI3DManager& manager = *root.GetComponent<GUI3DManager>();
    std::vector<std::string> heard;
    Heard owner;
    manager.TransitionManager()->OnChangeState.Add(
        {&owner, [&heard](const std::string& state) { heard.push_back(state); }});
    manager.SaveCurrentState();
    manager.Activate("Shop", true, true);
    manager.RestoreLastState();
    // "Shop" comes from the activation, the other two from the restore. Both screens were shown
    // when the state was saved, so both are told, and the last one told stays as the current
    // state.
    EXPECT_THAT(heard, ElementsAre("Shop", "Menu", "Bar"));
    EXPECT_EQ(manager.TransitionManager()->CurrentState(), "Bar");

    // With no screen both shown and listening, the saved name comes back.
    manager.Deactivate("Menu");
    manager.Deactivate("Bar");
    manager.Activate("Shop", false, false);
    manager.SaveCurrentState();
    manager.Deactivate("Shop");
    // No screen in this scene has this name. Together with switching off SetState on Shop, it
    // makes the final "Shop" depend on the saved name.
    manager.Activate("Elsewhere", false, false);
    manager.GetGUI("Shop")->SetState = false;
    manager.RestoreLastState();
    EXPECT_EQ(manager.TransitionManager()->CurrentState(), "Shop");
}

TEST_F(GUI3DInputTest, GUITimeIsZeroInTheFirstFrameAndRunsWhileTheGameIsPaused) {
    SceneObject& root = Spawn(R"({"name": "GUI", "components": {"GUI3DManager": {"MaxDeltaTime": 0.025}}})");
    const GUI3DManager& manager = *root.GetComponent<GUI3DManager>();
    // Read before any frame has been run by the test.
    EXPECT_EQ(manager.DeltaTime(), 0.0f);
    RunFrames(2);
    EXPECT_NEAR(manager.DeltaTime(), FRAME_SECONDS, 1e-4);
    // A time scale of zero stops game time; the GUI's step must still be a full frame long.
    Time::SetTimeScale(0.0f);
    RunSeconds(0.1);
    EXPECT_NEAR(manager.DeltaTime(), FRAME_SECONDS, 1e-4);
}

}  // namespace
}  // namespace vallundo
