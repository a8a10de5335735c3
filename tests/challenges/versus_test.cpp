/*
 * Checks the races against ghosts, from the plain rules to whole runs. The first fixture compares
 * rankings, match records, stage definitions and the menu's stage browser; the second selects a
 * stage in LevelStartPreferences, loads the run scene and follows VersusManager through countdown,
 * race and result. Stage definitions are shared by the whole program, so tests that need another
 * stage copy one or restore it afterwards. Progress lives in GameData and must be set before the
 * browser opens. Most races are ended by calling VersusEndHit or Kill on the player rather than by
 * riding to the line.
 */
#include <cmath>
#include <numbers>

#include "avatar/avatar_flags.h"
#include "avatar/avatar_inventory.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_head_animation.h"
#include "challenges/ghosts/ghost_avatar.h"
#include "challenges/ghosts/ghost_manager.h"
#include "challenges/ghosts/ghost_recorder.h"
#include "challenges/ghosts/ghost_recorder_serializer.h"
#include "challenges/ghosts/ghost_recording_player.h"
#include "challenges/gui/versus_gui.h"
#include "challenges/versus_list_manager.h"
#include "challenges/versus_manager.h"
#include "challenges/versus_match_data.h"
#include "character/avatar_parts.h"
#include "character/camera/camera_follow_player.h"
#include "character/char_helper.h"
#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_tab.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_frame.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition_manager.h"
#include "items/item.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "run/level_start_preferences.h"
#include "shop/gui/shop_gui.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

using Flags = GhostRecorderAnimationFlags;

// Finds a stage by its number, not its index, and gives null for a number no stage has. The result
// is the shared definition itself, so a change made through it is seen by later tests too.
std::shared_ptr<VersusSinglePlayerData> Stage(int number) {
    for (const auto& stage : VersusListManager::Stages()) {
        if (stage->stageNumber == number) {
            return stage;
        }
    }
    return nullptr;
}

class VersusRulesTest : public EngineTest {
protected:
    /// The main menu's stage browser, open.
    VersusSinglePlayerGUI* OpenBrowser() {
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        // The callers therefore assert that the browser is not null. Each call loads the menu
        // anew, so progress, level and requirements have to be set before it.
        EXPECT_TRUE(Scenes::LoadNow("MainMenu"));
        RunFrames(2);
        GUI3DManager::Instance()->Activate("Versus_NoSocial", true, true);
        RunSeconds(1.0);
        auto* browser = FindComponent<VersusSinglePlayerGUI>();
        EXPECT_NE(browser, nullptr);
        return browser;
    }
};

// A negative result ranks the first argument ahead of the second. The order is decided by being
// alive, then by having finished, then by time, with the player ahead on equal times.
TEST_F(VersusRulesTest, TheRankingPutsTheLivingFinishersFirstByTimeAndTheWinnerOnTies) {
    GhostAvatarDescription a;
    a.characterId = 2;
    GhostAvatarDescription b;
    b.characterId = 3;
    // The player's entry carries no ghost description; the fields after it are the time in seconds
    // and whether he is alive.
    const VersusEndRacePosition player{true, std::nullopt, 61.2f, true};
    // A time of 0 means not finished, so a ghost with 0.0 ranks behind a player with 61.2 instead
    // of beating him. An unfinished but living ghost still ranks ahead of a dead player. In the
    // last row only the character differs, and 2 comes before 3.
    const struct {
        VersusEndRacePosition first, second;
    } ordered[] = {
        {{false, a, 60.9f, true}, player},                            // the faster ghost
        {player, {false, b, 0.0f, true}},                             // a ghost still racing
        {player, {false, a, 61.2f, true}},                            // a tie goes to the player
        {{false, b, 0.0f, true}, {true, std::nullopt, 0.0f, false}},  // the dead last
        {{false, a, 0.0f, false}, {false, b, 0.0f, false}},           // then by character
    };
    // Each pair is compared both ways round, because a sort needs a comparison that changes its
    // sign when the arguments are swapped.
    for (const auto& pair : ordered) {
        EXPECT_LT(VersusManager::CompareEndRacePositions(pair.first, pair.second), 0);
        EXPECT_GT(VersusManager::CompareEndRacePositions(pair.second, pair.first), 0);
    }
}

TEST_F(VersusRulesTest, ResultTimesTruncateToHundredths) {
    EXPECT_EQ(VersusResultPosition::FormatTime(0.5f), "0:00.50");
    EXPECT_EQ(VersusResultPosition::FormatTime(61.2f), "1:01.20");
    EXPECT_EQ(VersusResultPosition::FormatTime(125.678f), "2:05.67");
}

TEST_F(VersusRulesTest, AMatchRecordDecidesAttemptsAndTheWinner) {
    // Attempts left are the sender's retries less the receiver's, held within the range of an int:
    // 3 - 5 gives 0, 3 - 1 gives 2, and INT32_MAX - (-5) stays at INT32_MAX instead of
    // overflowing. A receiver time of 0 is no finish. 59999 against 60000 ends the match at once
    // although 2 attempts are left, while equal times leave it open with no winner.
    const struct {
        int senderRetries, receiverRetries, senderMs, receiverMs;
        bool finished, bySender, byReceiver;
        int left;
    } cases[] = {
        {3, 5, 60000, 0, true, true, false, 0},
        {3, 1, 60000, 0, false, true, false, 2},
        {3, 1, 60000, 59999, true, false, true, 2},
        {3, 1, 60000, 60000, false, false, false, 2},
        {INT32_MAX, -5, 1, 0, false, true, false, INT32_MAX},
    };
    for (const auto& c : cases) {
        VersusMatchData match;
        match.SenderRetries = c.senderRetries;
        match.ReceiverRetries = c.receiverRetries;
        match.SenderEndTimeMs = c.senderMs;
        match.ReceiverEndTimeMs = c.receiverMs;
        EXPECT_EQ(match.IsFinished(), c.finished) << c.receiverMs;
        EXPECT_EQ(match.IsWonBySender(), c.bySender) << c.receiverMs;
        EXPECT_EQ(match.IsWonByReceiver(), c.byReceiver) << c.receiverMs;
        EXPECT_EQ(match.GetReceiverRetriesLeft(), c.left) << c.receiverMs;
    }
}

