/*
 * Runs complete GUI screens through the engine's frame loop: a test spawns a scene from JSON text,
 * drives it by direct calls or by raw key and mouse states, lets frames pass, and checks which
 * screen, popup or control ends up in charge. The fixture keeps the spawned root in one pointer
 * that the path lookups and the transition manager go through, so a scene has to be loaded before
 * either is used. Raw input is set as a state and picked up by the frames that follow, which is
 * why a press and its release have frames between them. Waiting is either a fixed span or a loop
 * that ends when nothing moves, and several checks deliberately come before the next frame, to
 * tell what happens inside a call from what happens later.
 */
#include "engine/base/time.h"
#include "engine/input/raw_input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen_fade.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_slider.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_button_activate_transitions.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_panel.h"
#include "gui3d/gui3d_pop_transitions.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_slide_transitions.h"
#include "gui3d/gui3d_transition_manager.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using Result = GUI3DPopupResult;

/// Two screens and a popup screen. "Start" has a menu with buttons A and B, B `rowGap` above A, and no animation;
/// "Other" slides its panel in and out and has a tab whose badge stands shown; the popup "Error" pops with nothing but
/// an OK button, "Confirm" with OK and Cancel. `padFirstB` makes the pad start on B.
std::string GuiScene(int rowGap, bool slideStart = false, bool padFirstB = false) {
    // The slide begins with its own comma because it is pasted directly behind the panel's entry
    // in the menu's component list. Its braces are single, unlike those of the scene text, since
    // fmt does not parse an argument for placeholders.
    const std::string startSlide =
        slideStart ? R"(, "GUI3DSlideTransition": {"StartPos": [0, -900, 0], "MaxAcceleration": 40})" : "";
    // In this format string a doubled brace comes out as one, and the three lone pairs take
    // startSlide, rowGap and padFirstB in that order. The gap becomes B's y while A stays at 0, so
    // 40 puts B at (200, 40) and A at (-200, 0). A bool prints as true or false, which is valid
    // JSON as it stands.
    return fmt::format(R"({{
        "name": "GUI", "tag": "GUI", "layer": "GUI",
        "components": {{
            "GUI3DManager": {{}}, "GUI3DTransitionManager": {{"ActiveGUI": "Start"}},
            "GUI3DTransitionTable": {{"Transitions": [
                {{"Name": "GoOther", "FromGUI": "Start", "SwitchToGUI": "Other", "DisableOthers": true,
                  "HideOthers": true, "SaveCurrentState": true}},
                {{"Name": "Back", "FromGUI": "Other", "RestoreLastGUIState": true, "HideOthers": true}},
                {{"Name": "HideAll", "FromGUI": "Other", "DisableOthers": true, "HideOthers": true,
                  "State": "NothingInFrontOfTheRun"}},
                {{"Name": "LoadElsewhere", "FromGUI": "Start", "LoadScene": "Elsewhere", "LoaderScreen": true,
                  "Fade": true}}
            ]}},
            "GUI3DPadController": {{}}
        }},
        "children": [
            {{"name": "Start", "tag": "GUI", "components": {{"GUI3D": {{"Visible": true}}}}, "children": [
                {{"name": "Menu", "tag": "GUI3DPanel", "layerDeep": "GUI",
                  "components": {{"BoxCollider": {{"Size": [600, 400, 10]}}, "GUI3DPanel": {{}}{}}},
                  "children": [
                    {{"name": "A", "position": [-200, 0, 0], "components": {{"GUI3DButton": {{"ExcuteTransition": "GoOther"}}}}}},
                    {{"name": "B", "position": [200, {}, 0], "components": {{"GUI3DButton": {{"PadFirst": {}}}}}}}
                ]}}
            ]}},
            {{"name": "Other", "tag": "GUI", "position": [10000, 0, 0], "components": {{"GUI3D": {{}}}}, "children": [
                {{"name": "Sheet", "tag": "GUI3DPanel", "layerDeep": "GUI",
                  "components": {{"BoxCollider": {{}}, "GUI3DPanel": {{}},
                                 "GUI3DSlideTransition": {{"StartPos": [0, -900, 0], "MaxAcceleration": 40}}}},
                  "children": [{{"name": "Back", "components": {{"GUI3DButton": {{"IsBackButton": true, "ExcuteTransition": "Back"}}}}}}]}},
                {{"name": "Tab", "children": [{{"name": "Badge", "components": {{"GUI3DPopFrontTransition":
                    {{"StartOnActivate": false, "CurrentState": "Show"}}}}}}]}}
            ]}},
            {{"name": "Popups", "tag": "GUI", "position": [20000, 0, 0],
              "components": {{"GUI3DPopupManager": {{"SetState": false, "TintBackgroundElements": false}}}},
              "children": [
                {{"name": "Error", "tag": "GUI3DPanel", "layerDeep": "GUI",
                  "components": {{"BoxCollider": {{}}, "GUI3DPopup": {{"OkButton": "Ok"}}}},
                  "children": [{{"name": "Ok", "components": {{"GUI3DButton": {{}}}}}}]}},
                {{"name": "Confirm", "tag": "GUI3DPanel", "layerDeep": "GUI",
                  "components": {{"BoxCollider": {{}}, "GUI3DPopup": {{"OkButton": "Ok", "CancelButton": "No"}}}},
                  "children": [{{"name": "Ok", "components": {{"GUI3DButton": {{}}}}}},
                               {{"name": "No", "components": {{"GUI3DButton": {{}}}}}}]}}
            ]}}
        ]
    }})",
                       startSlide, rowGap, padFirstB);
}

// Fixture for the screen tests. Which helpers work depends on the scene that was spawned: the pad,
// the transition manager and the popup manager are each there only when the scene text names them.
class ScreensTest : public EngineTest {
protected:
    // With the defaults B lies 100 above A, which makes two rows, and the menu has no animation. A
    // test that needs both buttons in one row passes 40. Loading twice in one test requires
    // destroying the first root before the second call.
    void Load(int rowGap = 100, bool slideStart = false, bool padFirstB = false) {
        // No pictures: these screens are judged by what they do.
        WriteAsset("GUI3D/globals.txt", "");
        WriteAsset("GUI3D/skins.txt", "");
        // Spawn hands back a reference, and only its address is kept; the fixture never deletes
        // the object.
        root = &Spawn(GuiScene(rowGap, slideStart, padFirstB));
        RunFrames(2);
    }

    // The path is relative to the root and leaves out its name, as in "Start/Menu/A". Switched-off
    // objects are found too, which the tests rely on when they look at a hidden screen or at a
    // popup that is not up. Neither the path nor the component is checked before it is
    // dereferenced, so both have to exist in the loaded scene.
    template <class T>
    T& Find(std::string_view path) {
        return *root->GetTransform().Find(path)->Object().GetComponent<T>();
    }

    // Read from the root object, so it needs a scene whose root carries the transition manager.
    // The popup-only scenes have none, and neither this nor Settle() may be used with them.
    GUI3DTransitionManager& Transitions() { return *root->GetComponent<GUI3DTransitionManager>(); }
    // The popup manager and the pad are reached through their static instances, not through the
    // root. The scenes made by LoadMenu() have no popup manager, and the popup-only scenes have no
    // pad.
    GUI3DPopupManager& Popups() { return *GUI3DPopupManager::Instance(); }
    GUI3DPadController& Pad() { return *GUI3DPadController::Instance(); }

