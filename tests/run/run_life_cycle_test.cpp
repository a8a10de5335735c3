/*
 * Drives the loaded InGame scene through starting, collecting, dying, restarting and pausing, and
 * checks the account, the item pools and the screens afterwards. The fixture picks a location,
 * loads the scene, which starts a run by itself, and removes the scene's GUI before a case begins.
 * Cases then set the avatar's flags, call the game logic directly and step frames where a result
 * needs time. Those that depend on screens spawn a small GUI of their own first, since both the
 * resurrect offer and pausing behave differently without a HUD. Balances and counters are compared
 * with values read beforehand, because the account and the config outlive a single run.
 */
#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "core/config_params.h"
#include "core/events/game_events.h"
#include "core/save/player_account.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "items/item_factory.h"
#include "items/pickups/pickups.h"
#include "run/early_start_manager.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "run/level_start_preferences.h"
#include "run/pause_manager.h"
#include "screens/hud/friend_highscore.h"
#include "shop/shop.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// Counts how often its panel was asked to come in.
class CountedTransition final : public GUI3DTransition {
public:
    // Replaces the base intro without calling it, so a request is counted but no panel animation
    // starts.
    void StartIntroTransition(bool) override { ++intros; }

    int intros = 0;
};

// Registration lets the early start case name this type as a component in its JSON.
REGISTER_COMPONENT(CountedTransition);

/// The real run scene, in the endless run.
class RunLifeCycleTest : public EngineTest {
protected:
    RunLifeCycleTest() {
        // The location has to be chosen before the load, because loading the scene already starts
        // the run.
        LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
        // Read before the load for the same reason: the start counts as a play, and the first case
        // expects exactly one more than this.
        plays = ConfigParams::Instance()->PlaysCount;
        // The run as it goes on after its opening film.
        WriteAsset("Run/Introduction.json", R"({"name": "Introduction", "active": false})");
        // A constructor cannot use the fatal ASSERT form, so a failed load is recorded here and
        // the body goes on.
        EXPECT_TRUE(Scenes::LoadNow("InGame"));
        // These cases bring small screens of their own in place of the scene's.
        if (SceneObject* gui = FindObject("GUI")) {
            Destroy(gui);
        }
        RunFrames(2);
    }

    // These three dereference anew on each call and check nothing, so they may be used only while
    // the account and the scene's avatar exist.
    static GameData& Save() { return *PlayerAccount::GameData(); }
    static PlayerAvatar& Player() { return *CharHelper::GetAvatar(); }
    static AvatarFlags& Flags() { return *Player().GetFlags(); }

    int plays = 0;
};

// Two end calls in a row stand for one death. Without screens there is no offer to wait for, and
// whichever of the two calls pays, the other must add nothing to the cash or to the death count.
TEST_F(RunLifeCycleTest, TheSceneStartsAnEndlessRunAndItsLastDeathPaysOnce) {
    EXPECT_EQ(GameModeManager::GetMode(), GameMode::Normal);
    EXPECT_TRUE(GameLogic::Started());
    EXPECT_EQ(ConfigParams::Instance()->PlaysCount, plays + 1);
    ASSERT_NE(CharHelper::GetAvatar(), nullptr);

    const int skullies = Save().PlayerSoftCash();
    const int bucks = Save().PlayerHardCash();
    const int deaths = ConfigParams::Instance()->DeathsCount;
    // The counts are assigned rather than added to, so whatever the avatar picked up during the
    // fixture's frames cannot disturb the sums.
    Flags().collectedCoins = 37;
    Flags().collectedBucks = 2;
    GameLogic& logic = *GameLogic::Instance();
    logic.EndGame();
    logic.EndGameNoResurrect();
    EXPECT_EQ(Save().PlayerSoftCash(), skullies + 37);
    EXPECT_EQ(Save().PlayerHardCash(), bucks + 2);
    EXPECT_EQ(ConfigParams::Instance()->DeathsCount, deaths + 1);

    // The reset must make paying possible again. The coins are set after it and belong to the new
    // run: 37 from the first and 5 from the second make 42.
    logic.Reset();
    Flags().collectedCoins = 5;
    logic.EndGameNoResurrect();
    EXPECT_EQ(Save().PlayerSoftCash(), skullies + 42) << "the next run pays its own";
}

