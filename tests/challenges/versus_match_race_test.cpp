/*
 * Plays replies to friend matches in the real "InGame" scene. A test builds a match, chooses it
 * through LevelStartPreferences and then loads the level, which reads the choice at its start; a
 * Reset starts the race again on the same match object. VersusManager referees and writes tries
 * and times into the match, while GhostManager holds the ghost that rides the sender's path. Paths
 * come from a stage recording or from Ride, whose samples have simple, known times. After the wait
 * of START_RACE_TIME the tests look at the ghost, the referee and the match.
 */
#include <cmath>
#include <limits>

#include "avatar/actions/vehicles/snowmobile_actions.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "challenges/ghosts/ghost_avatar.h"
#include "challenges/ghosts/ghost_manager.h"
#include "challenges/ghosts/ghost_recorder_serializer.h"
#include "challenges/ghosts/ghost_recording_player.h"
#include "challenges/gui/versus_gui.h"
#include "challenges/versus_manager.h"
#include "challenges/versus_match_data.h"
#include "challenges/versus_match_list_data_cache.h"
#include "character/char_helper.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "core/text/date_util.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition_manager.h"
#include "online/leaderboards/game_player.h"
#include "run/game_logic.h"
#include "run/level_start_preferences.h"
#include "run/pause_manager.h"
#include "screens/pause/pause_buttons.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using Flags = GhostRecorderAnimationFlags;
using Path = std::vector<GhostRecordedPosition>;

/// A steady ride down the first chunks, a sample every tenth of a second.
Path Ride(int count, int lastFlags = Flags::OnFloor) {
    // Twenty samples fill a chunk and the first chunk has number 1. Sample 25, for example, has
    // time 2.5, chunk 2 and distance 0.25. A ride of n samples therefore ends at (n - 1) / 10
    // seconds.
    Path path(count);
    for (int i = 0; i < count; ++i) {
        GhostRecordedPosition& s = path[i];
        s.time = 0.1f * i;
        s.chunkNumber = 1 + i / 20;
        s.trackDistanceNormalized = (i % 20) / 20.0f;
        s.localRotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
        s.trackPositionOffset = Vec3(0.0f, 0.5f, 0.0f);
        s.animationFlags = Flags::OnFloor;
    }
    // An empty path has no last sample, and back() on an empty vector is undefined. The other
    // samples keep the plain floor flag, so the event in lastFlags happens at the end of the ride.
    if (count > 0) {
        path.back().animationFlags = lastFlags;
    }
    return path;
}

// Starts from a good ride and hands each sample with its index to `spoil`, which changes it in
// place. What the function leaves alone stays valid, so a case tests one kind of damage.
template <class Spoil>
Path Spoilt(int count, Spoil spoil) {
    Path path = Ride(count);
    for (std::size_t i = 0; i < path.size(); ++i) {
        spoil(path[i], static_cast<int>(i));
    }
    return path;
}

// False as soon as one part is infinite or not a number. Such a value would spread through later
// sums and put the ghost nowhere.
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

class VersusMatchRaceTest : public EngineTest {
protected:
    /// A friend's match on that race, with a stage's recorded rider standing in for the friend.
    static std::shared_ptr<VersusMatchData> Match(const std::string& versusId) {
        auto match = std::make_shared<VersusMatchData>();
        match->MatchId = "m1";
        match->VersusId = versusId;
        match->SenderId = "anna";
        // The current player is the receiver, which makes this a match to reply to.
        match->ReceiverId = GamePlayer::FacebookPlayerId();
        match->CreationDate = DateUtil::ConvertToInt32(DateTime::UtcNow());
        match->SenderEndTimeMs = 61000;
        match->SenderRetries = 3;
        GhostAvatarDescription look;
        look.characterId = 2;
        look.snowboard = 4000;
        match->SetSenderDescription(look);
        const Result<Bytes> recording = Resources::ReadBytes("GhostRecordings/Stage01/1", ".bytes");
        // ASSERT cannot be used in a function that returns a value, so a missing recording is
        // reported here and the check below keeps it from being read.
        EXPECT_TRUE(recording);
        if (recording) {
            match->SetSenderPath(GhostRecorderSerializer::Deserialize(*recording));
        }
        return match;
    }
};