    /// A screen "Start" with only the pad and a menu of these controls, and no pictures.
    void LoadMenu(std::string_view controls) {
        // Unlike Load(), this runs no frames after spawning. The callers run three themselves
        // before they look at the pad's nodes or its selection.
        WriteAsset("GUI3D/globals.txt", "");
        WriteAsset("GUI3D/skins.txt", "");
        // The controls are pasted between the brackets of the menu's child list: JSON objects
        // separated by commas, without brackets of their own. As an argument they keep single
        // braces, while the text around them doubles its own.
        root = &Spawn(fmt::format(R"({{
            "name": "GUI", "tag": "GUI", "layer": "GUI",
            "components": {{"GUI3DManager": {{}}, "GUI3DTransitionManager": {{"ActiveGUI": "Start"}},
                           "GUI3DPadController": {{}}}},
            "children": [
                {{"name": "Start", "tag": "GUI", "components": {{"GUI3D": {{"Visible": true}}}}, "children": [
                    {{"name": "Menu", "tag": "GUI3DPanel", "layerDeep": "GUI",
                     "components": {{"BoxCollider": {{"Size": [600, 400, 10]}}, "GUI3DPanel": {{}}}},
                     "children": [{}]}}
                ]}}
            ]
        }})",
                                  controls));
    }

    /// Frames until no transition runs, at most two seconds' worth.
    void Settle() {
        // The frame limit lets a change that never ends fall through to the caller's expectations,
        // which then fail, instead of looping forever.
        for (int frame = 0; frame < 120 && Transitions().ExecutingTransition(); ++frame) {
            RunFrames();
        }
        // This frame runs in either case, so a call with nothing in progress still advances by one
        // frame, and the longest wait is 121. It lets the objects take in what the end of the
        // change switched on or off.
        RunFrames();
    }

    // Not owned. It is null until a load or a test's own Spawn sets it, and it dangles after
    // DestroyImmediate(root) until the next load.
    SceneObject* root = nullptr;
};

// Goes out and back once. The way out has nothing to wait for, because "Start" has no animation
// here; the way back has to wait until the sheet of "Other" has slid out.
TEST_F(ScreensTest, ShowingWaitsForTheOutrosAndBackGoesBackOne) {
    Load();
    // Calling the release directly leaves pointer and pad out of it. A carries the transition
    // "GoOther", so this alone starts the change.
    Find<GUI3DButton>("Start/Menu/A").OnRelease();
    Settle();
    EXPECT_EQ(Transitions().CurrentState(), "Other");
    EXPECT_FALSE(Find<GUI3D>("Start").Object().ActiveSelf());

    auto& slide = Find<GUI3DSlideTransition>("Other/Sheet");
    // The sheet has to rest before Escape is pressed, so that the wait seen afterwards can only be
    // for its outro. The loop has no limit and counts on the slide coming to an end.
    while (slide.IsMoving()) {
        RunFrames();
    }
    // The back button answers Escape on its release, once.
    RawInput::SetKey(Key::Escape, true);
    // One frame with the key down and one with it up: without the first, the press would never be
    // seen and there would be no release to answer.
    RunFrames();
    RawInput::SetKey(Key::Escape, false);
    RunFrames();
    EXPECT_TRUE(Transitions().ExecutingTransition()) << "waits for the sheet's outro";
    Settle();
    EXPECT_EQ(Transitions().CurrentState(), "Start");
    EXPECT_TRUE(Find<GUI3D>("Start").Object().ActiveSelf());
    // "GoOther" saved one state and "Back" used it up. A count above zero would mean that the
    // restore left its entry behind.
    EXPECT_EQ(GUI3DManager::Instance()->SavedStateCount(), 0);
}

// The load has already registered "Start", so the second call is a duplicate although it passes
// the same object: the name alone decides. The lookup must still give that object afterwards.
TEST_F(ScreensTest, AScreenRegisteredUnderATakenNameSaysSoEvenWhenItIsTheSameOne) {
    Load();
    GUI3DManager& manager = *GUI3DManager::Instance();
    auto& start = Find<GUI3D>("Start");
    manager.Register(start);
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("Another GUI with the same name already exists! Name: Start"));
    EXPECT_EQ(manager.GetGUI("Start"), &start);
}

// "HideAll" names a state but no screen to switch to, so the state reached at the end comes from
// its "State" text and no screen replaces the one that is hidden.
TEST_F(ScreensTest, HidingTheScreensAfterTheirOutrosMovesToTheNamedState) {
    Load();
    Transitions().ExecuteTransition("GoOther");
    Settle();
    const auto& slide = Find<GUI3DSlideTransition>("Other/Sheet");
    while (slide.IsMoving()) {
        RunFrames();
    }
    // It starts as false and the callback receives true, so the later check fails both when the
    // callback never runs and when it reports that nothing was switched.
    bool done = false;
    Transitions().ExecuteTransition(
        "HideAll", GUI3DTransitionManager::OnTransitionExecEnd([&done](bool switched) { done = switched; }));
    // No frame has passed since the request, so a callback that ran inside the call would show up
    // here.
    EXPECT_FALSE(done) << "waits for the sheet's outro";
    Settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(Transitions().CurrentState(), "NothingInFrontOfTheRun");
    EXPECT_FALSE(Find<GUI3D>("Other").Object().ActiveSelf());
}

// Covers a change whose awaited animation is switched off before it finishes. The end must still
// be counted, or the change would stay in progress for good.
TEST_F(ScreensTest, AnOutroSwitchedOffMidwayCountsAsEnded) {
    Load();
    Transitions().ExecuteTransition("GoOther");
    Settle();
    Transitions().ExecuteTransition("Back");
    // Without this the test could pass on a change that had ended at once, with no outro left to
    // interrupt.
    ASSERT_TRUE(Transitions().ExecutingTransition());
    // Another state while the outro plays: the end still reaches what was subscribed.
    Transitions().SetCurrentState("Elsewhere");
    // Only the sheet is switched off, not the whole screen. "Back" then still completes and puts
    // "Start" in place of the state name set by hand just before.
    Find<GUI3DSlideTransition>("Other/Sheet").Object().SetActive(false);
    Settle();
    EXPECT_FALSE(Transitions().ExecutingTransition());
    EXPECT_EQ(Transitions().CurrentState(), "Start");
}

// "Back" names no target screen; the name its listeners hear comes from the saved state. That name
// must be known before the outros are started, because here the last of them finishes within the
// same call.
TEST_F(ScreensTest, BackTellsItsStartWithTheSavedStateEvenWhenNoOutroIsLeftToPlay) {
    Load();
    Transitions().ExecuteTransition("GoOther");
    Settle();
    // The sheet and the badge are hidden already: each ends inside its start, and the last one restores at once.
    auto& slide = Find<GUI3DSlideTransition>("Other/Sheet");
    auto& badge = Find<GUI3DPopFrontTransition>("Other/Tab/Badge");
    // Both outros are played by hand before the change is asked for. When "Back" starts them again
    // there is no movement left, and no later frame on which their ends could arrive.
    slide.StartOutroTransition();
    badge.StartOutroTransition();
    while (slide.IsMoving() || badge.IsMoving()) {
        RunFrames();
    }
    // Lists rather than flags, so that a second notification or a wrong name fails the comparison
    // as well as a missing one.
    std::vector<std::string> started;
    std::vector<std::string> states;
    const Handler<const std::string&> noteStart([&started](const std::string& name) { started.push_back(name); });
    const Handler<const std::string&> noteState([&states](const std::string& name) { states.push_back(name); });
    Transitions().OnStartTransition.Add(noteStart);
    Transitions().OnChangeState.Add(noteState);
    Transitions().ExecuteTransition("Back");
    // Checked without running a frame: start, restore and end must all have happened inside the
    // one call.
    EXPECT_FALSE(Transitions().ExecutingTransition());
    EXPECT_EQ(started, std::vector<std::string>{"Start"});
    EXPECT_EQ(states, std::vector<std::string>{"Start"});
}