TEST_F(RunLifeCycleTest, ASkullyThatThePlayerTakesCountsAndTellsTheMissions) {
    std::vector<std::string> heard;
    // One listener per event name writes into the same list, so a single pickup has to raise both
    // the general item event and the mission one.
    for (const std::string_view name : {ItemCollectedEvent::EVENT_ID, MissionSkulliesEvent::SKULLIES_COLLECTED}) {
        GameEventDispatcher::AddListener(
            name, [&heard](const Referable*, const GameEvent& event) { heard.emplace_back(event.Name()); });
    }
    const int before = Flags().collectedCoins;
    const Vec3 ahead = Player().GetTransform().Position() + Vec3(0, 0, 3);
    Item& skully = *ItemFactory::Instance()->CreateItem("skully", ahead, Quat(), ONE, false);
    // The hit is called directly and no frame runs in between, so the count rises by this one
    // skully and not by others that the player might ride into.
    skully.HitByAvatar(Player(), nullptr);
    EXPECT_EQ(Flags().collectedCoins, before + 1);
    // A superset check leaves the order of the two events open and allows further entries in the
    // list.
    EXPECT_THAT(heard, testing::IsSupersetOf({"itemCollected", "skulliescollected"}));

    auto& nitro = *Spawn(R"({"components": {"ItemNitro": {"itemId": "nitro", "fuel": 25}}})").GetComponent<ItemNitro>();
    // 90 in the tank and 25 from the item would make 115. The expected 100 shows that the tank is
    // capped.
    Flags().nitroFuel = 90.0f;
    nitro.HitByAvatar(Player(), nullptr);
    EXPECT_EQ(Flags().nitroFuel, 100.0f);

    // No vehicle is active here, so the item has nothing to fill, yet it must still count as
    // collected.
    auto& fuel = *Spawn(R"({"components": {"ItemFuel": {"itemId": "fuel"}}})").GetComponent<ItemFuel>();
    fuel.HitByAvatar(Player(), nullptr);
    EXPECT_TRUE(fuel.Collected()) << "taken without a vehicle, it fills nothing";
}

TEST_F(RunLifeCycleTest, AThrownPickupThatDriftsOffTheTrackIsTurnedBack) {
    const TrackChunkHitInfo& below = Player().LastChunkBelowHitInfo();
    ASSERT_TRUE(below.chunk);
    // The waypoint's tangent serves as the direction across the track, so a positive speed along
    // it leads away from the edge chosen below.
    const Vec3 side = below.waypoint.Tangent();
    // Three units past the edge and four above the ground: with a half width of 5, the pickup
    // starts 8 units to the side of the hit point.
    const Vec3 beyondEdge = below.hitPoint + side * (below.waypoint.halfWidth + 3.0f) + Vec3(0, 4, 0);
    const auto thrown = [&](float outward) {
        auto& pickup =
            dynamic_cast<ItemPickup&>(*ItemFactory::Instance()->CreateItem("skully", beyondEdge, Quat(), ONE, false));
        pickup.Throw(side * outward, ZERO, 1.0f, 10.0f);
        return pickup.GetComponent<RigidBody>();
    };
    // Both start at the same point beyond the edge and differ only in the sign of their sideways
    // speed.
    RigidBody& leaving = *thrown(6.0f);
    RigidBody& returning = *thrown(-6.0f);
    RunFrames(1);
    EXPECT_LT(Dot(leaving.Velocity(), side), 0.0f) << "its sideways motion is mirrored";
    EXPECT_LT(Dot(returning.Velocity(), side), 0.0f) << "one on its way back is left alone";
    // The sign alone would also accept a pickup that was slowed or pushed. Staying within 0.5 of
    // -6 shows that its speed was really left alone.
    EXPECT_NEAR(Dot(returning.Velocity(), side), -6.0f, 0.5f);
}

TEST_F(RunLifeCycleTest, AnItemThatThePlayerSmashesLeavesItsChunkAndTellsTheMissions) {
    int destroyed = 0;
    GameEventDispatcher::AddListener(ItemDestroyedEvent::EVENT_ID,
                                     [&destroyed](const Referable*, const GameEvent&) { ++destroyed; });
    Item* placed = nullptr;
    // Takes an item that the track itself placed: it must hang on a chunk and must not be shared.
    // The loop does not stop at the first match, so the last one found is used.
    for (Item* item : FindComponents<Item>()) {
        if (item->attachedChunk && !item->IsShared()) {
            placed = item;
        }
    }
    ASSERT_NE(placed, nullptr);
    placed->DestroyByAvatar(Player());
    EXPECT_EQ(destroyed, 1);
    // The object goes back to its pool instead of being deleted, which is why the pointer may
    // still be read here. Its link to the chunk has to be cleared as well.
    EXPECT_TRUE(placed->InPool());
    EXPECT_FALSE(placed->attachedChunk);
}

