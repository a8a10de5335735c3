/*
 * Checks the small moving pieces of the game's screens: turners, the mystery box, bonus banners,
 * markers, reward cards, button reminders and the level's star displays. A test builds a little
 * scene, mostly from JSON, then either steps a component by hand for exact timing or runs engine
 * frames, and compares where it came to rest. The components meet through shared state such as the
 * player's save data, the level-up manager and the reminder's instance, so that state is set up
 * first and balances are compared with a value read beforehand.
 */
#include "avatar/avatar_input.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "core/events/game_event_dispatcher.h"
#include "core/events/game_events.h"
#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "engine/input/raw_input.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "items/item.h"
#include "run/game_mode_manager.h"
#include "run/level_start_preferences.h"
#include "run/progression/level_up_manager.h"
#include "screens/after_run/mystery_box.h"
#include "screens/hud/bonus_widgets.h"
#include "screens/hud/button_usage_reminder_gui.h"
#include "screens/loading/hints.h"
#include "screens/missions/level_up_screens.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using RotateGUITest = EngineTest;

TEST_F(RotateGUITest, StopsExactlyOnItsTargetAndOnlyAfterAWrapWhenTheTargetIsBehind) {
    struct Case {
        float StartAfter;  ///< Seconds of free turning first.
        float Target;
        float Speed;
    };
    // The second case turns freely to 250 degrees, so 90 lies behind and the way there is 90 - 250
    // + 360 = 200 degrees. The third turns to 60 and then goes backwards to 300, which is 120
    // degrees. The last one stands on its target from the outset and has nowhere to go.
    for (const Case& test : {Case{0.0f, 180.0f, 250.0f}, Case{1.0f, 90.0f, 250.0f}, Case{0.5f, 300.0f, -120.0f},
                             Case{0.0f, 0.0f, 250.0f}}) {
        SceneObject& object = CreateObject("Box");
        RotateGUI& turner = object.AddComponent<RotateGUI>();
        // Free turning takes the size of the speed, so it runs forwards in the backwards case too;
        // the sign counts from RotateTo onwards.
        turner.Speed = std::abs(test.Speed);
        turner.Turn(test.StartAfter);
        const float start = turner.Angle();
        turner.RotateTo(test.Target, test.Speed);
        float travelled = 0.0f;
        // The comparison is exact on purpose, since the turner has to land on the target itself
        // and not close to it. The cap of 400 steps is 4 s, enough for 480 degrees at the slowest
        // speed of 120, so a turner that misses its target fails the check below instead of
        // looping forever.
        for (int step = 0; step < 400 && turner.Angle() != test.Target; ++step) {
            const float before = turner.Angle();
            turner.Turn(0.01f);
            // A step covers at most 2.5 degrees, so a difference of 180 or more is the angle
            // wrapping between 360 and 0. That step counts as nothing, where taking it at face
            // value would add almost a full turn.
            travelled += std::abs(turner.Angle() - before) < 180.0f ? std::abs(turner.Angle() - before) : 0.0f;
        }
        EXPECT_EQ(turner.Angle(), test.Target) << "from " << start;
        // The way to the target in the direction of turning; a negative value means the target is
        // behind and a wrap is due.
        const float ahead = test.Speed > 0.0f ? test.Target - start : start - test.Target;
        // The 2.5 degrees of slack make up for the step lost at the wrap, and the extra 1 for
        // rounding. From 250 to 90 at least 196.5 degrees must have been counted.
        EXPECT_GE(travelled + 1.0f, ahead < 0.0f ? ahead + 360.0f - 2.5f : ahead - 2.5f)
            << "from " << start << ": a target behind is reached the long way round";
        // Another second at 250 degrees per second would carry a turner that had not stopped far
        // past its target.
        turner.Turn(1.0f);
        EXPECT_EQ(turner.Angle(), test.Target) << "it stays there";
    }
}

using MysteryBoxPartTest = EngineTest;

TEST_F(MysteryBoxPartTest, SwingsToItsLimitOnEitherSideAndStops) {
    for (const float limit : {30.0f, -115.0f}) {
        MysteryBoxPart& lid = CreateObject("Lid").AddComponent<MysteryBoxPart>();
        lid.Limit = limit;
        lid.RotSpeed = limit > 0.0f ? 100.0f : -240.0f;
        lid.Open();
        // 200 steps of 0.02 s are 4 s, enough for 400 degrees one way and 960 the other. Both go
        // far beyond the limits, so ending exactly on the limit shows that the last step is cut
        // short there.
        for (int step = 0; step < 200; ++step) {
            lid.Swing(0.02f);
        }
        EXPECT_EQ(lid.State, MysteryBoxPart::States::Opened);
        EXPECT_EQ(lid.Angle(), limit);
    }
}

