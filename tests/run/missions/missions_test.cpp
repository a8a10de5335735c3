/*
 * Covers the missions from a single goal up to the saved game. The plain Mission tests work out
 * goals, steps and difficulty without an engine; the in-game tests send events under different
 * weathers and vehicles. The manager tests let MissionsManager pick its missions on the first
 * frame, feed it purchases and skipped missions, and follow the stars through LevelUpManager and
 * RewardsManager into the save. Several tests then restart and load, to prove that the state
 * reached the disk and not just memory.
 */
#include "run/missions/missions_manager.h"

#include <csignal>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "avatar/player/player_avatar.h"
#include "challenges/pimo_mob_completed_mobs.h"
#include "character/char_helper.h"
#include "core/events/game_events.h"
#include "core/events/mission_event_factory.h"
#include "core/save/player_account.h"
#include "engine/platform/stored_prefs.h"
#include "engine/scene/scenes.h"
#include "items/weather/weather_manager.h"
#include "run/level_start_preferences.h"
#include "run/missions/mission_in_game.h"
#include "run/missions/mission_shop.h"
#include "run/progression/level_up_manager.h"
#include "run/progression/rewards_manager.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// Writes down what a mission reports.
class Reports final : public IMissionProgressReceiver {
public:
    // Writes one line for a report, with the progress at that moment, so a test can compare order,
    // values and flags in a single list.
    void MissionCompleted(Mission& mission, bool isSkip) override {
        lines.push_back(fmt::format("done {} {}", mission.progress, isSkip));
    }
    void MissionProgress(Mission& mission, bool reportProgress) override {
        lines.push_back(fmt::format("progress {} {}", mission.progress, reportProgress));
    }

    std::vector<std::string> lines;
};

// Fills one row of the difficulty table for each amount, with the same step in them all. A cap of
// 0 means that the goal is not capped.
Mission WithAmounts(std::vector<int> amounts, int step = 0, int cap = 0) {
    Mission mission;
    for (const int amount : amounts) {
        mission.amountPerDifficulty.push_back({amount, step});
    }
    mission.amountCap = cap;
    return mission;
}

TEST(MissionTest, TheGoalGrowsByHalfAnAmountAnIterationRoundingHalvesToEven) {
    struct Case {
        int amount, cap, iteration, difficulty, goal;
    };
    // The goal is the amount plus half of it for each iteration. 15 gives 22.5 and becomes 22, 5
    // gives 7.5 and becomes 8, both going to the even neighbour. 10 at iteration 2 gives 20, or 15
    // under a cap of 15. A difficulty outside the table gives 0.
    const Case cases[] = {{15, 0, 1, 0, 22}, {5, 0, 1, 0, 8},  {10, 15, 2, 0, 15},
                          {10, 0, 2, 0, 20}, {10, 0, 0, 1, 0}, {10, 0, 0, -1, 0}};
    for (const Case& c : cases) {
        const Mission mission = WithAmounts({c.amount}, 0, c.cap);
        EXPECT_EQ(mission.GetParameterAmount(c.iteration, c.difficulty), c.goal)
            << c.amount << " at iteration " << c.iteration << ", difficulty " << c.difficulty;
    }
}

TEST(MissionTest, ProgressReportsEachStepPassedAndCompletesAtExactlyTheGoal) {
    Reports reports;
    // Goal 20, step 10. 8 stays below the first step, 13 passes it and is flagged, 14 passes none.
    // Adding 50 is cut off at 20 and completes the mission, and the last call reports nothing
    // because it is already complete.
    Mission mission = WithAmounts({20}, 10);
    mission.Activated(&reports, 0, 0, true);
    mission.IncreaseProgress(8);
    mission.IncreaseProgress(5);
    mission.IncreaseProgress(1);
    mission.IncreaseProgress(50);
    mission.IncreaseProgress(1);
    EXPECT_THAT(reports.lines,
                testing::ElementsAre("progress 8 false", "progress 13 true", "progress 14 false", "done 20 false"));
    EXPECT_TRUE(mission.completed);
    EXPECT_FALSE(mission.CanBeActivated(0, 0));
}

