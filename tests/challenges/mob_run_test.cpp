/*
 * Plays the InGame scene under chosen challenges, or none, and checks how their rules shape the
 * run and how it ends. Play hands the challenge to LevelStartPreferences, loads the scene and
 * dismisses the description that pauses it. The tests then push progress, lives, distance or
 * adrenaline by hand and let frames pass for the run to react. MobMissionManager holds the
 * outcome: the challenge, its one mission, and whether the run is finished and won. A change to a
 * challenge has to be made before Play.
 */
#include "challenges/mob_mission_manager.h"

#include "avatar/avatar_flags.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_adrenaline.h"
#include "avatar/vehicles/vehicle.h"
#include "avatar/vehicles/vehicle_factory.h"
#include "challenges/gui/mob_gui.h"
#include "challenges/pimo_mob_completed_mobs.h"
#include "character/char_helper.h"
#include "engine/input/raw_input.h"
#include "engine/scene/scenes.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "items/weather/weather_manager.h"
#include "run/difficulty_parameters.h"
#include "run/game_logic.h"
#include "run/level_start_preferences.h"
#include "run/pause_manager.h"
#include "screens/hud/bonus_widgets.h"
#include "screens/hud/vehicle_gauges.h"
#include "screens/missions/mission_gui.h"
#include "shop/catalog/item_info.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/stand_in_challenges.h"
#include "track/generators/default_track_generator.h"

namespace vallundo {
namespace {

/// The real run scene, playing one of the stand-in's challenges.
class MobRunTest : public EngineTest {
protected:
    std::shared_ptr<PimoMobData> Challenge(int id) {
        const Result<Json> json = Json::Parse(backend.Find<StandInChallenges>().ChallengeJson(id));
        return std::make_shared<PimoMobData>(*json);
    }
    std::shared_ptr<PimoMobData> Play(int id) { return Play(Challenge(id)); }
    std::shared_ptr<PimoMobData> Play(std::shared_ptr<PimoMobData> mob) {
        // The choice comes before the load because the run takes its challenge from there. The
        // checks here are EXPECT because gtest's ASSERT macros need a function that returns void,
        // and this one returns the challenge.
        LevelStartPreferences::SelectMob(mob);
        EXPECT_TRUE(Scenes::LoadNow("InGame"));
        // The challenge's description, shown paused at the first start, is dismissed.
        for (int frame = 0; frame < 300 && Screen() != "MobDescription"; ++frame) {
            RunFrames();
        }
        EXPECT_EQ(Screen(), "MobDescription");
        // The screen is left and the pause lifted explicitly; a run still paused would not play
        // the seconds that the tests count.
        GUI3DManager::Instance()->ExecuteTransition("Back");
        PauseManager::Instance()->SetPause(false);
        RunFrames(2);
        return mob;
    }

    static std::string Screen() { return GUI3DManager::Instance()->TransitionManager()->CurrentState(); }
    static MobMissionManager& Run() { return *MobMissionManager::Instance(); }
    static PlayerAvatar& Player() { return *CharHelper::GetAvatar(); }
    static ActionCode Action() { return Player().GetStateMachine()->GetCurrentState(); }
    /// Space drops a mount that may be dropped.
    void PressSpace() {
        RawInput::SetKey(Key::Space, true);
        RunFrames(3);
        RawInput::SetKey(Key::Space, false);
    }
    static void ThrowOffTheTrack() {
        Transform& body = Player().GetTransform();
        body.SetPosition(body.Position() + body.Right() * 500.0f);
    }
    /// With the adrenaline held at nothing, so that the bomb ticks.
    void RunSecondsCalm(double seconds) {
        for (double run = 0.0; run < seconds; run += FRAME_SECONDS) {
            Player().GetFlags()->adrenaline = 0.0f;
            RunFrames();
        }
    }
    // Adds the whole amount to whatever is there, so the goal is reached however much the run has
    // gathered. The callers then run frames in which the win is dealt with.
    static void CompleteMission() {
        MissionInGameMob& mission = *Run().CurrentMission();
        mission.IncreaseProgress(mission.ParameterAmount());
    }

