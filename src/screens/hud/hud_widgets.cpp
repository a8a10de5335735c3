/*
 * Keeps the run's HUD in step with the run. HudVisibilityManager reacts to deaths, respawns and
 * ended challenges by asking the GUI manager for named transitions that switch the HUD as a whole.
 * The other components mostly poll in Tick: they read the avatar's score, flags or inventory, or
 * the level manager, and write texts, icons and fills. Several remember the last value they
 * showed, so that they redraw only on a change, and some also limit how often they do so. They
 * share no state with one another, and since the avatar may not exist yet, they check for it and
 * try again on a later step.
 */
#include "screens/hud/hud_widgets.h"

#include <fmt/format.h>
#include <algorithm>

#include "audio/sound_manager.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_inventory.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_score.h"
#include "challenges/mob_mission_manager.h"
#include "challenges/versus_manager.h"
#include "character/char_helper.h"
#include "core/events/game_events.h"
#include "core/text/string_util.h"
#include "engine/base/time.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_progress_bar.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_frame.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_pop_transitions.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/game_mode_manager.h"
#include "run/progression/level_up_manager.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {

// The HUD's counts set their thousands apart, as every other count of the game does: a rider reads 12,774 at a
// glance where 12774 runs together.

REGISTER_COMPONENT(HudVisibilityManager);
REGISTER_COMPONENT(ScoreGUI);
REGISTER_COMPONENT(CountersFrameGUI);
REGISTER_COMPONENT(MetersGUI);
REGISTER_COMPONENT(CollectedCoinsGUI);
REGISTER_COMPONENT(CoinsCountGUI);
REGISTER_COMPONENT(LevelStarGUI);
REGISTER_COMPONENT(LivesGUI);
REGISTER_COMPONENT(HighscorePopupGUI);
REGISTER_COMPONENT(SkullyMultiplierGUI);

namespace {

void RunTransition(std::string_view name) {
    // Without a GUI manager the request is dropped, not kept for later.
    if (GUI3DManager::IsAvailable()) {
        GUI3DManager::Instance()->ExecuteTransition(name);
    }
}

/// A death on the tutorial's lessons costs no life: their own HUD stays through it, and the rider comes back to it.
bool KeepsLessonHud(const PlayerAvatar* player) {
    return player != nullptr && !player->DeathCostsLife();
}

}  // namespace

// HudVisibilityManager

void HudVisibilityManager::OnCreated() {
    GameEventDispatcher::AddListener(PlayerDeadEvent::NAME, {this, &HudVisibilityManager::OnPlayerDead});
    GameEventDispatcher::AddListener(PlayerRespawnEvent::NAME, {this, &HudVisibilityManager::OnPlayerRespawn});
    GameEventDispatcher::AddListener(MobFinishedEvent::EVENT_ID, {this, &HudVisibilityManager::OnChallengeFinished});
    GameEventDispatcher::AddListener(VersusFinishedEvent::EVENT_ID, {this, &HudVisibilityManager::OnChallengeFinished});
}

void HudVisibilityManager::OnDestroyed() {
    // Each removal names the same event and handler as its registration in OnCreated, so a
    // listener added there needs its counterpart here.
    GameEventDispatcher::RemoveListener(PlayerDeadEvent::NAME, {this, &HudVisibilityManager::OnPlayerDead});
    GameEventDispatcher::RemoveListener(PlayerRespawnEvent::NAME, {this, &HudVisibilityManager::OnPlayerRespawn});
    GameEventDispatcher::RemoveListener(MobFinishedEvent::EVENT_ID, {this, &HudVisibilityManager::OnChallengeFinished});
    GameEventDispatcher::RemoveListener(VersusFinishedEvent::EVENT_ID,
                                        {this, &HudVisibilityManager::OnChallengeFinished});
}

