/*
 * Exercises the main menu from its screen graph to its smallest effects, mostly on small scenes
 * written as JSON inside the tests. The shared fixture builds a menu of named screens around a
 * transition manager; tests walk it with transitions, let frames pass and read the state, colours,
 * positions or saved settings. Settings, save data and the start preferences are reached through
 * static access, so tests that go through several cases restart the engine or reset a flag between
 * them. Separate fixtures cover the rating prompt, the real menu scene and the tinted backdrop,
 * and two plain tests need no scene.
 */
#include <algorithm>

#include "audio/sound_manager.h"
#include "core/config_params.h"
#include "core/save/player_account.h"
#include "core/save/sync_manager.h"
#include "engine/animation/animator.h"
#include "engine/input/raw_input.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/platform/web_request.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/scene/layers.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/controls/gui3d_slider.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_slide_transitions.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/level_start_preferences.h"
#include "screens/menu/backdrop.h"
#include "screens/menu/credits_behaviours.h"
#include "screens/menu/menu_effects.h"
#include "screens/menu/platform_visibility.h"
#include "screens/menu/store_pages.h"
#include "shop/shop.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using Quality = ConfigParams::Quality;

class MainMenuTest : public EngineTest {
protected:
    MainMenuTest() {
        WriteAsset("GUI3D/globals.txt", "");
        WriteAsset("GUI3D/skins.txt", "");
    }

    /// The menu scene's character managers, which build its hero.
    void SpawnCharacterBuilder() {
        Spawn(R"({"name": "Characters", "components": {"AccessoryManager": {}, "CharBuilder": {
            "mainMenuBodyController": "Animators/PlayerBody", "fallbackShader": "Character",
            "shaderParameters": [{"shader": "Character", "goreShader": "CharacterGore", "quality": "LOW"}]}}})");
    }

    /// A menu with the named screens, each holding `children` when it is the one named `filled`.
    SceneObject& Menu(std::initializer_list<std::string_view> screens, std::string_view filled = "",
                      std::string_view children = "") {
        std::string list;
        for (const std::string_view screen : screens) {
            list += fmt::format(R"({}{{"name": "{}", "tag": "GUI", "components": {{"GUI3D": {{"Visible": {}}}}},
                                    "children": [{}]}})",
                                list.empty() ? "" : ",", screen, screen == "Start" ? "true" : "false",
                                screen == filled ? children : "");
        }
        SceneObject& root = Spawn(fmt::format(R"({{"name": "GUI", "tag": "GUI", "components": {{
            "GUI3DManager": {{}}, "GUI3DTransitionManager": {{"ActiveGUI": "Start"}}, "MainMenuTransitions": {{}}}},
            "children": [{}]}})",
                                              list));
        GUI3DManager::Instance();
        RunFrames(2);
        return root;
    }

    // Returns the state straight after the request, with no frame in between. A refused transition
    // therefore shows as the state staying what it was.
    static std::string Go(GUI3DTransitionManager& transitions, std::string_view name) {
        transitions.ExecuteTransition(name);
        return transitions.CurrentState();
    }

    static int Count(const std::string& text, std::string_view part) {
        int count = 0;
        // The search resumes one character after each hit, so overlapping hits count separately.
        // The part must not be empty.
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++count;
        }
        return count;
    }
};