    BackendStandIn backend;
};

TEST_F(MobRunTest, TheChallengeBecomesTheRunsOneMission) {
    const std::shared_ptr<PimoMobData> mob = Play(StandInChallenges::CAVES);
    // The run shares this very object rather than a copy, so a test can read counts such as
    // QualifCurrent from its own pointer.
    ASSERT_EQ(Run().CurrentMob(), mob);
    const MissionInGameMob* mission = Run().CurrentMission();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->DisplayName(), "Collect 30 skullies in the caves");
    EXPECT_EQ(mission->missionType, MissionType::CollectSkullies);
    EXPECT_EQ(mission->ParameterAmount(), 30);
    EXPECT_TRUE(mission->missionActive);
    EXPECT_EQ(DefaultTrackGenerator::Instance()->ActiveLocation(), LocationType::IcyCaves);
    EXPECT_EQ(DifficultyParameters::Instance()->CurrentDifficulty(), DifficultyType::Easy);
    TakeErrors();
}

TEST_F(MobRunTest, ARuledWeatherBlowsAllRunAndARuledVehicleBringsNoPowerUps) {
    Play(StandInChallenges::WEATHER);
    RunSeconds(6.0);
    const Weather* weather = WeatherManager::Instance()->ActiveWeather();
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->weatherType, WeatherType::Blizzard);
    EXPECT_GT(weather->Duration(), 1000.0f);
    EXPECT_TRUE(MobMissionManager::RunRulesVehicle());
    TakeErrors();
}

TEST_F(MobRunTest, TheStormBannerTakesTheMissionPanelsPlaceWhileItShows) {
    Play(StandInChallenges::WEATHER);
    const GUI3D* hud = GUI3DManager::Instance()->GetGUI("Hud");
    ASSERT_NE(hud, nullptr);
    // The search takes in inactive objects, because the banner may be switched off until the storm
    // starts.
    const WeatherEventStartGUI* banner = hud->GetComponentInChildren<WeatherEventStartGUI>(Search::IncludeInactive);
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(MobMissionInGameGUI::instance);
    const GUI3DTransition& panel = *MobMissionInGameGUI::instance->transition;
    const auto shown = [](const GUI3DTransition& transition) {
        return transition.CurrentState == GUI3DTransition::States::Intro ||
               transition.CurrentState == GUI3DTransition::States::Show;
    };
    for (int frame = 0; frame < 600 && !shown(*banner->transition); ++frame) {
        RunFrames();
    }
    ASSERT_TRUE(shown(*banner->transition));
    RunFrames(2);
    EXPECT_FALSE(shown(panel));
    // Waits for Hide itself and not just for the end of Show, as the panel comes back once the
    // banner is gone. The two frames after each change give the panel time to react.
    for (int frame = 0; frame < 900 && banner->transition->CurrentState != GUI3DTransition::States::Hide; ++frame) {
        RunFrames();
    }
    RunFrames(2);
    EXPECT_TRUE(shown(panel));
    TakeErrors();
}

TEST_F(MobRunTest, AHiddenMissionPanelRestsUntilItShowsAgain) {
    Play(StandInChallenges::CAVES);
    ASSERT_TRUE(MobMissionInGameGUI::instance);
    MobMissionInGameGUI& panel = *MobMissionInGameGUI::instance;
    ASSERT_TRUE(panel.progressText);
    for (int frame = 0; frame < 300 && !panel.Object().ActiveInHierarchy(); ++frame) {
        RunFrames();
    }
    ASSERT_TRUE(panel.Object().ActiveInHierarchy());
    panel.Hide();
    for (int frame = 0; frame < 300 && panel.transition->CurrentState != GUI3DTransition::States::Hide; ++frame) {
        RunFrames();
    }
    ASSERT_EQ(panel.transition->CurrentState, GUI3DTransition::States::Hide);
    const std::string before = panel.progressText->Text;
    MissionInGameMob& mission = *Run().CurrentMission();
    // Half of 30 is 15: enough to change the text, yet by itself short of the goal, so the run
    // goes on.
    mission.IncreaseProgress(mission.ParameterAmount() / 2);
    RunFrames(3);
    EXPECT_EQ(panel.progressText->Text, before);
    panel.Show();
    // Once the panel leaves Hide it has to catch up with the progress made meanwhile, without
    // another step being reported.
    for (int frame = 0; frame < 300 && panel.transition->CurrentState == GUI3DTransition::States::Hide; ++frame) {
        RunFrames();
    }
    RunFrames(2);
    EXPECT_NE(panel.progressText->Text, before);
    TakeErrors();
}

