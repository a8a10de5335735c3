#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "challenges/ghosts/ghost_avatar_description.h"
#include "core/singleton.h"
#include "engine/scene/component.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_popup.h"

namespace vallundo {

class GUI3DButton;
class GUI3DFrame;
class GUI3DObject;
class GUI3DText;
class GUI3DTransition;
class RewardGUI;
class VersusSinglePlayerData;

/// The start lights over the track: five columns of red, yellow and green lamps that count the start down. The
/// referee shows them at each reset of a race; they follow its start delay and pop out when it has run out.
class VersusSemaphoreGUI final : public ComponentSingletonGUI3D<VersusSemaphoreGUI> {
public:
    static constexpr int LIGHTS_COUNT = 5;
    enum class LightState { Red = 0, Yellow = 1, Green = 2 };

    Ref<SceneObject> lights;          ///< Shown while the start is counted down.
    Ref<GUI3DTransition> transition;  ///< Pops the lights in and out; without one they are simply switched.
    std::vector<Ref<SceneObject>> redLights;
    std::vector<Ref<SceneObject>> yellowLights;
    std::vector<Ref<SceneObject>> greenLights;

    void Describe(Fields& fields) override;

    /// Lamps 0 and 4 show the outer state, 1 and 3 the inner, 2 the centre.
    void UpdateLights(LightState outer, LightState inner, LightState centre, bool playSound);

    /// Red all over, silent, popping in.
    void Show();
    /// Pops the lights out.
    void Hide();
    bool Showing() const { return showing; }

protected:
    void Initialize() override;
    void Tick() override;

private:
    void HideWhenSettled();

    bool showing = false;
    std::optional<LightState> oldState1, oldState2, oldState3;
};

/// A bar from the start flag to the finish with the player's and the ghosts' markers.
class VersusPositionsGUI final : public Component {
public:
    Ref<SceneObject> bar;             ///< Shown during a race.
    Ref<GUI3DTransition> transition;  ///< Pops the bar in and out; without one it is simply switched.
    Ref<Transform> player;
    Ref<Transform> ghost1;
    Ref<Transform> ghost2;
    Ref<Transform> ghost3;
    float halfWidth = 200.0f;

    void Describe(Fields& fields) override;

protected:
    void Tick() override;

private:
    /// The player and the first three ghosts, between the start and the end flag.
    void UpdatePositions();
    void HideBar();
    void Place(Transform& marker, std::optional<float> distance) const;
};

/// The reply attempts left in a friend's match, on the run's HUD. It follows the count as each try starts.
class VersusAttemptsLeftGUI final : public Component {
public:
    Ref<GUI3DTransition> transition;
    Ref<GUI3DText> counter;

    void Describe(Fields& fields) override;

protected:
    void OnActivated() override;
    void Tick() override;

private:
    void UpdateCounter();
};

/// After a race: won or beaten, and on to the reward or another try.
class VersusResultScreen final : public Component {
public:
    Ref<GUI3DText> title;
    /// The card and what sits below the rows: the card shrinks from its foot to the rows that the race filled.
    Ref<GUI3DFrame> frame;
    Ref<SceneObject> footer;
    int rowCount = 4;
    float rowHeight = 70.0f;

    void Describe(Fields& fields) override;

    /// Blocks the input while the reply to a friend's match is on its way.
    bool WaitingServer() const { return waitingServer; }

protected:
    void OnActivated() override;
    void Tick() override;

private:
    void SendMatchReplyToServer();
    void OnSendMatchReplyResponse(bool ok);
    void OnNoInternetPopupClose(GUI3DPopupResult result);
    void FitCardToRows(int rows);

    bool waitingServer = false;
    bool fullCardKnown = false;
    Vec2 fullCardSize;
    Vec3 fullCardPosition;
    Vec3 fullFooterPosition;
};

/// One row of the ranking: the racer's head, name and time, and the arrow on the player's row.
class VersusResultPosition final : public Component {
public:
    int positionIndex = 0;
    Ref<SceneObject> container;
    Ref<SceneObject> playerArrow;
    Ref<GUI3DText> time;
    Ref<GUI3DText> racerName;
    Ref<Transform> headContainer;

    void Describe(Fields& fields) override;
    /// "1:01.20" for 61.2 s: minutes, seconds and hundredths, each truncated.
    static std::string FormatTime(float seconds);

protected:
    void Tick() override;
    void OnDeactivated() override;

private:
    void UpdateHead(bool isPlayer, const std::optional<GhostAvatarDescription>& ghost);
    void SetIdleFace();
    void DestroyHead();