TEST_F(MainMenuTest, TheGraphLeadsIntoTheMenuOnceAndEverySubScreenBackToWhereItCameFrom) {
    SceneObject& root = Menu({"Start", "Incentives", "MainMenu", "Settings", "Credits", "Preferences", "SelectBoosts",
                              "SelectLevel", "Versus_NoSocial"});
    GUI3DTransitionManager& transitions = *root.GetComponent<GUI3DTransitionManager>();
    struct Step {
        const char* Transition;
        const char* State;  ///< After it; the same state when it is refused.
    };
    // The first GoMainMenu only gets as far as Incentives, and a second one is needed to reach the
    // menu. Back from Credits gives Settings, and another Back gives MainMenu and not Credits
    // again. LoadInGame is refused in Preferences, as is Back in MainMenu.
    const Step steps[] = {
        {"GoMainMenu", "Incentives"},  {"GoMainMenu", "MainMenu"},
        {"Back", "MainMenu"},          {"GoSettings", "Settings"},
        {"GoCredits", "Credits"},      {"Back", "Settings"},
        {"Back", "MainMenu"},          {"GoVersus", "Versus_NoSocial"},
        {"Back", "MainMenu"},          {"GoPreferences", "Preferences"},
        {"LoadInGame", "Preferences"}, {"GoNext", "SelectBoosts"},
        {"GoNext", "SelectLevel"},     {"Back", "SelectBoosts"},
        {"Back", "Preferences"},       {"Back", "MainMenu"},
        {"Back", "MainMenu"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(Go(transitions, step.Transition), step.State) << step.Transition;
        // Lets each change of screen settle before the next request.
        RunFrames(2);
    }
    TakeErrors();
}

TEST_F(MainMenuTest, VolumesGoreAndQualityChosenInTheOptionsAreKeptOverARestart) {
    SceneObject& root = Menu({"Start", "Incentives", "MainMenu", "Settings"}, "Settings", R"(
        {"name": "Options", "tag": "GUI3DPanel", "components": {"BoxCollider": {}, "GUI3DPanel": {}, "SaveConfigParams": {}},
         "children": [
            {"name": "Music", "components": {"GUI3DSlider": {}, "MusicVolume": {}}},
            {"name": "Effects", "components": {"GUI3DSlider": {}, "FXVolume": {}}},
            {"name": "Gore", "components": {"GUI3DCheckbox": {}, "GoreCheckbox": {}}},
            {"name": "Quality", "components": {"GUI3DOption": {}, "SelectQualitySettings": {}}, "children": [
                {"name": "Low", "components": {"GUI3DCheckbox": {}, "QualitySettingCheckbox": {"QualitySetting": "Low"}}},
                {"name": "High", "components": {"GUI3DCheckbox": {}, "QualitySettingCheckbox": {"QualitySetting": "High"}}}]}]})");
    GUI3DTransitionManager& transitions = *root.GetComponent<GUI3DTransitionManager>();
    // Two steps are needed, since the first one stops at Incentives.
    for (const char* step : {"GoMainMenu", "GoMainMenu"}) {
        transitions.ExecuteTransition(step);
        RunFrames(2);
    }
    ASSERT_EQ(Go(transitions, "GoSettings"), "Settings");
    RunFrames(2);
    // Paths are relative to the Options panel and must exist, as the result is used without a
    // check.
    const auto control = [&](std::string_view path) -> SceneObject& {
        return root.GetTransform().Find(fmt::format("Settings/Options/{}", path))->Object();
    };
    GUI3DCheckbox& gore = *control("Gore").GetComponent<GUI3DCheckbox>();
    EXPECT_TRUE(gore.Checked()) << "the switch shows the setting";
    EXPECT_TRUE(control("Quality/High").GetComponent<GUI3DCheckbox>()->Checked());

    GUI3DSlider& effects = *control("Effects").GetComponent<GUI3DSlider>();
    // The change event is raised by hand in place of a drag. The slider counts in percent, so 55
    // has to arrive as a volume of 0.55.
    effects.SliderValueChangedEvent.Raise(GUI3DOnSliderValueChangedEvent(&effects, 55.0f));
    GUI3DSlider& music = *control("Music").GetComponent<GUI3DSlider>();
    // Switched on first, so that the check below can tell that moving the music slider switches it
    // off.
    ConfigParams::Instance()->useIpodMusic = true;
    music.SliderValueChangedEvent.Raise(GUI3DOnSliderValueChangedEvent(&music, 30.0f));
    gore.SetChecked(false);
    control("Quality/Low").GetComponent<GUI3DCheckbox>()->SetChecked(true);
    EXPECT_FLOAT_EQ(SoundManager::FxVolume(), 0.55f) << "a volume acts at once";
    EXPECT_FALSE(ConfigParams::Instance()->useIpodMusic) << "the game's own music is chosen";
    // The test calls no save itself. Leaving the screen and the three frames after it must be
    // enough to store the choices before the restart.
    ASSERT_EQ(Go(transitions, "Back"), "MainMenu");
    RunFrames(3);

    Restart();
    // Fetched anew after the restart, and loaded explicitly, so that the values compared come from
    // storage and not from the earlier session.
    KX_ConfigParams* config = ConfigParams::Instance();
    config->LoadSettings();
    EXPECT_FLOAT_EQ(config->fxVolume, 0.55f);
    EXPECT_FLOAT_EQ(config->musicVolume, 0.3f);
    EXPECT_FALSE(config->useGore);
    EXPECT_EQ(config->GetQualitySettings(), Quality::Low);
    TakeErrors();
}

TEST_F(MainMenuTest, ErasingAllProgressLeavesTheOldSaveGameReadableAndTheNewOneSavedOnChange) {
    Spawn(R"({"name": "Sync", "components": {"GD_SyncManager": {"Active": true}}})");
    // Without its listeners the sync manager would not hear of the change made further down, and
    // nothing would be saved.
    GD_SyncManager::Instance()->AddEventListeners();
    // This pointer is kept across the reset on purpose: the erase must put a new object in place
    // and leave this one readable with its 50.
    KX_GameData* old = PlayerAccount::GameData();
    old->SetPlayerSoftCash(50);
    SceneObject& root = Menu({"Start", "MainMenu"}, "Start",
                             R"({"name": "Reset", "components": {"GUI3DButton": {}, "ResetProgress": {}}})");
    RunFrames(2);
    root.GetTransform().Find("Start/Reset")->Object().GetComponent<GUI3DButton>()->OnRelease();

    EXPECT_EQ(old->PlayerSoftCash(), 50) << "whoever still holds the old save game reads it safely";
    KX_GameData* fresh = PlayerAccount::GameData();
    ASSERT_NE(fresh, old);
    EXPECT_EQ(fresh->PlayerSoftCash(), 0);
    fresh->SetPlayerSoftCash(7);  // the sync manager saves this change by itself
    RunFrames(2);

    Restart();
    // Reads the save back after the restart. A 7 proves two things, that the new object is the one
    // being saved and that the old 50 did not come back.
    PlayerAccount::GameData()->Load();
    EXPECT_EQ(PlayerAccount::GameData()->PlayerSoftCash(), 7);
    TakeErrors();
}

// The log serves as the probe here: the menu player writes a line containing "Main menu quality"
// for a new look, so the number of such lines tells whether an equip still reaches it.
TEST_F(MainMenuTest, TheShopNoLongerCallsADestroyedMenuPlayer) {
    SpawnCharacterBuilder();
    SceneObject& player = Spawn(R"({"name": "Hero", "components": {"MainMenuPlayer": {}}})");
    MainMenuPlayer::Instance();
    RunFrames();
    ASSERT_NE(MainMenuPlayer::Instance()->Body(), nullptr);
    // Equips the first hat and stops. With no hat in the shop it does nothing, and the count below
    // would then fail to rise.
    const auto equipAny = [] {
        for (const std::shared_ptr<ItemInfo>& item : Shop::Instance()->GetItemsByTag("Hat")) {
            Shop::Instance()->Equip(*item);
            return;
        }
    };
    const int before = Count(LoggedText(), "Main menu quality");
    const SceneObject* built = MainMenuPlayer::Instance()->Body();
    equipAny();
    EXPECT_EQ(Count(LoggedText(), "Main menu quality"), before + 1) << "an equip asks for a new look";
    RunFrames();
    // The same pointer as before the equip shows that the body was not rebuilt, although the look
    // was asked for.
    EXPECT_EQ(MainMenuPlayer::Instance()->Body(), built) << "the menu shows its own look, whatever is worn";

    Destroy(&player);
    // The frame after Destroy lets the removal take effect before the shop is used again. The
    // count must stay at the one line from the first equip.
    RunFrames();
    equipAny();
    EXPECT_EQ(Count(LoggedText(), "Main menu quality"), before + 1);
    TakeErrors();
}

// The builder makes a complete figure under a node of its own. The menu player takes the body over
// as its child, scales it, puts it on its overlay layer and hangs its two sprays on the board.
TEST_F(MainMenuTest, TheHeroIsTheBuildersFigureMovedUnderTheMenuPlayerWithTheSpraysOnItsBoard) {
    SpawnCharacterBuilder();
    SceneObject& hero = Spawn(R"({"name": "Hero", "components": {"MainMenuPlayer": {
        "backParticles": "BackSpray", "frontParticles": "FrontSpray"}},
        "children": [{"name": "BackSpray"}, {"name": "FrontSpray"}]})");
    MainMenuPlayer::Instance();
    RunFrames();
    SceneObject* body = MainMenuPlayer::Instance()->Body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetTransform().Parent(), &hero.GetTransform());
    EXPECT_NEAR(body->GetTransform().LocalScale().x, 0.444f, 1e-4f);
    EXPECT_EQ(body->Layer(), *LayerNamed("CharOverlay"));
    EXPECT_EQ(FindObject("Dummy Player"), nullptr) << "the figure's own node is gone";
    // The builder's shared material, made with a clean blood texture.
    const Transform* mesh = body->GetTransform().FindDeep("BodyMesh");
    ASSERT_NE(mesh, nullptr);
    const std::shared_ptr<Texture> blood =
        mesh->Object().GetComponent<Renderer>()->SharedMaterial()->GetTexture("_BloodTex");
    ASSERT_TRUE(blood);
    // The clean texture is a single pixel wide, which tells it from a painted one.
    EXPECT_EQ(blood->Width(), 1);

    const Transform* board = body->GetTransform().FindDeep("Snowboard");
    ASSERT_NE(board, nullptr);
    // Find looks along a path from the board, so the spray has to be its direct child. The deep
    // search used for the board itself would not prove that.
    const Transform* front = board->Find("FrontSpray");
    ASSERT_NE(front, nullptr) << "the sprays ride on the board";
    EXPECT_NE(board->Find("BackSpray"), nullptr);
    EXPECT_NEAR(front->LocalPosition().z, 2.2f, 1e-4f);
    EXPECT_TRUE(front->Object().ActiveSelf());
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(MainMenuTest, TheHerosHeadTurnsWithTheLookDirection) {
    SpawnCharacterBuilder();
    Spawn(R"({"name": "Hero", "components": {"MainMenuPlayer": {}}})");
    MainMenuPlayer::Instance();
    RunFrames();
    SceneObject* body = MainMenuPlayer::Instance()->Body();
    ASSERT_NE(body, nullptr);
    Animator* head = nullptr;
    // The body has an animator of its own, and the one wanted sits on another object below it. If
    // there are several, the last one found is used.
    for (Animator* animator : body->GetComponentsInChildren<Animator>()) {
        if (&animator->Object() != body) {
            head = animator;
        }
    }
    ASSERT_NE(head, nullptr);
    const Transform* neck = head->Object().GetTransform().FindDeep("Neck");
    ASSERT_NE(neck, nullptr);
    // Sets the parameter, advances the animator by half a second so that the pose can follow, and
    // returns the sideways part of the neck's forward direction. Smaller means further left,
    // larger further right.
    const auto facing = [&](float direction) {
        head->SetFloat("lookDirection", direction);
        head->Update(0.5f);
        return (neck->LocalRotation() * FORWARD).x;
    };
    const float left = facing(-1.0f);
    const float ahead = facing(0.0f);
    const float right = facing(1.0f);
    // The margin of 0.3 asks for a visible turn to both sides, so a neck that hardly moves fails.
    EXPECT_LT(left, ahead - 0.3f);
    EXPECT_GT(right, ahead + 0.3f);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(MainMenuTest, TheScrollersWrapRoundWithoutEnd) {
    // Three copies 10 apart at 10 a second: after 1.5 s the leading one, past the last place, goes back to the start.
    WriteAsset("Test/Chunk.json", R"({"name": "Chunk"})");
    SceneObject& conveyor = Spawn(R"({"name": "Splash", "components": {"SplashChunksManager": {
        "InitialPos": [0, 0, 0], "DistanceBetweenChunks": 10, "Speed": 10, "Template": "@Test/Chunk", "Count": 3}}})");
    const auto& chunks = conveyor.GetComponent<SplashChunksManager>()->Chunks();
    ASSERT_EQ(chunks.size(), 3u);
    // Chunks are laid out from InitialPos at the given distance, so the third of them starts at 2
    // * 10 = 20.
    EXPECT_FLOAT_EQ(chunks[2]->GetTransform().Position().z, 20.0f);
    RunSeconds(1.5);
    // Wrapping changes which chunk stands in front, so the places are sorted and compared without
    // regard to who holds them. They must still be 10 apart: -5, 5 and 15.
    std::vector<float> z;
    for (const Ref<SceneObject>& chunk : chunks) {
        z.push_back(chunk->GetTransform().Position().z);
    }
    std::ranges::sort(z);
    ASSERT_EQ(z.size(), 3u);
    EXPECT_NEAR(z[0], -5.0f, 0.3f);
    EXPECT_NEAR(z[1], 5.0f, 0.3f);
    EXPECT_NEAR(z[2], 15.0f, 0.3f);

    // Two quads 100 high at 300 a second: the first leaves the top after a third of a second and drops below the
    // second.
    SceneObject& background = Spawn(R"({"name": "Back", "components": {"LoopedBackground": {
            "Background1": "One", "Background2": "Two", "Speed": 300}},
        "children": [{"name": "One", "components": {"GUI3DObject": {"ObjectSize": [50, 100]}}},
                     {"name": "Two", "components": {"GUI3DObject": {"ObjectSize": [50, 100]}}}]})");
    Transform& one = *background.GetTransform().Find("One");
    Transform& two = *background.GetTransform().Find("Two");
    // In half a second both climb 150. The first goes from 0 to 150 and is put back by the height
    // of both quads, 200, which gives -50. The second starts at -100, just below it, and arrives
    // at 50.
    RunSeconds(0.5);
    EXPECT_NEAR(one.Position().y, -50.0f, 6.0f);
    EXPECT_NEAR(two.Position().y, 50.0f, 6.0f);
}