TEST_F(VersusMatchRaceTest, EveryStartOfAReplyCountsATryInTheRecordTheListAndTheHud) {
    const std::shared_ptr<VersusMatchData> match = Match("MatchNoneEasy");
    const std::shared_ptr<VersusMatchListData>& held = VersusMatchListDataCache::GetMatchesList();
    held->PlayerId = GamePlayer::FacebookPlayerId();
    // The list has to hold the match, because the count of tries is also written through the
    // cache, which looks it up by id.
    held->ReceivedMatches = {match};

    LevelStartPreferences::SelectVersusMultiplayerReplyMatch(match);
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunFrames(2);
    ASSERT_TRUE(VersusManager::Instance()->IsVersusActive());
    EXPECT_EQ(match->ReceiverRetries, 1);
    EXPECT_TRUE(VersusMatchListDataCache::GetMatchesList()->ReceivedMatches.empty()) << "the count went into the list";
    const auto* attempts = FindComponent<VersusAttemptsLeftGUI>();
    ASSERT_NE(attempts, nullptr);
    // The sender needed 3 tries and the first one of the reply is running, so 2 are left.
    EXPECT_EQ(attempts->counter->Text, "2");

    // A restart is another try on the same record; the list no longer holds it, which is only logged.
    GameLogic::Instance()->Reset();
    RunFrames(2);
    EXPECT_EQ(match->ReceiverRetries, 2);
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("UpdateReceivedMatchReceiverRetries(): Match id not found: m1"));

    // The pause menu's restart stays open while the friend's race had more tries than the answers so far.
    const GUI3D* menu = GUI3DManager::Instance()->GetGUI("VersusInGameMenu");
    ASSERT_NE(menu, nullptr);
    // The menu is not open yet and its objects may be inactive, so the search has to include
    // those.
    const ResetButton* restart = menu->GetComponentInChildren<ResetButton>(Search::IncludeInactive);
    ASSERT_NE(restart, nullptr);
    // Opens the pause menu, reads whether the restart button takes input, and goes back to the
    // race. The value is read while the menu is open, and the 30 frames on both sides let the
    // screens finish changing.
    const auto restartOpen = [&] {
        GameLogic::Instance()->Pause();
        RunFrames(30);
        EXPECT_EQ(GUI3DManager::SceneState(), "VersusInGameMenu");
        const bool open = restart->button->CheckEvents;
        GUI3DManager::Instance()->ExecuteTransition("Back");
        PauseManager::Instance()->SetPause(false);
        RunFrames(30);
        return open;
    };
    // Two tries are used against the sender's 3. Once the numbers are equal, the next check finds
    // the button closed.
    EXPECT_TRUE(restartOpen());
    match->ReceiverRetries = match->SenderRetries;
    EXPECT_FALSE(restartOpen());
    TakeErrors();
}