TEST_F(VersusRulesTest, MatchRecordsAreOrderedByTheAlphabetBeforeCase) {
    // Letters are compared without case first, so "apple" precedes "Banana"; when only case
    // differs, the lower case one comes first. Digits are compared character by character, not as
    // numbers: "m-2" follows "m-10" because 2 is greater than 1. An empty id precedes the others.
    const struct {
        std::string_view a, b;
        int order;
    } cases[] = {
        {"apple", "Banana", -1}, {"Banana", "apple", 1}, {"a", "A", -1}, {"A", "a", 1},
        {"m-2", "m-10", 1},      {"temp", "temp", 0},    {"", "x", -1},
    };
    for (const auto& c : cases) {
        VersusMatchData a;
        VersusMatchData b;
        a.MatchId = c.a;
        b.MatchId = c.b;
        EXPECT_EQ(a.CompareTo(&b), c.order) << c.a << " " << c.b;
    }
    // A record sorts ahead of null, so comparing with a missing record is allowed.
    EXPECT_EQ(VersusMatchData().CompareTo(nullptr), -1);
}

TEST_F(VersusRulesTest, AMatchRecordKeepsItsDescriptionThroughJsonAndRefusesADamagedOne) {
    // A record read from an empty object is marked by the version -1 and counts as invalid, unlike
    // one made in code, which is checked just below.
    EXPECT_FALSE(VersusMatchData(Json(Json::Object{})).IsValid());
    EXPECT_EQ(VersusMatchData(Json(Json::Object{})).DataVersion, -1);

    VersusMatchData sent;
    sent.SenderId = "friend";
    EXPECT_TRUE(sent.IsValid());
    sent.Seed = 321;
    GhostAvatarDescription look;
    look.characterId = 7;
    look.snowboard = 4002;
    sent.SetSenderDescription(look);
    // The path has three samples, the last one flagged as crossing the line, so the count read
    // back later shows whether the whole path survived.
    std::vector<GhostRecordedPosition> path(3);
    path[2].time = 0.2f;
    path[2].animationFlags = Flags::EndRaceHit;
    sent.SetSenderPath(path);
    ASSERT_TRUE(sent.HasDescription());

    // Serialize gives separate keys and values rather than a document, so they are put together
    // here into the object that the reading constructor takes.
    Json json{Json::Object{}};
    for (const auto& [key, value] : sent.Serialize()) {
        json.Set(key, value);
    }
    const VersusMatchData read(json);
    EXPECT_EQ(read.Seed, 321);
    EXPECT_EQ(read.GetSenderDescription().characterId, 7);
    EXPECT_EQ(read.GetSenderDescription().snowboard, 4002);
    EXPECT_EQ(read.GetSenderPath().size(), 3u);

    // The two strings fail at different depths: the first cannot be decoded at all, the second
    // decodes but does not hold JSON. In both cases the record must still be built, only without a
    // description.
    for (const char* damaged : {"%%%not base64%%%", "bm90IGpzb24=" /* "not json" */}) {
        json.Set("Description", damaged);
        EXPECT_FALSE(VersusMatchData(json).HasDescription()) << damaged;
    }
    // Taking the path away from a record that had a description removes the description, even
    // though the sender's look is still set.
    sent.SetSenderPath({});
    EXPECT_FALSE(sent.HasDescription());
    TakeErrors();
}

TEST_F(VersusRulesTest, TheStagesRunFromOneWithValidGhostsAndRecordingsThatFinish) {
    const auto& stages = VersusListManager::Stages();
    // Fatal, since the checks that follow describe this full set of stages.
    ASSERT_EQ(stages.size(), 12u);
    // Starts at 0 so that the first stage passes the comparison; from then on each track must be
    // strictly longer than the one before.
    int lastLength = 0;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const VersusSinglePlayerData& stage = *stages[i];
        SCOPED_TRACE(stage.id);
        EXPECT_EQ(stage.stageNumber, static_cast<int>(i) + 1);
        EXPECT_GE(stage.track.length, 1500);
        EXPECT_LE(stage.track.length, 4000);
        EXPECT_GT(stage.track.length, lastLength);
        lastLength = stage.track.length;
        EXPECT_GE(stage.ghosts.size(), 1u);
        EXPECT_LE(stage.ghosts.size(), 3u);
        for (const GhostAvatarDescription& ghost : stage.ghosts) {
            EXPECT_TRUE(ghost.IsValid()) << ghost.characterId;
        }
        // Recordings are found by folder, named after the stage's id, so changing an id means
        // moving its folder as well.
        const std::string folder = "GhostRecordings/" + stage.id;
        const std::vector<std::string> recordings = Resources::List(folder, ".bytes");
        // There must be at least one recording for each ghost of the stage; more are allowed.
        EXPECT_GE(recordings.size(), stage.ghosts.size());
        for (const std::string& name : recordings) {
            const Result<Bytes> bytes = Resources::ReadBytes(folder + "/" + name, ".bytes");
            ASSERT_TRUE(bytes);
            const std::vector<GhostRecordedPosition> path = GhostRecorderSerializer::Deserialize(*bytes);
            // Fatal, because the first and last samples are read next and an empty path has
            // neither.
            ASSERT_GT(path.size(), 100u) << name;
            EXPECT_LE(path.front().chunkNumber, 1) << name;
            // A recording has to end on the finish and never show the rider dead, since a ghost
            // replays what was recorded.
            EXPECT_NE(path.back().animationFlags & Flags::EndRaceHit, 0) << name;
            EXPECT_TRUE(
                std::ranges::none_of(path, [](const auto& s) { return (s.animationFlags & Flags::Dead) != 0; }));
        }
    }
}

