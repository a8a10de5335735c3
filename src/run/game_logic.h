#pragma once

#include <vector>

#include "core/singleton.h"

namespace vallundo {

/// The life of a run: starts it, restarts it in place, keeps its clocks, pauses it, and leads from the player's last
/// death to the next screen.
class GameLogic final : public ComponentSingleton<GameLogic> {
public:
    using OnGameReset = Handler<>;

    /// Raised at the end of every Reset.
    HandlerList<> OnResetEvent;

    /// Real seconds of this run, pauses aside.
    static float PlayTime();
    /// Seconds of physics steps in this run. In a race it is held until the start.
    static float RaceTime();
    static bool RaceTimePaused();
    /// A run scene has had its first frame. It stays true from one scene to the next.
    static bool Started();

    static void ResetPlayTime();
    static void ResetRaceTime();
    static void PauseRaceTime();
    static void ResumeRaceTime();

    /// The one way to start or restart a run. Only a new game counts as a play.
    void Reset(bool newGame = true);
    /// Sends the player off on the early-start warp.
    void EarlyStart();

    /// The player has no life left, or the challenge or race is over. In the endless run the resurrect offer follows,
    /// which ends in one of the next two.
    void EndGame();
    /// Back to life with full lives. Only a bought resurrect costs bucks; one earned by a video does not, though both
    /// count as used.
    void Resurrect(bool bought = true);
    /// The effect sounds again, a second after a resurrect.
    void ResumeAllFx();
    /// Banks the run's coins and score. A run pays once, however often the offer's end is reported.
    void EndGameNoResurrect();
    /// The run's coins are in the save game.
    bool RunPaid() const { return runPaid; }
    /// Whether the last resurrect was paid for, and so is to be charged by the respawn that it starts.
    bool ResurrectBought() const { return resurrectBought; }

    /// Pauses only a living player who is riding with nothing but the HUD on screen. Answers whether it did.
    bool TryToPause();
    /// Nothing while the player is dead.
    void Pause();

    void RegisterDeathScore(int score);
    /// The last ten, oldest first; kept across restarts.
    const std::vector<int>& GetDeathScores() const { return deathScores; }

    void OnAppFocus(bool focused) override;
    void OnAppPause(bool paused) override;

private:
    void OnFirstFrame() override;
    void PhysicsTick() override;
    void Tick() override;
    void OnDeactivated() override;

    static void UpdatePlayTime();
    static void UpdateRaceTime();

    /// After a change of gear.
    static void RebuildPlayer();
    void ShowMobDescriptionOnce();
    /// Into the save game's cash, once a run.
    void PayRun();
    /// What the run earned, written to disk before a screen shows it.
    static void KeepRunOnDisk();

    std::vector<int> deathScores;
    bool mobDescriptionShown = false;
    bool runPaid = false;
    bool resurrectBought = false;
};

}  // namespace vallundo
