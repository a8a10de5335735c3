#pragma once

#include <memory>
#include <string>

#include "challenges/pimo_mob_completed_mobs.h"
#include "engine/scene/component.h"
#include "run/progression/rewards_manager.h"

namespace vallundo {

class GearInfo;
class GUI3DObject;
class GUI3DPopup;
class GUI3DText;
enum class GUI3DPopupResult;

/// Shows one reward: cash, a consumable or a shop item, with a caption.
class RewardGUI final : public Component {
public:
    Ref<GUI3DText> RewardDescription;
    Ref<SceneObject> RewardBucks;
    Ref<SceneObject> RewardSkullies;
    Ref<SceneObject> ShieldMesh;
    Ref<SceneObject> CloverMesh;
    Ref<SceneObject> SafetySpringMesh;
    Ref<SceneObject> ResurrectMesh;
    Ref<SceneObject> ScarfMesh;
    Ref<SceneObject> EarlyStartMesh;
    Ref<SceneObject> ModelContainer;
    Ref<GUI3DObject> ItemIcon;

    void Describe(Fields& fields) override;

    void ShowReward(RewardsManager::RewardType type, int itemId, int count);
    void ShowReward(const RewardsManager::Reward& reward);
    /// A challenge's reward; a type that the panel cannot show leaves it as it was.
    void ShowMobReward(PimoMobRewardType type, const std::string& itemId, int count);
    void ShowMobReward(const PimoMobRewardData& reward);
    void ShowMobReward(const PimoMobData& challenge);

    /// The reward that a challenge's type pays; None for what it cannot pay.
    static RewardsManager::RewardType ToRewardType(PimoMobRewardType type);
    /// Decimal text, or 0.
    static int ItemIdOf(const std::string& text);

    /// The gear model made for the last prize shown, gone with the panel.
    SceneObject* Model() const { return model.Get(); }

private:
    void OnDeactivated() override;
    void HideAll();
    void ShowShopItem(int itemId);
    void ShowGearModel(const GearInfo& gear);
    void SetCaption(std::string_view caption);

    Ref<SceneObject> model;
};

/// In the main menu: runs the prize claims, and shows a validated prize once the player is logged in.
class FinishedMobsManager final : public Component {
public:
    /// Whether the player is logged in to the social network; tests stand in for the login here.
    static inline bool (*socialLoggedIn)() = nullptr;

    void UpdateFinishedMobs();
    bool FinishedMobsShown() const { return finishedMobsShown; }

protected:
    void Tick() override;

private:
    bool finishedMobsShown = false;
};

/// The popup of a finished challenge's prize, paid when it closes.
class MobFinishedPopup final : public Component {
public:
    Ref<RewardGUI> mobReward;

    void Describe(Fields& fields) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void OnClose(GUI3DPopupResult result);

    Ref<GUI3DPopup> popup;
    int mobId = -1;
    PimoMobRewardData mobRewardData;
};

/// The popup of a new challenge: its subtitle and icon. Its first parameter is the challenge.
class NewMobAvailablePopup final : public Component {
public:
    static constexpr float MAX_MOB_ICON_SIZE = 180.0f;

    Ref<GUI3DText> MobSubtitle;
    Ref<GUI3DObject> MobIcon;

    void Describe(Fields& fields) override;

protected:
    void OnActivated() override;

private:
    Ref<GUI3DPopup> popup;
    std::shared_ptr<PimoMobData> mobData;
};

/// "00:00:00" for an ended span, "3 day(s)" past a day, else hours, minutes and seconds.
std::string MobCountdownText(TimeSpan left);

/// A popup's countdown text, rebuilt only when its key changes.
class MobCountdownPopup : public Component {
public:
    Ref<GUI3DText> TimeLeft;

    void Describe(Fields& fields) override;

protected:
    void Show(TimeSpan left, int key);

private:
    int lastDiff = 0;
};

/// The time left in the current challenge.
class MobQualifiedPopup final : public MobCountdownPopup {
protected:
    void Tick() override;
};

/// The time until the next challenge.
class NextMobInPopup final : public MobCountdownPopup {
protected:
    void Tick() override;
};

}  // namespace vallundo