// Builds the mystery box's screen with a prize table of the test's choosing. The piles and the
// name are siblings of the box, which is why its paths begin with "../", while the lid and the
// turner are its children.
class MysteryBoxTest : public EngineTest {
protected:
    /// With `turnerBelow` the box turns by a child, as the game's screen has it, so that the box keeps its tilt.
    MysteryBox& Box(std::string_view prizes, bool turnerBelow = false) {
        // The prize text goes between the brackets of the reward table, and the table is in place
        // before the box that draws from it is made.
        Spawn(fmt::format(R"({{"components": {{"RewardsManager": {{"MysteryBoxRewards": [{}]}}}}}})", prizes));
        // The turner's JSON ends up in exactly one of two places: among the box's own components,
        // where it needs the trailing comma, or in the Turner child. It is passed as an argument
        // and not as a format string, so its braces are not doubled.
        const std::string_view turner = R"("RotateGUI": {"Speed": 40, "Axis": [0, 1, 0]})";
        SceneObject& root = Spawn(fmt::format(R"({{"name": "Screen", "children": [
            {{"name": "Box", "components": {{{}
             "MysteryBox": {{"BoxParts": ["Lid"], "NameText": "../Name", "TargetAngle": 180, "RotSpeed": 250,
                            "Items": [{{"Type": "Virezure", "Item": "../Small", "Count": 500}},
                                      {{"Type": "Virezure", "Item": "../Medium", "Count": 1000}},
                                      {{"Type": "Virezure", "Item": "../Large", "Count": 2000}},
                                      {{"Type": "Virezure", "Item": "../Huge", "Count": 0}},
                                      {{"Type": "Bucks", "Item": "../Buck"}}]}}}},
             "children": [{{"name": "Turner", "components": {{{}}}}},
                          {{"name": "Lid", "components": {{"MysteryBoxPart": {{"RotSpeed": 200, "Limit": 90}}}}}}]}},
            {{"name": "Name", "components": {{"GUI3DText": {{"Text": "unchanged", "DynamicText": true}}}}}},
            {{"name": "Small"}}, {{"name": "Medium"}}, {{"name": "Large"}}, {{"name": "Huge"}}, {{"name": "Buck"}}]}})",
                                              turnerBelow ? "" : std::string(turner) + ",", turnerBelow ? turner : ""));
        RunFrames(2);
        return *root.GetTransform().Find("Box")->Object().GetComponent<MysteryBox>();
    }

    // Piles are looked up from the box's parent, and the answer is the pile's own active flag,
    // whatever the state of the objects above it.
    static bool On(const MysteryBox& box, std::string_view name) {
        return box.GetTransform().Parent()->Find(name)->Object().ActiveSelf();
    }
};

TEST_F(MysteryBoxTest, OpensOnlyOnItsAngleAndShowsEveryPileUpToThePrize) {
    MysteryBox& box = Box(R"({"Type": "Virezure", "TextId": "Virezure", "Count": 1500})");
    const int cash = PlayerAccount::GameData()->PlayerSoftCash();
    EXPECT_FALSE(On(box, "Small")) << "the prizes hide until the box opens";
    box.Open();
    RunFrames(3);
    EXPECT_EQ(box.State, MysteryBox::States::Opening) << "the lid waits for the box to face the player";
    // Half a turn at 250 degrees per second takes about 0.72 s and the lid's 90 degrees at 200
    // take 0.45 s, so 3 s cover both with room to spare.
    RunSeconds(3.0);
    ASSERT_EQ(box.State, MysteryBox::States::Opened);
    EXPECT_TRUE(On(box, "Small") && On(box, "Medium") && On(box, "Large")) << "1500 shows the 500, 1000 and 2000 piles";
    // The Huge pile has a count of 0 and Buck belongs to another reward type, so neither takes
    // part in a Virezure prize.
    EXPECT_FALSE(On(box, "Huge"));
    EXPECT_FALSE(On(box, "Buck"));
    EXPECT_EQ(PlayerAccount::GameData()->PlayerSoftCash(), cash + 1500) << "one prize, paid once";
    // More frames with the box already open would show up a reward that is granted again on later
    // frames.
    RunSeconds(1.0);
    EXPECT_EQ(PlayerAccount::GameData()->PlayerSoftCash(), cash + 1500);
}

