#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace vallundo {

class GUI3DText;
class Transform;

/// The screen after the results when missions were completed. One by one, a star flies from each completed
/// mission to the level line, which counts it; the mission gives way to a new one. A new level grants its bonus.
/// Then the level and stars are saved and the run's screens go on. A tap finishes at once.
class LevelUpGUI final : public Component {
public:
    Ref<GUI3DText> LevelText;                 ///< "Level 1 - 2/3 stars", and the bonus once a level is reached.
    Ref<Transform> FlyingStar;                ///< Optional: the star that flies; hidden between flights.
    std::vector<Ref<Transform>> MissionIcon;  ///< Where each slot's star starts.
    float StarTime = 0.6f;                    ///< Seconds of one flight.
    float PauseTime = 0.4f;                   ///< Seconds between flights.
    float ShowTime = 1.8f;                    ///< Seconds the screen stays once all is counted.

    void Describe(Fields& fields) override;

    /// Stars into the level, the new level's bonus, and fresh missions; at most once a visit.
    void CollectCompletedMissions();
    bool Collected() const { return collected; }

private:
    void OnActivated() override;
    void Tick() override;
    void StartNextStar();
    void LandStar();
    void RefreshLevelText();
    bool TransitionRunning() const;

    std::vector<int> pendingSlots;  ///< Completed slots whose star has not flown yet.
    int flyingSlot = -1;
    float timer = 0.0f;
    int shownLevel = 0;
    int shownStars = 0;
    std::string bonusName;
    std::string nextTransition = "GoNext";  ///< On to the reward's screen when a level was reached.
    bool collected = false;
    bool leaving = false;
};

}  // namespace vallundo
