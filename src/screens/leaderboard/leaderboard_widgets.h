#pragma once

#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/platform/date_time.h"
#include "engine/scene/component.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_skin.h"

namespace vallundo {

class GUI3DButton;
class GUI3DObject;
class GUI3DText;
class LeaderboardPageSlider;

/// Turns the leaderboard's pages. It hides itself while the strip is dragged or at the end in its direction.
class LeaderboardPageButton final : public ReleaseBehaviour<GUI3DButton> {
public:
    enum class TurnPage { Next = 0, Prev = 1 };

    TurnPage Turn = TurnPage::Next;
    Ref<LeaderboardPageSlider> PageSlider;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void Tick() override;

    void Refresh(bool force);
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

ENUM_NAMES(LeaderboardPageButton::TurnPage, {Next, "Next"}, {Prev, "Prev"});

/// One bullet per page, the current one lit, centred SpaceBetweenBullets apart.
class LeaderboardPageCounter final : public Component {
public:
    static constexpr std::string_view SKIN_GROUP = "Objects";
    static constexpr std::string_view CURRENT_PAGE_SKIN = "Current_Page";
    static constexpr std::string_view OTHER_PAGE_SKIN = "Other_Page";

    Ref<LeaderboardPageSlider> PageSlider;
    float SpaceBetweenBullets = 50.0f;
    bool ShowWhenOnePage = false;

    void Describe(Fields& fields) override;

    /// Where the bullets of that many pages stand along x.
    static std::vector<float> BulletPositions(int pages, float spacing);
    int BulletCount() const { return static_cast<int>(pages.size()); }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;

    void Refresh();
    void RefreshItems();
    void OnSliderRefresh(const GUI3DOnPageSliderRefresh& event);
    void OnPageChange(const GUI3DOnPageChange& event);
    void MakeBullets();

    std::vector<Ref<GUI3DObject>> pages;
    GUI3DSkinType currentPageSkin = GUI3DSkinType::None;
    GUI3DSkinType otherPageSkin = GUI3DSkinType::None;
    int lastPagesCount = 0;
};

/// "Boards reset in 2 days 1 hour": the time left until the leaderboards are reset.
class LeaderboardResetText final : public Component {
public:
    static constexpr std::string_view SHEET = "Leaderboard";

    /// Empty for TimeSpan::Min().
    void UpdateText(TimeSpan left);
    /// The text for that many days and hours after the prefix.
    static std::string Format(std::string_view prefix, int days, int hours);

private:
    void OnFirstFrame() override;
};

/// Flips like a turning coin while something loads.
class ProcessingIcon final : public Component {
public:
    float scaleX = 1.0f;

private:
    void OnFirstFrame() override;
    void Tick() override;
};

/// Loads the leaderboard again after a failure. It starts hidden.
class RetryGetScoresButton final : public Component {
public:
    Ref<GUI3DButton> button;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

    void OnRelease(const GUI3DOnReleaseEvent& event);
};

}  // namespace vallundo