TEST_F(MysteryBoxTest, ATurnerBelowTheBoxTurnsItToThePlayerBeforeTheLidOpens) {
    MysteryBox& box = Box(R"({"Type": "Virezure", "TextId": "Virezure", "Count": 500})", true);
    const auto& lid = *box.GetTransform().Find("Lid")->Object().GetComponent<MysteryBoxPart>();
    const auto& turner = *box.GetTransform().Find("Turner")->Object().GetComponent<RotateGUI>();
    box.Open();
    RunFrames(3);
    EXPECT_EQ(lid.State, MysteryBoxPart::States::Closed) << "the lid waits for the turner to face the player";
    // Goes frame by frame and stops at the first frame that finds the lid no longer closed, so the
    // angle checked next is the one at which the lid began to open. The cap of 300 frames ends the
    // wait if it never does.
    for (int frame = 0; frame < 300 && lid.State == MysteryBoxPart::States::Closed; ++frame) {
        RunFrames();
    }
    EXPECT_FLOAT_EQ(turner.Angle(), 180.0f) << "the lid opens once the box faces the player";
    RunSeconds(3.0);
    EXPECT_EQ(box.State, MysteryBox::States::Opened);
}

TEST_F(MysteryBoxTest, AnEmptyPrizeTableStillOpensTheBoxButGrantsNothing) {
    MysteryBox& box = Box("");
    const int cash = PlayerAccount::GameData()->PlayerSoftCash();
    box.Open();
    RunSeconds(3.0);
    EXPECT_EQ(box.State, MysteryBox::States::Opened);
    EXPECT_EQ(PlayerAccount::GameData()->PlayerSoftCash(), cash);
    // This is the text the scene gave it, so no prize name was written over it.
    EXPECT_EQ(box.NameText->Text, "unchanged");
}

// Sets up the bonus banner behind a gate in a given state and reports which text an event brings
// up.
class BonusNotificationTest : public EngineTest {
protected:
    BonusNotificationGUI& Banner(std::string_view gate) {
        // The table gives distinct words to a handful of ids, so the word shown tells which id the
        // banner asked for. An id left out of it comes out as the bad-text marker. It is written
        // before the banner is spawned, for the banner's texts come from it.
        WriteAsset("Localization/Global/BonusNotifications.xml", R"(<?xml version="1.0"?><localization><locales>
            <locale id="1" text="one"/><locale id="4" text="four"/><locale id="6" text="six"/>
            <locale id="10" text="ten"/><locale id="12" text="twelve"/></locales></localization>)");
        LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
        Spawn(R"({"components": {"GameModeManager": {}}})");
        // StartOnActivate is off so that the banner stays away until an event calls it; otherwise
        // Shown could not tell an ignored event from an accepted one. PopTransition "." points at
        // the transition on the banner's own object.
        SceneObject& root = Spawn(fmt::format(R"({{"name": "Banner", "components": {{
            "GUI3DPopFrontTransition": {{"StartOnActivate": false, "TimerToEnd": 1.2}},
            "BonusNotificationGUI": {{"BonusMultiplierGUI": "Gate", "PopTransition": ".", "BonusText": "Text"}}}},
            "children": [{{"name": "Gate", "components": {{"BonusMultiplierGUI": {{"CurrentState": "{}"}}}}}},
                         {{"name": "Text", "components": {{"GUI3DText": {{"DynamicText": true}}}}}}]}})",
                                              gate));
        RunFrames(2);
        return *root.GetComponent<BonusNotificationGUI>();
    }

    /// The banner's text once it has gone, or "" when it did not come.
    static std::string Shown(BonusNotificationGUI& banner, const GameEvent& event) {
        // Text and state are put back first, so that what an earlier event left behind cannot pass
        // for the answer to this one.
        banner.BonusText->SetText("");
        banner.CurrentState = GUI3DTransition::States::Hide;
        // No frame runs between the dispatch and the check, so the banner has to react within the
        // dispatch itself.
        GameEventDispatcher::Dispatch(nullptr, event);
        return banner.CurrentState == GUI3DTransition::States::Hide ? "" : banner.BonusText->Text;
    }
};