TEST_F(MobRunTest, AWonRunQualifiesCountsAndEndsTheRun) {
    const std::shared_ptr<PimoMobData> mob = Play(StandInChallenges::CAVES);
    RunSeconds(2.0);
    int progressHeard = 0;
    std::vector<bool> completionsHeard;
    Run().OnMissionProgress.Add([&progressHeard](Mission&) { ++progressHeard; });
    Run().OnMissionCompleted.Add([&completionsHeard](Mission&, bool isSkip) { completionsHeard.push_back(isSkip); });
    MissionInGameMob& mission = *Run().CurrentMission();
    // One reporting step has to be smaller than the goal, or it would complete the mission and
    // progress could not be told from completion.
    ASSERT_LT(mission.ParameterAmountProgress(), mission.ParameterAmount());
    mission.IncreaseProgress(mission.ParameterAmountProgress());
    EXPECT_EQ(progressHeard, 1) << "one step of progress reported";
    CompleteMission();
    RunFrames(2);
    // The list holds a single false: completion is raised once, although another frame runs after
    // the goal is reached.
    EXPECT_EQ(completionsHeard, std::vector<bool>{false}) << "reached, not skipped";
    EXPECT_TRUE(Run().CurrentMobFinished());
    EXPECT_TRUE(Run().CurrentMobWon());
    EXPECT_EQ(Action(), ActionCode::MOB_FINISHED);
    // Not the start-up answer's challenge: counted past the objective if need be.
    EXPECT_EQ(mob->QualifCurrent, 1);
    EXPECT_TRUE(PimoMobCompletedMobs::IsCompletedMob(StandInChallenges::CAVES));
    RunSeconds(2.5);
    EXPECT_EQ(Screen(), "MobResultScreen");
    TakeErrors();
}

TEST_F(MobRunTest, EveryKindOfChallengeCanBeWonAndLost) {
    for (const int id : StandInChallenges::Ids()) {
        Play(id);
        RunSeconds(1.5);
        CompleteMission();
        RunFrames(2);
        EXPECT_TRUE(Run().CurrentMobWon()) << id;

        // Again, and the last life goes.
        GameLogic::Instance()->Reset();
        RunSeconds(1.5);
        ASSERT_FALSE(Run().CurrentMobFinished()) << id;
        // A death with lives left would only cost one of them, so all are spent first to make this
        // death the last.
        while (Player().GetInventory()->GetLives() > 0) {
            Player().GetInventory()->ConsumeLife();
        }
        Player().Kill(AvatarDeathType::Cut, 0);
        RunSeconds(1.0);
        EXPECT_TRUE(Run().CurrentMobFinished()) << id;
        EXPECT_FALSE(Run().CurrentMobWon()) << id;
        EXPECT_TRUE(PimoMobCompletedMobs::IsCompletedMob(id)) << id;
    }
    TakeErrors();
}

