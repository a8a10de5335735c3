#pragma once

#include <memory>
#include <vector>

#include "core/events/game_event_dispatcher.h"
#include "core/singleton.h"
#include "engine/render/renderer.h"
#include "gui3d/gui3d_skin.h"

namespace vallundo {

class AvatarFlags;
class AvatarInventory;
class GUI3DFrame;
class GUI3DObject;
class GUI3DPopFrontTransition;
class GUI3DProgressBar;
class GUI3DText;
class GUI3DTransition;
class PlayerAvatar;
class PlayerAvatarScore;

/// Switches the HUD off at a death and on at the respawn: a death with lives left shows the life lost first. The
/// tutorial's HUD stays through a death, which costs no life there.
class HudVisibilityManager final : public Component {
private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnPlayerDead(const Referable* sender, const GameEvent& event);
    void OnPlayerRespawn(const Referable* sender, const GameEvent& event);
    void OnChallengeFinished(const Referable* sender, const GameEvent& event);
};

/// The score, and a hint of the points just added that pops larger the more they are.
class ScoreGUI final : public ComponentSingletonGUI3D<ScoreGUI> {
public:
    Ref<GUI3DText> ScoreHint;
    Ref<GUI3DText> ScoreText;
    int threshold = 100;
    int maxScore = 5000;

    void Describe(Fields& fields) override;
    void OnAvatarScoreAdd(int points);
    /// Only in the modes that show a score.
    void Show();
    void Hide();

private:
    void Initialize() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;

    Ref<GUI3DTransition> transition;
    Ref<GUI3DPopFrontTransition> hintTransition;
    Ref<PlayerAvatar> player;
    Ref<PlayerAvatarScore> playerScore;
};

/// The counters' box fits the rows it shows: while neither the score nor a stand-in for it holds the top row, the
/// short frame takes the place of the full one, so that no empty row stands at the top of the box.
class CountersFrameGUI final : public Component {
public:
    Ref<GUI3DFrame> FullFrame;
    Ref<GUI3DFrame> ShortFrame;
    std::vector<Ref<GUI3DTransition>> TopRows;  ///< The rows that take turns at the top.

    void Describe(Fields& fields) override;

private:
    void Tick() override;
    bool TopRowShown() const;
};

/// The distance travelled, in whole metres, redrawn at most maxUpdateRate times a second.
class MetersGUI final : public Component {
public:
    int maxUpdateRate = 20;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void Tick() override;

    Ref<GUI3DText> text;
    float lastMeters = 0.0f;
    float lastUpdateTime = -1000.0f;
};

/// The skullies of the run; new ones show as a "+" part that folds into the count a while after the last.
class CollectedCoinsGUI final : public Component {
public:
    static constexpr float MAX_UPDATE_RATE = 20.0f;
    float plusTimeout = 1.0f;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void Tick() override;
    void Show();

    Ref<GUI3DText> text;
    int lastCoins = 0;
    float lastUpdateTime = -1000.0f;
    float lastShowCoinsPlusTime = 0.0f;
    int lastShowCoinsBase = 0;
    int lastShowCoinsPlus = 0;
};

/// The run's skullies as a total, and the running combo as a "+" label beside it until it ends and joins the total.
/// No HUD holds it: the HUD counts skullies with CollectedCoinsGUI, whose "+" part already shows the new ones.
class CoinsCountGUI final : public Component {
public:
    Ref<GUI3DTransition> CollectedCoinsTransition;  ///< Of the combo label.
    Ref<GUI3DText> CollectedCoinsText;
    Ref<GUI3DText> TotalCoinsText;
    Ref<GUI3DTransition> CoinsGuiTransition;  ///< Of the counter.

    void Describe(Fields& fields) override;
    void Show();
    void Hide();

private:
    void OnCreated() override;
    void Tick() override;

    int lastCoins = 0;
    int lastCoinsCombo = 0;
    Ref<AvatarFlags> avatarFlags;
};

/// One icon per life: full for each life left, empty for each lost, none past the most there can be.
class LivesGUI final : public Component {
public:
    std::vector<Ref<GUI3DObject>> Lives;

    void Describe(Fields& fields) override;
    void UpdateLives(int lives);

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void Tick() override;

    Ref<AvatarInventory> playerInventory;
    int lastLives = -1;
    GUI3DSkinType skinLifeType = GUI3DSkinType::None;
    GUI3DSkinType skinEmptyLifeType = GUI3DSkinType::None;
};

/// The skully multiplier bought in the shop, as "x2"; empty while it multiplies by 1.
class SkullyMultiplierGUI final : public Component {
public:
    Ref<GUI3DText> text;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
};

/// The player's level in a star that fills with the experience of that level.
class LevelStarGUI final : public Component {
public:
    Ref<GUI3DText> levelText;
    Ref<Renderer> Fill;  ///< The star's fill; its own material takes the fill height.

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
    void Tick() override;
    void SetFill(float fill);

    std::shared_ptr<Material> fillMaterial;
};

/// Tells, once a run, that the best score is near and that it is beaten. A best below MinHighscoreToReport is not
/// worth the news.
class HighscorePopupGUI final : public Component {
public:
    int MinHighscoreToReport = 4000;
    float NearHighscorePercent = 0.8f;
    Ref<GUI3DTransition> hintTransition;
    Ref<GUI3DTransition> transition;
    Ref<GUI3DText> DescriptionText;
    Ref<GUI3DText> ProgressText;
    Ref<GUI3DProgressBar> ProgressBar;

    void Describe(Fields& fields) override;

    bool IsShowing() const;
    void UpdateProgress();
    void ShowNewHighscore();
    void ShowNearHighscore();

private:
    void OnCreated() override;
    void Tick() override;

    int lastScore = -1;
    int score = 0;
    int highscore = 0;
    bool showNearHighscore = false;
    bool showNewHighscore = false;
    bool showNearHighscoreDone = false;
    bool showNewHighscoreDone = false;
};

}  // namespace vallundo