TEST_F(MainMenuTest, TheCollapseButtonFoldsThePanelAndTheLogoFollows) {
    SceneObject& root = Menu({"Start"}, "Start", R"(
        {"name": "Menu", "tag": "GUI3DPanel", "layerDeep": "GUI",
         "components": {"BoxCollider": {}, "GUI3DPanel": {},
                        "GUI3DMenuSlideTransition": {"StartPos": [0, -600, 0], "CollapsePos": [-300, 0, 0],
                                                     "MaxAcceleration": 40}},
         "children": [{"name": "Fold", "components": {"GUI3DButton": {}, "ExpandButton": {
             "ExecTransitions": ["../../Extra"], "Arrow": "Arrow"}},
             "children": [{"name": "Arrow", "components": {"GUI3DObject": {}}}]}]},
        {"name": "Logo", "components": {"LogoTransition": {"StartPos": [0, 600, 0], "CollapsePos": [0, 300, 0],
                                                           "MaxAcceleration": 40, "MainMenuTransition": "../Menu"}}},
        {"name": "Extra", "components": {"GUI3DSlideTransition": {"StartPos": [0, -900, 0], "StartOnActivate": false,
                                                                  "MaxAcceleration": 40}}})");
    Transform& start = *root.GetTransform().Find("Start");
    auto& panel = *start.Find("Menu")->Object().GetComponent<GUI3DMenuSlideTransition>();
    auto& logo = *start.Find("Logo")->Object().GetComponent<LogoTransition>();
    auto& extra = *start.Find("Extra")->Object().GetComponent<GUI3DSlideTransition>();
    auto& fold = *start.Find("Menu/Fold")->Object().GetComponent<GUI3DButton>();
    const auto& arrow = *start.Find("Menu/Fold/Arrow")->Object().GetComponent<GUI3DObject>();
    using States = GUI3DTransition::States;
    // Long enough for the opening slides to finish, since a fold can only be judged from the
    // expanded rest state.
    RunSeconds(2.0);
    ASSERT_EQ(panel.CurrentState, States::Expanded);
    ASSERT_EQ(logo.CurrentState, States::Expanded);

    fold.OnRelease();
    // The panel and the extra element change state within the release itself, so they are checked
    // before a frame runs.
    EXPECT_EQ(panel.CurrentState, States::Collapsing);
    EXPECT_EQ(extra.CurrentState, States::Intro) << "the extras show while the panel folds";
    EXPECT_FALSE(arrow.InvertHorizontalUV);
    // The logo follows the panel's state and gets one frame to notice it, which is why it is
    // checked later than the panel.
    RunFrames();
    EXPECT_EQ(logo.CurrentState, States::Collapsing);
    RunSeconds(2.0);
    EXPECT_EQ(panel.CurrentState, States::Collapsed);
    EXPECT_EQ(logo.CurrentState, States::Collapsed);

    // The second release undoes the first: the panel opens again, the extras leave, and the arrow
    // flips.
    fold.OnRelease();
    EXPECT_EQ(panel.CurrentState, States::Expanding);
    EXPECT_EQ(extra.CurrentState, States::Outro);
    EXPECT_TRUE(arrow.InvertHorizontalUV) << "mirrored while the panel opens";
    RunSeconds(2.0);
    EXPECT_EQ(logo.CurrentState, States::Expanded);
}