TEST_F(MobRunTest, AGoalAsLargeAsTheBackendCanSendIsNotReachedAtTheStart) {
    // A float has 24 bits of precision, so 16777217 would round to 16777216 and the largest int to
    // 2147483648. A goal that passed through a float would be reached early or leave the range of
    // int.
    for (const int goal : {std::numeric_limits<int>::max(), 2147483520, 16777217}) {
        const std::shared_ptr<PimoMobData> mob = Challenge(StandInChallenges::CAVES);
        mob->Mission.MissionAmount = goal;
        Play(mob);
        EXPECT_EQ(Run().CurrentMission()->ParameterAmount(), goal);
        RunSeconds(1.0);
        EXPECT_FALSE(Run().CurrentMobFinished()) << goal;
        // The reset makes the count exact whatever the run has gathered: goal - 1 is one short and
        // must not finish it.
        Run().CurrentMission()->ResetProgress();
        Run().CurrentMission()->IncreaseProgress(goal - 1);
        RunFrames();
        EXPECT_FALSE(Run().CurrentMobFinished()) << goal;
        // A step past the goal, where the count would leave what an int holds.
        Run().CurrentMission()->IncreaseProgress(2);
        // For the largest goal the count stood at 2147483646, and 2 more would be 2147483648, one
        // above the int maximum; it must still count as won.
        RunFrames();
        EXPECT_TRUE(Run().CurrentMobWon()) << goal;
    }
    TakeErrors();
}

TEST_F(MobRunTest, TheTimeLimitEndsTheRunAndTheClockCountsDown) {
    Play(StandInChallenges::TIME_LIMIT);
    ASSERT_TRUE(MobTimeGUI::Instance()->Showing());
    RunSeconds(3.0);
    // Three seconds played leave 37, so this challenge allows 40.
    EXPECT_EQ(MobTimeGUI::SecondsLeft(), 37);
    // Always short of the distance, till the time is up.
    for (double run = 0.0; run < 36.0; run += FRAME_SECONDS) {
        // Clearing the progress before each frame keeps the mission from being won. The 36 seconds
        // bring the time to 39, just inside the limit; the 2 after the loop make 41.
        Run().CurrentMission()->ResetProgress();
        RunFrames();
    }
    EXPECT_FALSE(Run().CurrentMobFinished());
    RunSeconds(2.0);
    EXPECT_TRUE(Run().CurrentMobFinished());
    EXPECT_FALSE(Run().CurrentMobWon());
    EXPECT_EQ(MobTimeGUI::SecondsLeft(), 0);
    RunSeconds(3.0);
    EXPECT_EQ(Screen(), "MobResultScreen");
    TakeErrors();
}

TEST_F(MobRunTest, TheDistanceLimitEndsTheRun) {
    Play(StandInChallenges::DISTANCE_LIMIT);
    RunSeconds(2.0);
    Player().GetFlags()->travelledDistance = 1001.0f;
    RunFrames(2);
    EXPECT_TRUE(Run().CurrentMobFinished());
    EXPECT_FALSE(Run().CurrentMobWon());
    TakeErrors();
}

TEST_F(MobRunTest, ARequiredVehicleLostKillsTheRiderOnce) {
    Play(StandInChallenges::VEHICLE);
    RunSeconds(0.5);
    EXPECT_EQ(Player().ActiveVehicleType(), VehicleType::Snowmobile);
    RunSeconds(1.0);
    Player().UnequipVehicle();
    RunFrames(2);
    EXPECT_FALSE(Player().Alive());
    EXPECT_EQ(Player().GetFlags()->deathType, AvatarDeathType::Explode);
    // Read after the death, so the comparison leaves out what that death itself cost; 30 more
    // frames without the vehicle must take nothing further.
    const int lives = Player().GetInventory()->GetLives();
    // Dead, he is not killed again every frame.
    RunFrames(30);
    EXPECT_EQ(Player().GetInventory()->GetLives(), lives);
    TakeErrors();
}