TEST_F(VersusRulesTest, StoredProgressAtAnyValueOpensTheStagesUpToTheOneAfterIt) {
    const int last = static_cast<int>(VersusListManager::Stages().size());
    // The stored value is the highest stage won. With 12 stages, a stored 11 opens stage 12, which
    // is still unplayed; a stored 12 keeps the browser on 12 and leaves 13, meaning none, as the
    // first unplayed. The largest int behaves like 12, so adding one to it must not overflow, and
    // -5 behaves like 0.
    const struct {
        int stored;
        int nextStage;      // the stage a browser opens on
        int lastOpen;       // the highest stage that may be raced
        int firstUnplayed;  // the lowest stage not yet won
    } cases[] = {
        {0, 1, 1, 1},
        {1, 2, 2, 2},
        {last - 1, last, last, last},
        {last, last, last, last + 1},
        {std::numeric_limits<int>::max(), last, last, last + 1},
        {-5, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        GameData::Instance()->VersusSinglePlayerStage = c.stored;
        ASSERT_NE(VersusSinglePlayerGUI::NextVersusSinglePlayer(), nullptr);
        EXPECT_EQ(VersusSinglePlayerGUI::NextVersusSinglePlayer()->stageNumber, c.nextStage);
        // All the stages are asked for each stored value, so an error on either side of the
        // boundary shows up, not just one at the boundary.
        for (int number = 1; number <= last; ++number) {
            EXPECT_EQ(Stage(number)->ValidateStageAvailable(), number <= c.lastOpen) << number;
            EXPECT_EQ(Stage(number)->ValidateStageNotPlayed(), number >= c.firstUnplayed) << number;
        }
    }
}

TEST_F(VersusRulesTest, TheListCheckReportsRepeatsAndGaps) {
    SceneObject& holder = Spawn(R"({"name": "Lists", "components": {"VersusListManager": {}}})");
    VersusListManager& lists = *holder.GetComponent<VersusListManager>();
    // The lists as loaded have to pass first; otherwise the failures provoked below could come
    // from the authored data.
    EXPECT_TRUE(lists.Validate());
    const auto numbered = [](int number, std::string id) {
        auto stage = std::make_shared<VersusSinglePlayerData>();
        stage->stageNumber = number;
        stage->id = std::move(id);
        return stage;
    };
    // Number 3 is missing between 2 and 4, and the check must call that a gap.
    lists.singlePlayerVersus = {numbered(1, "a"), numbered(2, "b"), numbered(4, "c")};
    EXPECT_FALSE(lists.Validate());
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("GAPS"));
    // A repeated 1 followed by 2 leaves no number out, so a repeat alone must not be reported as a
    // gap as well.
    lists.singlePlayerVersus = {numbered(1, "a"), numbered(1, "b"), numbered(2, "c")};
    EXPECT_FALSE(lists.Validate());
    // This relies on TakeErrors emptying what it returns: the gap reported by the previous check
    // must not turn up here again.
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::HasSubstr("Duplicated single player versus stage number"),
                                             testing::Not(testing::HasSubstr("GAPS"))));
    // The single player stage and the multiplayer race both get the id "a". Neither list repeats
    // an id on its own, so the report shows that ids have to be unique across the two lists.
    lists.multiPlayerVersus = {std::make_shared<VersusMultiplayerData>()};
    lists.multiPlayerVersus[0]->id = "a";
    lists.singlePlayerVersus = {numbered(1, "a")};
    EXPECT_FALSE(lists.Validate());
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("Duplicated multi player versus id: 'a'"));
}

TEST_F(VersusRulesTest, TheStageBrowserShowsTheRequirementInTheColourOfWhetherItHolds) {
    // Set before the browser opens. Level 1 falls short of the level 2 that stage 3 asks for.
    GameData::Instance()->SetLevel(1);
    auto* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->ShownStage(), Stage(1));
    // Stage 2 is still locked but asks for nothing; stage 3 asks for level 2.
    const struct {
        int stage;
        const char* text;
        bool holds;
        bool raceable;
    } cases[] = {{1, "", true, true}, {2, "", true, false}, {3, "Requires Level 2", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        // Next moves on to locked stages too, so the browser can show what they ask for. The loop
        // starts from wherever the previous case left it.
        while (browser->ShownStage()->stageNumber < c.stage) {
            browser->OnNextStage({});
        }
        ASSERT_EQ(browser->ShownStage(), Stage(c.stage));
        EXPECT_EQ(browser->requirementsText->Text, c.text);
        // The colour follows the requirement alone, while the race button also needs the stage to
        // be open. Stage 2 shows the difference: valid colour, yet no race.
        EXPECT_EQ(browser->requirementsText->ImageMaterial->MainColor(),
                  c.holds ? browser->requirementsValidColor : browser->requirementsInvalidColor);
        EXPECT_EQ(browser->raceButton->Object().ActiveSelf(), c.raceable);
        EXPECT_EQ(browser->raceDisabledButton->Object().ActiveSelf(), !c.raceable);
    }
    // Going back from stage 3 to 1 checks that the invalid colour does not stick to the text once
    // a stage without that requirement is shown.
    browser->OnPrevStage({});
    browser->OnPrevStage({});
    EXPECT_EQ(browser->ShownStage(), Stage(1));
    EXPECT_EQ(browser->requirementsText->ImageMaterial->MainColor(), browser->requirementsValidColor);
}

TEST_F(VersusRulesTest, WithEveryStageWonTheBrowserOpensOnTheLastAndGoesNoFurther) {
    const int last = static_cast<int>(VersusListManager::Stages().size());
    // Progress equal to the number of stages means that all are won. The high level keeps
    // requirements from hiding the race button.
    GameData::Instance()->VersusSinglePlayerStage = last;
    GameData::Instance()->SetLevel(99);
    auto* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->ShownStage(), Stage(last));
    EXPECT_FALSE(browser->nextStageButton->IsEnabled());
    EXPECT_TRUE(browser->prevStageButton->IsEnabled());
    EXPECT_TRUE(browser->raceButton->Object().ActiveSelf());
    // Calls the handler directly, past the disabled button, because the handler has to stop at the
    // last stage by itself.
    browser->OnNextStage({});
    EXPECT_EQ(browser->ShownStage(), Stage(last));
}