TEST(MissionTest, ASingleEventMissionTakesTheLatestValue) {
    Reports reports;
    Mission mission = WithAmounts({100}, 10);
    // The second value replaces the first: the progress is 20 and not 50. It is not flagged, since
    // going down from 30 passes no step.
    mission.singleEvent = true;
    mission.Activated(&reports, 0, 0, true);
    mission.IncreaseProgress(30);
    mission.IncreaseProgress(20);
    EXPECT_THAT(reports.lines, testing::ElementsAre("progress 30 true", "progress 20 false"));
}

TEST(MissionTest, StoredStateOutsideTheTableIsRepaired) {
    // Four rows allow the indexes 0 to 3, so a difficulty of 9 is pulled back to 3.
    Mission mission = WithAmounts({5, 6, 7, 8});
    mission.difficulty = -3;
    mission.iteration = -1;
    mission.ValidateState();
    EXPECT_EQ(mission.difficulty, 0) << "a negative difficulty would index before the table";
    EXPECT_EQ(mission.iteration, 0);
    mission.difficulty = 9;
    mission.ValidateState();
    EXPECT_EQ(mission.difficulty, 3);
}

TEST(MissionTest, DifficultyWeightsLeaveTheirTruncationToEasy) {
    // Each weight of 1 in 3 is cut to 33 percent. Rolls 0 to 32 are easy, 33 to 65 the next
    // difficulty and 66 to 98 the third; the roll of 99 that is left over goes back to easy. With
    // no weights given the result is easy as well, without a division by zero.
    const MissionDifficultyByUserLevel thirds{1, 1, 1, 0};
    EXPECT_EQ(thirds.GetDifficulty(0), 0);
    EXPECT_EQ(thirds.GetDifficulty(33), 1);
    EXPECT_EQ(thirds.GetDifficulty(98), 2);
    EXPECT_EQ(thirds.GetDifficulty(99), 0);
    EXPECT_EQ(MissionDifficultyByUserLevel{}.GetDifficulty(50), 0);
}

/// A weather that may always run and does nothing while it does.
class StandingWeather final : public Weather {
public:
    bool CanBeStarted() const override { return true; }

protected:
    void OnStartWeather() override {}
};

class MissionInGameTest : public EngineTest {};

TEST_F(MissionInGameTest, AWeatherConditionCountsOnlyInItsOwnWeatherFromItsLevelOn) {
    SceneObject& object = Spawn(R"({"name": "Weather", "components": {"WeatherManager": {}}})");
    auto& lightning =
        object.AddComponent<StandingWeather>([](StandingWeather& w) { w.weatherType = WeatherType::Lightning; });
    WeatherManager& weathers = *object.GetComponent<WeatherManager>();
    weathers.weathers = {Ref<Weather>(&lightning)};
    struct Case {
        std::string weatherId;
        std::string weatherLevel;
        int runningLevel;
        int counted;
    };
    // An empty id accepts the running weather, and ids match in either case. The level is a
    // minimum: "2" counts at 3, "1" does not count at 0. A level that is no number, such as
    // "high", sets no condition.
    for (const Case& c :
         {Case{"", "", 0, 1}, Case{"lightning", "", 0, 1}, Case{"Meteor", "", 3, 0}, Case{"", "1", 0, 0},
          Case{"", "1", 1, 1}, Case{"Lightning", "2", 3, 1}, Case{"", "high", 0, 1}}) {
        Mission amounts = WithAmounts({5, 5, 5, 5});
        MissionInGame mission;
        mission.amountPerDifficulty = amounts.amountPerDifficulty;
        mission.missionType = MissionType::SurviveWeather;
        mission.weatherId = c.weatherId;
        mission.weatherLevel = c.weatherLevel;
        mission.SetInsideInGame(true);
        // No receiver is passed: progress is counted even when nobody listens to the reports.
        mission.Activated(nullptr, 0, 0, true);
        weathers.StartWeather(lightning, c.runningLevel);
        // Sent while the weather is running, because the conditions are compared with the current
        // weather at the moment of the event.
        MissionEventFactory::DispatchWeatherEvent(WeatherEvent::SURVIVED_WEATHER);
        EXPECT_EQ(mission.progress, c.counted) << c.weatherId << " " << c.weatherLevel << " " << c.runningLevel;
        // Ends the mission before the local object goes out of scope, so that the next pass's
        // event meets only its own mission.
        mission.Deactivated();
    }
}