TEST_F(MobRunTest, TheRuledGearIsRiddenShownOnTheGaugeAndTheMissionFillsTheFirstSlotAlone) {
    Play(StandInChallenges::VEHICLE);
    RunSeconds(0.5);
    ASSERT_EQ(Player().ActiveVehicleType(), VehicleType::Snowmobile);
    // The ruled gear is looked up by vehicle type: the snowmobile resolves to gear 4502 and its
    // own model path, while the jetpack, which this challenge does not rule, has none.
    const GearInfo* gear = VehicleFactory::Instance()->GetVehicleAliasGearInfo(VehicleType::Snowmobile);
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->Id, 4502);
    EXPECT_EQ(VehicleFactory::Instance()->GetVehiclePath(VehicleType::Snowmobile), "Character/Snowmobile/HotRod");
    EXPECT_EQ(VehicleFactory::Instance()->GetVehicleAliasGearInfo(VehicleType::Jetpack), nullptr);
    // The gauge shows the ruled snowmobile, not the player's own.
    const FuelGUI* fuel = FindComponent<FuelGUI>();
    ASSERT_NE(fuel, nullptr);
    ASSERT_TRUE(fuel->Icon);
    // The two checks differ in the gear: the icon must be the one for the ruled gear and must not
    // fall back to the plain skin.
    EXPECT_EQ(fuel->Icon->Skin, FuelGUI::GetVehicleSkin("Vehicle_Icons", "Icon_Snowmobile", gear));
    EXPECT_NE(fuel->Icon->Skin, GUI3DGlobalParameters::Instance().GetSkinType("Vehicle_Icons", "Icon_Snowmobile"));

    // Both widgets pick a mission of the run by index. There is one mission, so index 0 finds it
    // and index 1 must give null rather than repeat it.
    SceneObject& first = Spawn(R"({"name": "First", "components": {"MissionActiveGUI": {"activeMissionIndex": 0}}})");
    SceneObject& second = Spawn(R"({"name": "Second", "components": {"MissionActiveGUI": {"activeMissionIndex": 1}}})");
    RunFrames(2);
    EXPECT_EQ(first.GetComponent<MissionActiveGUI>()->CurrentMission(), Run().CurrentMission());
    EXPECT_EQ(second.GetComponent<MissionActiveGUI>()->CurrentMission(), nullptr);
    // Without a challenge the player rides his own again.
    LevelStartPreferences::SelectMob(nullptr);
    // The ruled gear belongs to one run and must be gone after a load without a challenge, or it
    // would pass to the player's own vehicle.
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunSeconds(1.0);
    EXPECT_EQ(VehicleFactory::Instance()->GetVehicleAliasGearInfo(VehicleType::Snowmobile), nullptr);
    TakeErrors();
}

TEST_F(MobRunTest, ARequiredMountStaysThroughASwipeAndBurnsNoFuel) {
    struct Case {
        PimoMobVehicleType required;
        VehicleType mount;
    };
    const Case cases[] = {{PimoMobVehicleType::SNOWMOBILE, VehicleType::Snowmobile},
                          {PimoMobVehicleType::JETPACK, VehicleType::Jetpack},
                          {PimoMobVehicleType::BIRD, VehicleType::Bird},
                          {PimoMobVehicleType::SNOWBALL, VehicleType::Snowball}};
    for (const Case& c : cases) {
        std::shared_ptr<PimoMobData> mob = Challenge(StandInChallenges::VEHICLE);
        mob->Requirements.Vehicle = c.required;
        Play(mob);
        RunSeconds(1.0);
        ASSERT_EQ(Player().ActiveVehicleType(), c.mount) << NameOf(c.mount);
        const float fuel = Player().ActiveVehicle()->Fuel();
        PressSpace();
        EXPECT_TRUE(Player().Alive()) << NameOf(c.mount);
        ASSERT_EQ(Player().ActiveVehicleType(), c.mount) << NameOf(c.mount);
        RunSeconds(2.0);
        // Compared for exact equality, as a ruled mount burns nothing at all, not just a little.
        EXPECT_EQ(Player().ActiveVehicle()->Fuel(), fuel) << NameOf(c.mount);
    }
    TakeErrors();
}