TEST_F(VersusMatchRaceTest, AReplyWinsOnlyUnderTheSendersTimeAndKeepsTheBestLosingTime) {
    const struct {
        int playerMs;
        int storedMs;  ///< The receiver's best before this try; 0 for none.
        bool won;
        // The receiver's time after the try is the lower of the new and the stored one, with 0
        // meaning that none is stored. So 61000 after 60500 keeps 60500, while 60500 after 61000
        // replaces it.
        int keptMs;
    } cases[] = {
        {59999, 0, true, 59999},      {60000, 0, false, 60000},     {61000, 0, false, 61000},
        {61000, 60500, false, 60500}, {60500, 61000, false, 60500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerMs << " after " << c.storedMs);
        const std::shared_ptr<VersusMatchData> match = Match("MatchNoneEasy");
        match->SenderEndTimeMs = 60000;
        match->ReceiverEndTimeMs = c.storedMs;
        LevelStartPreferences::SelectVersusMultiplayerReplyMatch(match);
        ASSERT_TRUE(Scenes::LoadNow("InGame"));
        // The finish is set off only after the start lights are over and the race has run for a
        // second.
        RunSeconds(VersusManager::START_RACE_TIME + 1.0);
        AvatarFlags& flags = *CharHelper::GetAvatar()->GetFlags();
        flags.VersusEndHit();
        // Written after the hit and before the next frame, so the referee works with the time of
        // this case and not with the seconds really played.
        flags.versusEndHitRaceTimeMs = c.playerMs;
        RunFrames(2);
        VersusManager& referee = *VersusManager::Instance();
        ASSERT_TRUE(referee.CurrentVersusFinished());
        EXPECT_EQ(referee.CurrentVersusWon(), c.won);
        // The list shows the player first on an equal time, though only a lower one wins.
        const VersusEndRacePosition* first = referee.GetEndRacePosition(0);
        ASSERT_NE(first, nullptr);
        // With 60000 against 60000 the player stands first here and still has not won: the order
        // allows an equal time and the win does not.
        EXPECT_EQ(first->isPlayer, c.playerMs <= 60000);
        EXPECT_EQ(match->ReceiverEndTimeMs, c.storedMs) << "nothing is booked before the finish delay";
        // The result is known at once, but the time goes into the match after this delay. The
        // check before it would fail if the booking came early.
        RunSeconds(VersusManager::VERSUS_FINISH_DELAY_TIME);
        EXPECT_EQ(match->ReceiverEndTimeMs, c.keptMs);
    }
    TakeErrors();
}

TEST_F(VersusMatchRaceTest, OnASnowmobileRaceTheGhostRidesTheRidersSnowmobileStates) {
    const std::shared_ptr<VersusMatchData> match = Match("MatchSnowmobileEasy");
    VersusMatchListDataCache::GetMatchesList()->PlayerId = GamePlayer::FacebookPlayerId();
    VersusMatchListDataCache::GetMatchesList()->ReceivedMatches = {match};
    LevelStartPreferences::SelectVersusMultiplayerReplyMatch(match);
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunSeconds(VersusManager::START_RACE_TIME + 1.0f);
    const auto& ghosts = GhostManager::Instance()->GetGhosts();
    // The friend is the only opponent in a reply, so there is one ghost.
    ASSERT_EQ(ghosts.size(), 1u);
    GhostAvatar& ghost = *ghosts[0];
    ASSERT_EQ(ghost.ActiveVehicleType(), VehicleType::Snowmobile);
    const AvatarStateMachine& machine = *ghost.GetStateMachine();
    ASSERT_EQ(machine.GetCurrentState(), ActionCode::SNOWMOBILE_SLIDING);
    // The rider's own snowmobile behaviour, which seats the body and leans the snowmobile with the slope.
    EXPECT_NE(dynamic_cast<ActSnowmobile*>(machine.GetAction(ActionCode::SNOWMOBILE_SLIDING)), nullptr);
    // The cast gives null if the ghost had some other action under this code, so it checks the
    // class of the behaviour and not just that an action is there.
    EXPECT_NE(dynamic_cast<ActSnowmobile*>(machine.GetAction(ActionCode::SNOWMOBILE_JUMPING)), nullptr);
    EXPECT_NE(dynamic_cast<ActSnowmobile*>(machine.GetAction(ActionCode::SNOWMOBILE_DOUBLE_JUMPING)), nullptr);
    EXPECT_NE(dynamic_cast<ActSnowmobile*>(machine.GetAction(ActionCode::SNOWMOBILE_BRAKING)), nullptr);
    RunSeconds(3.0);
    EXPECT_EQ(ghost.ActiveVehicleType(), VehicleType::Snowmobile) << "the snowmobile stays under the ghost";
}