TEST_F(BonusNotificationTest, NamesTheVehicleAndTheRideOnAnotherOfTheSameKind) {
    BonusNotificationGUI& banner = Banner("Hide");
    // The event carries the new vehicle and then the one before it. Jetpack after None gives "one"
    // and Bird after Jetpack gives "four", but Jetpack after Jetpack gives "six", a text of its
    // own for the same kind twice.
    EXPECT_EQ(Shown(banner, VehicleEquippedEvent(VehicleType::Jetpack, VehicleType::None)), "one");
    EXPECT_EQ(Shown(banner, VehicleEquippedEvent(VehicleType::Bird, VehicleType::Jetpack)), "four");
    EXPECT_EQ(Shown(banner, VehicleEquippedEvent(VehicleType::Jetpack, VehicleType::Jetpack)), "six");
    // This vehicle has no banner, so the state stays at Hide and Shown gives back nothing.
    EXPECT_EQ(Shown(banner, VehicleEquippedEvent(VehicleType::JetpackBomb, VehicleType::None)), "");
    EXPECT_EQ(Shown(banner, MissionEvent(MissionEvent::SHIELD_USED, 1)), "twelve");
    // The banner does come for this mission, but its id has no entry in the test's table, so the
    // marker stands in for the text.
    EXPECT_EQ(Shown(banner, MissionEvent(MissionEvent::GOT_LUCKY_BREAK, 1)), "!BAD TEXT!") << "a missing text";
}

TEST_F(BonusNotificationTest, WhileTheGateStandsOnlyPickupsAreNamed) {
    BonusNotificationGUI& banner = Banner("Show");
    // This event and the next gave "one" and "twelve" with the gate at Hide; here the gate alone
    // makes the difference.
    EXPECT_EQ(Shown(banner, VehicleEquippedEvent(VehicleType::Jetpack, VehicleType::None)), "");
    EXPECT_EQ(Shown(banner, MissionEvent(MissionEvent::SHIELD_USED, 1)), "");
    // The event carries a real item, fetched through its base type Item. The assertion below stops
    // the test before a null one could be dispatched.
    Item* box = Spawn(R"({"components": {"ItemMysteryBox": {"itemType": "MysteryBox"}}})").GetComponent<Item>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Shown(banner, ItemCollectedEvent(box, "")), "ten");
}

using MarkerMoveTest = EngineTest;

TEST_F(MarkerMoveTest, EndsExactlyOnItsDestinationOnceAndAtOnceWithNowhereToGo) {
    struct Case {
        Vec3 From, To;
        float Time;
    };
    // The cases are a trip of 260 units in 0.8 s, a full second with no distance to cover, and a
    // distance with no time to cover it in.
    for (const Case& test : {Case{{-195, -62, 0}, {65, -62, 0}, 0.8f}, Case{{10, 10, 0}, {10, 10, 0}, 1.0f},
                             Case{{0, 0, 0}, {100, 0, 0}, 0.0f}}) {
        SceneObject& marker =
            Spawn(R"({"name": "Marker", "components": {"MarkerMoveTransition": {"StartOnActivate": false}}})");
        auto& move = *marker.GetComponent<MarkerMoveTransition>();
        move.TimeToEnd = test.Time;
        int ends = 0;
        // Added before the start, because a marker with nowhere to go may end at once, and a
        // handler added later would miss that end.
        move.TransitionEndEvent.Add({&move, [&ends](const GUI3DOnTransitionEndEvent&) { ++ends; }});
        move.SetValues(test.From.x, test.From.y, 0.0f, test.To.x, test.To.y, 0.0f);
        move.StartIntroTransition(true);
        // The extra half second leaves time for a second end event to arrive, which would bring
        // the count to 2.
        RunSeconds(test.Time + 0.5);
        EXPECT_EQ(marker.GetTransform().LocalPosition().x, test.To.x) << test.Time;
        EXPECT_EQ(ends, 1) << "from " << test.From.x << " to " << test.To.x;
        Destroy(&marker);
        RunFrames();
    }
}

class LevelUpBonusTest : public EngineTest {};