// The badge itself stays on while its parent "Tab" is switched off. Such an animation is told to
// start its outro like the others, but waiting for it would hold the change forever.
TEST_F(ScreensTest, AnAnimationUnderASwitchedOffPartOfTheScreenIsStartedAndDoesNotHoldTheChange) {
    Load();
    Transitions().ExecuteTransition("GoOther");
    Settle();
    auto& badge = Find<GUI3DPopFrontTransition>("Other/Tab/Badge");
    // The badge has to stand shown first, or the move to its outro below would prove nothing.
    ASSERT_EQ(badge.CurrentState, GUI3DTransition::States::Show);
    // Switches off the parent only. The badge's own active flag is untouched, but it is no longer
    // active in the hierarchy.
    badge.Object().GetTransform().Parent()->Object().SetActive(false);
    Transitions().ExecuteTransition("Back");
    EXPECT_EQ(badge.CurrentState, GUI3DTransition::States::Outro) << "its own node is on";
    // It takes no steps where it stands, so its outro never ends by itself.
    Settle();
    EXPECT_FALSE(Transitions().ExecutingTransition());
    EXPECT_EQ(Transitions().CurrentState(), "Start");
}

// Puts a popup up in the middle of a change. Two things could go wrong: the change waits for an
// outro that no longer runs, or the popup's buttons stay dead because screens still count as
// changing.
TEST_F(ScreensTest, APopupOverAScreenOnItsWayOutNeitherHangsTheChangeNorLosesItsInput) {
    Load();
    Transitions().ExecuteTransition("GoOther");
    Settle();
    Transitions().ExecuteTransition("Back");
    ASSERT_TRUE(Transitions().ExecutingTransition());
    // The popup switches the leaving screen off, and with it the outro that the change waits for.
    int answers = 0;
    // Counts the calls and ignores the result, since the point is that the popup answers its
    // caller exactly once.
    const GUI3DPopupManager::OnCloseCallback answered([&answers](Result) { ++answers; });
    Popups().ShowPopup("Error", answered);
    Settle();
    EXPECT_FALSE(Transitions().ExecutingTransition());
    EXPECT_FALSE(GUI3DManager::ScreensAreChanging()) << "the popup takes its input again";
    // Pressed only after the change is over. If screens still counted as changing, the release
    // would not be answered and the count would stay at zero.
    Find<GUI3DButton>("Popups/Error/Ok").OnRelease();
    RunFrames(2);
    EXPECT_EQ(answers, 1);
}

// The load is tied to the end of a fade. When another fade replaces that one, its end must still
// set the load going, or the game would stay behind the loading state with its clock stopped.
TEST_F(ScreensTest, ALoadWhoseFadeAnotherTookOverStillHappens) {
    Load();
    // The stopped clock serves as the marker: the scale going back to 1 is how the test sees that
    // the load went ahead.
    Time::SetTimeScale(0.0f);
    Transitions().ExecuteTransition("LoadElsewhere");
    RunFrames();
    ASSERT_EQ(Transitions().CurrentState(), "Loading_Elsewhere");
    ASSERT_TRUE(ScreenFade::IsFading());
    // Another flow fades in its place, with nothing to call at the end.
    ScreenFade::FadeIn(0.1f);
    // Half of the 0.1 second fade, so it is still running and the load must not have started. The
    // 0.5 seconds that follow take it well past the end. The fade gets there although the time
    // scale is zero, so it does not depend on the scaled clock.
    RunSeconds(0.05);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "waits for the fade that runs";
    RunSeconds(0.5);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the load went ahead, with the clock running";
    EXPECT_FALSE(ScreenFade::IsFading());
}

// A request made during a change is either kept for later or dropped, as its last argument says,
// and one that is already queued is not added again.
TEST_F(ScreensTest, RequestsWhileBusyQueueOnceOrDrop) {
    // The menu gets a slide here so that leaving "Start" takes several frames. Without it
    // "GoOther" would have no outro to wait for and nothing would be busy.
    Load(100, true);
    Settle();
    RunSeconds(1.0);
    int calls = 0;
    Transitions().ExecuteTransition("GoOther");
    ASSERT_TRUE(Transitions().ExecutingTransition());
    const GUI3DTransitionManager::OnTransitionExecEnd counted([&calls](bool) { ++calls; });
    // The same request three times: the first is queued, the second is dropped as a duplicate, and
    // the third is dropped because it does not ask to be queued. That leaves one entry, and a
    // dropped request never calls its callback, so the count ends at 1 and not 3.
    Transitions().ExecuteTransition("Back", counted, true);
    Transitions().ExecuteTransition("Back", counted, true);
    Transitions().ExecuteTransition("Back", counted, false);
    EXPECT_EQ(Transitions().QueuedCount(), 1);
    Settle();
    // A second wait, because the queued "Back" runs after "GoOther" and the first wait may stop
    // between the two.
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Transitions().CurrentState(), "Start");

    // Starts as true, so reading false afterwards proves that the callback ran, and within the
    // call, as no frame has passed.
    bool known = true;
    Transitions().ExecuteTransition("Nowhere",
                                    GUI3DTransitionManager::OnTransitionExecEnd([&known](bool ok) { known = ok; }));
    EXPECT_FALSE(known);
    EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("Transition Nowhere from Start doesn't exist."));

    // Through the screen manager the end callback learns the same.
    std::vector<bool> ended;
    const Handler<bool> note([&ended](bool ok) { ended.push_back(ok); });
    // An unknown name answers false and leaves nothing in progress, so the valid request right
    // behind it is accepted. The list then holds false and true, in that order.
    GUI3DManager::Instance()->ExecuteTransition("Nowhere", note);
    GUI3DManager::Instance()->ExecuteTransition("GoOther", note);
    Settle();
    EXPECT_EQ(ended, (std::vector<bool>{false, true}));
}

