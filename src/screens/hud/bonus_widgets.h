#pragma once

#include <string>

#include "core/events/game_event_dispatcher.h"
#include "core/singleton.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/random.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_skin.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

class AvatarInventory;
class GUI3DButton;
class GUI3DObject;
class GUI3DProgressBar;
class GUI3DText;
class PlayerAvatar;
class PlayerAvatarAdrenaline;

/// Stands as the gate of the notifications: they show only while its state, set in the scene, is Hide.
class BonusMultiplierGUI final : public Component {
public:
    GUI3DTransition::States CurrentState = GUI3DTransition::States::Hide;

    void Describe(Fields& fields) override;
    void Show(std::string_view /*text*/) {}
    int LastLevel() const { return lastLevel; }

private:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnAdrenaline(float total);

    Ref<PlayerAvatarAdrenaline> playerAdrenaline;
    int lastLevel = 0;
};

/// A short tilted banner that pops in with a text, stays, and slides away.
class BonusNotificationGUI final : public Component {
public:
    Ref<vallundo::BonusMultiplierGUI> BonusMultiplierGUI;
    Ref<GUI3DTransition> PopTransition;
    Ref<GUI3DTransition> SlideTransition;
    Ref<GUI3DText> BonusText;
    GUI3DTransition::States CurrentState = GUI3DTransition::States::Hide;
    Color CommonColor{0.97f, 0.84f, 0.09f, 1.0f};
    Color MysteryBoxColor{1.0f, 1.0f, 0.0f, 1.0f};
    Color HurryUpColor{1.0f, 0.0f, 0.0f, 1.0f};
    Color GemColor{0.0f, 1.0f, 0.0f, 1.0f};

    void Describe(Fields& fields) override;

    void Show(std::string_view bonusText) { Show(bonusText, CommonColor); }
    void Show(std::string_view bonusText, Color color);
    void Hide();
    /// The sheet's text of that number, or the fallback when it is missing.
    static std::string Text(int id, std::string_view fallback);

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnDeactivated() override;
    void OnPopEnd(const GUI3DOnTransitionEndEvent& event);
    void OnPopStart(const GUI3DOnTransitionStartEvent& event);
    bool Gated() const;
    void OnVehicleEquipped(const Referable* sender, const GameEvent& event);
    void OnLuckyBreak(const Referable* sender, const GameEvent& event);
    void OnReaperSpawn(const Referable* sender, const GameEvent& event);
    void OnItemCollected(const Referable* sender, const GameEvent& event);
    void OnShieldUsed(const Referable* sender, const GameEvent& event);
    void OnSafetySpringUsed(const Referable* sender, const GameEvent& event);
    void ShowText(int id, Color color);

    RandomSource tilt{0x6e6f7469};
};

/// The adrenaline bar with its multiplier, filled within the level; near misses and bonuses also name themselves on
/// the notification banner, not more often than NearMissFrequencyTime.
class AdrenalineBonusGUI final : public Component {
public:
    float turbulenceLength = 3.0f;
    float turbulenceMagnitude = 10.0f;
    Curve turbulenceCurve;
    Ref<GUI3DObject> barContainer;
    float scaleAnimationLength = 0.5f;
    float scaleAnimationMultiplier = 0.5f;
    Curve scaleAnimationCurve;
    Ref<vallundo::BonusMultiplierGUI> BonusMultiplierGUI;
    Ref<GUI3DText> MultiplierText;
    Ref<GUI3DProgressBar> progressBar;
    Ref<BonusNotificationGUI> BonusNotificationPopup;
    float NearMissFrequencyTime = 5.0f;

    void Describe(Fields& fields) override;

    void Show();
    void Hide();
    void StartScaleAnimation();
    void OnNearMiss(float total);
    void OnSpeed(float total);
    void OnBonus(float total);

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void Tick() override;
    void OnPlayerRespawn(const Referable* sender, const GameEvent& event);
    void OnNotableAdrenaline(int textId);
    void ReadAdrenaline();
    void AnimatePulse();
    void AnimateShake();
    void ProcessAdrenalineProgressBar();
    GUI3DTransition::States BarState() const;