TEST_F(VersusRulesTest, ALockedRequirementExplainsItselfAndLeadsWhereItIsEarned) {
    // The definitions are read once for the program: the stage gets its own requirement back however the test ends.
    struct Restored {
        std::shared_ptr<VersusSinglePlayerData> stage;
        VersusRequirementsData authored;
        ~Restored() { stage->requirements = authored; }
    } restored{Stage(2), Stage(2)->requirements};
    // One stage won makes the browser open on stage 2, so a missing race button can only come from
    // the requirement. Level 7 is below the 10 asked for in the second case.
    GameData::Instance()->VersusSinglePlayerStage = 1;
    GameData::Instance()->SetLevel(7);
    const struct {
        VersusRequirementsData requirement;
        const char* text;
        bool toShop;
    } cases[] = {
        {{VersusRequirementType::JetpackLevel, 3}, "Requires Jetpack Level 3", true},
        {{VersusRequirementType::PlayerLevel, 10}, "Requires Level 10\nPlay Survival to level up!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Changes the shared definition before the menu is loaded, so that the browser builds its
        // view from this requirement.
        Stage(2)->requirements = c.requirement;
        auto* browser = OpenBrowser();
        ASSERT_NE(browser, nullptr);
        ASSERT_EQ(browser->ShownStage(), Stage(2));
        EXPECT_FALSE(browser->raceButton->Object().ActiveSelf());
        browser->OnRaceDisabledClick({});
        RunSeconds(0.5);
        const auto* popup = FindComponent<VersusSinglePlayerRequirementsPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->text->Text, c.text);
        // Exactly one of the two buttons is offered: the shop for a vehicle level, a survival run
        // for a player level.
        EXPECT_EQ(popup->openShopButton->Object().ActiveSelf(), c.toShop);
        EXPECT_EQ(popup->playSurvivalButton->Object().ActiveSelf(), !c.toShop);
        // Closing with Yes takes the offer. The wait afterwards gives the change of screen or
        // scene time to begin.
        GUI3DPopupManager::Instance()->CloseCurrentPopup(GUI3DPopupResult::Yes);
        RunSeconds(2.0);
        if (c.toShop) {
            ASSERT_TRUE(ShopGUI::IsAvailable());
            const GUI3DTab* upgrades = ShopGUI::Instance()->Tab(ShopGUI::ShopTab::Upgrades);
            ASSERT_NE(upgrades, nullptr);
            // The shop has to open on the upgrades tab, where the vehicle's level is raised, and
            // not merely open.
            EXPECT_EQ(ShopGUI::Instance()->tabControl->ActiveTab(), upgrades);
        } else {
            // On the way into a normal run.
            EXPECT_EQ(GUI3DManager::SceneState(), "Loading_InGame");
            EXPECT_EQ(LevelStartPreferences::GetGameMode(), GameMode::Normal);
        }
    }
    TakeErrors();
}

/// The real run scene, racing a stage.
class VersusRaceTest : public EngineTest {
protected:
    // The stage must be selected before the scene loads, since the run is set up from the
    // preferences. A failed ASSERT leaves only this helper, not the test that called it.
    void Race(int stage) {
        LevelStartPreferences::SelectVersusSinglerPlayer(Stage(stage));
        ASSERT_TRUE(Scenes::LoadNow("InGame"));
        RunFrames(2);
    }

    // Both helpers dereference what the run scene provides, so they may be called only after Race
    // or another load of that scene.
    static VersusManager& Referee() { return *VersusManager::Instance(); }
    static PlayerAvatar& Player() { return *CharHelper::GetAvatar(); }
};

TEST_F(VersusRaceTest, EverybodyWaitsForTheLightsThenTheGhostsRideTheirRecordings) {
    Race(3);
    ASSERT_TRUE(Referee().IsVersusActive());
    const auto& ghosts = GhostManager::Instance()->GetGhosts();
    ASSERT_EQ(ghosts.size(), 2u);
    EXPECT_EQ(Player().GetStateMachine()->GetCurrentState(), ActionCode::WAITING_VERSUS_START);
    EXPECT_TRUE(GameLogic::RaceTimePaused());
    // The countdown lasts 4 seconds, so after 3.5 everybody still waits and the ghosts' recordings
    // have not moved off 0; one second later the race is on.
    RunSeconds(3.5);
    EXPECT_EQ(ghosts[0]->GetStateMachine()->GetCurrentState(), ActionCode::WAITING_VERSUS_START);
    EXPECT_EQ(ghosts[0]->GetRecordingPlayer()->playingTime, 0.0f);
    RunSeconds(1.0);
    EXPECT_FALSE(GameLogic::RaceTimePaused());
    EXPECT_EQ(Player().GetStateMachine()->GetCurrentState(), ActionCode::SLIDING);
    RunSeconds(5.0);
    for (const Ref<GhostAvatar>& ghost : ghosts) {
        // Checks distance as well as state: a ghost that left the waiting state without playing
        // its recording would not have travelled.
        EXPECT_GT(ghost->GetRecordingPlayer()->travelledDistanceAbsolute, 100.0f);
        EXPECT_NE(ghost->GetStateMachine()->GetCurrentState(), ActionCode::WAITING_VERSUS_START);
    }
}

TEST_F(VersusRaceTest, AGhostsArrowStandsATenthOfTheScreenHighAtAnyDistance) {
    Race(3);
    const Camera& camera = *CameraFollowPlayer::Instance()->Cam();
    const auto& ghosts = GhostManager::Instance()->GetGhosts();
    ASSERT_EQ(ghosts.size(), 2u);
    int measured = 0;
    // The waits add up: one look during the countdown with the ghosts close by, and one 6 seconds
    // or more into the race, when the distances have changed.
    for (const double seconds : {1.0, VersusManager::START_RACE_TIME + 6.0}) {
        RunSeconds(seconds);
        for (const Ref<GhostAvatar>& ghost : ghosts) {
            ASSERT_TRUE(ghost->ghostArrow);
            const Transform& model = *ghost->ghostArrow->GetComponent<GhostArrow>()->model;
            // The arrow's model is one unit high.
            const Vec3 foot = camera.WorldToViewportPoint(model.Position());
            // The top is found by moving along the camera's up direction by the model's scaled
            // height, so the measure is vertical on the screen whichever way the arrow is turned.
            const Vec3 top =
                camera.WorldToViewportPoint(model.Position() + camera.GetTransform().Up() * model.LocalScale().y);
            // Measured where the lens bends it least: near the middle of the picture, in front of the camera.
            if (foot.z <= 0.0f || std::abs(foot.x - 0.5f) > 0.25f) {
                continue;
            }
            // Viewport coordinates run from 0 to 1 over the height of the picture, so 0.1 is a
            // tenth of the screen. The model therefore has to grow with distance to keep this
            // value.
            EXPECT_NEAR(top.y - foot.y, 0.1f, 0.01f) << ghost->Object().Name() << " at " << seconds;
            ++measured;
        }
    }
    // Ghosts off to the side or behind the camera were skipped, so this keeps the test from
    // passing with next to nothing measured. Up to four measurements are possible: two ghosts at
    // two moments.
    EXPECT_GE(measured, 2) << "near and far";
}