TEST_F(MainMenuTest, AStateGlowPulsesOnlyInItsStatesAndStopsOnceTheKeysMove) {
    struct Case {
        float Timer;
        bool Steady;  ///< A timer of 0 holds the glow colour instead of pulsing.
    };
    for (const Case& test : {Case{1.0f, false}, Case{0.0f, true}}) {
        // Both cases build a root of the same name, so the engine starts afresh to keep the first
        // menu out of the second round.
        Restart();
        // The pad's selection starts on Play, so that the glow is the deal's only colour until the keys move.
        SceneObject& root = Menu({"Start", "Incentives", "MainMenu", "Settings"}, "MainMenu",
                                 fmt::format(R"({{"name": "Play", "position": [0, -200, 0],
                                                  "components": {{"GUI3DButton": {{"PadFirst": true}}}}}},
                                              {{"name": "Deal", "components": {{"GUI3DButton": {{"CreateOwnMesh": true, "DuplicateMaterial": true}},
                                     "GlowWhenInState": {{"GlowColor": [1, 0.5, 0, 1], "GlowStates": ["MainMenu"],
                                                         "Timer": {}}}}}}})",
                                             test.Timer));
        // Added once the menu stands, so that the pad's selection has buttons to choose from.
        root.AddComponent<GUI3DPadController>();
        GUI3DTransitionManager& transitions = *root.GetComponent<GUI3DTransitionManager>();
        const GUI3DButton& deal = *root.GetTransform().Find("MainMenu/Deal")->Object().GetComponent<GUI3DButton>();
        // Green tells the two colours apart: it is 1 for white and 0.5 for the glow colour. A
        // renderer without a material gives -1, which no check accepts.
        const auto green = [&deal] {
            const std::vector<std::shared_ptr<Material>> materials = deal.GetRenderer()->SharedMaterials();
            return materials.empty() || !materials.front() ? -1.0f : materials.front()->MainColor().g;
        };
        Go(transitions, "GoMainMenu");
        ASSERT_EQ(Go(transitions, "GoMainMenu"), "MainMenu");
        RunSeconds(0.5);
        // A timer of 1 takes one second from white to the glow colour. After half a second green
        // is midway between 1 and 0.5, at 0.75, while a timer of 0 stands at 0.5 from the start.
        EXPECT_NEAR(green(), test.Steady ? 0.5f : 0.75f, 0.05f) << "half-way, timer " << test.Timer;
        RunSeconds(0.5);
        EXPECT_NEAR(green(), 0.5f, 0.05f) << "at the glow colour, timer " << test.Timer;
        RunSeconds(0.5);
        EXPECT_NEAR(green(), test.Steady ? 0.5f : 0.75f, 0.05f) << "back towards white, timer " << test.Timer;

        // The screen leaves with its state and the pulse starts again from white when it is back.
        ASSERT_EQ(Go(transitions, "GoSettings"), "Settings");
        RunFrames();
        transitions.ExecuteTransition("Back");
        // Half a second after the return, 0.75 shows that the pulse began again at white and did
        // not carry on from where it was.
        RunSeconds(0.5);
        ASSERT_EQ(transitions.CurrentState(), "MainMenu");
        EXPECT_NEAR(green(), test.Steady ? 0.5f : 0.75f, 0.05f) << "back in the menu, timer " << test.Timer;
        // The takeover by the keys is tried on the pulsing case alone.
        if (test.Steady) {
            continue;
        }
        // The key is held for one frame and released, which makes a single press that moves the
        // selection.
        RawInput::SetKey(Key::Up, true);
        RunFrames();
        RawInput::SetKey(Key::Up, false);
        RunSeconds(0.6);
        // Compared exactly: the glow must have gone back to full white, not merely have paused
        // near it.
        EXPECT_FLOAT_EQ(green(), 1.0f) << "the keys' ring takes over";
    }
    TakeErrors();
}