TEST_F(MissionInGameTest, AVehicleConditionHoldsWhileAJetpackRidesAboveThatVehicle) {
    LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
    // Replaces the opening film with an inactive object, so the player is there from the start. It
    // has to be written before the scene is loaded.
    WriteAsset("Run/Introduction.json", R"({"name": "Introduction", "active": false})");
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunFrames(2);
    PlayerAvatar* player = CharHelper::GetAvatar();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->EquipVehicle(VehicleType::Snowmobile), nullptr);
    // The order matters: the jetpack is put on while the snowmobile is already ridden, so both
    // conditions have to hold at once.
    ASSERT_NE(player->EquipVehicle(VehicleType::Jetpack), nullptr);

    MissionInGame mission;
    mission.SetInsideInGame(true);
    for (const auto& [vehicle, holds] : {std::pair{"Jetpack", true}, {"snowmobile", true}, {"Snowball", false}}) {
        mission.usingVehicleId = vehicle;
        EXPECT_EQ(mission.ValidateCommonRequirements(), holds) << vehicle;
    }
    mission.SetInsideInGame(false);
    EXPECT_FALSE(mission.ValidateCommonRequirements()) << "outside the run there is no rider";
}

class MissionsManagerTest : public EngineTest {
protected:
    // Asks PlayerAccount at each call instead of holding a reference, because a restart or
    // EraseAll may put another save game in its place.
    static GameData& Save() { return *PlayerAccount::GameData(); }

    MissionsManager& SpawnManager(std::string_view missions) {
        // The missions text is pasted in as the component's fields. fmt needs each literal brace
        // doubled, and the {} in the middle is the one placeholder.
        Spawn(fmt::format(R"({{"components": {{"MissionsManager": {{{}}}}}}})", missions));
        return *MissionsManager::Instance();
    }

    // Sends the event of a purchase and nothing more: the item is not added and no cash is taken,
    // so what a test sees change comes from the missions.
    static void Buy(int id, int pricePaid) {
        ItemInfo item;
        item.Id = id;
        item.PricePaid = pricePaid;
        MissionEventFactory::DispatchShopItemEvent(ShopItemEvent::ITEM_BOUGHT, item);
    }
};

// The amounts are the same at the four difficulties, so the goals do not depend on which one is
// drawn. The high priority puts mission 10 into the first slot.
constexpr std::string_view SHOP_MISSIONS = R"("missionsShop": [
    {"id": 10, "identifier": "buy", "missionType": "Buy", "highPriority": true,
     "amountPerDifficulty": [{"amount": 2}, {"amount": 2}, {"amount": 2}, {"amount": 2}]},
    {"id": 11, "identifier": "spend", "missionType": "SpendCash",
     "amountPerDifficulty": [{"amount": 5000}, {"amount": 5000}, {"amount": 5000}, {"amount": 5000}]}])";

TEST_F(MissionsManagerTest, ShopProgressAndTheFirstPickMadeInTheMenuAreSavedAtOnce) {
    MissionsManager& missions = SpawnManager(SHOP_MISSIONS);
    RunFrames(1);
    ASSERT_EQ(Save().ActiveMissionProgress.size(), 2u) << "picked on the first frame, saved without a run";
    // One purchase moves both missions and completes neither: 1 of 2 items and 1500 of 5000 spent.
    Buy(7, 1500);
    EXPECT_EQ(missions.GetMissionById(11)->progress, 1500) << "the price paid, not the next tier's";

    Restart();
    // Loaded again from disk after the restart. Nothing in the test asked for a save, so what is
    // found was written by the manager itself.
    Save().Load();
    ASSERT_EQ(Save().ActiveMissionProgress.size(), 2u);
    EXPECT_EQ(Save().ActiveMissionProgress[0].id, 10);
    EXPECT_EQ(Save().ActiveMissionProgress[0].progress, 1);
    EXPECT_EQ(Save().ActiveMissionProgress[1].progress, 1500);
}