/// The lamps from left to right by the colour that is lit: "RRRRR" all red; '-' dark, '?' more than one lit.
std::string Lamps(const VersusSemaphoreGUI& lights) {
    std::string shown;
    for (int i = 0; i < VersusSemaphoreGUI::LIGHTS_COUNT; ++i) {
        char lit = '-';
        for (const auto& [colour, lamps] : {std::pair{'R', &lights.redLights}, std::pair{'Y', &lights.yellowLights},
                                            std::pair{'G', &lights.greenLights}}) {
            if ((*lamps)[i]->ActiveSelf()) {
                // The first lit colour replaces the dash. A second one turns it into a question
                // mark, and a third leaves that as it is, so an overlap of colours is never
                // mistaken for a single lamp.
                lit = lit == '-' ? colour : '?';
            }
        }
        shown += lit;
    }
    return shown;
}

TEST_F(VersusRaceTest, EachResetOfTheRaceBringsTheLightsWhichCountDownAndGo) {
    Race(1);
    VersusSemaphoreGUI* lights = VersusSemaphoreGUI::Instance();
    ASSERT_NE(lights, nullptr);
    EXPECT_TRUE(lights->Showing());
    EXPECT_TRUE(lights->lights->ActiveSelf());
    // Yellow moves in from the outer lamps to the middle one, a pair at a time, and then all five
    // turn green for the last stretch before the start.
    const struct {
        float secondsLeft;
        const char* lamps;
    } countdown[] = {{3.5f, "YRRRY"}, {2.5f, "YYRYY"}, {1.5f, "YYYYY"}, {0.5f, "GGGGG"}};
    for (const auto& step : countdown) {
        // Steps single frames until the countdown reaches the mark, so the lamps are read within
        // one frame of it, however long loading took.
        while (Referee().StartDelayTime() > step.secondsLeft) {
            RunFrames(1);
        }
        EXPECT_EQ(Lamps(*lights), step.lamps) << step.secondsLeft;
    }
    RunSeconds(1.0);
    // Showing ends first, while the lamps may still be animating out; their object is switched off
    // later, which is why the two are checked a second apart.
    EXPECT_FALSE(lights->Showing());
    RunSeconds(1.0);
    EXPECT_FALSE(lights->lights->ActiveSelf()) << "popped out and switched off";

    // The reset itself lights them, all red.
    GameLogic::Instance()->Reset();
    EXPECT_TRUE(lights->Showing());
    EXPECT_TRUE(lights->lights->ActiveSelf());
    EXPECT_EQ(Lamps(*lights), "RRRRR");
}

TEST_F(VersusRaceTest, TheFirstFrameAfterAResetDoesNotCountAndTheNinthHalfSecondStartsTheRace) {
    Race(1);
    GameLogic::Instance()->Reset();
    // The first step after a reset is not counted, so that the time spent on the reset does not
    // shorten the countdown. Eight steps thus take 7 x 0.5 = 3.5 of the 4 seconds and leave 0.5,
    // and the ninth reaches 0.
    for (int frame = 1; frame <= 8; ++frame) {
        // Step is called directly with a chosen duration and no frames run in between, so the
        // countdown moves by these amounts alone.
        Referee().Step(0.5f);
        EXPECT_TRUE(GameLogic::RaceTimePaused()) << frame;
    }
    // Exact equality works here because halves have an exact binary form, so the subtractions
    // leave no rounding error.
    EXPECT_EQ(Referee().StartDelayTime(), 0.5f);
    Referee().Step(0.5f);
    EXPECT_FALSE(GameLogic::RaceTimePaused());
    EXPECT_EQ(Player().GetStateMachine()->GetCurrentState(), ActionCode::SLIDING);
}

TEST_F(VersusRaceTest, ARespawnInMidRaceRidesOnAndARestartWaitsForTheLightsAgain) {
    Race(1);
    RunSeconds(5.0);
    ASSERT_EQ(Player().GetStateMachine()->GetCurrentState(), ActionCode::SLIDING);
    // A respawn resets the rider; the lights have gone, so he rides on at once.
    Player().Reset(false, true);
    EXPECT_EQ(Player().GetStateMachine()->GetCurrentState(), ActionCode::SLIDING);
    // Unlike the respawn above, this resets the whole run, so the countdown starts over and the
    // rider has to wait again.
    GameLogic::Instance()->Reset();
    RunFrames(2);
    EXPECT_EQ(Player().GetStateMachine()->GetCurrentState(), ActionCode::WAITING_VERSUS_START);
    EXPECT_GT(Referee().StartDelayTime(), 3.5f);
    // Stage 1 has one rival, and a restart must not leave the old ghost beside a new one.
    EXPECT_EQ(GhostManager::Instance()->GetGhosts().size(), 1u);
}

/// The segments, mirrorings and item places of the live track, as one text.
std::string TrackNow() {
    std::string text;
    for (const auto& live : TrackManager::Instance()->CurrentPath()->ChunksAlive()) {
        const TrackChunk& chunk = *live->Chunk();
        text += fmt::format("{}:{}:{}[", chunk.id, chunk.debugInfo.segmentId, chunk.debugInfo.flipped);
        for (const Ref<Item>& item : live->Items()) {
            // The chunk may hold references to items that no longer exist; these are left out.
            if (item) {
                // Places are taken relative to the chunk and written with one decimal, so tiny
                // differences in floating point do not make two equal tracks look different.
                const Vec3 at = chunk.TransformGlobalPositionToLocal(item->GetTransform().Position());
                text += fmt::format("{}@{:.1f},{:.1f} ", item->itemId, at.x, at.z);
            }
        }
        text += "] ";
    }
    return text;
}

TEST_F(VersusRaceTest, ARetriedStageHasTheSameTrackAndItems) {
    Race(5);
    // Both runs are read after the same 8 seconds, so that about the same stretch of track is
    // alive each time. With the same seed and choices the texts must match exactly.
    RunSeconds(8.0);
    const std::string first = TrackNow();
    GameLogic::Instance()->Reset();
    RunSeconds(8.0);
    EXPECT_EQ(TrackNow(), first);
    // Guards the comparison above: two empty texts would be equal too, so the text must contain a
    // known segment.
    EXPECT_THAT(first, testing::HasSubstr("VersusStart"));
}