TEST_F(MainMenuTest, ObjectsGreyOutWhileTheirScreenIsBehindAnotherUnlessNoStateIsTheirs) {
    // With an empty list no state counts as the foreground, and the object must then keep its
    // colour everywhere instead of being grey everywhere.
    for (const bool listed : {true, false}) {
        Restart();
        SceneObject& root = Menu({"Start", "Incentives", "MainMenu", "Settings"}, "MainMenu",
                                 fmt::format(R"({{"name": "Panel", "components": {{"DarkenObjectsOnBackground": {{
                                                 "BackgroundColor": [0.5, 0.5, 0.5, 1], "ForegroundStates": [{}]}}}},
                                             "children": [{{"name": "Picture", "components": {{"GUI3DObject": {{
                                                 "CreateOwnMesh": true, "DuplicateMaterial": true,
                                                 "color": [1, 0.8, 0.6, 1]}}}}}}]}})",
                                             listed ? R"("MainMenu")" : ""));
        GUI3DTransitionManager& transitions = *root.GetComponent<GUI3DTransitionManager>();
        const GUI3DObject& picture =
            *root.GetTransform().Find("MainMenu/Panel/Picture")->Object().GetComponent<GUI3DObject>();
        // Red is 1 in the picture's own colour, so what is read behind another screen is the
        // background factor itself, 0.5.
        const auto red = [&picture] { return picture.GetRenderer()->SharedMaterials().front()->MainColor().r; };
        Go(transitions, "GoMainMenu");
        ASSERT_EQ(Go(transitions, "GoMainMenu"), "MainMenu");
        RunFrames();
        EXPECT_FLOAT_EQ(red(), 1.0f) << "in front, listed " << listed;
        ASSERT_EQ(Go(transitions, "GoSettings"), "Settings");
        RunFrames();
        EXPECT_FLOAT_EQ(red(), listed ? 0.5f : 1.0f) << "behind, listed " << listed;
        transitions.ExecuteTransition("Back");
        // Coming back takes longer than leaving did, because the state is only expected to be
        // MainMenu again after half a second.
        RunSeconds(0.5);
        ASSERT_EQ(transitions.CurrentState(), "MainMenu");
        EXPECT_FLOAT_EQ(red(), 1.0f) << "its own colour again, listed " << listed;
    }
    TakeErrors();
}