// Chooses how the HUD leaves on a death. When the mob or versus challenge has already finished,
// OnChallengeFinished hides the HUD, so a death after that starts no second transition. Otherwise
// a rider who will respawn gets the life-lost transition, and one who will not, or a missing
// avatar, gets the plain hide.
void HudVisibilityManager::OnPlayerDead(const Referable*, const GameEvent&) {
    const GameMode mode = GameModeManager::GetMode();
    if (mode == GameMode::Mob && MobMissionManager::IsAvailable() &&
        MobMissionManager::Instance()->CurrentMobFinished()) {
        return;
    }
    if (IsVersusMode(mode) && VersusManager::IsAvailable() && VersusManager::Instance()->CurrentVersusFinished()) {
        return;
    }
    const PlayerAvatar* player = CharHelper::GetAvatar();
    if (KeepsLessonHud(player)) {
        return;
    }
    RunTransition(player != nullptr && player->WillRespawn() ? "GoLifeLost" : "HideHud");
}

void HudVisibilityManager::OnPlayerRespawn(const Referable*, const GameEvent&) {
    // This matches the check in OnPlayerDead: the HUD was not taken away for such a death, so
    // there is nothing to bring back.
    if (KeepsLessonHud(CharHelper::GetAvatar())) {
        return;
    }
    // A rider bought back on the resurrect screen comes back to the HUD before he respawns.
    const GUI3DTransitionManager* transitions =
        GUI3DManager::IsAvailable() ? GUI3DManager::Instance()->TransitionManager() : nullptr;
    if (transitions != nullptr && transitions->CurrentState() == "Hud") {
        return;
    }
    RunTransition("ShowHud");
}

void HudVisibilityManager::OnChallengeFinished(const Referable*, const GameEvent&) {
    RunTransition("HideHud");
}

// ScoreGUI

void ScoreGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("ScoreHint", ScoreHint);
    fields.Add("ScoreText", ScoreText);
    fields.Add("threshold", threshold);
    fields.Add("maxScore", maxScore);
}

void ScoreGUI::Initialize() {
    transition = GetComponent<GUI3DTransition>();
}

void ScoreGUI::OnActivated() {
    Instance();  // the hint's size needs the transition that Initialize takes
    // The avatar is kept, so that OnDeactivated takes the handler off the same one it was added
    // to.
    player = CharHelper::GetAvatar();
    if (player) {
        playerScore = player->Score();
        player->OnAvatarScoreAddEvent.Add({this, &ScoreGUI::OnAvatarScoreAdd});
    }
    if (ScoreHint) {
        hintTransition = ScoreHint->GetComponent<GUI3DPopFrontTransition>();
    }
    if (transition) {
        if (GameModeManager::ShowScore()) {
            transition->StartIntroTransition();
        } else {
            transition->StartOutroTransition();
        }
    }
}

void ScoreGUI::Show() {
    if (transition && GameModeManager::ShowScore()) {
        transition->StartIntroTransition();
    }
}

void ScoreGUI::Hide() {
    if (transition) {
        transition->StartOutroTransition();
    }
}

void ScoreGUI::OnDeactivated() {
    if (player) {
        player->OnAvatarScoreAddEvent.Remove({this, &ScoreGUI::OnAvatarScoreAdd});
    }
}

void ScoreGUI::Tick() {
    if (!GameModeManager::ShowScore()) {
        // The mode can change after activation. The outro starts only from a state that is neither
        // hidden nor already leaving, or it would be started again on each step.
        if (transition && transition->CurrentState != GUI3DTransition::States::Hide &&
            transition->CurrentState != GUI3DTransition::States::Outro) {
            transition->StartOutroTransition();
        }
        return;
    }
    if (ScoreText && playerScore) {
        ScoreText->Number = playerScore->Score();
    }
}

void ScoreGUI::OnAvatarScoreAdd(int points) {
    // Gains below the threshold raise no hint, though the running score still includes them.
    if (!ScoreHint || !hintTransition || !transition || points < threshold) {
        return;
    }
    // The hint grows with the square of the gain, so small gains stay close to half size. With a
    // maxScore of 1,000, a gain of 500 gives 0.5 + 0.5 * 0.25 = 0.625, and 1,000 or more gives 1.
    // Taking at least 1 as the divisor avoids a division by zero.
    const float amount = std::clamp(static_cast<float>(points) / static_cast<float>(std::max(maxScore, 1)), 0.0f, 1.0f);
    const float size = 0.5f + 0.5f * amount * amount;
    // The fit to the screen starts again from the authored target and speeds, so that hints never compound it;
    // the hint's size then scales the fitted target.
    hintTransition->ForceAdjustScale();
    hintTransition->SetShownScale(hintTransition->EndScale * size);
    // A hint may still be playing when the next gain arrives; it is put back first, so the new one
    // pops from the start.
    hintTransition->Reset();
    hintTransition->StartIntroTransition(true);
    ScoreHint->SetText("+" + StringUtil::FormatNumbers(points));
}