TEST_F(MobRunTest, OffTheTrackARequiredSnowballKillsWhereAnotherSpringsBack) {
    std::shared_ptr<PimoMobData> mob = Challenge(StandInChallenges::VEHICLE);
    mob->Requirements.Vehicle = PimoMobVehicleType::SNOWBALL;
    Play(mob);
    RunSeconds(1.0);
    ASSERT_EQ(Player().ActiveVehicleType(), VehicleType::Snowball);
    ThrowOffTheTrack();
    RunFrames(2);
    EXPECT_EQ(Action(), ActionCode::DEAD_BY_FALL);

    // The snowball of a challenge that rides on the board is a pickup's: the spring throws him back.
    Play(StandInChallenges::DISTANCE_LIMIT);
    RunSeconds(1.0);
    // This mount comes from a hit during the run and not from the challenge's rules, and that is
    // what turns the fatal fall into a spring back.
    Player().GetFlags()->VehicleHit(VehicleType::Snowball);
    RunSeconds(1.0);
    ASSERT_EQ(Player().ActiveVehicleType(), VehicleType::Snowball);
    ThrowOffTheTrack();
    RunFrames(2);
    EXPECT_EQ(Action(), ActionCode::SAFETY_SPRING);
    TakeErrors();
}

TEST_F(MobRunTest, TheBombWaitsCountsDownRefillsAndExplodes) {
    Play(StandInChallenges::BOMB);
    RunSeconds(0.5);
    EXPECT_EQ(Player().ActiveVehicleType(), VehicleType::JetpackBomb);
    // The first seconds of a life never count, nor do those at x2 adrenaline.
    RunSecondsCalm(3.0);
    EXPECT_FLOAT_EQ(Run().BombRemainingTime(), 15.0f);
    Player().GetFlags()->adrenaline = 500.0f;
    // Adrenaline at 500 is enough for x2, where the countdown stands still, so these 30 frames
    // leave all 15 seconds.
    RunFrames(30);
    EXPECT_FLOAT_EQ(Run().BombRemainingTime(), 15.0f);
    RunSecondsCalm(5.0);
    const float left = Run().BombRemainingTime();
    // Five seconds would bring 15 down to 10. The bounds accept between 3 and 6 seconds counted,
    // which leaves room for any of them that do not count.
    EXPECT_LT(left, 12.0f);
    EXPECT_GT(left, 9.0f);
    // A lost life refills it.
    Run().LifeLost();
    EXPECT_FLOAT_EQ(Run().BombRemainingTime(), 15.0f);
    // At nothing it explodes; the life that it costs refills it for the next.
    RunSecondsCalm(16.0);
    // The 16 seconds outlast the refilled 15, so the bomb has gone off by now. The time reads
    // exactly 15 again because it has not counted since the death.
    EXPECT_FALSE(Player().Alive());
    EXPECT_EQ(Player().GetFlags()->deathType, AvatarDeathType::Explode);
    EXPECT_FLOAT_EQ(Run().BombRemainingTime(), 15.0f);
    TakeErrors();
}

TEST_F(MobRunTest, AHeldMultiplierChallengeStartsTheRiderAtItWithABonus) {
    Play(StandInChallenges::BOMB);
    std::vector<float> bonuses;
    Player().Adrenaline()->BonusEvent.Add([&bonuses](float adrenaline) { bonuses.push_back(adrenaline); });
    Player().GetFlags()->adrenaline = 0.0f;
    Run().OnPlayerReset(Player());
    // The reset lifts him from nothing to what level 2 requires plus 50, so he starts above the
    // threshold and not right on it. The event carries the same whole amount and is raised once.
    const float expected = static_cast<float>(PlayerAvatarAdrenaline::GetRequiredAdrenalineForLevel(2) + 50);
    EXPECT_FLOAT_EQ(Player().GetFlags()->adrenaline, expected);
    ASSERT_EQ(bonuses.size(), 1u);
    EXPECT_FLOAT_EQ(bonuses[0], expected);
    TakeErrors();
}

TEST_F(MobRunTest, ARestartPlaysTheChallengeAfresh) {
    Play(StandInChallenges::WEATHER);
    RunSeconds(2.0);
    CompleteMission();
    RunFrames(2);
    ASSERT_TRUE(Run().CurrentMobFinished());
    // Restarts without Play, so the challenge chosen before has to be taken up again with its
    // finish, win and progress cleared.
    GameLogic::Instance()->Reset();
    RunFrames(2);
    EXPECT_FALSE(Run().CurrentMobFinished());
    EXPECT_FALSE(Run().CurrentMobWon());
    EXPECT_EQ(Run().CurrentMission()->progress, 0);
    EXPECT_TRUE(Run().CurrentMission()->missionActive);
    TakeErrors();
}