TEST_F(LevelUpBonusTest, AKindWithoutASlotShowsNothingAndKeepsTheName) {
    SceneObject& root = Spawn(R"({"name": "Card", "components": {"LevelUpBonus": {"Name": "Name",
        "Items": [{"Type": "Shield", "ItemMesh": "Shield"}]}},
        "children": [{"name": "Name", "components": {"GUI3DText": {"Text": "before", "DynamicText": true}}},
                     {"name": "Shield"}]})");
    RunFrames(2);
    LevelUpBonus& bonus = *root.GetComponent<LevelUpBonus>();
    const int cash = PlayerAccount::GameData()->PlayerSoftCash();
    // The card has a slot for Shield and none for this kind. Nothing changes on screen, yet the
    // 600 must be in the account straight after the call, as SetReward grants the reward as well
    // as showing it.
    bonus.SetReward(RewardsManager::Reward(RewardsManager::RewardType::Virezure, "Rewards", "Virezure", 0, 600));
    EXPECT_EQ(bonus.Name->Text, "before");
    EXPECT_EQ(PlayerAccount::GameData()->PlayerSoftCash(), cash + 600) << "granted all the same";
    EXPECT_FALSE(root.GetTransform().Find("Shield")->Object().ActiveSelf());
    // The same card then takes a kind it has a slot for, so the earlier miss must not have left it
    // unable to show anything.
    bonus.SetReward(RewardsManager::Reward(RewardsManager::RewardType::Shield, "Rewards", "Shield", 200, 1));
    EXPECT_TRUE(root.GetTransform().Find("Shield")->Object().ActiveSelf());
    EXPECT_NE(bonus.Name->Text, "before");
}

TEST_F(LevelUpBonusTest, AScarfShowsOnlyAsItsModel) {
    struct Case {
        std::string_view Slot;
        bool Shown;
    };
    // The slot's text goes straight into the item's JSON. ItemMesh names the scarf's model in the
    // scene, while Item names a flat picture, which a scarf does not use.
    for (const Case& test : {Case{R"("ItemMesh": "Scarf")", true}, Case{R"("Item": "Icon")", false}}) {
        SceneObject& root = Spawn(fmt::format(R"({{"name": "Card", "components": {{"LevelUpBonus": {{"Name": "Name",
            "Items": [{{"Type": "Scarf", {}}}]}}}},
            "children": [{{"name": "Name", "components": {{"GUI3DText": {{"Text": "before", "DynamicText": true}}}}}},
                         {{"name": "Icon", "components": {{"GUI3DObject": {{"CreateOwnMesh": true, "Skin": "Star_Icon"}}}}}},
                         {{"template": "Models/Gear/Scarf/Scarf", "name": "Scarf"}}]}})",
                                              test.Slot));
        RunFrames(2);
        LevelUpBonus& bonus = *root.GetComponent<LevelUpBonus>();
        bonus.SetReward(RewardsManager::Reward(RewardsManager::RewardType::Scarf, "Rewards", "Scarf", 4301, 1));
        // One comparison covers both cases: the name changes exactly when the scarf is shown.
        EXPECT_EQ(bonus.Name->Text != "before", test.Shown) << test.Slot;
        if (!test.Shown) {
            EXPECT_FALSE(root.GetTransform().Find("Icon")->Object().GetComponent<GUI3DObject>()->IsVisible())
                << "a scarf has no picture to show";
        } else {
            const SceneObject& scarf = root.GetTransform().Find("Scarf")->Object();
            EXPECT_TRUE(scarf.ActiveSelf());
            for (Renderer* renderer : scarf.GetComponentsInChildren<Renderer>()) {
                EXPECT_EQ(renderer->SharedMaterial()->GetColor("_TintColor"), Color::WHITE);
            }
        }
        // The card goes before the next case, so that the two cards never stand in the scene
        // together.
        Destroy(&root);
        RunFrames();
    }
}

TEST_F(LevelUpBonusTest, GearShowsAsItsModelOnTheScreensOwnLayerUntilTheScreenGoes) {
    SceneObject& root =
        Spawn(R"({"name": "Card", "components": {"LevelUpBonus": {"Name": "Name", "ModelContainer": "Box",
        "Items": [{"Type": "ShopItem", "Item": "Icon"}]}},
        "children": [{"name": "Name", "components": {"GUI3DText": {"Text": "before", "DynamicText": true}}},
                     {"name": "Icon", "components": {"GUI3DObject": {"CreateOwnMesh": true, "Skin": "Star_Icon"}}},
                     {"name": "Box"}]})");
    RunFrames(2);
    LevelUpBonus& bonus = *root.GetComponent<LevelUpBonus>();
    // The slot names only a picture, so the model has to be made by the card itself and hung below
    // ModelContainer, the Box object.
    bonus.SetReward(RewardsManager::Reward(RewardsManager::RewardType::ShopItem, "Rewards", "Hat", 4201, 1));
    const SceneObject* model = bonus.Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Parent(), &root.GetTransform().Find("Box")->Object());
    EXPECT_EQ(model->Layer(), LayerNamed("GUISpecial"));
    EXPECT_FALSE(root.GetTransform().Find("Icon")->Object().GetComponent<GUI3DObject>()->IsVisible())
        << "the model stands in for the picture";
    EXPECT_NE(bonus.Name->Text, "before");

    // Switching the screen off must make the card let go of its model within a frame. The pointer
    // taken above is not used again after this.
    root.SetActive(false);
    RunFrames();
    EXPECT_EQ(bonus.Model(), nullptr);
}