// Asks for the same popup twice. The second showing begins while the first is still closing, and
// the cleanup of the first must not hide the popup again or give the screen behind it its input
// too early.
TEST_F(ScreensTest, TwoErrorsShowOneAfterTheOtherAndLeaveTheScreenWorking) {
    Load();
    std::vector<Result> results;
    const GUI3DPopupManager::OnCloseCallback note([&results](Result result) { results.push_back(result); });
    GUI3DPopup* first = Popups().ShowPopup("Error", note);
    GUI3DPopup* second = Popups().ShowPopup("Error", note);
    EXPECT_EQ(first, second) << "a queued request answers the popup at once";
    EXPECT_TRUE(Popups().HasQueuedPopUps());
    // A popup takes the input of the other screens away. It comes back only after the last queued
    // popup has closed, as the end of this part checks.
    EXPECT_FALSE(Find<GUI3D>("Start").CheckEvents);
    RunFrames();

    // Without an animation the popup closes at once; the queue shows the same popup again, which must stay up.
    Find<GUI3DButton>("Popups/Error/Ok").OnRelease();
    // One answer only: the second request has its own callback call coming, and it must not be
    // spent on the first close. No frame lies between the press and these checks.
    EXPECT_EQ(results, std::vector<Result>{Result::Yes});
    EXPECT_EQ(Popups().CurrentPopupName(), "Error");
    EXPECT_TRUE(first->Object().ActiveInHierarchy());
    EXPECT_FALSE(Popups().HasQueuedPopUps());

    Find<GUI3DButton>("Popups/Error/Ok").OnRelease();
    EXPECT_EQ(results, (std::vector<Result>{Result::Yes, Result::Yes}));
    EXPECT_EQ(Popups().CurrentPopupName(), "");
    EXPECT_FALSE(first->Object().ActiveInHierarchy());
    EXPECT_TRUE(Find<GUI3D>("Start").CheckEvents);

    // Starts as a value other than the expected one, so the check below shows that the callback
    // was really called. For an unknown name the caller gets both a null popup and the error
    // result.
    Result unknown = Result::Yes;
    EXPECT_EQ(Popups().ShowPopup("Nope", GUI3DPopupManager::OnCloseCallback([&unknown](Result r) { unknown = r; })),
              nullptr);
    EXPECT_EQ(unknown, Result::Error);
    EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("Nope is not a valid Popup name!"));
}

// The camera under the popup screen should be on only while a popup is up. The scene has no pad
// and no transition manager, so the popup manager alone decides.
TEST_F(ScreensTest, ThePopupCamerasRunOnlyWhileAPopupIsUpAndNotForAPressElsewhere) {
    WriteAsset("GUI3D/globals.txt", "");
    WriteAsset("GUI3D/skins.txt", "");
    // This text does not go through fmt, so its braces are single.
    root = &Spawn(R"({
        "name": "GUI", "tag": "GUI", "layer": "GUI", "components": {"GUI3DManager": {}},
        "children": [{"name": "Popups", "tag": "GUI", "components": {"GUI3DPopupManager": {"SetState": false}},
            "children": [
                {"name": "Eye", "components": {"Camera": {"Orthographic": true}}},
                {"name": "Error", "tag": "GUI3DPanel", "layerDeep": "GUI",
                 "components": {"BoxCollider": {}, "GUI3DPopup": {"OkButton": "Ok"}},
                 "children": [{"name": "Ok", "components": {"GUI3DButton": {}}}]}
            ]}]
    })");
    RunFrames(2);
    const SceneObject& eye = root->GetTransform().Find("Popups/Eye")->Object();
    RawInput::SetMouseButton(MouseButton::Left, true);
    // The button goes down while no popup is up and is held for two frames. That must not wake the
    // camera.
    RunFrames(2);
    EXPECT_FALSE(eye.ActiveSelf()) << "a press that began on no popup";
    RawInput::SetMouseButton(MouseButton::Left, false);
    Popups().ShowPopup("Error");
    RunFrames();
    EXPECT_TRUE(eye.ActiveSelf());
    Popups().CloseCurrentPopup(Result::Yes);
    RunFrames();
    EXPECT_FALSE(eye.ActiveSelf());
}

// Escape picks the mildest answer that the popup offers: "Confirm" has a cancel button and answers
// Cancel, "Error" has only OK and answers Yes. The same key press must not also act on the screen
// behind it.
TEST_F(ScreensTest, BackClosesAPopupAsItsGentlestButtonAndGoesNoFurther) {
    Load();
    const auto escape = [this] {
        RawInput::SetKey(Key::Escape, true);
        RunFrames();
        RawInput::SetKey(Key::Escape, false);
        RunFrames();
    };
    for (const auto& [popup, expected] : {std::pair{"Error", Result::Yes}, std::pair{"Confirm", Result::Cancel}}) {
        // Result::Error is the expected value of neither case, so a popup that gives no answer
        // fails the comparison.
        Result result = Result::Error;
        Popups().ShowPopup(popup, GUI3DPopupManager::OnCloseCallback([&result](Result r) { result = r; }));
        RunFrames();
        escape();
        EXPECT_EQ(result, expected) << popup;
        EXPECT_EQ(Popups().CurrentPopupName(), "") << popup;
        EXPECT_EQ(Transitions().CurrentState(), "Start") << popup;
    }
}

// Two buttons count as one row when their heights differ by little. The two gaps enclose the
// limit: 40 still reads left to right as A, B, while 60 puts the higher B first.
TEST_F(ScreensTest, RowsFollowTheToleranceOfTheOrder) {
    const std::pair<int, std::vector<std::string>> cases[] = {
        {40, {"A", "B"}},  // one row, left to right
        {60, {"B", "A"}},  // two rows, the upper first
    };
    for (const auto& [gap, expected] : cases) {
        Load(gap);
        std::vector<std::string> order;
        for (const GUI3DPadController::InteractiveObj* node : Pad().Nodes()) {
            // Only the nodes of "Start" count here. A node may also have no screen at all, hence
            // the null test before the name is read.
            if (node->Gui && node->Gui->Object().Name() == "Start") {
                order.push_back(node->ObjRef->Object().Name());
            }
        }
        EXPECT_EQ(order, expected) << gap;
        // The next round spawns the same names and managers again, so the old scene has to be gone
        // first. The frame after it lets the removal settle.
        DestroyImmediate(root);
        RunFrames();
    }
}

// A gap of 40 puts A and B in one row, so Right leads from one to the other. A press of Return
// must act as the pointer does: shrink the button, release it, then click it.
TEST_F(ScreensTest, ArrowsMoveTheGlowAndReturnPressesThenClicks) {
    Load(40);
    ASSERT_GT(Pad().NodeCount(), 0) << "built at once: the screen has no starting animation";
    RunFrames();
    ASSERT_NE(Pad().SelectedObject(), nullptr);
    EXPECT_EQ(Pad().SelectedObject()->Object().Name(), "A");
    RawInput::SetKey(Key::Right, true);
    RunFrames(2);
    RawInput::SetKey(Key::Right, false);
    RunFrames();
    EXPECT_EQ(Pad().SelectedObject()->Object().Name(), "B");

    // A release that brings up a popup takes the selection away; the click still goes to the pressed button.
    auto& b = Find<GUI3DButton>("Start/Menu/B");
    int clicks = 0;
    // Release listeners run before click listeners. The popup shown here moves the selection to
    // its own OK button, so a click sent to whatever is selected at that moment would miss B.
    b.ReleaseEvent.Add([this](const GUI3DOnReleaseEvent&) { Popups().ShowPopup("Error"); });
    b.ClickEvent.Add([&clicks](const GUI3DOnClickEvent&) { ++clicks; });
    RawInput::SetKey(Key::Return, true);
    RunFrames();
    // Checked while the key is down: 0.9 is the scale of a pressed button, and it shows that
    // Return reached B.
    EXPECT_EQ(b.GetTransform().LocalScale(), Vec3(0.9f));
    RunFrames();
    RawInput::SetKey(Key::Return, false);
    RunFrames();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Popups().CurrentPopupName(), "Error");
    // The addresses are compared, as another button named "Ok" exists in the "Confirm" popup.
    EXPECT_EQ(Pad().SelectedObject(), &Find<GUI3DButton>("Popups/Error/Ok"));
}