TEST_F(VersusRaceTest, AFirstWinPaysTheFirstRewardAndOpensTheNextStageForGood) {
    Race(1);
    RunSeconds(5.0);
    GameData& save = *PlayerAccount::GameData();
    // Cash is remembered before the finish, so the check below measures just what this win paid.
    const int cash = save.PlayerSoftCash();
    // Reports the line as crossed while the rival is still on its way, which makes this a win
    // without riding the whole track.
    Player().GetFlags()->VersusEndHit();
    RunSeconds(2.0);
    ASSERT_TRUE(Referee().CurrentVersusFinished());
    EXPECT_TRUE(Referee().CurrentVersusWon());
    EXPECT_TRUE(Referee().CurrentVersusWonFirstTime());
    EXPECT_EQ(save.PlayerSoftCash(), cash + Stage(1)->reward1.amount);
    // Progress holds the number of the highest stage won, so 1 here means that stage 1 is done and
    // stage 2 is the next.
    EXPECT_EQ(save.VersusSinglePlayerStage, 1);
    EXPECT_TRUE(Stage(2)->ValidateStageAvailable());
    EXPECT_EQ(VersusSinglePlayerGUI::NextVersusSinglePlayer(), Stage(2));
    // The result's title is the sheet's.
    GUI3DTransitionManager& screens = *GUI3DManager::Instance()->TransitionManager();
    // Waits for the result screen for 600 frames at most and stops as soon as it appears. The
    // ASSERT after the loop tells a screen that never came from one that came late.
    for (int frame = 0; frame < 600 && screens.CurrentState() != "VersusResultScreen"; ++frame) {
        RunFrames();
    }
    ASSERT_EQ(screens.CurrentState(), "VersusResultScreen");
    const auto* result = FindComponent<VersusResultScreen>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->title);
    EXPECT_EQ(result->title->Text, "You won the race!");
    RunSeconds(0.5);
    // The ranking's heads are bare models: the run's hero drives no face on them.
    int heads = 0;
    for (const VersusResultPosition* row : FindComponents<VersusResultPosition>()) {
        for (const Transform* built : row->headContainer->Children()) {
            ++heads;
            // Inactive components are searched as well, since one that is merely switched off
            // would still be on the model.
            EXPECT_EQ(built->Object().GetComponentInChildren<AvatarHead>(Search::IncludeInactive), nullptr);
            EXPECT_EQ(built->Object().GetComponentInChildren<PlayerAvatarHeadAnimation>(Search::IncludeInactive),
                      nullptr);
        }
    }
    EXPECT_EQ(heads, 2) << "the player and the stage's one rival";
    // The card ends under the second row, with the hint just below it.
    ASSERT_TRUE(result->frame);
    ASSERT_TRUE(result->footer);
    // A stage has at most three rivals, so the ranking can need four rows. Here two are used, and
    // the card is shorter by the two empty ones; the hint moves up by the same amount, from -175.
    EXPECT_FLOAT_EQ(result->frame->ObjectSize.y, 440.0f - 2.0f * result->rowHeight);
    EXPECT_FLOAT_EQ(result->footer->GetTransform().LocalPosition().y, -175.0f + 2.0f * result->rowHeight);

    // A new start of the game, through its own start-up scenes, finds the stage won.
    Restart();
    Scenes::Load("Entry");
    RunSeconds(1.5);
    ASSERT_EQ(Scenes::CurrentName(), "MainMenu");
    // The account is asked again instead of using the reference taken before the restart, so the
    // value comes from the new start's own data.
    EXPECT_EQ(PlayerAccount::GameData()->VersusSinglePlayerStage, 1);
    EXPECT_TRUE(Stage(2)->ValidateStageAvailable());
    // One win opens one stage, not the ones beyond it.
    EXPECT_FALSE(Stage(3)->ValidateStageAvailable());
    TakeErrors();
}

TEST_F(VersusRaceTest, TheRecorderKeepsEveryFifthStepUntilTheFlagsChangeAndStopsAtTheLine) {
    // Switched on before the scene loads and off again straight after, so the setting reaches this
    // run's recorder without staying on for later tests.
    GhostRecorder::RecordInEveryMode(true);
    Race(1);
    GhostRecorder::RecordInEveryMode(false);
    // This is a reference to the recorder's own list, so its size changes as the run goes on.
    const auto& samples = GhostRecorder::Instance()->RecordedPositions();
    RunSeconds(3.9);
    EXPECT_TRUE(samples.empty());  // nothing while the lights count down
    RunSeconds(3.0);
    ASSERT_GT(samples.size(), 10u);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const float gap = samples[i].time - samples[i - 1].time;
        const bool changed = samples[i].animationFlags != samples[i - 1].animationFlags;
        EXPECT_LE(gap, 0.1f + 1e-4f);
        // With equal flags, neighbouring samples lie 0.1 seconds apart; a change of flags may
        // bring a sample forward, never delay it. Because the sample after an early one is again
        // held to 0.1, the interval has to be counted anew from each sample.
        if (!changed) {
            EXPECT_NEAR(gap, 0.1f, 1e-4f) << i;
        }
    }
    Player().GetFlags()->VersusEndHit();
    RunSeconds(0.5);
    // The crossing itself is the last sample. Another half second of riding must add nothing, or
    // the recording would not end on the finish flag.
    const std::size_t finished = samples.size();
    EXPECT_NE(samples.back().animationFlags & Flags::EndRaceHit, 0);
    RunSeconds(0.5);
    EXPECT_EQ(samples.size(), finished);
    GameLogic::Instance()->Reset();
    EXPECT_TRUE(samples.empty());
    TakeErrors();
}

TEST_F(VersusRaceTest, DyingWithNoLifeLeftLosesAndPaysNothing) {
    Race(1);
    RunSeconds(5.0);
    GameData& save = *PlayerAccount::GameData();
    const int cash = save.PlayerSoftCash();
    // All lives are spent first, because a rider with one left could respawn and the race would
    // not be over.
    while (Player().GetInventory()->GetLives() > 0) {
        Player().GetInventory()->ConsumeLife();
    }
    Player().Kill(AvatarDeathType::Cut, 0);
    RunSeconds(3.0);
    EXPECT_TRUE(Referee().CurrentVersusFinished());
    EXPECT_FALSE(Referee().CurrentVersusWon());
    EXPECT_EQ(save.PlayerSoftCash(), cash);
    // A lost race leaves progress at 0, so stage 2 stays closed.
    EXPECT_EQ(save.VersusSinglePlayerStage, 0);
    TakeErrors();
}