using ButtonReminderTest = EngineTest;

/// Asks for the sprint reminder while its scene is being made, before the button's transition exists, as the track
/// does at the run's start.
class EarlySprintReminder final : public Component {
protected:
    // The instance is used without a null check, so ButtonUsageReminderGUI has to be created
    // first; the scene below lists it ahead of this component.
    void OnCreated() override { ButtonUsageReminderGUI::Instance()->ShowSprintReminder(); }
};

// Registered so that the JSON scene can name it.
REGISTER_COMPONENT(EarlySprintReminder);

TEST_F(ButtonReminderTest, AReminderAskedForBeforeItsButtonIsMadeStillComesIn) {
    // The reminder sits on the root and the transition on a child, so the request made by the
    // root's second component comes before the child's transition is ready.
    SceneObject& root = Spawn(R"({"name": "Reminder", "components": {
        "ButtonUsageReminderGUI": {"rightButtonTransition": "Right", "rightButton": "Right", "rightText": "Right/Text"},
        "EarlySprintReminder": {}},
        "children": [{"name": "Right", "components": {"GUI3DButton": {}, "GUI3DPopFrontTransition": {"StartOnActivate": false}},
                      "children": [{"name": "Text", "components": {"GUI3DText": {"DynamicText": true}}}]}]})");
    RunSeconds(1.0);
    const GUI3DTransition& pill = *root.GetTransform().Find("Right")->Object().GetComponent<GUI3DTransition>();
    EXPECT_EQ(NameOf(pill.CurrentState), "Show") << "the pill came in";
    // Inactive objects are searched too, so that a part of the button left switched off is not
    // passed over.
    for (const Renderer* renderer : root.GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        EXPECT_TRUE(renderer->Enabled()) << renderer->Object().Name() << " is drawn";
    }
    EXPECT_EQ(ButtonUsageReminderGUI::Instance()->rightText->Text, "Hold");
    EXPECT_TRUE(ButtonUsageReminderGUI::Instance()->RightBlinking());
}

TEST_F(ButtonReminderTest, TheSprintReminderPulsesUntilPressedAndHidesAfterTenSeconds) {
    SceneObject& root = Spawn(R"({"name": "Reminder", "components": {"ButtonUsageReminderGUI": {
        "rightButton": "Right", "rightText": "Right/Text", "curve": [[0, 1], [0.5, 1.3], [1, 1]]}},
        "children": [{"name": "Right", "components": {"GUI3DButton": {}},
                      "children": [{"name": "Text", "components": {"GUI3DText": {"DynamicText": true}}}]}]})");
    RunFrames(2);
    ButtonUsageReminderGUI& reminder = *ButtonUsageReminderGUI::Instance();
    reminder.ShowSprintReminder();
    EXPECT_EQ(reminder.rightText->Text, "Hold");
    // The curve peaks at 1.3 half a second in, so asking for more than 1.1 leaves room for the
    // frame steps while still ruling out a button at rest.
    RunSeconds(0.5);
    EXPECT_TRUE(reminder.RightBlinking());
    EXPECT_GT(root.GetTransform().Find("Right")->LocalScale().x, 1.1f) << "the button pulses";
    // Raises the button's event directly, with no key or touch involved. The checks follow without
    // a frame in between, so both the pulse and the scale must be put back by the handler itself.
    reminder.rightButton->PressEvent.Raise(GUI3DOnPressEvent(reminder.rightButton.Get()));
    EXPECT_FALSE(reminder.RightBlinking()) << "a press stops the pulse";
    EXPECT_EQ(root.GetTransform().Find("Right")->LocalScale().x, 1.0f);
    // Showing it again starts the time afresh. The checks at 9.5 s and 10.5 s close in on the ten
    // seconds from both sides.
    reminder.ShowSprintReminder();
    RunSeconds(9.5);
    EXPECT_TRUE(reminder.RightBlinking());
    RunSeconds(1.0);
    EXPECT_FALSE(reminder.RightBlinking()) << "gone after ten seconds";
}