TEST_F(RunLifeCycleTest, ABoughtMagnetTakesSkulliesFromFurtherAway) {
    // The position is worked out on each call, because the player moves on during the frames
    // between the two pickups. Both therefore start four units to the player's right.
    const auto besideThePlayer = [] {
        const Transform& player = Player().GetTransform();
        return dynamic_cast<ItemPickup*>(ItemFactory::Instance()->CreateItem(
            "skully", player.Position() + player.Right() * 4.0f, Quat(), ONE, false));
    };
    ItemPickup& far = *besideThePlayer();
    RunFrames(1);
    // The control half: at this distance one frame without a magnet takes nothing, so the later
    // pickup can be put down to the magnet.
    EXPECT_FALSE(far.Collected());

    Save().AddItemsWithoutCounting(Shop::MAGNET_ID, 4, 0);
    // The magnet was written straight into the save, so the shop has to be refreshed before the
    // purchase shows in the run.
    Shop::Instance()->RefreshItems();
    ItemPickup& pulled = *besideThePlayer();
    RunFrames(1);
    EXPECT_TRUE(pulled.Collected());
}

TEST_F(RunLifeCycleTest, RestartsReuseTheItemsInsteadOfMakingMore) {
    GameLogic& logic = *GameLogic::Instance();
    // Runs for two seconds after the reset, so the new track has time to ask for its items before
    // the objects are counted.
    const auto objectsAfterARestart = [&logic, this] {
        logic.Reset();
        RunSeconds(2.0);
        return World::ObjectCount();
    };
    // The pools fill up over the first few runs, as their tracks ask for more.
    objectsAfterARestart();
    objectsAfterARestart();
    // The third restart gives the reference count, and eight more follow it. An item leaked per
    // restart would add up over those eight.
    const int settled = objectsAfterARestart();
    for (int restart = 0; restart < 8; ++restart) {
        objectsAfterARestart();
    }
    // Growth of two percent is tolerated: a count of 1000 may reach 1020. The division is an
    // integer one, so a count below 50 would leave no slack.
    EXPECT_LE(World::ObjectCount(), settled + settled / 50);
}

TEST_F(RunLifeCycleTest, TheEarlyStartIsOfferedToAPlayerWhoOwnsOne) {
    // The panel starts with StartOnActivate off, so finding it on at the end shows that the offer
    // switched it on.
    auto& panel = *Spawn(R"({"components": {"CountedTransition": {"StartOnActivate": false}}})")
                       .GetComponent<CountedTransition>();
    EarlyStartManager::Instance()->EarlyStartTransition = &panel;
    GameLogic& logic = *GameLogic::Instance();
    // The first reset happens without an early start in the inventory and must not ask for the
    // panel. The second differs only in the item added before it.
    logic.Reset();
    EXPECT_EQ(panel.intros, 0);

    Shop::Instance()->AddItemToInventory(Shop::EARLY_START_ID, false);
    logic.Reset();
    EXPECT_EQ(panel.intros, 1);
    EXPECT_TRUE(panel.StartOnActivate);
}

/// Just the screens that the end of a run and the pause lead to.
constexpr std::string_view RUN_SCREENS = R"({
    "name": "GUI", "tag": "GUI", "layer": "GUI",
    "components": {
        "GUI3DManager": {}, "GUI3DTransitionManager": {"ActiveGUI": "Hud"},
        "GUI3DTransitionTable": {"Transitions": [
            {"Name": "GoResurrect", "FromGUI": "Hud", "SwitchToGUI": "Resurrect", "HideOthers": true},
            {"Name": "GoResult", "FromGUI": "Resurrect", "SwitchToGUI": "Result", "HideOthers": true},
            {"Name": "GoMysteryBox", "FromGUI": "Resurrect", "SwitchToGUI": "MysteryBox", "HideOthers": true},
            {"Name": "GoInGameMenu", "FromGUI": "Hud", "SwitchToGUI": "InGameMenu", "HideOthers": true}
        ]}
    },
    "children": [
        {"name": "Hud", "tag": "GUI", "components": {"GUI3D": {"Visible": true}}},
        {"name": "Resurrect", "tag": "GUI", "components": {"GUI3D": {}}},
        {"name": "Result", "tag": "GUI", "components": {"GUI3D": {}}},
        {"name": "MysteryBox", "tag": "GUI", "components": {"GUI3D": {}}},
        {"name": "InGameMenu", "tag": "GUI", "components": {"GUI3D": {}}}
    ]
})";

// With a HUD on screen, the end of the game leads to the resurrect screen first, and payment waits
// until the offer is declined.
TEST_F(RunLifeCycleTest, TheLastDeathOffersAResurrectAndOnlyADeclinedOnePays) {
    WriteAsset("GUI3D/globals.txt", "");
    WriteAsset("GUI3D/skins.txt", "");
    const GUI3DTransitionManager& screens = *Spawn(RUN_SCREENS).GetComponent<GUI3DTransitionManager>();
    RunFrames(2);
    const int skullies = Save().PlayerSoftCash();
    Flags().collectedCoins = 12;
    GameLogic& logic = *GameLogic::Instance();
    logic.EndGame();
    // Half a second lets the switch from one screen to the next go through before the state is
    // read.
    RunSeconds(0.5);
    EXPECT_EQ(screens.CurrentState(), "Resurrect");
    EXPECT_EQ(Save().PlayerSoftCash(), skullies) << "nothing is paid while the offer stands";
    logic.EndGameNoResurrect();
    // Declining again must change nothing: the balance ends 12 higher, not 24.
    logic.EndGameNoResurrect();
    RunSeconds(0.5);
    EXPECT_EQ(screens.CurrentState(), "Result");
    EXPECT_EQ(Save().PlayerSoftCash(), skullies + 12);
}

