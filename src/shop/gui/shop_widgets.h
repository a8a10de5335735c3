#pragma once

#include <string>
#include <vector>

#include "core/gui3d_init.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_skin.h"

namespace vallundo {

class GUI3DButton;
class GUI3DObject;
class GUI3DText;
class ShopPageSlider;
struct GUI3DOnPageChange;
struct GUI3DOnPageSliderRefresh;
struct GUI3DOnReleaseEvent;

/// The badge of a tab or a gear kind: how many items on offer the player can afford now, "+" from ten on, hidden at
/// none. Every few seconds it bounces.
class AvailableItems final : public Component {
public:
    static constexpr int MOST_SHOWN = 9;

    std::string Type;  ///< Catalog types parted by commas; empty counts all.
    std::string Tag;   ///< Empty counts every tag of the type.
    Ref<GUI3DText> Text;
    float TimeInterval = 2.0f;  ///< Seconds at rest between two bounces.
    float MaxScaleSpeed = 15.0f;
    float MaxAcceleration = 50.0f;
    float BounceFactor = 0.2f;
    bool Bounce = true;

    void Describe(Fields& fields) override;

    void Refresh();
    int Count() const { return count; }
    /// What the badge says for a count.
    static std::string CountText(int count);

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnActivated() override;
    void Tick() override;
    void OnCashChanged(int amount);

    int count = 0;
    Vec3 speed;
    Vec3 scale{1.0f};
    Vec3 difference;
    int samePositionFrames = 0;
    float factor = 1.0f;
    bool effectEnabled = true;
    float timer = 0.0f;
};

/// The page bullets under a shop list: one per page, the current one lit.
class PageCounter final : public Component {
public:
    static constexpr std::string_view SKIN_GROUP = "Objects";
    static constexpr std::string_view CURRENT_PAGE_SKIN = "Current_Page";
    static constexpr std::string_view OTHER_PAGE_SKIN = "Other_Page";

    Ref<ShopPageSlider> PageSlider;
    float SpaceBetweenBullets = 50.0f;  ///< Layout units between the centres of two bullets.
    bool ShowWhenOnePage = false;

    void Describe(Fields& fields) override;

    void Refresh();
    /// Where bullet `index` of `count` stands along x, the row centred on 0.
    static float BulletX(int index, int count, float space);
    int BulletCount() const { return static_cast<int>(pages.size()); }

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnSliderRefresh(const GUI3DOnPageSliderRefresh& event);
    void OnPageChange(const GUI3DOnPageChange& event);
    void DestroyBullets();

    std::vector<Ref<GUI3DObject>> pages;
    GUI3DSkinType currentPageSkin = GUI3DSkinType::None;
    GUI3DSkinType otherPageSkin = GUI3DSkinType::None;
    int lastPagesCount = 0;
    bool listening = false;
};

/// A button that turns a shop list a page on or back, and goes dark where it cannot.
class TurnPageButton final : public ReleaseBehaviour<GUI3DButton> {
public:
    enum class TurnPage { Next = 0, Prev = 1 };

    TurnPage Turn = TurnPage::Next;
    Ref<ShopPageSlider> PageSlider;

    void Describe(Fields& fields) override;

    void Refresh(bool force);
    /// False at the end it turns towards, and while the list is dragged.
    bool IsUsable() const;

private:
    void OnActivated() override;
    void LateTick() override;
    void OnRelease(const GUI3DOnReleaseEvent& event) override;

    bool forceRefresh = true;
    bool enabled = true;
    int frames = 0;
};

ENUM_NAMES(TurnPageButton::TurnPage, {Next, "Next"}, {Prev, "Prev"});

/// A counter of the player's skullies or bucks that follows every change.
class PlayerSkullies final : public Component {
public:
    enum class CashType { Soft = 0, Hard = 1 };

    Ref<GUI3DText> Text;
    CashType Type = CashType::Soft;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void Show(int amount);

    bool listening = false;
};

ENUM_NAMES(PlayerSkullies::CashType, {Soft, "Soft"}, {Hard, "Hard"});

/// A button that explains the shop's mark on a mission: it shows the popup "TaggedMission", with no mission.
/// No button of the game carries it. Every tag mark stands on a row of the player's mission slots, where
/// MissionTagButton opens the same popup with that row's mission, so that it tells what that mission's own tag means;
/// this one would only show the popup's general words. The run's banner shows a mission only as it moves on, and each
/// tagged mission is done in one step and loses its mark then, so the banner never has a mark to press; the loading
/// screen's rows take no touch, and the skip popup's row stands in a popup already.
class TagOnButton final : public ReleaseBehaviour<GUI3DButton> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

}  // namespace vallundo
