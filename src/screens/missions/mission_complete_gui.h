#pragma once

#include "engine/scene/component.h"

namespace vallundo {

/// The screen after the results when missions were completed: it collects their stars into the level, grants the
/// bonus of a new level, hands out new missions in the freed slots, and goes on.
class MissionCompleteGUI final : public Component {
public:
    float ShowTime = 2.0f;  ///< Seconds before it goes on by itself.

    void Describe(Fields& fields) override;

    /// Stars into the level, the new level's bonus, and fresh missions. Once per visit of the screen.
    void CollectCompletedMissions();

private:
    void OnActivated() override;
    void Tick() override;

    float shownFor = 0.0f;
    bool collected = false;
    bool leaving = false;
};

}  // namespace vallundo