TEST_F(RunLifeCycleTest, ARunWithAMysteryBoxEndsOnTheBox) {
    WriteAsset("GUI3D/globals.txt", "");
    WriteAsset("GUI3D/skins.txt", "");
    const GUI3DTransitionManager& screens = *Spawn(RUN_SCREENS).GetComponent<GUI3DTransitionManager>();
    RunFrames(2);
    // Both the result and the mystery box can be reached from the resurrect screen, and one
    // collected box is what turns the run's end towards the second.
    Flags().collectedMysteryBoxes = 1;
    GameLogic::Instance()->EndGame();
    RunSeconds(0.5);
    GameLogic::Instance()->EndGameNoResurrect();
    RunSeconds(0.5);
    EXPECT_EQ(screens.CurrentState(), "MysteryBox");
}

TEST_F(RunLifeCycleTest, ADeadPlayerIsNotPaused) {
    WriteAsset("GUI3D/globals.txt", "");
    WriteAsset("GUI3D/skins.txt", "");
    // The screens are there so that the dead player is the reason for the refusal. Without a HUD
    // the pause would be refused anyway.
    Spawn(RUN_SCREENS);
    RunFrames(2);
    Player().Kill(0);
    GameLogic::Instance()->Pause();
    EXPECT_FALSE(PauseManager::Pause());
    EXPECT_FALSE(GameLogic::Instance()->TryToPause());
}

TEST_F(RunLifeCycleTest, LosingTheFocusOnTheHudPausesOnce) {
    WriteAsset("GUI3D/globals.txt", "");
    WriteAsset("GUI3D/skins.txt", "");
    const GUI3DTransitionManager& screens = *Spawn(RUN_SCREENS).GetComponent<GUI3DTransitionManager>();
    RunFrames(2);
    GameLogic& logic = *GameLogic::Instance();
    logic.OnAppFocus(false);
    // Pausing takes effect inside the focus call, before any frame has run, while the menu needs
    // some frames to come in.
    EXPECT_TRUE(PauseManager::Pause());
    EXPECT_FALSE(logic.TryToPause()) << "a second request finds it paused";
    // The wait is counted in frames, and the menu has to arrive although the time scale ends up at
    // 0.
    RunFrames(10);
    EXPECT_EQ(screens.CurrentState(), "InGameMenu");
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(RunLifeCycleTest, TheHudComingBackAfterALostLifeShowsTheHighscoreOnlyWhileNotYetBeaten) {
    Save().Highscore = 500;
    // One score below the stored 500 and one above it, each with a HUD and widget of its own.
    for (const int score : {100, 600}) {
        // Zeroed before the widget is spawned, because it has to start with the highscore still
        // ahead, also in the second round, which inherits the score 100.
        Flags().score = 0;
        FriendHighscore& widget = *Spawn(R"({"name": "Hud", "children": [{"template": "Run/FriendHighscore"}]})")
                                       .GetComponentInChildren<FriendHighscore>();
        RunFrames();
        ASSERT_NE(widget.transition->CurrentState, GUI3DTransition::States::Hide) << "the run starts below it";
        Flags().score = score;
        RunSeconds(1);
        SceneObject* hud = widget.Object().Parent();
        // Switching the HUD off and on again plays the part of its return after a lost life. The
        // widget has to decide anew whether to show itself.
        hud->SetActive(false);
        RunFrames();
        hud->SetActive(true);
        RunSeconds(1);
        // Compares two truths: for 100 the widget must not be hidden, for 600 it must be.
        EXPECT_EQ(widget.transition->CurrentState == GUI3DTransition::States::Hide, score > 500) << score;
        EXPECT_EQ(widget.ClosestHighscore(), 500) << score;
        // Removed before the next round, so that two HUDs do not exist side by side.
        Destroy(hud);
        RunFrames();
    }
}

// No screens are spawned here and the fixture has removed the scene's own, so a pause would leave
// the player without a menu to resume from. Time has to keep running.
TEST_F(RunLifeCycleTest, ARunThatCannotShowAMenuIsNotPaused) {
    GameLogic& logic = *GameLogic::Instance();
    logic.OnAppFocus(false);
    EXPECT_FALSE(logic.TryToPause()) << "without the HUD on screen";
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace vallundo