/// A peer's path may hold anything the format can: the ghost still stands somewhere on this world's numbers.
TEST_F(VersusMatchRaceTest, AnyPathAPeerSendsIsPlayedWithoutLeavingTheTrackOnEveryVehicle) {
    // The smallest positive float. Dividing by a time step of this size overflows to infinity,
    // which is how samples that lie almost together could ruin speed and position.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const struct {
        const char* what;
        // Several paths use the ends of their number formats: 65504 is the largest finite half
        // float, 2147483647 the largest 32-bit integer, and -1 has every bit of the flags set.
        Path path;
    } cases[] = {
        {"no sample", {}},
        {"one sample", Ride(1)},
        {"two samples", Ride(2)},
        {"two samples at one time", Spoilt(2, [](auto& s, int) { s.time = 0.0f; })},
        {"times that run backwards", Spoilt(30, [](auto& s, int i) { s.time = 3.0f - 0.1f * i; })},
        {"times a hair apart", Spoilt(30, [tiny](auto& s, int i) { s.time = tiny * static_cast<float>(i); })},
        {"a finish a hair after the start", Spoilt(30,
                                                   [tiny](auto& s, int i) {
                                                       s.time = tiny * static_cast<float>(i);
                                                       // Index 29 is the last of the 30 samples. It alone
                                                       // carries the finish, which therefore comes almost
                                                       // at the same moment as the start.
                                                       s.animationFlags = i == 29 ? Flags::EndRaceHit | Flags::OnFloor
                                                                                  : Flags::OnFloor;
                                                   })},
        {"times beyond any race", Spoilt(30, [](auto& s, int i) { s.time = 1e30f * static_cast<float>(i); })},
        {"no rotation at all", Spoilt(30, [](auto& s, int) { s.localRotation = Quat(0.0f, 0.0f, 0.0f, 0.0f); })},
        {"rotations at the halves' limit",
         Spoilt(30, [](auto& s, int) { s.localRotation = Quat(65504.0f, -65504.0f, 65504.0f, 65504.0f); })},
        {"offsets at the halves' limit", Spoilt(30, [](auto& s, int) { s.trackPositionOffset = Vec3(65504.0f); })},
        {"places far past and before their chunk",
         Spoilt(30, [](auto& s, int i) { s.trackDistanceNormalized = i % 2 == 0 ? 65504.0f : -65504.0f; })},
        {"a chunk that never comes", Spoilt(30, [](auto& s, int) { s.chunkNumber = 2147483647; })},
        {"every flag", Spoilt(30, [](auto& s, int) { s.animationFlags = -1; })},
        {"a short ride that stops", Ride(5)},
        {"a short ride that dies", Ride(5, Flags::Dead)},
        {"a short ride that finishes", Ride(5, Flags::EndRaceHit | Flags::OnFloor)},
    };
    // The vehicle decides which actions move the ghost, so the whole table is run for riding
    // without one, with a snowmobile and with a jetpack.
    for (const char* versus : {"MatchNoneEasy", "MatchSnowmobileEasy", "MatchJetpackEasy"}) {
        const std::shared_ptr<VersusMatchData> match = Match(versus);
        VersusMatchListDataCache::GetMatchesList()->PlayerId = GamePlayer::FacebookPlayerId();
        VersusMatchListDataCache::GetMatchesList()->ReceivedMatches = {match};
        LevelStartPreferences::SelectVersusMultiplayerReplyMatch(match);
        ASSERT_TRUE(Scenes::LoadNow("InGame")) << versus;
        for (const auto& c : cases) {
            // The path has to be replaced before the Reset, since the new start builds its ghost
            // from the match. This spares loading the level for each case.
            match->SetSenderPath(c.path);
            GameLogic::Instance()->Reset();
            // The undamaged times of 30 samples end at 2.9 seconds, so 3 seconds after the start
            // playback has also gone past the end of such a path.
            RunSeconds(VersusManager::START_RACE_TIME + 3.0);
            const auto& ghosts = GhostManager::Instance()->GetGhosts();
            ASSERT_EQ(ghosts.size(), 1u) << versus << ": " << c.what;
            // Fetched again in each round, because a ghost from before the Reset must not be used
            // any more.
            GhostAvatar* ghost = ghosts[0].Get();
            EXPECT_TRUE(Finite(ghost->GetTransform().Position())) << versus << ": " << c.what;
            EXPECT_TRUE(Finite(ghost->GetTransform().Rotation())) << versus << ": " << c.what;
            EXPECT_TRUE(Finite(ghost->GetPhysics()->velocity)) << versus << ": " << c.what;
            EXPECT_TRUE(std::isfinite(ghost->GetRecordingPlayer()->currentSpeed)) << versus << ": " << c.what;
            EXPECT_TRUE(std::isfinite(ghost->GetRecordingPlayer()->travelledDistanceAbsolute))
                << versus << ": " << c.what;
        }
    }
    TakeErrors();
}

