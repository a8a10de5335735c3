#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "challenges/ghosts/ghost_avatar_description.h"
#include "challenges/versus_data.h"
#include "core/singleton.h"

namespace vallundo {

class Avatar;
class PlayerAvatar;
class SocialUserFriend;

/// One racer's place at the end: the player, a ghost, or an empty slot.
struct VersusEndRacePosition {
    bool isPlayer = false;
    std::optional<GhostAvatarDescription> ghost;  ///< Empty for the player.
    float time = 0.0f;                            ///< Seconds; 0 is not finished.
    bool alive = false;
};

/// Referees a race: holds its definition, counts the start down, sees the player over the line or dead, ranks the
/// racers, books the win, and ends the run.
class VersusManager final : public ComponentSingleton<VersusManager> {
public:
    static constexpr float START_RACE_TIME = 4.0f;
    static constexpr float START_RACE_CAMERA_PANNING_TIME = 3.0f;
    static constexpr float PLAYER_DEAD_END_TIME = 0.5f;
    static constexpr float PLAYER_EQUIP_VEHICLE_TIME = 1.0f;
    static constexpr float VERSUS_FINISH_DELAY_TIME = 1.5f;
    static constexpr float AUTO_FINISH_TIME = 2.0f;
    static constexpr float MIN_SKIP_TIME = 0.5f;

    bool IsVersusActive() const { return currentVersus != nullptr; }
    const std::shared_ptr<VersusData>& CurrentVersus() const { return currentVersus; }
    /// Null unless the race is a stage.
    std::shared_ptr<VersusSinglePlayerData> CurrentVersusSinglePlayer() const;
    std::shared_ptr<VersusMultiplayerData> CurrentVersusMultiplayer() const;
    bool CurrentVersusWon() const { return currentVersusWon; }
    bool CurrentVersusWonFirstTime() const { return currentVersusWonFirstTime; }
    bool CurrentVersusFinished() const { return currentVersusFinished; }
    const std::shared_ptr<SocialUserFriend>& CurrentVersusFriendSendTo() const { return currentVersusFriendSendTo; }
    float StartDelayTime() const { return startDelay; }
    float StartDelayTimeNormalized() const { return startDelay * 0.25f; }
    /// The camera pans over the racers while this holds.
    bool CameraPanning() const {
        return IsVersusActive() && startDelay > START_RACE_TIME - START_RACE_CAMERA_PANNING_TIME;
    }

    /// The race's track; an empty one outside a race.
    const VersusTrackData& CurrentTrack() const;
    /// The seed of the match being raced, or 0.
    int CurrentMatchSeed() const;

    /// At every run start and restart.
    void SessionStarted();
    /// Every reset of a racer, a respawn in mid-race too: it waits for the start, or rides on when the race runs.
    void OnAvatarReset(Avatar& avatar);
    void StartRace();

    /// Null when there is no such entry.
    const VersusEndRacePosition* GetEndRacePosition(int index) const;
    int GetEndRacePositionsCount() const { return static_cast<int>(endRacePositions.size()); }
    /// Negative when a ranks before b.
    static int CompareEndRacePositions(const VersusEndRacePosition& a, const VersusEndRacePosition& b);

    /// One frame of the referee; the Tick passes the frame's game time.
    void Step(float deltaTime);

protected:
    void Initialize() override;
    void Tick() override;

private:
    void Reset();
    void InitEndRacePositions();
    void UpdateEndRacePositions();
    bool CheckVersusFinished(PlayerAvatar& player);
    void BookOutcome(PlayerAvatar& player);
    void OnVersusSinglePlayerWon();
    void OnVersusMultiplayerSendMatchWon(PlayerAvatar& player);
    void OnVersusMultiplayerReplyMatchWon(PlayerAvatar& player);
    void OnVersusMultiplayerReplyMatchLost(PlayerAvatar& player);
    /// A reply with no attempt left, or that beat the sender, goes to the backend.
    void SendFinishedReply();
    void LoadMultiplayerDataWithPlayerData();
    void LoadVersusFromMatch(const std::shared_ptr<VersusMatchData>& match);

    std::shared_ptr<VersusData> currentVersus;
    std::shared_ptr<SocialUserFriend> currentVersusFriendSendTo;
    bool currentVersusWon = false;
    bool currentVersusWonFirstTime = false;
    bool currentVersusFinished = false;
    float startDelay = START_RACE_TIME;
    float finishTime = 0.0f;
    bool finishTimeExpired = false;
    bool outcomeBooked = false;
    std::vector<VersusEndRacePosition> endRacePositions;
    bool firstUpdate = true;
};

}  // namespace vallundo