// CountersFrameGUI

void CountersFrameGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("FullFrame", FullFrame);
    fields.Add("ShortFrame", ShortFrame);
    fields.Add("TopRows", TopRows);
}

// A row that is leaving counts as gone, so the frame shortens as soon as the last row starts its
// outro. With no rows listed the answer is false and the short frame shows.
bool CountersFrameGUI::TopRowShown() const {
    return std::ranges::any_of(TopRows, [](const Ref<GUI3DTransition>& row) {
        return row && row->CurrentState != GUI3DTransition::States::Hide &&
               row->CurrentState != GUI3DTransition::States::Outro;
    });
}

void CountersFrameGUI::Tick() {
    // The two frames are exclusive, so with one of them missing neither is switched.
    if (!FullFrame || !ShortFrame) {
        return;
    }
    const bool full = TopRowShown();
    FullFrame->SetVisible(full);
    ShortFrame->SetVisible(!full);
}

// MetersGUI

void MetersGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("maxUpdateRate", maxUpdateRate);
}

void MetersGUI::OnCreated() {
    text = GetComponent<GUI3DText>();
    if (text) {
        text->SetText("0");
    }
}

void MetersGUI::Tick() {
    const PlayerAvatar* player = CharHelper::GetAvatar();
    if (player == nullptr || player->GetFlags() == nullptr || !text) {
        return;
    }
    const float meters = player->GetFlags()->travelledDistance;
    // An exact comparison is enough here, as lastMeters is a plain copy of the value that was
    // shown, not a computed one.
    if (meters == lastMeters) {
        return;
    }
    const float now = Time::RealTime();
    // Limits how often the text is rebuilt: a maxUpdateRate of 10 leaves at least 0.1 s of real
    // time between changes. lastMeters is not updated on this way out, so the distance held back
    // is shown on a later step even if the rider has stopped.
    if (now - lastUpdateTime < 1.0f / static_cast<float>(std::max(maxUpdateRate, 1))) {
        return;
    }
    // The cast drops the fraction, so 12.9 reads as 12 and a meter counts only once it is
    // complete.
    text->SetText(StringUtil::FormatNumbers(static_cast<int>(meters)));
    lastUpdateTime = now;
    lastMeters = meters;
}

// CollectedCoinsGUI

void CollectedCoinsGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("plusTimeout", plusTimeout);
}

void CollectedCoinsGUI::OnCreated() {
    text = GetComponent<GUI3DText>();
    lastCoins = 0;
    if (text) {
        text->SetText("0");
    }
}

// Shows new coins as a separate "+" part that folds into the base once no coin has come for
// plusTimeout seconds. From 0, five coins give "0 +5"; three more before the timeout give "0 +8"
// and restart it; when it runs out, the text becomes "8".
void CollectedCoinsGUI::Tick() {
    lastShowCoinsPlusTime -= Time::DeltaTime();
    const PlayerAvatar* player = CharHelper::GetAvatar();
    if (player == nullptr || player->GetFlags() == nullptr) {
        return;
    }
    const int coins = player->GetFlags()->collectedCoins;
    // The base has to take in the "+" part even though the coin count itself has not changed, so a
    // timeout counts as a change too.
    const bool plusRanOut = lastShowCoinsPlus != 0 && lastShowCoinsPlusTime < 0.0f;
    if (coins == lastCoins && !plusRanOut) {
        return;
    }
    const float now = Time::RealTime();
    // Returning before lastCoins is updated keeps the change pending, so coins picked up within
    // the interval are added together at the next update.
    if (now - lastUpdateTime <= 1.0f / MAX_UPDATE_RATE) {
        return;
    }
    lastUpdateTime = now;
    // A gain comes first: if the timeout has run out on the same step, the "+" part goes on
    // growing and its time starts again.
    if (coins > lastCoins) {
        lastShowCoinsPlus += coins - lastCoins;
        lastShowCoinsPlusTime = plusTimeout;
    } else {
        // Fewer: a new run. The same: the "+" part has run out and folds in.
        lastShowCoinsBase = coins;
        lastShowCoinsPlus = 0;
        lastShowCoinsPlusTime = 0.0f;
    }
    lastCoins = coins;
    Show();
}