/// Reads the rider's controls every frame, as his own Tick does while he rides; he himself stands still, for there is
/// no track here to ride on.
class ReadsTheRidersControls final : public Component {
    // Needs the avatar to exist by the time it ticks, so the characters are spawned ahead of it.
    void Tick() override { CharHelper::GetAvatar()->GetInput()->UpdateInput(); }
};

REGISTER_COMPONENT(ReadsTheRidersControls);

TEST_F(ButtonReminderTest, ThePressOfTheRunsOwnButtonEndsThatButtonsPulseAndNotTheOthers) {
    Spawn(R"({"template": "Run/Characters"})");
    PlayerAvatar& player = *CharHelper::GetAvatar();
    player.Reset(true, true);
    // Disabled after the reset, he leaves the reading of his controls to the component spawned
    // next.
    player.SetEnabled(false);
    Spawn(R"({"components": {"ReadsTheRidersControls": {}}})");
    const SceneObject& root = Spawn(R"({"name": "Reminder", "components": {"ButtonUsageReminderGUI": {
        "leftButton": "Left", "rightButton": "Right", "curve": [[0, 1], [0.5, 1.3], [1, 1]]}},
        "children": [{"name": "Left", "components": {"GUI3DButton": {}}},
                     {"name": "Right", "components": {"GUI3DButton": {}}}]})");
    RunFrames(2);
    ButtonUsageReminderGUI& reminder = *ButtonUsageReminderGUI::Instance();
    const auto pulsing = [&reminder](bool right) { return right ? reminder.RightBlinking() : reminder.LeftBlinking(); };
    const auto scale = [&root](bool right) { return root.GetTransform().Find(right ? "Right" : "Left")->LocalScale(); };
    // The 30 s are far longer than the test runs, so a pulse that stops was stopped by a key and
    // not by running out of time. The half second brings the pulse to the peak of its curve.
    const auto show = [this, &reminder](bool right) {
        if (right) {
            reminder.ShowRight("Hold", 30.0f);
        } else {
            reminder.ShowLeft("Brake", 30.0f);
        }
        RunSeconds(0.5);
    };
    // The key is down for one frame and up for the next, so the input sees both the press and the
    // release, and the next tap counts as a new press.
    const auto tap = [this](Key key) {
        RawInput::SetKey(key, true);
        RunFrames(1);
        RawInput::SetKey(key, false);
        RunFrames(1);
    };
    // Keys, a pad's buttons and the screen's halves come to the same two buttons in the rider's input: X and Z stand
    // for them all here.
    for (const auto& [key, right] : {std::pair{Key::X, true}, std::pair{Key::Z, false}}) {
        const std::string what = right ? "jump" : "brake";
        // First the key is tried against the other button's reminder, which must go on pulsing:
        // for X that is the left one, for Z the right one.
        show(!right);
        tap(key);
        EXPECT_TRUE(pulsing(!right)) << what << " is not the other button";

        show(right);
        // Stops here if there is no pulse, for the scale of 1 checked after the tap would then
        // prove nothing.
        ASSERT_GT(scale(right).x, 1.1f) << what << ": the button pulses";
        tap(key);
        EXPECT_FALSE(pulsing(right)) << what;
        EXPECT_EQ(scale(right), Vec3(1.0f)) << what << " puts the button back at rest";
    }
}

using LevelStatusTest = EngineTest;