    int lastLevel = 0;
    int lastAdrenaline = 0;
    int level = 0;
    int adrenaline = 0;
    Ref<GUI3DTransition> transition;
    Ref<PlayerAvatarAdrenaline> playerAdrenaline;
    float nearMissLastTime = 0.0f;
    bool turbulence = false;
    float turbulenceCounter = 0.0f;
    bool scaleAnimation = false;
    float scaleAnimationCounter = 0.0f;
};

/// The row of consumables: a life, a shield, a clover and a spring, each full while it can still save the hero.
class ConsumablesGUI final : public Component {
public:
    Ref<GUI3DTransition> ConsumablesTransition;
    Ref<GUI3DObject> ExtraLife;
    Ref<GUI3DObject> Shields;
    Ref<GUI3DObject> Clovers;
    Ref<GUI3DObject> SafetySpring;

    void Describe(Fields& fields) override;

    void Show();
    void Hide();
    void UpdateLives();
    void UpdateShields();
    void UpdateClover();
    void UpdateSafetySpring();

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void Tick() override;
    void UpdateAll();
    static void Skin(GUI3DObject* icon, bool full, GUI3DSkinType fullSkin, GUI3DSkinType emptySkin);

    GUI3DSkinType lifeSkin = GUI3DSkinType::None;
    GUI3DSkinType emptyLifeSkin = GUI3DSkinType::None;
    GUI3DSkinType shieldSkin = GUI3DSkinType::None;
    GUI3DSkinType emptyShieldSkin = GUI3DSkinType::None;
    GUI3DSkinType cloverSkin = GUI3DSkinType::None;
    GUI3DSkinType emptyCloverSkin = GUI3DSkinType::None;
    GUI3DSkinType springSkin = GUI3DSkinType::None;
    GUI3DSkinType emptySpringSkin = GUI3DSkinType::None;
    Ref<PlayerAvatar> player;
    Ref<AvatarInventory> playerInventory;
    bool lastLives = true;
    bool lastShields = true;
    bool lastClover = true;
    bool lastSafetySpring = true;
    bool updatedOnce = false;
};

/// Names the difficulty at the start of a run, and again when a restart changes it.
class DifficultyHintGUI final : public Component {
public:
    Color easyColor = Color::WHITE;
    Color normalColor = Color::WHITE;
    Color hardColor = Color::WHITE;
    Color nightmareColor = Color::WHITE;
    Ref<GUI3DText> difficultyValue;
    Ref<GUI3DTransition> transition;

    void Describe(Fields& fields) override;
    void ShowHint();

private:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnReset();

    bool subscribed = false;
};

/// The banner of a weather that starts: its icon, its level and what to look out for. The score steps aside for it.
class WeatherEventStartGUI final : public Component {
public:
    Ref<GUI3DObject> Icon;
    Ref<GUI3DText> weatherDescriptionText;
    Ref<GUI3DText> weatherLevel;
    Ref<GUI3DTransition> transition;

    void Describe(Fields& fields) override;
    void Show(std::string_view description, int level);

private:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnStartedWeather(const Referable* sender, const GameEvent& event);
    void OnBannerEnd(const GUI3DOnTransitionEndEvent& event);

    GUI3DSkinType blizzardIcon = GUI3DSkinType::None;
    GUI3DSkinType lightningIcon = GUI3DSkinType::None;
    GUI3DSkinType meteorIcon = GUI3DSkinType::None;
    bool listening = false;
};

/// The offer, at the start of a run, to spend an early start owned.
class EarlyStartPopUp final : public ComponentSingletonGUI3D<EarlyStartPopUp> {
public:
    Ref<GUI3DButton> Button;
    Ref<GUI3DText> Counter;

    void Describe(Fields& fields) override;
    void EarlyStart();
    void Hide();

private:
    void Initialize() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;
    void OnClick(const GUI3DOnClickEvent& event);

    Ref<GUI3DTransition> transition;
    bool subscribed = false;
    bool offered = false;
};

}  // namespace vallundo