void CollectedCoinsGUI::Show() {
    if (!text) {
        return;
    }
    const std::string base = StringUtil::FormatNumbers(lastShowCoinsBase);
    text->SetText(lastShowCoinsPlus > 0 ? fmt::format("{} +{}", base, StringUtil::FormatNumbers(lastShowCoinsPlus))
                                        : base);
}

// LivesGUI

void LivesGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Lives", Lives);
}

void LivesGUI::OnCreated() {
    const GUI3DGlobalParameters& parameters = GUI3DGlobalParameters::Instance();
    skinLifeType = parameters.GetSkinType("Hud", "Life_Icon");
    skinEmptyLifeType = parameters.GetSkinType("Hud", "Empty_Life_Icon");
    // No count of lives equals -1, so the first Tick draws the icons even when the count is 0.
    lastLives = -1;
}

void LivesGUI::OnFirstFrame() {
    if (const PlayerAvatar* player = CharHelper::GetAvatar()) {
        playerInventory = player->GetInventory();
    }
}

void LivesGUI::Tick() {
    // The avatar or its inventory may be missing on the first frame, so the lookup is repeated
    // here until it succeeds; after that the kept one is used.
    if (!playerInventory) {
        if (const PlayerAvatar* player = CharHelper::GetAvatar()) {
            playerInventory = player->GetInventory();
        }
        if (!playerInventory) {
            return;
        }
    }
    const int lives = playerInventory->GetLives();
    if (lives != lastLives) {
        lastLives = lives;
        UpdateLives(lives);
    }
}

// Gives each icon one of three looks by its place. With 2 lives, a maximum of 3 and 5 icons, the
// first two are full, the third is empty and the last two are hidden. Lives above the maximum
// still show as full icons, as far as there are icons for them.
void LivesGUI::UpdateLives(int lives) {
    const int most = playerInventory ? playerInventory->GetMaxLives() : lives;
    for (int i = 0; i < static_cast<int>(Lives.size()); ++i) {
        GUI3DObject* icon = Lives[i].Get();
        if (icon == nullptr) {
            continue;
        }
        if (i < lives || i < most) {
            icon->SetVisible(true);
            icon->RefreshMaterial(i < lives ? skinLifeType : skinEmptyLifeType);
        } else {
            icon->SetVisible(false);
        }
    }
}

// SkullyMultiplierGUI

void SkullyMultiplierGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("text", text);
}

void SkullyMultiplierGUI::OnActivated() {
    if (!text) {
        text = GetComponent<GUI3DText>();
    }
    if (!text || !Shop::IsAvailable()) {
        return;
    }
    // The text is emptied first, so that a missing item or a multiplier of 1 shows nothing instead
    // of what stood there before.
    text->SetText("");
    const std::shared_ptr<ItemInfo> item = Shop::Instance()->GetItem(Shop::SKULLY_MULTIPLIER);
    // The upgrade value is cut to a whole number, so 2.5 would read "x2".
    const int multiplier = item ? static_cast<int>(item->GetUpgradeValue()) : 0;
    if (multiplier > 1) {
        text->SetText("x" + std::to_string(multiplier));
    }
}

// HighscorePopupGUI

void HighscorePopupGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("MinHighscoreToReport", MinHighscoreToReport);
    fields.Add("NearHighscorePercent", NearHighscorePercent);
    fields.Add("hintTransition", hintTransition);
    fields.Add("transition", transition);
    fields.Add("DescriptionText", DescriptionText);
    fields.Add("ProgressText", ProgressText);
    fields.Add("ProgressBar", ProgressBar);
}

void HighscorePopupGUI::OnCreated() {
    // The texts of this group are looked up when a popup is shown, so they are loaded ahead of it.
    GUI3DLocalization::Instance().Load("Popups");
    lastScore = -1;
}