TEST_F(MainMenuTest, TheFirstRunOfAllIsTheTutorial) {
    // Clears the stored mark first, so that the number of runs played is what decides below.
    StoredPrefs::SetInt("TutorialDone", 0);
    SceneObject& root = Menu({"Start", "Incentives", "MainMenu"}, "MainMenu",
                             R"({"name": "Play", "components": {"GUI3DButton": {}, "InstantActionButton": {}}})");
    GUI3DTransitionManager& transitions = *root.GetComponent<GUI3DTransitionManager>();
    for (const char* step : {"GoMainMenu", "GoMainMenu"}) {
        transitions.ExecuteTransition(step);
        RunFrames(2);
    }
    ASSERT_EQ(transitions.CurrentState(), "MainMenu");
    GUI3DButton& play = *root.GetTransform().Find("MainMenu/Play")->Object().GetComponent<GUI3DButton>();
    for (const int plays : {0, 3}) {
        // The flag set by the first round would still be up in the second, and the check for three
        // runs would then read the old answer.
        LevelStartPreferences::ResetStartTutorialFlag();
        ConfigParams::Instance()->PlaysCount = plays;
        play.OnRelease();
        EXPECT_EQ(LevelStartPreferences::StartTutorial(), plays == 0) << plays << " runs played";
        EXPECT_EQ(LevelStartPreferences::GetGameMode(), GameMode::Normal);
    }
    TakeErrors();
}

// Cancel leaves the question open unless the box is ticked. No closes it for good, and Yes closes
// it and marks the game as rated.
TEST_F(MainMenuTest, TheRatePopupAsksAgainLaterOnlyWhenTheAnswerLeavesItOpen) {
    struct Case {
        GUI3DPopupResult Result;
        bool NeverTicked;
        bool AskAgain;  ///< Whether a later prompt may come.
        bool Rated;
    };
    for (const Case& answer :
         {Case{GUI3DPopupResult::Cancel, false, true, false}, Case{GUI3DPopupResult::Cancel, true, false, false},
          Case{GUI3DPopupResult::No, false, false, false}, Case{GUI3DPopupResult::Yes, false, false, true}}) {
        Restart();
        SceneObject& root = Spawn(R"({"name": "RateUs", "components": {"RateUsPopUp": {"DontShowAgain": "Never"}},
                                      "children": [{"name": "Never", "components": {"GUI3DCheckbox": {}}}]})");
        RunFrames();
        // The box is set in each round, also to unticked, so the result does not depend on how the
        // checkbox starts.
        root.GetTransform().Find("Never")->Object().GetComponent<GUI3DCheckbox>()->SetChecked(answer.NeverTicked);
        // Called directly, since this test has no popup manager. The next tests take the way
        // through the real popup.
        root.GetComponent<RateUsPopUp>()->OnClose(answer.Result);
        const KX_ConfigParams* config = ConfigParams::Instance();
        EXPECT_EQ(config->CanAskForRate(), answer.AskAgain) << NameOf(answer.Result) << answer.NeverTicked;
        EXPECT_EQ(config->alreadyRated, answer.Rated) << NameOf(answer.Result);
        Destroy(&root);
        RunFrames();
    }
    TakeErrors();
}

/// A menu with the rating prompt and the popup that it asks with.
class RateUsTest : public EngineTest {
protected:
    // The connection state is static and outlives the fixture, so it is put back for the tests
    // that follow.
    ~RateUsTest() override { Network::SetConnected(false); }

    /// An online player who has played five sessions over two days and was never asked.
    static void Regular() {
        Settings::Set(Settings::BACKEND_ADDRESS, "http://127.0.0.1:9");
        Network::SetConnected(true);
        KX_ConfigParams& config = *ConfigParams::Instance();
        config.sessionsCount = 5;
        config.daysFromFirstStart = 2;
        config.rateAsked = false;
        config.daysFromLastRateQuestion = 0;
    }

    void OpenMenu() {
        Spawn(R"({"name": "GUI", "tag": "GUI", "components": {
            "GUI3DManager": {}, "GUI3DTransitionManager": {"ActiveGUI": "MainMenu"}, "RateUs": {}},
            "children": [
                {"name": "MainMenu", "tag": "GUI", "components": {"GUI3D": {"Visible": true}}},
                {"name": "Popups", "tag": "GUI", "position": [70000, 0, 0],
                 "components": {"GUI3DPopupManager": {"SetState": false}},
                 "children": [{"template": "GUI3D/Kit/Popup", "name": "RateUs"}]}]})");
        GUI3DManager::Instance();
        RunFrames(2);
    }

    static std::string Popup() { return GUI3DPopupManager::Instance()->CurrentPopupName(); }
    static void Answer(GUI3DPopupResult result) { GUI3DPopupManager::Instance()->CloseCurrentPopup(result); }
};

TEST_F(RateUsTest, AsksAfterThreeSecondsOnlyAPlayerWhoHasComeBackOftenEnough) {
    struct Case {
        const char* Player;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*Set)(KX_ConfigParams&);
        bool Asked;
    };
    const Case cases[] = {
        {"regular", [](KX_ConfigParams&) {}, true},
        {"four sessions", [](KX_ConfigParams& c) { c.sessionsCount = 4; }, false},
        {"first day", [](KX_ConfigParams& c) { c.daysFromFirstStart = 0; }, false},
        {"asked today", [](KX_ConfigParams& c) { c.rateAsked = true; }, false},
        {"asked a day ago", [](KX_ConfigParams& c) { c.rateAsked = true, c.daysFromLastRateQuestion = 1; }, true},
        {"said never", [](KX_ConfigParams& c) { c.NeverAskForRate(); }, false},
        {"offline", [](KX_ConfigParams&) { Network::SetConnected(false); }, false},
    };
    for (const Case& test : cases) {
        // Each case gets an install of its own, named after the player, so that answers and
        // counters of the case before cannot leak in. The baseline is set next and the case's
        // change last, so the change is not overwritten.
        RestartAsAnotherInstall(test.Player);
        Regular();
        test.Set(*ConfigParams::Instance());
        OpenMenu();
        RunSeconds(2.5);
        EXPECT_EQ(Popup(), "") << test.Player << ": not before three seconds";
        // 2.5 and 0.6 seconds make 3.1, just past the delay of three seconds.
        RunSeconds(0.6);
        EXPECT_EQ(Popup(), test.Asked ? "RateUs" : "") << test.Player;
    }
    TakeErrors();
}