// "PadFirst" decides only where the selection begins. It changes neither the order of the moves
// nor the place the keys return to after a popup.
TEST_F(ScreensTest, ThePadStartsOnTheControlThatAsksAndComesBackToWhereItWasAfterAPopup) {
    Load(40, false, true);
    RunFrames();
    ASSERT_NE(Pad().SelectedObject(), nullptr);
    EXPECT_EQ(Pad().SelectedObject()->Object().Name(), "B") << "A comes first in the reading order";
    // The order is A, B and the selection is on B at its end, so Right wraps round to A. It also
    // takes the selection away from its starting control, which the popup part below needs.
    RawInput::SetKey(Key::Right, true);
    RunFrames(2);
    RawInput::SetKey(Key::Right, false);
    RunFrames();
    EXPECT_EQ(Pad().SelectedObject()->Object().Name(), "A") << "the moves keep the reading order";

    Popups().ShowPopup("Error");
    // Thirty frames up and thirty after the close, so the graph can change over to the popup and
    // back before the selection is read.
    RunFrames(30);
    Popups().CloseCurrentPopup(Result::Yes);
    RunFrames(30);
    ASSERT_NE(Pad().SelectedObject(), nullptr);
    EXPECT_EQ(Pad().SelectedObject()->Object().Name(), "A") << "the keys go back where they were, not to the start";
}

// While the menu slides its buttons are not yet in their places, so the selection is expected once
// it has stopped.
TEST_F(ScreensTest, AScreenWithASlideGetsItsGraphWhenTheSlideEnds) {
    Load(40, true);
    auto& slide = Find<GUI3DSlideTransition>("Start/Menu");
    // At the rate of 120 frames for two seconds that Settle() uses, this limit is five seconds.
    for (int frame = 0; frame < 300 && slide.IsMoving(); ++frame) {
        RunFrames();
    }
    RunFrames();
    ASSERT_NE(Pad().SelectedObject(), nullptr);
    EXPECT_EQ(Pad().SelectedObject()->Object().Name(), "A");
}

// Selection and confirmation are treated differently during a change: Right still moves from A to
// B, but Return on B must not click, since its menu is leaving.
TEST_F(ScreensTest, WhileTheScreensChangeTheKeysMoveTheGlowButReturnPressesNothing) {
    Load(40, true);
    auto& slide = Find<GUI3DSlideTransition>("Start/Menu");
    for (int frame = 0; frame < 300 && slide.IsMoving(); ++frame) {
        RunFrames();
    }
    RunFrames();
    auto& b = Find<GUI3DButton>("Start/Menu/B");
    // The selection has to start on A, or the move to B below would show nothing.
    ASSERT_EQ(Pad().SelectedObject(), &Find<GUI3DButton>("Start/Menu/A"));
    int clicks = 0;
    b.ClickEvent.Add([&clicks](const GUI3DOnClickEvent&) { ++clicks; });
    Transitions().ExecuteTransition("GoOther");
    const auto tap = [this](Key key) {
        RawInput::SetKey(key, true);
        RunFrames();
        RawInput::SetKey(key, false);
        RunFrames();
    };
    tap(Key::Right);
    // The tap has used up two frames of the slide. If the menu were already gone, the Return that
    // follows would say nothing about a change in progress.
    ASSERT_TRUE(GUI3DManager::ScreensAreChanging()) << "the menu is still on its way out";
    EXPECT_EQ(Pad().SelectedObject(), &b);
    tap(Key::Return);
    Settle();
    EXPECT_EQ(clicks, 0) << "the leaving menu's button";
}

// Selecting a control that takes no input holds only until the next frame; after it the selection
// is back on a control that Return can press.
TEST_F(ScreensTest, ASelectionThatTakesNoInputOutlastsARebuildWithoutItsGlow) {
    LoadMenu(R"({"name": "A", "position": [-200, 0, 0], "components": {"GUI3DButton": {"PadFirst": true}}},
        {"name": "B", "position": [200, 0, 0], "components": {"GUI3DButton": {}}})");
    RunFrames(3);
    auto& a = Find<GUI3DButton>("Start/Menu/A");
    auto& b = Find<GUI3DButton>("Start/Menu/B");
    ASSERT_EQ(Pad().SelectedObject(), &a);
    b.CheckEvents = false;
    Pad().ForceSelect(b);
    // Read before any frame runs, to separate what the forced selection does from the correction
    // that the next frame makes.
    EXPECT_EQ(Pad().SelectedObject(), &b) << "kept through the rebuild, but not selected again";
    RunFrames();
    EXPECT_EQ(Pad().SelectedObject(), &a) << "Return would do nothing there: the glow goes back to the keys' control";

    // Unselecting undoes what selecting did to the control's materials; without a renderer there is nothing to undo
    // and the selection stays.
    DestroyImmediate(a.GetRenderer());
    ASSERT_EQ(a.GetRenderer(), nullptr);
    Pad().Unselect(a);
    EXPECT_EQ(Pad().SelectedObject(), &a);
}

TEST_F(ScreensTest, ButtonsGrowUnderThePointerShrinkWhenPressedAndCanBeCancelled) {
    Load();
    auto& a = Find<GUI3DButton>("Start/Menu/A");
    a.OnMouseIn();
    EXPECT_EQ(a.GetTransform().LocalScale(), Vec3(1.1f));
    a.OnPress(Vec3());
    EXPECT_EQ(a.GetTransform().LocalScale(), Vec3(0.9f));
    // The listener sets the flag during the release, before the button's own action is carried
    // out. That is early enough to stop A's "GoOther", and the state stays "Start".
    a.ReleaseEvent.Add([&a](const GUI3DOnReleaseEvent&) { a.CancelActions = true; });
    a.OnRelease();
    EXPECT_EQ(a.GetTransform().LocalScale(), Vec3(1.0f));
    Settle();
    EXPECT_EQ(Transitions().CurrentState(), "Start") << "cancelled";
    a.OnMouseOut();
    EXPECT_EQ(a.GetTransform().LocalScale(), Vec3(1.0f));
}

// B has no transition of its own in the scene, so what its release does here comes from the
// component that the test adds.
TEST_F(ScreensTest, AWiredButtonShowsItsScreenOrWaitsForItsAnimations) {
    Load();
    auto& b = Find<GUI3DButton>("Start/Menu/B");
    auto& other = Find<GUI3D>("Other");
    // The function passed in fills in the target screen as part of adding the component, so the
    // wiring is complete before the button is released.
    auto& wiring = b.Object().AddComponent<GUI3DButtonActivateTransitions>(
        [&other](GUI3DButtonActivateTransitions& made) { made.SwitchToGUI = &other; });
    b.OnRelease();
    EXPECT_TRUE(other.Object().ActiveSelf());
    EXPECT_TRUE(Find<GUI3D>("Start").Object().ActiveSelf()) << "the others stay shown";
    EXPECT_FALSE(Find<GUI3D>("Start").CheckEvents);

    // Every listed animation already shown: no end comes, so no action either.
    Settle();
    auto& sheet = Find<GUI3DSlideTransition>("Other/Sheet");
    // The sheet slides in when its screen is shown. It has to be at rest and shown before the
    // second half, which depends on its having nothing left to play.
    RunSeconds(1.0);
    ASSERT_EQ(sheet.CurrentState, GUI3DTransition::States::Show);
    other.SetVisible(false);
    // With an animation listed, the switch waits for that animation's end. The sheet already
    // stands shown, so no end is reported and the screen hidden just above must remain hidden.
    wiring.StartInTransition = {Ref<GUI3DTransition>(&sheet)};
    b.OnRelease();
    EXPECT_FALSE(other.Object().ActiveSelf());
}

