#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/math/vector.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_skin.h"
#include "gui3d/gui3d_transition.h"
#include "run/progression/rewards_manager.h"
#include "screens/missions/level_up_animations.h"

namespace vallundo {

class GUI3DObject;
class GUI3DPopFrontTransition;
class GUI3DText;
class LevelUpGUI;
class ParticleSystem;
class GearInfo;
class Transform;

/// The new level's reward: its icon or model, and its name.
class LevelUpBonus final : public ComponentSingletonGUI3D<LevelUpBonus> {
public:
    struct Reward {
        RewardsManager::RewardType Type = RewardsManager::RewardType::Virezure;
        Ref<GUI3DObject> Item;
        Ref<Transform> ItemMesh;

        void Describe(Fields& fields);
    };

    std::vector<Reward> Items;
    Ref<GUI3DText> Name;
    Ref<GUI3DText> BonusCapText;
    Ref<Transform> ModelContainer;

    void Describe(Fields& fields) override;
    /// Puts the reward in the save game and shows it.
    void SetReward(const RewardsManager::Reward& reward);

    /// The gear model made for the present reward, gone with the screen.
    SceneObject* Model() const { return model.Get(); }

private:
    void Initialize() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void ShowShopItem(const Reward& slot, const RewardsManager::Reward& reward);
    void ShowGearModel(const GearInfo& gear, const RewardsManager::Reward& reward);

    Ref<SceneObject> model;
};

/// A difficulty unlocked: the marker pops in on the one before and moves to the new one, which lights up.
class LevelUnlockGUI final : public ComponentSingletonGUI3D<LevelUnlockGUI> {
public:
    static constexpr int DIFFICULTIES = 4;

    Ref<GUI3DPopFrontTransition> MarkerPopupTransition;
    Ref<vallundo::MarkerMoveTransition> MarkerMoveTransition;
    std::vector<Ref<GUI3DObject>> DiffObjects;
    std::vector<Vec3> DiffPos;
    std::vector<Ref<ParticleSystem>> Particles;
    bool Testing = false;
    int TestLevel = 0;
    int TestUnlockedLevel = 1;

    void Describe(Fields& fields) override;
    /// Puts the unlock in the save game and sets the marker's way.
    void SetReward(const RewardsManager::Reward* reward);
    void UnlockLevel(int index);
    void LockLevel(int index);
    int UnlockedLevel() const { return unlockedLevel; }

private:
    void Initialize() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void Arrange();
    void OnPopTransitionEnd(const GUI3DOnTransitionEndEvent& event);
    void OnMoveTransitionEnd(const GUI3DOnTransitionEndEvent& event);
    Vec3 Place(int index) const;

    int currentLevel = 0;
    int unlockedLevel = 1;
    std::array<GUI3DSkinType, DIFFICULTIES> skins{};
    std::array<GUI3DSkinType, DIFFICULTIES> disabledSkins{};
};

/// "Level" and the level reached, up to 50.
class LevelUpTitleText final : public Component {
public:
    Ref<GUI3DText> text;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnActivated() override;
};

/// The title of the card of missions done: it names them while they are counted, goes once a new mission comes in
/// for one of them, and names the missions ahead once none of those shown is done.
class MissionsDoneTitle final : public Component {
public:
    Ref<GUI3DText> text;   ///< Unset: the one on the same object.
    Ref<LevelUpGUI> card;  ///< The card's counting, which tells its first showing from a return to it.
    std::string DoneText = "Missions done!";
    std::string NextText = "Next missions";

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;

    int doneAtStart = 0;  ///< Missions done when the counting began.
};

/// Leaves a screen on the first tap after Timer seconds: back while missions wait to be counted, else on.
class WaitAndGoBackGUI final : public Component {
public:
    float Timer = 2.0f;
    std::string BackTransition = "Back";
    std::string NextTransition = "GoTryAgain";
    bool ForceBackTransition = false;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void Tick() override;

    float timer = 0.0f;
    bool enableCheck = false;
};

}  // namespace vallundo