TEST_F(MobRunTest, AChallengeRunWithoutAChallengeStaysIdle) {
    LevelStartPreferences::SelectMob(nullptr);
    // Loaded directly, because Play expects the description of a challenge and here there is none.
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunSeconds(3.0);
    EXPECT_FALSE(Run().IsMobActive());
    EXPECT_EQ(Run().CurrentMission(), nullptr);
    // The death has no mission to report to; getting through the second after it is the check.
    Player().Kill(AvatarDeathType::Cut, 0);
    RunSeconds(1.0);
    TakeErrors();
}

/// A challenge as the backend may send it, with these nested requirement and mission texts.
std::shared_ptr<PimoMobData> ChallengeOf(std::string_view requirements, std::string_view mission) {
    Json json = Json::Object();
    json.Set("Version", 0);
    json.Set("ChallengeId", 900);
    json.Set("QualifObjective", 1);
    json.Set("DefSubtitle", "Odd rules");
    // Requirements and Mission go in as strings that hold JSON, not as objects, so their contents
    // have to be parsed in turn.
    json.Set("Requirements", std::string(requirements));
    json.Set("Mission", std::string(mission));
    return std::make_shared<PimoMobData>(json);
}

TEST_F(MobRunTest, AChallengeOfOutOfRangeRulesIsRiddenToItsEnd) {
    // Enumerations are kept as their numbers and amounts as they come: the run must take each of them.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"TrackType":99,"TrackLevel":-7,"Vehicle":99,"WeatherId":99,"WeatherLevel":99,"MaxDeaths":2147483647})",
         R"({"MissionType":999,"MissionIconType":999,"MissionAmount":-1,"MissionItemType":999,"MissionNpcType":999})"},
        {R"({"WeatherId":2,"WeatherLevel":99,"MaxTime":-5,"MaxDistance":-5,"BombType":99,"BombDuration":-3})",
         R"({"MissionType":1,"MissionIconType":1,"MissionAmount":2147483647,"MissionAmountProgress":-4,)"
         R"("MissionAvatarState":"NOPE","MissionUsingVehicleId":"Plane","MissionAdrenalineMultiplier":-9})"},
        {R"({"WeatherId":3,"WeatherLevel":-99,"MaxTime":2147483647,"BombType":1,"BombDuration":2147483647})",
         R"({"MissionType":-3,"MissionIconType":-3,"MissionAmount":0})"},
        {R"({"Vehicle":2,"VehicleShopItemId":"1","BombType":1,"BombDuration":0,"MaxDistance":2147483647})",
         R"({"MissionType":2,"MissionIconType":2,"MissionAmount":1,"MissionAmountProgress":1})"},
        {R"({"Vehicle":4,"VehicleShopItemId":"-2147483648","WeatherId":4,"WeatherLevel":2147483647})",
         R"({"MissionType":2147483647,"MissionIconType":2147483647,"MissionAmount":3})"},
    };
    // The pairs mix odd enumeration numbers with negative, zero and largest amounts. One goal is
    // -1 and another 2147483647, so the rules alone do not settle when each run ends.
    for (const auto& [requirements, mission] : cases) {
        Play(ChallengeOf(requirements, mission));
        RunSeconds(3.0);
        // Whatever the rules did in the first three seconds, spending the lives and dying must
        // leave the run finished. Whether it was won is left open.
        while (Player().GetInventory()->GetLives() > 0) {
            Player().GetInventory()->ConsumeLife();
        }
        Player().Kill(AvatarDeathType::Cut, 0);
        RunSeconds(3.0);
        EXPECT_TRUE(Run().CurrentMobFinished()) << requirements;
    }
    TakeErrors();
}

}  // namespace
}  // namespace vallundo