// The slider starts at 95 and steps by 10. Right would give 105 and is held at 100, then Left
// twice gives 90 and 80, which is the list of values expected below.
TEST_F(ScreensTest, ThePadReachesASliderAndStepsItWithLeftAndRight) {
    LoadMenu(R"({"name": "A", "position": [0, 100, 0], "components": {"GUI3DButton": {}}},
        {"name": "Volume", "position": [0, 0, 0], "components": {"GUI3DSlider": {"ObjectSize": [300, 36], "Progress": 95}}})");
    RunFrames(3);
    auto& slider = Find<GUI3DSlider>("Start/Menu/Volume");
    std::vector<float> reported;
    slider.SliderValueChangedEvent.Add(
        [&reported](const GUI3DOnSliderValueChangedEvent& event) { reported.push_back(event.Value); });
    const auto tap = [this](Key key) {
        RawInput::SetKey(key, true);
        RunFrames();
        RawInput::SetKey(key, false);
        RunFrames();
    };
    ASSERT_EQ(Pad().NodeCount(), 2) << "the slider is a node of the graph";
    tap(Key::Down);
    // The slider is the current control, yet no button is selected. The two are tracked apart, so
    // that Return has no button to press while the keys are on a slider.
    ASSERT_EQ(Pad().CurrentControl(), &slider);
    EXPECT_EQ(Pad().SelectedObject(), nullptr) << "no button stays armed for the confirm";
    tap(Key::Right);
    tap(Key::Left);
    tap(Key::Left);
    EXPECT_EQ(reported, (std::vector<float>{100.0f, 90.0f, 80.0f})) << "kept within 100";
    EXPECT_EQ(slider.Progress(), 80);
    tap(Key::Return);
    EXPECT_EQ(slider.Progress(), 80) << "the confirm does not set it from a pointer's place";
    tap(Key::Up);
    EXPECT_EQ(Pad().SelectedObject(), &Find<GUI3DButton>("Start/Menu/A"));
    // The same key that stepped the slider before, now pressed with the selection on A. The value
    // must stay at 80.
    tap(Key::Left);
    EXPECT_EQ(slider.Progress(), 80) << "off the slider, left moves the selection";
}

// "Given" and "Taken" share one position, and "Taken" is off when the graph is built, so there are
// three nodes and not four.
TEST_F(ScreensTest, AMoveOverAControlSwitchedOffSinceTheGraphLandsOnTheOneInItsPlace) {
    // A list's tile given back to its pool, and another that took its place before the graph was built again.
    LoadMenu(R"({"name": "Top", "position": [0, 100, 0], "components": {"GUI3DButton": {"PadFirst": true}}},
        {"name": "Given", "position": [0, 0, 0], "components": {"GUI3DButton": {}}},
        {"name": "Taken", "position": [0, 0, 0], "active": false, "components": {"GUI3DButton": {}}},
        {"name": "Bottom", "position": [0, -100, 0], "components": {"GUI3DButton": {}}})");
    RunFrames(3);
    ASSERT_EQ(Pad().NodeCount(), 3);
    ASSERT_EQ(Pad().SelectedObject(), &Find<GUI3DButton>("Start/Menu/Top"));
    // The two swap without a request to rebuild, and Down is pressed before any frame runs. The
    // graph may still name "Given", and the move must find "Taken" in its place and not skip on to
    // "Bottom".
    Find<GUI3DButton>("Start/Menu/Given").Object().SetActive(false);
    Find<GUI3DButton>("Start/Menu/Taken").Object().SetActive(true);
    RawInput::SetKey(Key::Down, true);
    RunFrames();
    RawInput::SetKey(Key::Down, false);
    RunFrames();
    EXPECT_EQ(Pad().SelectedObject(), &Find<GUI3DButton>("Start/Menu/Taken")) << "not the row below it";
}

// Four buttons at x of -200 and 200 and y of 100 and -100. Left and Right follow the reading order
// TL, TR, BL, BR; Up and Down go through the columns, TL, BL and then TR, BR. Each move is tried
// with the edges held and with them wrapping.
TEST_F(ScreensTest, MovesOverTheEdgesOfAGridHoldWhenTheSceneAsksAndWrapInReadingOrderOtherwise) {
    LoadMenu(R"({"name": "TL", "position": [-200, 100, 0], "components": {"GUI3DButton": {}}},
        {"name": "TR", "position": [200, 100, 0], "components": {"GUI3DButton": {}}},
        {"name": "BL", "position": [-200, -100, 0], "components": {"GUI3DButton": {}}},
        {"name": "BR", "position": [200, -100, 0], "components": {"GUI3DButton": {}}})");
    RunFrames(3);
    ASSERT_EQ(Pad().NodeCount(), 4);
    // One move with its start, its key and the two places it may end, depending on the mode.
    struct Case {
        const char* from;
        Key key;
        const char* held;     ///< Where the move ends with HoldAtEdges.
        const char* wrapped;  ///< And without.
    };
    // The first three moves stay inside the grid and end in the same place in both modes. The rest
    // leave it: held, the selection stays put; otherwise it goes on to the next or previous entry
    // of its order.
    const Case cases[] = {
        {"TL", Key::Right, "TR", "TR"}, {"TL", Key::Down, "BL", "BL"}, {"BR", Key::Up, "TR", "TR"},
        {"TR", Key::Right, "TR", "BL"},  // the end of a row, and the next row in reading order
        {"TL", Key::Left, "TL", "BR"},   // the start of the reading order wraps to its end
        {"TL", Key::Up, "TL", "BR"},     // the top of the first column wraps to the last one's foot
        {"BL", Key::Down, "BL", "TR"},   // the foot of a column goes on at the next one's top
        {"TR", Key::Up, "TR", "BL"},     // and the top of the next back to the first one's foot
    };
    for (const bool hold : {true, false}) {
        Pad().HoldAtEdges = hold;
        for (const Case& each : cases) {
            // Sets the start anew for each case, so that one failed move does not spoil the cases
            // after it.
            Pad().MoveTo(Find<GUI3DButton>(fmt::format("Start/Menu/{}", each.from)));
            RawInput::SetKey(each.key, true);
            RunFrames();
            RawInput::SetKey(each.key, false);
            RunFrames();
            ASSERT_NE(Pad().SelectedObject(), nullptr);
            EXPECT_EQ(Pad().SelectedObject()->Object().Name(), hold ? each.held : each.wrapped)
                << each.from << " " << RawInput::NameOfKey(each.key) << (hold ? " held" : " wrapped");
        }
    }
}

