#pragma once

#include "engine/base/enum_names.h"
#include "engine/scene/component.h"
#include "gui3d/gui3d_events.h"

namespace vallundo {

class GUI3DButton;

// TODO(online): the social login that the button starts when the network is there and the player is logged out.

/// The main menu's way to the leaderboard. Without internet it stays put and says so; with it, it refreshes the
/// friends list and lets its button go on to the screen.
class LeaderboardsButton final : public Component {
public:
    enum class Tab { Leaderboards = 0, Achievements = 1 };

    Tab OpenType = Tab::Leaderboards;
    bool checkFacebook = true;
    Ref<GUI3DButton> button;  ///< Its own button when unset.

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;

    void OnRelease(const GUI3DOnReleaseEvent& event);
};

ENUM_NAMES(LeaderboardsButton::Tab, {Leaderboards, "Leaderboards"}, {Achievements, "Achievements"});

}  // namespace vallundo