TEST_F(VersusMatchRaceTest, ASenderOfNoKnownCharacterStillRacesBareAtTheRecordedPace) {
    const std::shared_ptr<VersusMatchData> match = Match("MatchNoneEasy");
    // The look is a copy, so the changed id counts only after it is set on the match again.
    GhostAvatarDescription look = match->GetSenderDescription();
    look.characterId = 0;
    match->SetSenderDescription(look);
    LevelStartPreferences::SelectVersusMultiplayerReplyMatch(match);
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunFrames(2);
    const std::string errors = TakeErrors();
    // Both errors are expected: the id is refused and the body cannot be built. The ghost itself
    // must exist all the same, as the next checks show.
    EXPECT_THAT(errors, testing::HasSubstr("Invalid character id (0) in ghost description"));
    EXPECT_THAT(errors, testing::HasSubstr("Failed to build character"));
    const auto& ghosts = GhostManager::Instance()->GetGhosts();
    ASSERT_EQ(ghosts.size(), 1u);
    GhostAvatar& ghost = *ghosts[0];
    EXPECT_EQ(ghost.Object().Name(), "Ghost1");
    // With both speeds at NONE the ghost neither waits for the rider nor catches up. That is why
    // the multiplier is still 1 after three seconds of racing.
    EXPECT_EQ(ghost.ghostDescription.speedAheadPlayer, RubberBandingSpeed::NONE);
    EXPECT_EQ(ghost.ghostDescription.speedBehindPlayer, RubberBandingSpeed::NONE);

    RunSeconds(VersusManager::START_RACE_TIME + 3.0);
    EXPECT_GT(ghost.GetRecordingPlayer()->travelledDistanceAbsolute, 50.0f);
    EXPECT_EQ(ghost.GetRecordingPlayer()->playingSpeedMultiplier, 1.0f);
    // With no body to fall as, its death only takes its arrow away.
    ghost.GetStateMachine()->SwitchTo(ActionCode::DEAD);
    RunFrames(2);
    // The state change must get by without a ragdoll or a body to hide, and the arrow is the
    // visible part that is left to check.
    EXPECT_FALSE(ghost.ghostArrow->ActiveSelf());
    // The rider finishes and the ghost has not, so the race is won. Four seconds leave room for
    // the finish delay and the change to the result screen.
    CharHelper::GetAvatar()->GetFlags()->VersusEndHit();
    RunSeconds(4.0);
    EXPECT_TRUE(VersusManager::Instance()->CurrentVersusWon());
    EXPECT_EQ(GUI3DManager::Instance()->TransitionManager()->CurrentState(), "VersusResultScreen");
    TakeErrors();
}