// The arrow at (400, 0) lies halfway between the rows at 100 and -100 and belongs to neither. With
// the edges held, no move within a row would get there, so a move that would otherwise stop has to
// look beyond the edge for such a control.
TEST_F(ScreensTest, AHeldMoveReachesAControlBesideTheGridThatNoOtherMoveReaches) {
    // A page arrow between two rows of tiles, as the shop's and the stage browser's have.
    LoadMenu(R"({"name": "TL", "position": [-200, 100, 0], "components": {"GUI3DButton": {}}},
        {"name": "TR", "position": [200, 100, 0], "components": {"GUI3DButton": {}}},
        {"name": "BL", "position": [-200, -100, 0], "components": {"GUI3DButton": {}}},
        {"name": "BR", "position": [200, -100, 0], "components": {"GUI3DButton": {}}},
        {"name": "Arrow", "position": [400, 0, 0], "components": {"GUI3DButton": {}}})");
    RunFrames(3);
    Pad().HoldAtEdges = true;
    // Gives back the name of the control reached, or an empty one when nothing is selected, so
    // that a lost selection fails the comparison instead of being dereferenced.
    const auto press = [this](Key key) {
        RawInput::SetKey(key, true);
        RunFrames();
        RawInput::SetKey(key, false);
        RunFrames();
        return Pad().SelectedObject() != nullptr ? Pad().SelectedObject()->Object().Name() : std::string();
    };
    Pad().MoveTo(Find<GUI3DButton>("Start/Menu/BR"));
    // From BR at x 200 the row has nothing further right, but the arrow at x 400 lies on that
    // side. From TL nothing lies further up or left, so those two moves stay where they are.
    EXPECT_EQ(press(Key::Right), "Arrow");
    Pad().MoveTo(Find<GUI3DButton>("Start/Menu/TL"));
    EXPECT_EQ(press(Key::Up), "TL") << "an edge with nothing out of reach beyond it still holds";
    EXPECT_EQ(press(Key::Left), "TL");
}

// Leaving for another screen and coming back is a fresh start, unlike the return from a popup: the
// selection goes to the control with "PadFirst" and not to the last one used.
TEST_F(ScreensTest, AScreenThatComesBackStartsOnItsMainControlAndAClickMovesTheKeys) {
    Load(40, false, true);
    RunFrames();
    ASSERT_EQ(Pad().SelectedObject(), &Find<GUI3DButton>("Start/Menu/B"));
    // A click on A puts the keys there, before its click leads to the other screen.
    auto& menu = Find<GUI3DPanel>("Start/Menu");
    auto& a = Find<GUI3DButton>("Start/Menu/A");
    RawInput::SetMouseButton(MouseButton::Left, true);
    RunFrames();
    // The panel is told where the pointer is by a point relative to its own position, hence the
    // subtraction. Press, pointer, release and the panel's release call come in the order of a
    // real click.
    menu.OnMouseIn(a.RealPosition() - menu.GetTransform().Position());
    RawInput::SetMouseButton(MouseButton::Left, false);
    RunFrames();
    menu.OnMouseRelease();
    // Read before Settle(), while "Start" is still the screen whose controls the keys are on.
    EXPECT_EQ(Pad().SelectedObject(), &a);
    Settle();
    ASSERT_EQ(Transitions().CurrentState(), "Other");
    // Gives the sheet of "Other" time to slide in, so that "Back" begins from a screen at rest.
    RunSeconds(1.0);
    Transitions().ExecuteTransition("Back");
    Settle();
    RunSeconds(0.5);
    ASSERT_EQ(Transitions().CurrentState(), "Start");
    ASSERT_NE(Pad().SelectedObject(), nullptr);
    EXPECT_EQ(Pad().SelectedObject()->Object().Name(), "B") << "back in view, not on the button that led away";
}

/// A screen "Start" and a popup screen with "Plain" (OK, Cancel, Close), "Timed" (closes itself after 3 s) and
/// "Sliding" (slides in and out, OK only).
constexpr std::string_view kPopupScene = R"({
    "name": "GUI", "tag": "GUI", "layer": "GUI", "components": {"GUI3DManager": {}},
    "children": [
        {"name": "Start", "tag": "GUI", "components": {"GUI3D": {"Visible": true}}},
        {"name": "Popups", "tag": "GUI", "components": {"GUI3DPopupManager": {"SetState": false}},
         "children": [
            {"name": "Plain", "tag": "GUI3DPanel", "layerDeep": "GUI",
             "components": {"BoxCollider": {}, "GUI3DPopup": {"OkButton": "Ok", "CancelButton": "No", "CloseButton": "X"}},
             "children": [{"name": "Ok", "components": {"GUI3DButton": {}}},
                          {"name": "No", "components": {"GUI3DButton": {}}},
                          {"name": "X", "components": {"GUI3DButton": {}}}]},
            {"name": "Timed", "tag": "GUI3DPanel", "layerDeep": "GUI",
             "components": {"BoxCollider": {}, "GUI3DPopup": {"Timer": 3}}},
            {"name": "Sliding", "tag": "GUI3DPanel", "layerDeep": "GUI",
             "components": {"BoxCollider": {}, "GUI3DPopup": {"OkButton": "Ok"},
                            "GUI3DSlideTransition": {"StartPos": [0, -900, 0], "MaxAcceleration": 40}},
             "children": [{"name": "Ok", "components": {"GUI3DButton": {}}}]}
        ]}
    ]
})";

// Goes through the ways a popup can end, in one scene: by its buttons, by its timer, by a call,
// after an outro, and with requests waiting behind a lock. Each part clears the results first, so
// a late answer from the part before would show up.
TEST_F(ScreensTest, PopupButtonsTimerOutroLockAndPurgeAnswerTheirCallers) {
    WriteAsset("GUI3D/globals.txt", "");
    WriteAsset("GUI3D/skins.txt", "");
    root = &Spawn(kPopupScene);
    RunFrames(2);
    std::vector<Result> results;
    const GUI3DPopupManager::OnCloseCallback note([&results](Result result) { results.push_back(result); });
    EXPECT_EQ(Popups().CurrentPopupName(), "");

    // Each button of the popup answers its own result.
    const std::pair<const char*, Result> buttons[] = {
        {"Popups/Plain/Ok", Result::Yes}, {"Popups/Plain/No", Result::Cancel}, {"Popups/Plain/X", Result::No}};
    for (const auto& [button, expected] : buttons) {
        results.clear();
        Popups().ShowPopup("Plain", note);
        RunFrames();
        Find<GUI3DButton>(button).OnRelease();
        EXPECT_EQ(results, std::vector<Result>{expected}) << button;
    }

    // A callback stored while nothing is up hears the next popup that closes.
    results.clear();
    // Nothing is up, so there is nothing to close, but the callback is kept. The No given here is
    // not: the next popup is closed by its OK button, and the callback hears Yes.
    Popups().CloseCurrentPopup(Result::No, note);
    EXPECT_TRUE(results.empty());
    Popups().ShowPopup("Plain");
    Find<GUI3DButton>("Popups/Plain/Ok").OnRelease();
    EXPECT_EQ(results, std::vector<Result>{Result::Yes});

    // The timer runs on the game clock: a stopped clock keeps the popup up.
    results.clear();
    Popups().ShowPopup("Timed", note);
    Time::SetTimeScale(0.0f);
    // Four seconds are longer than the timer's three, so only the stopped clock can keep the popup
    // up.
    RunSeconds(4.0);
    EXPECT_EQ(Popups().CurrentPopupName(), "Timed");
    Time::SetTimeScale(1.0f);
    // Once the clock runs, 2.5 seconds are still short of 3, and the next second makes 3.5. The
    // time spent with the clock stopped has not counted. A popup that runs out answers Yes.
    RunSeconds(2.5);
    EXPECT_TRUE(results.empty());
    RunSeconds(1.0);
    EXPECT_EQ(results, std::vector<Result>{Result::Yes});
    EXPECT_EQ(Popups().CurrentPopupName(), "");

    // With an animation a second close is ignored and the callbacks wait for the end of the outro.
    results.clear();
    Popups().ShowPopup("Sliding", note);
    // Lets the popup finish sliding in before it is closed.
    RunSeconds(2.0);
    Popups().CloseCurrentPopup(Result::Cancel);
    Popups().CloseCurrentPopup(Result::No);
    RunFrames();
    EXPECT_TRUE(results.empty()) << "still sliding out";
    // The name stays set during the outro, so a popup on its way out still counts as the current
    // one.
    EXPECT_EQ(Popups().CurrentPopupName(), "Sliding");
    RunSeconds(3.0);
    EXPECT_EQ(results, std::vector<Result>{Result::Cancel}) << "the first close counts";
    EXPECT_EQ(Popups().CurrentPopupName(), "");

    // A lock holds requests; the release shows the first; a purge drops the rest without calling them.
    results.clear();
    Popups().Lock(true);
    // A locked request returns its popup at once although nothing is shown yet, as the empty
    // current name below confirms.
    EXPECT_EQ(Popups().ShowPopup("Plain", note), &Find<GUI3DPopup>("Popups/Plain"));
    Popups().ShowPopup("Timed", note);
    EXPECT_EQ(Popups().CurrentPopupName(), "");
    Popups().Lock(false);
    EXPECT_EQ(Popups().CurrentPopupName(), "Plain");
    // The last argument drops the waiting requests. "Timed" is therefore neither shown nor
    // answered, and the only result is the No of "Plain".
    Popups().CloseCurrentPopup(Result::No, true);
    EXPECT_EQ(results, std::vector<Result>{Result::No});
    EXPECT_FALSE(Popups().HasQueuedPopUps());
    EXPECT_EQ(Popups().CurrentPopupName(), "");
}