TEST_F(MissionsManagerTest, AReplacedSaveGameGetsNoneOfTheOldManagersState) {
    SpawnManager(SHOP_MISSIONS);
    RunFrames(1);
    // The manager goes on listening after the save game was replaced. The purchase that follows
    // must not make it write its old missions into the new save.
    PlayerAccount::EraseAll();
    Buy(7, 100);
    EXPECT_TRUE(Save().ActiveMissionProgress.empty());
}

TEST_F(MissionsManagerTest, SlotsOutOfRangeAreEmptyAndAPrerequisiteLoopEnds) {
    // Each mission requires the other, so a search for one free of prerequisites would go round
    // forever if it were not bounded. Both are still picked.
    MissionsManager& missions = SpawnManager(R"("missionsShop": [
        {"id": 1, "identifier": "a", "missionType": "Buy", "requiresMission": 2, "amountPerDifficulty": [{"amount": 1}]},
        {"id": 2, "identifier": "b", "missionType": "Buy", "requiresMission": 1, "amountPerDifficulty": [{"amount": 1}]}])");
    RunFrames(1);
    EXPECT_EQ(missions.GetActiveMission(-1), nullptr);
    EXPECT_EQ(missions.GetActiveMission(3), nullptr);
    EXPECT_EQ(missions.GetActiveMissions().size(), 2u);
}

TEST_F(MissionsManagerTest, ThreeMissionsGiveLevelOneAndItsBonusUnlocksWhatTheTableSays) {
    MissionsManager& missions = SpawnManager(SHOP_MISSIONS);
    // The first row is the reward for level 1, the second the one for level 2, so Normal must stay
    // locked after the first level-up.
    Spawn(R"({"components": {"LevelUpManager": {}, "RewardsManager": {"LevelUpRewards": [
        {"Type": "Virezure", "Count": 600}, {"Type": "UnlockDiffLevel", "Difficulty": "Normal"}]}}})");
    RunFrames(1);
    LevelUpManager& levels = *LevelUpManager::Instance();
    // Level 5 with two stars is one short of full: the next star gives level 6 and leaves the bar
    // at 0.
    Save().SetLevel(5);
    Save().CurrentXP = 2;
    levels.Reset();
    levels.AddStar();
    EXPECT_EQ(levels.CurrentLevel(), 6);
    EXPECT_EQ(levels.CurrentXP(), 0);
    for (int star = 0; star < 3; ++star) {
        levels.AddStar();
    }
    EXPECT_EQ(levels.CurrentLevel(), 7) << "a second level-up in one visit takes the stars of the first";

    Save().SetLevel(0);
    Save().CurrentXP = 0;
    // The level manager works on its own copy, so Reset has to follow each change made directly to
    // the save.
    levels.Reset();
    EXPECT_EQ(levels.UnlockedLevel(), DifficultyType::Easy);
    missions.GetActiveMission(0)->SkipMission();
    missions.GetActiveMission(1)->SkipMission();
    levels.AddStar();
    EXPECT_EQ(levels.CurrentLevel(), 1);
    EXPECT_EQ(levels.UnlockedLevel(), DifficultyType::Easy);
    levels.Save();
    EXPECT_EQ(Save().Level(), 1);
    // Three more stars reach the second row of the table, and only then is Normal unlocked.
    levels.AddStar();
    levels.AddStar();
    levels.AddStar();
    EXPECT_EQ(levels.UnlockedLevel(), DifficultyType::Normal);
}