bool HighscorePopupGUI::IsShowing() const {
    return transition && transition->CurrentState != GUI3DTransition::States::Hide;
}

// Decides once per run whether to announce that the highscore is near and that it is beaten. The
// show flags say that a popup is due and the done flags that it has been played. A popup that
// becomes due while another is on screen waits, since a visible popup only has its progress
// updated.
void HighscorePopupGUI::Tick() {
    highscore = PlayerAvatarScore::Highscore();
    if (highscore < MinHighscoreToReport) {
        return;
    }
    const PlayerAvatar* player = CharHelper::GetAvatar();
    score = player != nullptr && player->Score() != nullptr ? player->Score()->Score() : 0;
    // The score only falls when a new run starts, so both popups may play again. lastScore starts
    // at -1, below any score of a run, so the first step does not come in here.
    if (score < lastScore) {
        showNearHighscore = showNewHighscore = showNearHighscoreDone = showNewHighscoreDone = false;
    }
    // NearHighscorePercent is used as a fraction: with 0.9 and a highscore of 1,000, the near
    // popup is due from 901 and the new one from 1,001. Beating the highscore withdraws a near
    // popup that has not played yet, so it cannot follow the better news.
    if (score > highscore) {
        showNewHighscore = true;
        showNearHighscore = false;
    } else if (NearHighscorePercent * static_cast<float>(highscore) < static_cast<float>(score)) {
        showNearHighscore = true;
    }
    if (IsShowing()) {
        UpdateProgress();
    } else if (showNewHighscore && !showNewHighscoreDone) {
        ShowNewHighscore();
        showNewHighscoreDone = true;
    } else if (showNearHighscore && !showNearHighscoreDone) {
        ShowNearHighscore();
        showNearHighscoreDone = true;
    }
    lastScore = score;
}

void HighscorePopupGUI::UpdateProgress() {
    // The progress stops at the highscore, so the bar ends at 100 and the text never reads more
    // than its goal.
    const int reached = std::min(score, highscore);
    if (ProgressBar && highscore > 0) {
        // The product is taken in 64 bits: a score of 30,000,000 times 100 is 3,000,000,000, which
        // a 32-bit int cannot hold. The check above keeps a highscore of 0 out of the division.
        ProgressBar->SetProgress(static_cast<int>(static_cast<std::int64_t>(reached) * 100 / highscore));
    }
    if (ProgressText) {
        ProgressText->SetText(
            fmt::format("{}/{}", StringUtil::FormatNumbers(reached), StringUtil::FormatNumbers(highscore)));
    }
}

void HighscorePopupGUI::ShowNewHighscore() {
    SoundManager::PlayFx(SndIdInGame::SND_MISSION_COMPLETE);
    if (DescriptionText) {
        DescriptionText->SetText(GUI3DLocalization::Instance().GetText("Popups", "NewHighscore", "!BAD_TEXT!"));
    }
    // The bar and numbers are set before the intro starts, so the popup does not come in with
    // those of its last showing.
    UpdateProgress();
    if (transition) {
        transition->StartIntroTransition(true);
    }
    if (hintTransition) {
        hintTransition->StartIntroTransition(true);
    }
    SoundManager::PlayFx(SndIdInGame::SND_NEW_HIGHSCORE);
}

void HighscorePopupGUI::ShowNearHighscore() {
    SoundManager::PlayFx(SndIdInGame::SND_MISSION_COMPLETE);
    if (DescriptionText) {
        DescriptionText->SetText(GUI3DLocalization::Instance().GetText("Popups", "Highscore", "!BAD_TEXT!"));
    }
    UpdateProgress();
    if (transition) {
        transition->StartIntroTransition(true);
    }
}

// CoinsCountGUI

void CoinsCountGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("CollectedCoinsTransition", CollectedCoinsTransition);
    fields.Add("CollectedCoinsText", CollectedCoinsText);
    fields.Add("TotalCoinsText", TotalCoinsText);
    fields.Add("CoinsGuiTransition", CoinsGuiTransition);
}