TEST_F(RateUsTest, AnAnswerIsKeptAndTheQuestionComesOncePerVisit) {
    struct Case {
        GUI3DPopupResult Result;
        bool AskAgainLater;
        bool Rated;
    };
    for (const Case& answer : {Case{GUI3DPopupResult::Cancel, true, false}, Case{GUI3DPopupResult::No, false, false},
                               Case{GUI3DPopupResult::Yes, false, true}}) {
        RestartAsAnotherInstall(NameOf(answer.Result));
        Regular();
        OpenMenu();
        RunSeconds(3.1);
        ASSERT_EQ(Popup(), "RateUs");
        Answer(answer.Result);
        // Four more seconds are longer than the delay, so a timer that started again would have
        // brought the question back.
        RunSeconds(4.0);
        EXPECT_EQ(Popup(), "") << NameOf(answer.Result) << ": asked once";
        const KX_ConfigParams& config = *ConfigParams::Instance();
        EXPECT_EQ(config.CanAskForRate(), answer.AskAgainLater) << NameOf(answer.Result);
        EXPECT_EQ(config.alreadyRated, answer.Rated) << NameOf(answer.Result);
        // Cancel is the one answer that leaves rateAsked set, with a later prompt still allowed.
        // Yes and No settle the matter without it.
        EXPECT_EQ(config.rateAsked, answer.Result == GUI3DPopupResult::Cancel) << NameOf(answer.Result);
    }
    TakeErrors();
}

TEST_F(RateUsTest, AQuestionTheIncentivesPutFirstIsNotAskedAgain) {
    Regular();
    OpenMenu();
    // Opens the question by hand before the delay has run out. When the prompt's own moment comes
    // at three seconds, the popup is already up and must not be queued a second time.
    GUI3DPopupManager::Instance()->ShowPopup("RateUs");
    RunSeconds(3.1);
    EXPECT_EQ(Popup(), "RateUs");
    Answer(GUI3DPopupResult::Cancel);
    RunSeconds(2.0);
    EXPECT_EQ(Popup(), "") << "one question while it is open";
    // A queued copy would wait behind the open popup, so the queue is checked as well as the
    // current name.
    EXPECT_FALSE(GUI3DPopupManager::Instance()->HasQueuedPopUps());
    TakeErrors();
}

class MainMenuSceneTest : public EngineTest {};

// Loads the real menu scene and compares the buttons that share a parent with Play, two at a time.
TEST_F(MainMenuSceneTest, NoButtonOfTheMenuLiesOverAnother) {
    ASSERT_TRUE(Scenes::LoadNow("MainMenu"));
    RunFrames(2);
    const SceneObject* play = FindObject("Play");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->Parent(), nullptr);
    const std::vector<GUI3DButton*> buttons =
        play->Parent()->GetComponentsInChildren<GUI3DButton>(Search::IncludeInactive);
    // Guards the loops below, which would pass without comparing anything if the search found no
    // buttons.
    ASSERT_GE(buttons.size(), 4u);
    // The drawn buttons; their touch areas reach a little beyond and may meet.
    const auto drawnSize = [](const GUI3DButton& button) { return button.Size() / button.TouchableAreaScale; };
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Starting at i + 1 visits each pair once and does not compare a button with itself.
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const Vec3 gap = glm::abs(buttons[i]->RealPosition() - buttons[j]->RealPosition());
            const Vec3 reach = (drawnSize(*buttons[i]) + drawnSize(*buttons[j])) * 0.5f;
            // Two rectangles overlap when their centres are closer than half the sum of their
            // sizes on both axes. Two buttons 100 wide with centres 90 apart overlap sideways, but
            // they are fine if one stands well above the other. Edges that just touch do not
            // count.
            EXPECT_FALSE(gap.x < reach.x && gap.y < reach.y)
                << buttons[i]->Object().Name() << " and " << buttons[j]->Object().Name() << " lie on one another";
        }
    }
}

TEST(CheatTest, TheEraseGestureRestartsOneTapAfterAWrongOne) {
    using Q = Cheat::Quadrant;
    struct Case {
        Vec2 Point;
        Q Quadrant;
    };
    // Quadrants are numbered as in geometry, with y growing upwards: upper right is the first,
    // then anticlockwise. A point exactly in the centre, 512 by 384 here, belongs to the first.
    for (const Case& place : {Case{{700, 100}, Q::Fourth}, Case{{700, 500}, Q::First}, Case{{100, 500}, Q::Second},
                              Case{{100, 100}, Q::Third}, Case{{512, 384}, Q::First}}) {
        EXPECT_EQ(Cheat::QuadrantOf(place.Point, 1024, 768), place.Quadrant) << place.Point.x << ", " << place.Point.y;
    }
    // The full gesture is Second, Fourth, Second, First. The Third in the middle throws away the
    // two good taps before it, and the tap after it already counts as the first of a new attempt.
    Cheat cheat;
    EXPECT_FALSE(cheat.Tap(Q::Second));
    EXPECT_FALSE(cheat.Tap(Q::Fourth));
    EXPECT_FALSE(cheat.Tap(Q::Third)) << "a wrong tap";
    EXPECT_EQ(cheat.Mode(), Cheat::CheatMode::None);
    EXPECT_FALSE(cheat.Tap(Q::Second)) << "starts again";
    EXPECT_FALSE(cheat.Tap(Q::Fourth));
    EXPECT_FALSE(cheat.Tap(Q::Second));
    EXPECT_TRUE(cheat.Tap(Q::First));
    // Completion is reported by the return value of the last tap alone, and the mode is None both
    // before and after it.
    EXPECT_EQ(cheat.Mode(), Cheat::CheatMode::None);
}