TEST_F(MissionsManagerTest, AKillAfterALevelUpKeepsItsRewardWithTheStarsThatFilledItSpent) {
    MissionsManager& missions = SpawnManager(SHOP_MISSIONS);
    Spawn(R"({"components": {"LevelUpManager": {}, "RewardsManager": {"LevelUpRewards": [
        {"Type": "Virezure", "Count": 600}]}}})");
    RunFrames(1);
    LevelUpManager& levels = *LevelUpManager::Instance();
    Save().CurrentXP = 2;
    levels.Reset();
    // The run's end: both missions done, two stars to land on a bar one short of full.
    missions.GetActiveMission(0)->SkipMission();
    missions.GetActiveMission(1)->SkipMission();
    missions.SaveMissionsStateToGameData();
    // Brings the state before the level-up to disk. The child starts from it, and only what the
    // child writes itself can change what is loaded afterwards.
    Save().SaveNow();
    const int cash = Save().PlayerSoftCash();

    // The first star fills the bar: its mission makes way, the level's reward is granted and the level saved, with
    // the second star still to land. Then the game is killed, with nothing flushed on the way out.
    const int ending = RunInChild([&missions, &levels] {
        // The order makes the save consistent: the slot of the finished mission is refilled before
        // the level is saved. Otherwise the mission would still be stored as done and its star
        // could count again after a reload.
        missions.GetActiveMission(0)->Deactivated();
        missions.SelectNewMissionForSlot(0, true);
        RewardsManager::AddRewardToInventory(*RewardsManager::Instance()->GetBonusReward(1));
        levels.SaveLevel(1);
        // SIGKILL cannot be caught, so no destructor and no flush at exit can help: what survives
        // had already been written.
        std::raise(SIGKILL);
        return 0;
    });
    // Makes sure that the child got as far as the kill. An ordinary exit would mean that it ended
    // some other way and the checks below prove nothing.
    ASSERT_TRUE(WIFSIGNALED(ending) && WTERMSIG(ending) == SIGKILL);

    Restart();
    Save().Load();
    EXPECT_EQ(Save().PlayerSoftCash(), cash + 600);
    EXPECT_EQ(Save().Level(), 1);
    EXPECT_EQ(Save().CurrentXP, 0) << "the bar that the level emptied";
    // The save holds one done mission, the one whose star is still to land: a recount earns the level no more.
    std::vector<int> done;
    // A percent of 1 or more marks a slot as done. Mission 10 has made way for a new one, so 11 is
    // the one left.
    for (const MissionProgress& slot : Save().ActiveMissionProgress) {
        if (slot.percent >= 1.0f) {
            done.push_back(slot.id);
        }
    }
    EXPECT_EQ(done, std::vector<int>{11});
}

/// A signed-in player of the platform's game services, who has completed the achievements of `completed`.
class SignedInServices final : public GameServices {
public:
    explicit SignedInServices(std::vector<std::string> completedIds) : completed(std::move(completedIds)) {}

    bool IsAuthenticated() const override { return signedIn; }
    std::string UserId() const override { return "rider"; }
    void ReportProgress(std::string_view id, float percent, Handler<bool> done) override {
        reported.push_back(fmt::format("{} {}", id, percent));
        // Answers inside the call, so the tests need to run no frames to see the outcome.
        done(true);
    }
    void LoadAchievements(Handler<const std::vector<Achievement>&> done) override {
        std::vector<Achievement> loaded;
        for (const std::string& id : completed) {
            loaded.push_back({.Id = id, .PercentCompleted = 100.0f, .Completed = true});
        }
        // The list is a local, and the handler gets a reference to it that ends with this call.
        done(loaded);
    }

    bool signedIn = true;
    std::vector<std::string> completed;
    std::vector<std::string> reported;
};