void CoinsCountGUI::Show() {
    // The skullies' own setting is asked here as well, so a mode that shows the score but not the
    // skullies gets no intro.
    if (CoinsGuiTransition && GameModeManager::ShowSkullies()) {
        CoinsGuiTransition->StartIntroTransition();
    }
}

void CoinsCountGUI::Hide() {
    if (CoinsGuiTransition) {
        CoinsGuiTransition->StartOutroTransition();
    }
}

void CoinsCountGUI::OnCreated() {
    if (TotalCoinsText) {
        TotalCoinsText->Number = 0;
    }
    if (GameModeManager::ShowScore()) {
        Show();
    } else {
        Hide();
    }
}

void CoinsCountGUI::Tick() {
    // The flags are fetched once and kept; until there is an avatar to give them, each step tries
    // again and shows nothing.
    if (!avatarFlags) {
        const PlayerAvatar* player = CharHelper::GetAvatar();
        avatarFlags = player != nullptr ? player->GetFlags() : nullptr;
        if (!avatarFlags) {
            return;
        }
    }
    if (!GameModeManager::ShowScore()) {
        Hide();
        return;
    }
    const int coins = avatarFlags->collectedCoins;
    const int combo = avatarFlags->collectedCoinsCombo;
    // Both values are compared, because a combo can end without the coin count changing, and the
    // total has to move then too.
    if (coins == lastCoins && combo == lastCoinsCombo) {
        return;
    }
    // The combo joins the total only when it ends.
    if (TotalCoinsText) {
        // With 25 coins of which 5 belong to the running combo, the total reads 20 beside "+5".
        // When the combo falls to 0, the total becomes 25 and the combo's panel leaves.
        TotalCoinsText->Number = coins - combo;
    }
    if (CollectedCoinsTransition) {
        const GUI3DTransition::States state = CollectedCoinsTransition->CurrentState;
        // The combo grows coin by coin, so the intro starts only when the panel is not already
        // coming in or shown; otherwise each coin would start it again.
        if (combo != 0 && state != GUI3DTransition::States::Intro && state != GUI3DTransition::States::Show) {
            CollectedCoinsTransition->StartIntroTransition();
        } else if (combo == 0 && state != GUI3DTransition::States::Hide) {
            CollectedCoinsTransition->StartOutroTransition();
        }
    }
    // An ended combo leaves the text alone, so the panel goes out with its last number rather than
    // "+0".
    if (combo != 0 && CollectedCoinsText) {
        CollectedCoinsText->Text = fmt::format("+{}", combo);
    }
    lastCoins = coins;
    lastCoinsCombo = combo;
}

// LevelStarGUI

void LevelStarGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("levelText", levelText);
    fields.Add("Fill", Fill);
}

void LevelStarGUI::OnFirstFrame() {
    if (Fill) {
        fillMaterial = Fill->OwnMaterial();
        GUI3DGlobalParameters::Instance().AddTintedModelMaterial(fillMaterial, "_Color");
    }
    if (levelText && LevelUpManager::IsAvailable()) {
        levelText->Number = LevelUpManager::Instance()->CurrentLevel();
    }
    // The star starts empty; Tick sets the real fill once the level manager is available.
    SetFill(0.0f);
}

// Shows the level manager's last level and how far the rider is towards the next one. While the
// last and current levels differ, the star stays full on the last level; once they agree, the fill
// follows the XP, so 30 of 120 gives 0.25.
void LevelStarGUI::Tick() {
    if (!LevelUpManager::IsAvailable()) {
        return;
    }
    const LevelUpManager& levels = *LevelUpManager::Instance();
    if (levelText) {
        levelText->Number = levels.LastLevel();
    }
    float fill = 1.0f;
    if (levels.LastLevel() == levels.CurrentLevel()) {
        const int needed = levels.XP_Count();
        // A level that needs nothing is full.
        fill = needed > 0 ? static_cast<float>(levels.CurrentXP()) / static_cast<float>(needed) : 1.0f;
    }
    SetFill(fill);
}

void LevelStarGUI::SetFill(float fill) {
    // A material without this property is skipped, so a star with another shader keeps its look
    // and only its number changes.
    if (fillMaterial && fillMaterial->HasProperty("_Height")) {
        fillMaterial->SetFloat("_Height", fill);
    }
}

}  // namespace vallundo