TEST_F(VersusMatchRaceTest, AGhostWhosePathEndsDeadFallsAsARagdollWithoutItsArrowAndTheRaceKeepsItsPace) {
    const std::shared_ptr<VersusMatchData> match = Match("MatchNoneEasy");
    // 41 samples end at 4.0 seconds, and the last one carries the death.
    match->SetSenderPath(Ride(41, Flags::Dead));
    LevelStartPreferences::SelectVersusMultiplayerReplyMatch(match);
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunFrames(2);
    ASSERT_EQ(GhostManager::Instance()->GetGhosts().size(), 1u);
    GhostAvatar& ghost = *GhostManager::Instance()->GetGhosts()[0];
    const AvatarRagdoll& ragdoll = *ghost.GetComponent<AvatarRagdoll>();
    // The three objects are used below without further checks, so a ghost that lacks one has to
    // stop the test here.
    ASSERT_TRUE(ghost.ghostArrow && ghost.avatarSceneObject && ragdoll.avatarRagdollSceneObject);
    EXPECT_TRUE(ghost.ghostArrow->ActiveSelf());

    // Half a second past the last sample, so the death has been played and the ragdoll has taken
    // over.
    RunSeconds(VersusManager::START_RACE_TIME + 4.5);
    ASSERT_EQ(ghost.GetStateMachine()->GetCurrentState(), ActionCode::DEAD);
    EXPECT_TRUE(ragdoll.IsLive());
    EXPECT_TRUE(ragdoll.avatarRagdollSceneObject->ActiveSelf());
    // The body and the ragdoll change places. If both were active, the ghost would be seen twice.
    EXPECT_FALSE(ghost.avatarSceneObject->ActiveSelf());
    EXPECT_FALSE(ghost.ghostArrow->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the rider's race goes on at its pace";

    // A restart brings a whole ghost back to the lights.
    GameLogic::Instance()->Reset();
    RunFrames(2);
    // The ghost is fetched anew after the restart. It waits for the start again, with its arrow
    // shown and its ragdoll at rest.
    GhostAvatar& again = *GhostManager::Instance()->GetGhosts().at(0);
    EXPECT_EQ(again.GetStateMachine()->GetCurrentState(), ActionCode::WAITING_VERSUS_START);
    EXPECT_TRUE(again.ghostArrow->ActiveSelf());
    EXPECT_FALSE(again.GetComponent<AvatarRagdoll>()->IsLive());
    TakeErrors();
}

TEST_F(VersusMatchRaceTest, AGhostWithoutTwoSamplesStaysWhereItWasBuilt) {
    // A ghost moves between two samples, so a path of none or one gives it nothing to move along.
    for (const int samples : {0, 1}) {
        SCOPED_TRACE(samples);
        const std::shared_ptr<VersusMatchData> match = Match("MatchNoneEasy");
        match->SetSenderPath(Ride(samples));
        LevelStartPreferences::SelectVersusMultiplayerReplyMatch(match);
        ASSERT_TRUE(Scenes::LoadNow("InGame"));
        RunSeconds(VersusManager::START_RACE_TIME + 2.0);
        ASSERT_EQ(GhostManager::Instance()->GetGhosts().size(), 1u);
        const GhostAvatar& ghost = *GhostManager::Instance()->GetGhosts()[0];
        // Makes the next check mean something: if the spawn were at the origin, a ghost that
        // stayed put could not be told from one that was moved to its spawn.
        ASSERT_GT(Distance(ghost.GetRecordingPlayer()->startPosition, ZERO), 1.0f) << "a spawn away from the origin";
        EXPECT_EQ(ghost.GetTransform().Position(), ZERO);
        EXPECT_EQ(ghost.GetRecordingPlayer()->travelledDistanceAbsolute, 0.0f);
    }
    TakeErrors();
}

TEST_F(VersusMatchRaceTest, AMatchOnARaceThatIsNotHereIsNoVersusAndEndsAsARun) {
    // The first match names a race that does not exist, the second is a null pointer. Both have to
    // lead to a level without a referee's race and without ghosts.
    for (const std::shared_ptr<VersusMatchData>& match : {Match("NoSuchRace"), std::shared_ptr<VersusMatchData>()}) {
        SCOPED_TRACE(match != nullptr ? "unknown race" : "no match");
        LevelStartPreferences::SelectVersusMultiplayerReplyMatch(match);
        ASSERT_TRUE(Scenes::LoadNow("InGame"));
        RunSeconds(VersusManager::START_RACE_TIME + 2.0);
        EXPECT_FALSE(VersusManager::Instance()->IsVersusActive());
        EXPECT_TRUE(GhostManager::Instance()->GetGhosts().empty());
        // A restart and then the end of the run go through the code that would otherwise deal with
        // the versus race, and neither may depend on a match being there.
        GameLogic::Instance()->Reset();
        RunSeconds(1.0);
        GameLogic::Instance()->EndGame();
        RunSeconds(2.0);
    }
    TakeErrors();
}

TEST_F(VersusMatchRaceTest, TheGhostStandsBetweenItsTwoSamplesEasedFromItsSpawnAndHoldsTheLastOne) {
    const std::shared_ptr<VersusMatchData> match = Match("MatchNoneEasy");
    // Samples 0 to 40 cover 4.0 seconds, and the last one has flags of its own so that it can be
    // recognised at the end.
    match->SetSenderPath(Ride(41, Flags::Jumping | Flags::OnFloor));
    LevelStartPreferences::SelectVersusMultiplayerReplyMatch(match);
    ASSERT_TRUE(Scenes::LoadNow("InGame"));
    RunFrames(2);
    const auto& ghosts = GhostManager::Instance()->GetGhosts();
    ASSERT_EQ(ghosts.size(), 1u);
    GhostRecordingPlayer& playback = *ghosts[0]->GetRecordingPlayer();
    const Transform& ghost = ghosts[0]->GetTransform();
    // Positions come from float sums, so they are compared within a thousandth instead of exactly.
    const auto near = [](Vec3 a, Vec3 b) { return Distance(a, b) < 1e-3f; };

    // The lights: across and up at the spawn, along the track at the first sample, turned as it is.
    EXPECT_EQ(playback.playingTime, 0.0f);
    // Height and sideways place are the spawn's, while z already comes from the path. The ghost
    // thus stands at its own start place but level with the recording.
    EXPECT_TRUE(
        near(ghost.Position(), Vec3(playback.startPosition.x, playback.startPosition.y, playback.fromPosition.z)));
    EXPECT_LT(Angle(ghost.Rotation(), playback.fromRotation), 0.1f);

    // 0.15 lies midway between sample 1 at 0.1 and sample 2 at 0.2, so the offset is 1 and the
    // position is the mean of the two. UpdatePosition is called by hand and no frame runs in
    // between, so the time stays as it is set.
    playback.playingTime = 0.15f;
    playback.UpdatePosition();
    EXPECT_EQ(playback.playingOffset, 1);
    EXPECT_TRUE(near(playback.currentPosition, (playback.fromPosition + playback.toPosition) * 0.5f));

    playback.playingTime = 1.0f;
    playback.UpdatePosition();
    // After one second half of the way from the spawn to the recorded line is done, sideways and
    // in height. Along z the ghost follows the recording without easing, and by 2.5 seconds it is
    // on the recorded line altogether.
    const Vec3 halfway = (playback.startPosition + playback.currentPosition) * 0.5f;
    EXPECT_TRUE(near(ghost.Position(), Vec3(halfway.x, halfway.y, playback.currentPosition.z)));

    playback.playingTime = 2.5f;
    playback.UpdatePosition();
    EXPECT_TRUE(near(ghost.Position(), playback.currentPosition));

    playback.playingTime = 5.0f;
    playback.UpdatePosition();
    // 5.0 is past the end at 4.0. The last pair is samples 39 and 40, so the offset stops at 39
    // and the ghost stands on the pair's second sample instead of reading beyond the path.
    EXPECT_EQ(playback.playingOffset, 39);
    EXPECT_TRUE(near(ghost.Position(), playback.toPosition));
    // The flags are those of sample 40, so the ghost holds the last sample's state as well as its
    // place.
    EXPECT_EQ(playback.currentRecordedPosition.animationFlags, Flags::Jumping | Flags::OnFloor);
    TakeErrors();
}

}  // namespace
}  // namespace vallundo