TEST_F(MissionsManagerTest, ALevelUpReportsItsAchievementAndTheLowerOnesThePlayerLacks) {
    Spawn(R"({"components": {"LevelUpManager": {"achievementsAndroid": ["one", "two", "three"],
                                                "achievementLevels": [1, 2, 3]}}})");
    LevelUpManager& levels = *LevelUpManager::Instance();
    auto owned = std::make_unique<SignedInServices>(std::vector<std::string>{"one"});
    // Taken before ownership moves into GameServices. The reference is good only until another
    // service is installed, as happens at the end of the test.
    SignedInServices& services = *owned;
    GameServices::Install(std::move(owned));

    // Starts one level lower with an empty bar and adds stars until the manager reports the wanted
    // level, whatever number of stars that takes. The save is written first because Reset reads
    // it.
    const auto levelUpTo = [&levels](int level) {
        Save().SetLevel(level - 1);
        Save().CurrentXP = 0;
        levels.Reset();
        while (levels.CurrentLevel() < level) {
            levels.AddStar();
        }
    };
    levelUpTo(3);
    // The achievement of the level just reached is reported first, then the lower ones that the
    // player lacks.
    EXPECT_EQ(services.reported, (std::vector<std::string>{"three 100", "two 100"})) << "one is completed already";
    services.reported.clear();
    levelUpTo(4);
    EXPECT_TRUE(services.reported.empty()) << "level 4 has no achievement";
    EXPECT_THAT(LoggedText(), testing::HasSubstr("ACHIEVEMENT REPORTED: True"));

    services.signedIn = false;
    levelUpTo(2);
    EXPECT_TRUE(services.reported.empty()) << "nobody is signed in";
    GameServices::Install(std::make_unique<GameServices>());
}

TEST_F(MissionsManagerTest, TheDevelopersWipeEmptiesTheOldProgressOnDiskAndSaysSoInTheLog) {
    StoredPrefs::SetString("MissionManagerProgress", "AAEC");
    StoredPrefs::SetInt("Difficulty", 2);
    // The wipe happens on spawning: no frame is run before the file is read.
    Spawn(R"({"components": {"MissionClearProgress": {}}})");

    std::ifstream file(DataPath() / "preferences.json");
    // Parsed without exceptions, so a damaged or absent file gives a value that is no object and
    // fails the ASSERT. Reading the file directly shows what is on disk, not what StoredPrefs
    // holds in memory.
    const nlohmann::json onDisk = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(onDisk.is_object()) << "the preferences were written at once";
    EXPECT_EQ(onDisk.dump().find("AAEC"), std::string::npos);
    EXPECT_NE(onDisk.dump().find("MissionManagerProgress"), std::string::npos);
    EXPECT_TRUE(StoredPrefs::HasKey("MissionManagerProgress"));
    // The key stays and its value is empty. The default "unset" would come back if the key had
    // been removed.
    EXPECT_EQ(StoredPrefs::GetString("MissionManagerProgress", "unset"), "") << "an empty byte array";
    EXPECT_EQ(StoredPrefs::GetInt("Difficulty"), 2) << "nothing else is wiped";
    EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("CLEANING MISSION PROGRESS"));
    std::size_t rules = 0;
    // Moves on by one character at a time, so a longer run of dashes would count more than once;
    // the 4 therefore fixes the length of the rules as well as their number.
    for (std::size_t at = LoggedWarnings().find("-------------------------"); at != std::string::npos;
         at = LoggedWarnings().find("-------------------------", at + 1)) {
        ++rules;
    }
    EXPECT_EQ(rules, 4u);
}

TEST_F(MissionsManagerTest, AnExtraLifeWithNoRiderIsLoggedAndSkipped) {
    const int before = Save().PlayerSoftCash();
    RewardsManager::AddRewardToInventory(RewardsManager::RewardType::ExtraLife, 1, -1, DifficultyType::Easy);
    EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("extra life"));
    EXPECT_EQ(Save().PlayerSoftCash(), before);
    // The bonus is cut to 5 although 7 were granted.
    RewardsManager::AddRewardToInventory(RewardsManager::RewardType::BonusCap, 7, -1, DifficultyType::Easy);
    EXPECT_EQ(Save().BonusCap, 5);
}