TEST_F(LevelStatusTest, TheBarOfTheLevelsStarCountShowsTheStarsEarned) {
    PlayerAccount::GameData()->SetLevel(5);
    PlayerAccount::GameData()->CurrentXP = 2;
    Spawn(R"({"components": {"LevelUpManager": {}}})");
    RunFrames(1);
    LevelUpManager::Instance()->Reset();
    // The star count comes from the game's own table, so the test follows changes to it as long as
    // the level has between 2 and 6 stars, the bars built below.
    const int stars = LevelUpManager::GetXPCountForLevel(5);
    // Bars of 2 to 6 stars, in that order; the one that fits is the one of `stars` stars.
    std::string bars;
    // Writes the paths the bars refer to, such as "B3/S0" for a lit star and "B3/D0" for its unlit
    // twin. The loop after this one creates the objects under the same names, so the two have to
    // change together.
    for (int count = 2; count <= 6; ++count) {
        std::string on;
        std::string off;
        for (int i = 0; i < count; ++i) {
            on += fmt::format(R"({}"B{}/S{}")", i ? ", " : "", count, i);
            off += fmt::format(R"({}"B{}/D{}")", i ? ", " : "", count, i);
        }
        bars += fmt::format(R"({}{{"Stars": [{}], "DisabledStars": [{}], "Level": "Level"}})", count > 2 ? ", " : "",
                            on, off);
    }
    std::string children;
    for (int count = 2; count <= 6; ++count) {
        std::string stars;
        for (int i = 0; i < count; ++i) {
            stars += fmt::format(
                R"({}{{"name": "S{}", "components": {{"GUI3DObject": {{}}}}}}, {{"name": "D{}", "components": {{"GUI3DObject": {{}}}}}})",
                i ? ", " : "", i, i);
        }
        // Each bar starts with a comma because the Level object already stands first in the list
        // of children, whereas the list of bars above has nothing before its first entry.
        children += fmt::format(R"(, {{"name": "B{}", "children": [{}]}})", count, stars);
    }
    SceneObject& panel = Spawn(fmt::format(
        R"({{"name": "Panel", "components": {{"LevelStatus": {{"LevelBars": [{}]}}}},
            "children": [{{"name": "Level", "components": {{"GUI3DText": {{"DynamicText": true}}}}}}{}]}})",
        bars, children));
    RunFrames(2);
    const LevelStatus& status = *panel.GetComponent<LevelStatus>();
    // The bars begin at 2 stars, so the bar for 3 stars, say, has index 1. The assertion stops the
    // test before it looks at stars of the wrong bar.
    ASSERT_EQ(status.CurrentLevelBar(), stars - 2);
    for (int i = 0; i < stars; ++i) {
        const auto* on =
            panel.GetTransform().Find(fmt::format("B{}/S{}", stars, i))->Object().GetComponent<GUI3DObject>();
        const auto* off =
            panel.GetTransform().Find(fmt::format("B{}/D{}", stars, i))->Object().GetComponent<GUI3DObject>();
        // CurrentXP is 2, so the first two places show the lit star and the rest the unlit one; no
        // place shows both.
        EXPECT_EQ(on->IsVisible(), i < 2) << "star " << i;
        EXPECT_EQ(off->IsVisible(), i >= 2) << "star " << i;
    }
    EXPECT_EQ(panel.GetTransform().Find("Level")->Object().GetComponent<GUI3DText>()->Text, "5");
}

TEST_F(LevelStatusTest, TheLevelStarFillsWithTheLevelsStarsAndIsFullWhileALevelUpIsShown) {
    PlayerAccount::GameData()->SetLevel(5);
    PlayerAccount::GameData()->CurrentXP = 2;
    Spawn(R"({"components": {"LevelUpManager": {}}})");
    RunFrames(1);
    LevelUpManager& levels = *LevelUpManager::Instance();
    levels.Reset();
    // Gives the star a fill material of the test's own, written before the star that names it is
    // spawned.
    WriteAsset("Materials/Test/StarFill.json", R"({"shader": "GUI/Fill"})");
    SceneObject& star =
        Spawn(R"({"name": "Star", "components": {"LevelStarGUI": {"levelText": "Level", "Fill": "Fill"}},
        "children": [{"name": "Level", "components": {"GUI3DText": {"NumericField": true}}},
                     {"name": "Fill", "components": {"MeshRenderer": {"Materials": ["Test/StarFill"]}}}]})");
    RunFrames(2);
    const GUI3DText& text = *star.GetTransform().Find("Level")->Object().GetComponent<GUI3DText>();
    // Kept as a reference so that the height can be read again after the level changes, from the
    // same material.
    const Material& fill = *star.GetTransform().Find("Fill")->Object().GetComponent<Renderer>()->SharedMaterial();
    // Guards the division below.
    ASSERT_GT(levels.XP_Count(), 0);
    EXPECT_EQ(text.Number, 5);
    // The fill is the share of the level's stars already earned; with 4 stars to earn, for
    // instance, 2 would give 0.5.
    EXPECT_FLOAT_EQ(fill.GetFloat("_Height"), 2.0f / static_cast<float>(levels.XP_Count()));

    // The level just reached is not yet the one shown: the star of the old level stands full.
    levels.SetLastLevel(4);
    // The star takes up the changed level on its next frame, so one has to run before the checks.
    RunFrames();
    EXPECT_EQ(text.Number, 4);
    EXPECT_FLOAT_EQ(fill.GetFloat("_Height"), 1.0f);
}

}  // namespace
}  // namespace vallundo