TEST_F(VersusRaceTest, ALineCrossedAsTheRiderDiesWinsAndKeepsItsTimeThroughTheResult) {
    // Runs once with lives to spare and once with none, since a death is handled differently in
    // the two cases. Race loads the scene anew each time.
    for (bool spareLife : {true, false}) {
        Race(1);
        RunSeconds(5.0);
        if (!spareLife) {
            while (Player().GetInventory()->GetLives() > 0) {
                Player().GetInventory()->ConsumeLife();
            }
        }
        // The order matters: the line is reported first and the death follows in the same frame,
        // before the referee has had a chance to book either.
        Player().GetFlags()->VersusEndHit();
        Player().Kill(AvatarDeathType::Cut, 0);
        // The crossing time is fixed in milliseconds at the moment of the hit. It is compared with
        // the result later, to show that neither the death nor the waiting changed it.
        const int time = Player().GetFlags()->versusEndHitRaceTimeMs;
        ASSERT_GT(time, 0);
        // Past the booking, the end of the run and the time a death waits before its respawn.
        RunSeconds(5.0);
        EXPECT_TRUE(Referee().CurrentVersusWon()) << spareLife;
        EXPECT_FALSE(Player().Alive()) << "no respawn after the line: " << spareLife;
        const VersusEndRacePosition* first = Referee().GetEndRacePosition(0);
        ASSERT_NE(first, nullptr);
        // The ranking has to list him as alive although the avatar is dead, because dead racers
        // are ranked last and the win would be lost.
        EXPECT_TRUE(first->isPlayer && first->alive) << spareLife;
        EXPECT_FLOAT_EQ(first->time, static_cast<float>(time) / 1000.0f) << spareLife;
        EXPECT_EQ(GUI3DManager::Instance()->TransitionManager()->CurrentState(), "VersusResultScreen");
    }
    TakeErrors();
}

TEST_F(VersusRaceTest, AGhostEasesTowardsTheSpeedOfItsBandAndSurgesOnlyForwards) {
    Race(1);
    RunSeconds(VersusManager::START_RACE_TIME + 6.0);
    GhostAvatar& ghost = *GhostManager::Instance()->GetGhosts().at(0);
    // Replaces the stage's own tuning by the defaults, so that the expected bands below do not
    // depend on how stage 1 is set up.
    ghost.speedAhead = {};
    ghost.speedBehind = {};
    GhostRecordingPlayer& playback = *ghost.GetRecordingPlayer();
    const float raceTime = GameLogic::RaceTime();
    // The part of the speed wave's phase that comes from the race time; the ghost's offset is
    // added to it.
    const float inPhase = raceTime / ghost.rubberBandingOscilationPeriod * 2.0f * std::numbers::pi_v<float>;
    // Between two frames the race clock stands, so that the factor settles on its target.
    const auto settled = [&](float lead, float sine) {
        playback.travelledDistanceAbsolute = Player().GetPhysics()->lastChunkBelowHitInfo.pathDistanceAbsolute + lead;
        ghost.rubberBandingOscilationOffset = std::asin(sine) - inPhase;
        for (int step = 0; step < 2000; ++step) {
            ghost.UpdatePlayingSpeed();
        }
        return playback.playingSpeedMultiplier;
    };
    // A positive lead means that the ghost is ahead and has to slow down: at 250 ahead it plays at
    // half speed, at 250 behind at one and a half. Level with the player it runs at 1.1.
    const struct {
        float lead;
        float target;
    } bands[] = {{250.0f, 0.5f}, {150.0f, 0.75f}, {50.0f, 0.9f}, {0.0f, 1.1f}, {-150.0f, 1.25f}, {-250.0f, 1.5f}};
    for (const auto& band : bands) {
        // At the bottom of the wave the plain target holds; at the top it is a quarter higher, so
        // 0.5 becomes 0.625 and 1.5 becomes 1.875. The wave never pushes a ghost below its target.
        EXPECT_NEAR(settled(band.lead, -1.0f), band.target, 1e-4f) << band.lead;
        EXPECT_NEAR(settled(band.lead, 1.0f), band.target * 1.25f, 1e-4f) << band.lead;
    }
    // The start-up factor holds whatever the distance; a dead rider sends the ghost back to its recorded pace.
    ghost.speedAhead.startupTime = raceTime + 1.0f;
    // Within the start-up time the same lead of 250 gives 1.25 where the band alone would give
    // 0.5.
    EXPECT_NEAR(settled(250.0f, -1.0f), 1.25f, 1e-4f);
    // Ends the start-up phase again, so that the next check sees the effect of the death and
    // nothing else.
    ghost.speedAhead.startupTime = 0.0f;
    Player().Kill(AvatarDeathType::Cut, 0);
    EXPECT_NEAR(settled(250.0f, -1.0f), 1.0f, 1e-4f);
    TakeErrors();
}

TEST_F(VersusRaceTest, AGhostAskedForAStateItHasNotStaysWhereItIs) {
    Race(1);
    RunSeconds(VersusManager::START_RACE_TIME + 1.0);
    GhostAvatar& ghost = *GhostManager::Instance()->GetGhosts().at(0);
    AvatarStateMachine& machine = *ghost.GetStateMachine();
    const ActionCode before = machine.GetCurrentState();
    // The list mixes states that exist but that a ghost has no action for with the markers at the
    // ends of the enum and numbers outside it. All must be turned down before they are used to
    // look up an action.
    for (const ActionCode code : {ActionCode::SLIDING_VEHICLE_SWITCH, ActionCode::RESPAWNING, ActionCode::NONE,
                                  ActionCode::LAST_SIZE, static_cast<ActionCode>(-1), static_cast<ActionCode>(500)}) {
        machine.SwitchTo(code);
        EXPECT_EQ(machine.GetCurrentState(), before) << static_cast<int>(code);
        // Taking the errors on each turn shows that every refused code is reported, and not just
        // the first.
        EXPECT_THAT(TakeErrors(), testing::HasSubstr("no action for")) << static_cast<int>(code);
    }
    RunSeconds(1.0);
    // A refused switch must not stop the playback either.
    EXPECT_GT(ghost.GetRecordingPlayer()->travelledDistanceAbsolute, 0.0f);
    TakeErrors();
}