TEST_F(MissionsManagerTest, AChallengesPrizeIsGrantedByItsKindAndTheKindsThatPayNothingGrantNothing) {
    // Reads the count anew at each call, so the same expression serves before and after a grant.
    const auto shields = [] { return ShopBase::Instance()->GetItem(RewardsManager::SHIELD_ID)->Count; };
    const int cash = Save().PlayerSoftCash();
    const int shieldsBefore = shields();

    RewardsManager::AddRewardToInventory(PimoMobRewardData{PimoMobRewardType::SKULLIES, "", 300});
    EXPECT_EQ(Save().PlayerSoftCash(), cash + 300);
    // A consumable's item id text is not read: the shield is the shop's shield.
    RewardsManager::AddRewardToInventory(PimoMobRewardData{PimoMobRewardType::SHIELD, "205", 2});
    EXPECT_EQ(shields(), shieldsBefore + 2);

    for (const PimoMobRewardType nothing : {PimoMobRewardType::RESURRECT, PimoMobRewardType::NONE}) {
        // Both kinds come with a count and an item id, so it must be the kind that stops the grant
        // and not an empty prize.
        RewardsManager::AddRewardToInventory(PimoMobRewardData{nothing, "200", 5});
    }
    EXPECT_EQ(Save().PlayerSoftCash(), cash + 300);
    EXPECT_EQ(shields(), shieldsBefore + 2);
}

TEST_F(MissionsManagerTest, AGoalOfOneReadsInTheSingular) {
    Spawn(R"({"template": "Run/Missions"})");
    RunFrames(1);
    Mission* boxes = nullptr;
    for (const auto& mission : MissionsManager::Instance()->missionsInGame) {
        if (mission->identifier == "collect_boxes") {
            boxes = mission.get();
        }
    }
    ASSERT_NE(boxes, nullptr);
    boxes->iteration = 0;
    boxes->difficulty = 0;
    // Guards the premise: if the game's data gave another goal here, the singular text below would
    // be the wrong thing to expect.
    ASSERT_EQ(boxes->ParameterAmount(), 1);
    EXPECT_EQ(boxes->DisplayName(), "Open a mystery box");
    boxes->difficulty = 3;
    ASSERT_GT(boxes->ParameterAmount(), 1);
    EXPECT_EQ(boxes->DisplayName(), fmt::format("Open {} mystery boxes", boxes->ParameterAmount()));
}

TEST_F(MissionsManagerTest, TheGamesMissionsCoverEveryKindWithTextsIconsAndLevels) {
    Spawn(R"({"template": "Run/Missions"})");
    RunFrames(1);
    const MissionsManager& missions = *MissionsManager::Instance();
    std::set<MissionType> kinds;
    for (const auto& mission : missions.missionsInGame) {
        kinds.insert(mission->missionType);
    }
    EXPECT_EQ(kinds.size(), 36u) << "every kind but None";
    EXPECT_FALSE(kinds.contains(MissionType::None));
    std::set<int> ids;
    for (const Mission* mission : missions.Missions()) {
        // insert reports false for an id that is already in the set, which catches a duplicate
        // across the whole list.
        EXPECT_TRUE(ids.insert(mission->id).second) << "id " << mission->id << " twice";
        EXPECT_NE(mission->GetName(), "MISSING NAME") << mission->identifier;
        EXPECT_FALSE(MissionIconFactory::GetSkinId(mission->iconType).empty()) << mission->identifier;
        EXPECT_EQ(mission->amountPerDifficulty.size(), 4u) << mission->identifier;
    }
    // Adds up the stars of all levels, so a change to a single level's count shows here.
    int stars = 0;
    for (int level = 0; level < LevelUpManager::Level_Count; ++level) {
        stars += LevelUpManager::GetXPCountForLevel(level);
    }
    EXPECT_EQ(stars, 133);

    LevelUpManager& levels = *LevelUpManager::Instance();
    // Takes both sides of two thresholds, 3 and 4 for Normal, 9 and 10 for Hard. The unlocked
    // difficulty has to follow from the saved level at Reset, without the level-ups being played
    // through.
    const std::pair<int, DifficultyType> unlocks[] = {{3, DifficultyType::Easy},
                                                      {4, DifficultyType::Normal},
                                                      {9, DifficultyType::Normal},
                                                      {10, DifficultyType::Hard},
                                                      {18, DifficultyType::Nightmare}};
    for (const auto& [level, unlocked] : unlocks) {
        Save().SetLevel(level);
        levels.Reset();
        EXPECT_EQ(levels.UnlockedLevel(), unlocked) << "level " << level;
    }
}

}  // namespace
}  // namespace vallundo