// Disabling the other screens and restoring them belong together: a popup that did not take their
// input away must not touch it when it closes.
TEST_F(ScreensTest, APopupShownWithoutDisablingLeavesTheOtherScreensInputOnAndRestoresNothing) {
    WriteAsset("GUI3D/globals.txt", "");
    WriteAsset("GUI3D/skins.txt", "");
    root = &Spawn(kPopupScene);
    RunFrames(2);
    GUI3DPopupManager::PopupQueue request;
    request.PopupType = "Plain";
    request.DisableGUI = false;
    Popups().ShowPopup(request);
    EXPECT_TRUE(Find<GUI3D>("Start").CheckEvents);
    // Changed by hand while the popup is up. Input was on when the popup appeared, so restoring a
    // state from that moment would turn it on again and be noticed.
    Find<GUI3D>("Start").CheckEvents = false;
    Find<GUI3DButton>("Popups/Plain/Ok").OnRelease();
    EXPECT_FALSE(Find<GUI3D>("Start").CheckEvents) << "no saved state was restored";

    // The same popup asked for by name, as a contrast: input goes off while it is up and comes
    // back when it closes.
    Find<GUI3D>("Start").CheckEvents = true;
    Popups().ShowPopup("Plain");
    EXPECT_FALSE(Find<GUI3D>("Start").CheckEvents);
    Find<GUI3DButton>("Popups/Plain/Ok").OnRelease();
    EXPECT_TRUE(Find<GUI3D>("Start").CheckEvents);
}

// B lies 200 from A and 300 from C, so when B stops taking input the keys go to A. The disabled
// control stays in place and is passed over by the moves, and it can be reached again as soon as
// it takes input.
TEST_F(ScreensTest, AControlThatStopsTakingInputGivesTheKeysToItsNearestNeighbourAndTheMovesPassOverIt) {
    LoadMenu(R"({"name": "A", "position": [-200, 0, 0], "components": {"GUI3DButton": {"PadFirst": true}}},
        {"name": "B", "position": [0, 0, 0], "components": {"GUI3DButton": {}}},
        {"name": "C", "position": [300, 0, 0], "components": {"GUI3DButton": {}}})");
    RunFrames(3);
    const auto tap = [this](Key key) {
        RawInput::SetKey(key, true);
        RunFrames();
        RawInput::SetKey(key, false);
        RunFrames();
    };
    auto& a = Find<GUI3DButton>("Start/Menu/A");
    auto& b = Find<GUI3DButton>("Start/Menu/B");
    int clicksOfA = 0;
    a.ClickEvent.Add([&clicksOfA](const GUI3DOnClickEvent&) { ++clicksOfA; });
    Pad().MoveTo(b);
    RunFrames();
    ASSERT_EQ(Pad().SelectedObject(), &b);
    b.CheckEvents = false;
    RunFrames();
    EXPECT_EQ(Pad().SelectedObject(), &a) << "the nearer of its neighbours";
    // A click on A proves that the selection really arrived there, ready to be pressed.
    tap(Key::Return);
    EXPECT_EQ(clicksOfA, 1);
    tap(Key::Right);
    EXPECT_EQ(Pad().SelectedObject(), &Find<GUI3DButton>("Start/Menu/C")) << "past the one that takes no input";
    b.CheckEvents = true;
    // From C, Left now stops at B instead of passing on to A, without a rebuild being asked for.
    tap(Key::Left);
    EXPECT_EQ(Pad().SelectedObject(), &b) << "back in the graph once it takes input again";

    // So too when the graph is built again while it takes none: not back to where a fresh start would go.
    Pad().MoveTo(Find<GUI3DButton>("Start/Menu/C"));
    RunFrames();
    // C is at 300, B at 0 and A at -200, so B is the nearest that takes input. A has "PadFirst"
    // and would be chosen if the rebuild were treated as a fresh start.
    Find<GUI3DButton>("Start/Menu/C").CheckEvents = false;
    Pad().Refresh();
    RunFrames();
    EXPECT_EQ(Pad().SelectedObject(), &b);
}

// "Away" stands at x 3000 in A's row, switched on and taking input, but beyond what the scene's
// camera shows. Selecting it would put the glow where nobody sees it.
TEST_F(ScreensTest, AMovePassesOverAControlOutOfTheCamerasSight) {
    // A panel slid away beyond the right edge, at rest, leaves its control in the row of the one in front.
    LoadMenu(R"({"name": "Camera", "position": [0, 0, -500],
                 "components": {"Camera": {"Orthographic": true, "OrthographicSize": 384, "NearClip": 1, "FarClip": 1000}}},
        {"name": "A", "position": [-200, 0, 0], "components": {"GUI3DButton": {"PadFirst": true}}},
        {"name": "Away", "position": [3000, 0, 0], "components": {"GUI3DButton": {}}},
        {"name": "B", "position": [-200, -100, 0], "components": {"GUI3DButton": {}}})");
    RunFrames(3);
    ASSERT_EQ(Pad().SelectedObject(), &Find<GUI3DButton>("Start/Menu/A"));
    // Nothing else lies to the right in A's row, so once "Away" is passed over the move continues
    // with the next row and ends on B.
    RawInput::SetKey(Key::Right, true);
    RunFrames();
    RawInput::SetKey(Key::Right, false);
    RunFrames();
    EXPECT_EQ(Pad().SelectedObject(), &Find<GUI3DButton>("Start/Menu/B")) << "on past it, in reading order";
}

}  // namespace
}  // namespace vallundo