TEST_F(VersusRaceTest, AStageWithoutRivalsOrRecordingsOrDefinitionIsStillRacedToItsResult) {
    // Copies stage 1 and swaps its id and rivals, so the shared definition stays as it was. The id
    // also chooses the folder of recordings, so an unknown id gives a stage with none.
    const auto variant = [](std::string id, std::vector<int> characters) {
        auto stage = std::make_shared<VersusSinglePlayerData>(*Stage(1));
        stage->id = std::move(id);
        stage->ghosts.clear();
        for (int character : characters) {
            // The look comes from stage 1's own rival, so the character is the one thing that
            // differs.
            GhostAvatarDescription ghost = Stage(1)->ghosts[0];
            ghost.characterId = character;
            stage->ghosts.push_back(ghost);
        }
        return stage;
    };
    // The last value counts the ghosts on the track, not the rivals listed: without recordings,
    // two listed rivals give no ghost at all. Unknown characters do not keep a ghost from racing.
    const struct {
        const char* what;
        std::shared_ptr<VersusSinglePlayerData> stage;
        std::size_t ghosts;
    } cases[] = {
        {"no rival", variant("Stage01", {}), 0},
        {"rivals of no character the shop knows race bare", variant("Stage01", {0, 99999, 2}), 3},
        {"no recordings", variant("NoSuchStage", {2, 3}), 0},
        {"no stage at all", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelStartPreferences::SelectVersusSinglerPlayer(c.stage);
        ASSERT_TRUE(Scenes::LoadNow("InGame"));
        RunSeconds(VersusManager::START_RACE_TIME + 2.0);
        EXPECT_EQ(GhostManager::Instance()->GetGhosts().size(), c.ghosts);
        // Without a stage the scene still runs, only not as a race against ghosts, so there is no
        // result to look at.
        if (c.stage == nullptr) {
            EXPECT_FALSE(Referee().IsVersusActive());
            continue;
        }
        Player().GetFlags()->VersusEndHit();
        RunSeconds(4.0);
        EXPECT_TRUE(Referee().CurrentVersusWon());
        // The ranking has a row for each listed rival and one for the player, whether or not a
        // ghost was built: the stage without recordings shows three rows.
        EXPECT_EQ(Referee().GetEndRacePositionsCount(), static_cast<int>(c.stage->ghosts.size()) + 1);
        EXPECT_EQ(GUI3DManager::Instance()->TransitionManager()->CurrentState(), "VersusResultScreen");
        // Each unknown look is told as its ghost is built, and once more as its row is shown, not every frame.
        const std::string errors = TakeErrors();
        std::size_t told = 0;
        // Counts how often the message occurs by searching again from just behind each hit.
        for (std::size_t at = errors.find("is no character"); at != std::string::npos;
             at = errors.find("is no character", at + 1)) {
            ++told;
        }
        EXPECT_LE(told, 3u);
    }
    TakeErrors();
}

TEST_F(VersusRaceTest, ARiderWhoLosesTheRacesMountIsBlownUpAndTheRaceIsLost) {
    // Works on a copy, so the real stage 3 keeps its own vehicle for the other tests.
    auto stage = std::make_shared<VersusSinglePlayerData>(*Stage(3));
    stage->track.vehicle = VehicleType::Snowmobile;
    LevelStartPreferences::SelectVersusSinglerPlayer(stage);
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunSeconds(VersusManager::START_RACE_TIME + 2.0);
    ASSERT_NE(Player().ActiveVehicle(), nullptr);
    // The mount is taken away only after the rider's life has outlasted the time allowed for
    // equipping it, so the missing vehicle counts as lost and not as still to come.
    ASSERT_GT(Player().GetFlags()->lifeTime, VersusManager::PLAYER_EQUIP_VEHICLE_TIME);
    // Without this a spare life could bring him back, and the race would go on.
    while (Player().GetInventory()->GetLives() > 0) {
        Player().GetInventory()->ConsumeLife();
    }
    Player().UnequipVehicle();
    // Nothing here kills the rider directly: the race itself has to notice the missing mount
    // within two frames, and the kind of death tells this apart from a crash.
    RunFrames(2);
    EXPECT_FALSE(Player().Alive());
    EXPECT_EQ(Player().GetFlags()->deathType, AvatarDeathType::Explode);
    RunSeconds(1.0);
    EXPECT_TRUE(Referee().CurrentVersusFinished());
    EXPECT_FALSE(Referee().CurrentVersusWon());
    TakeErrors();
}

TEST_F(VersusRaceTest, OnEveryMountEachGhostKeepsItsOwnToTheEndOfTheRace) {
    // The scene is loaded anew for each vehicle, with a fresh copy of stage 3, so nothing carries
    // over from one mount to the next.
    for (const VehicleType vehicle :
         {VehicleType::Snowmobile, VehicleType::Jetpack, VehicleType::Bird, VehicleType::Snowball}) {
        SCOPED_TRACE(NameOf(vehicle));
        auto stage = std::make_shared<VersusSinglePlayerData>(*Stage(3));
        stage->track.vehicle = vehicle;
        LevelStartPreferences::SelectVersusSinglerPlayer(stage);
        ASSERT_TRUE(Scenes::LoadNow("InGame"));
        // The ghosts start at the rider's side: a bird of theirs passes him, and is not his to catch.
        RunSeconds(VersusManager::START_RACE_TIME + 8.0);
        const auto& ghosts = GhostManager::Instance()->GetGhosts();
        ASSERT_EQ(ghosts.size(), 2u);
        for (const Ref<GhostAvatar>& ghost : ghosts) {
            EXPECT_EQ(ghost->ActiveVehicleType(), vehicle);
            // The same kind of vehicle, but never the same object: a ghost sharing the player's
            // mount would take it from him or lose its own together with his.
            EXPECT_NE(ghost->ActiveVehicle(), Player().ActiveVehicle());
        }
        Player().GetFlags()->VersusEndHit();
        // Leaves time for the win to be booked and for the result screen to replace the run.
        RunSeconds(4.0);
        EXPECT_TRUE(Referee().CurrentVersusWon());
        EXPECT_EQ(GUI3DManager::Instance()->TransitionManager()->CurrentState(), "VersusResultScreen");
        TakeErrors();
    }
}

}  // namespace
}  // namespace vallundo