    bool currentHeadIsPlayer = false;
    std::optional<GhostAvatarDescription> currentHeadGhost;
    Ref<SceneObject> head;
    bool headFailed = false;  ///< The current look could not be built; it is not tried again every frame.
};

/// Swings to and fro along its direction, to point at the player's row.
class VersusResultPlayerArrow final : public Component {
public:
    Vec3 direction{1.0f, 0.0f, 0.0f};
    float speed = 40.0f;
    float length = 5.0f;

    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;
    void Tick() override;

private:
    Vec3 startLocalPosition{0.0f};
};

/// What a won stage paid, on the reward panel; the next input goes on to the next stage.
class VersusReward final : public Component {
public:
    Ref<RewardGUI> reward;

    void Describe(Fields& fields) override;

protected:
    void OnActivated() override;
    void Tick() override;

private:
    float shownAt = 0.0f;
};

/// The stage browser, in the menu and after a won race: a stage's number, rivals, weather, vehicle and requirement,
/// and the way into its race.
class VersusSinglePlayerGUI final : public Component {
public:
    Ref<GUI3DText> stageText;
    Ref<GUI3DText> rivalsText;
    /// The rivals' portraits, laid out for one, two and three ghosts.
    std::vector<Ref<GUI3DObject>> ghosts1;
    std::vector<Ref<GUI3DObject>> ghosts2;
    std::vector<Ref<GUI3DObject>> ghosts3;
    Ref<GUI3DText> requirementsText;
    Ref<GUI3DObject> weatherIcon;
    Ref<GUI3DObject> vehicleIcon;
    Ref<GUI3DButton> nextStageButton;
    Ref<GUI3DButton> prevStageButton;
    Ref<GUI3DButton> raceButton;
    Ref<GUI3DButton> raceDisabledButton;
    Color requirementsValidColor{0.27058825f, 1.0f, 0.039215688f, 1.0f};
    Color requirementsInvalidColor{1.0f, 0.0f, 0.0f, 1.0f};

    void Describe(Fields& fields) override;

    /// The stage after the highest won, or the last once all are won; null without stages.
    static std::shared_ptr<VersusSinglePlayerData> NextVersusSinglePlayer();
    const std::shared_ptr<VersusSinglePlayerData>& ShownStage() const { return versusData; }
    void OnNextStage(const GUI3DOnClickEvent& event);
    void OnPrevStage(const GUI3DOnClickEvent& event);
    void OnRaceClick(const GUI3DOnClickEvent& event);
    void OnRaceDisabledClick(const GUI3DOnClickEvent& event);
    /// Yes leads where the shown stage's missing requirement is earned: a normal run for a level, else the shop.
    void OnValidRequirementsPopupClose(GUI3DPopupResult result);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDestroyed() override;

private:
    void UpdateVersus();
    void UpdateGhosts(const VersusSinglePlayerData& stage);
    void OnTransitionEndSwitchToShopItem(bool success);
    void OnFadeOutCompleteReset();

    std::shared_ptr<VersusSinglePlayerData> versusData;
    std::vector<std::shared_ptr<VersusSinglePlayerData>> allVersus;
    int versusIndex = 0;
};

/// On the popup "VersusSinglePlayerRequirements": what a stage still needs, and the way to the shop or to a normal
/// run that earns it.
class VersusSinglePlayerRequirementsPopup final : public Component {
public:
    Ref<GUI3DObject> icon;
    Ref<GUI3DText> text;
    Ref<GUI3DButton> okButton;
    Ref<GUI3DButton> closeButton;
    Ref<GUI3DButton> openShopButton;
    Ref<GUI3DButton> playSurvivalButton;

    void Describe(Fields& fields) override;
    void ShowRequirements(const VersusSinglePlayerData& stage);

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    void OnChoice(const GUI3DOnClickEvent& event);

    Ref<GUI3DPopup> popup;
};

/// On the popup that announces a newly open stage: that stage is not announced again. The menu's incentive table
/// has no row that opens such a popup, so no screen of the game carries one.
class VersusSinglePlayerAvailablePopup final : public Component {
protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    Ref<GUI3DPopup> popup;
};

/// Adds screens to its GUI as the scene starts, from templates named by path: a menu reads them only when it is
/// made, not ahead with the templates of its file. List it before the GUI manager, which then finds them.
class GUI3DScreensFromTemplates final : public Component {
public:
    std::vector<std::string> screens;

    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;
};

}  // namespace vallundo