TEST(ShowOnlyOnPlatformsTest, ListedPlatformsShowOnlyWithEveryHidingFlagOff) {
    struct Case {
        std::vector<Platform> Platforms;
        bool Disable;
        bool ShowOnKindle;
        bool OnLinux;
        bool OnAndroid;
    };
    const Platform android = Platform::Android;
    // An empty list means all platforms, and Disable turns the answer round: with no list it hides
    // everywhere, with Android listed it shows on Linux only. The Kindle flag matters in the plain
    // listed case, where leaving it on hides the object even on Android.
    for (const Case& row : {Case{{}, false, true, true, true}, Case{{}, true, true, false, false},
                            Case{{android}, false, true, false, false}, Case{{android}, false, false, false, true},
                            Case{{android}, true, false, true, false}}) {
        ShowOnlyOnPlatforms switcher;
        switcher.platforms = row.Platforms;
        switcher.Disable = row.Disable;
        switcher.showOnAmazonKindle = row.ShowOnKindle;
        EXPECT_EQ(switcher.IsVisibleOn(Platform::Linux), row.OnLinux) << row.Platforms.size() << row.Disable;
        EXPECT_EQ(switcher.IsVisibleOn(android), row.OnAndroid) << row.Platforms.size() << row.Disable;
    }
}

class LoopTerrainTest : public EngineTest {};

// The three tinted materials are the glint's one and the reaper's two. The glint comes from a
// template inside a segment, and the reaper is reached through othersToTint, outside the hill.
TEST_F(LoopTerrainTest, TheGlintsOnTheHillAndEveryPartOfTheReaperDimWithItOnTheirOwnMaterials) {
    SceneObject& backdrop = Spawn(R"({"name": "Backdrop", "children": [
        {"name": "Hill", "components": {"LoopTerrain": {"segments": ["Segment0"], "othersToTint": ["../Reaper"]}},
         "children": [{"name": "Segment0", "children": [{"template": "Environment/SnowSparkle"}]}]},
        {"name": "Reaper", "components": {"MeshRenderer": {"Mesh": "Models/Shapes/upright_quad",
                                                            "Materials": ["Lit", "Glow"]}}}]})");
    RunFrames();
    LoopTerrain& terrain = *backdrop.GetComponentInChildren<LoopTerrain>();
    // The glint's quad, made after the hill, and both of the reaper's materials.
    EXPECT_EQ(terrain.sceneMaterialsToTint.size(), 3u);
    EXPECT_TRUE(terrain.creditsFGMaterials.empty()) << "only the hero is lit on the credits";

    // Reads the tint of each material below the backdrop, so comparing with three equal colours
    // also checks that there are exactly three.
    const auto tints = [&backdrop]() {
        std::vector<Color> seen;
        for (Renderer* renderer : backdrop.GetComponentsInChildren<Renderer>()) {
            for (const std::shared_ptr<Material>& material : renderer->SharedMaterials()) {
                seen.push_back(material->GetColor("_TintColor"));
            }
        }
        return seen;
    };
    // A first argument of 10 is large enough for one call to reach the full tint, so no value on
    // the way has to be considered.
    terrain.Tint(10.0f, "Settings", false);
    EXPECT_EQ(tints(), std::vector<Color>(3, Color{0.2f, 0.2f, 0.2f, 0.2f}));
    EXPECT_EQ(Material::Load("Lit")->GetColor("_TintColor"), Color::WHITE) << "the shared material stays as it is";
    // Going back to MainMenu must restore plain white, so the dimming leaves nothing behind in the
    // materials.
    terrain.Tint(10.0f, "MainMenu", false);
    EXPECT_EQ(tints(), std::vector<Color>(3, Color::WHITE));
}

TEST_F(LoopTerrainTest, TheSkyDimsWithTheHillWithoutItsNightAndIsLeftAtRest) {
    // The terrain changes this shared material itself and not a copy, which is why the test can
    // hold it from outside and why it has to be put back at the end.
    const std::shared_ptr<Material> sky = Material::Load("Sky");
    SceneObject& hill = Spawn(R"({"components": {"LoopTerrain": {"skyToTint": "Sky", "blackBrightness": 0.5}}})");
    LoopTerrain& terrain = *hill.GetComponent<LoopTerrain>();
    // The resting grey of 0.5 times a blackBrightness of 0.5 gives 0.25 in each colour channel,
    // and alpha stays at 1.
    terrain.Tint(10.0f, "Settings", false);
    // The tint darkens with the hill, and the sky is told that this is only the dim, so that it shows no stars.
    EXPECT_EQ(sky->GetColor("_Tint"), Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_NEAR(sky->GetFloat("_Dim"), 0.5f, 1e-5f);

    // Destroying the hill must undo the dimming, since the sky material lives on and would
    // otherwise stay dark for whatever uses it next.
    Destroy(&hill);
    RunFrames();
    EXPECT_EQ(sky->GetColor("_Tint"), Color::GRAY);
    EXPECT_EQ(sky->GetFloat("_Dim"), 1.0f);
}

}  // namespace
}  // namespace vallundo
