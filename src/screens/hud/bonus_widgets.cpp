/*
 * Drives the HUD's notices, adrenaline bar, consumable icons, difficulty hint, weather banner and
 * early-start offer. Game and player events start most of the changes, and Tick methods handle
 * what fades, animates or must be polled. The widgets coordinate through transition states: a
 * notice's CurrentState holds back parts of the adrenaline bar, and the weather banner hides the
 * score until its own transition has ended. Handlers are added once the widget is set up and
 * removed when it is destroyed or switched off, so each new subscription needs its matching
 * removal.
 */
#include "screens/hud/bonus_widgets.h"

#include <algorithm>
#include <cmath>

#include "avatar/avatar_inventory.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_adrenaline.h"
#include "challenges/gui/mob_gui.h"
#include "character/char_helper.h"
#include "core/events/game_events.h"
#include "core/text/string_util.h"
#include "engine/base/time.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_progress_bar.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_text.h"
#include "items/item.h"
#include "items/weather/weather.h"
#include "items/weather/weather_manager.h"
#include "run/difficulty_parameters.h"
#include "run/early_start_manager.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "screens/hud/hud_widgets.h"
#include "screens/pause/pause_buttons.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(BonusMultiplierGUI);
REGISTER_COMPONENT(BonusNotificationGUI);
REGISTER_COMPONENT(AdrenalineBonusGUI);
REGISTER_COMPONENT(ConsumablesGUI);
REGISTER_COMPONENT(DifficultyHintGUI);
REGISTER_COMPONENT(WeatherEventStartGUI);
REGISTER_COMPONENT(EarlyStartPopUp);

namespace {

constexpr std::string_view BONUS_SHEET = "BonusNotifications";
constexpr std::string_view HUD_SHEET = "Hud";

// A missing transition counts as hidden.
bool Hidden(const GUI3DTransition* transition) {
    return transition == nullptr || transition->CurrentState == GUI3DTransition::States::Hide;
}

// Does nothing for a banner that is hidden or already leaving, so callers may ask on each frame
// without restarting the outro.
void Outro(GUI3DTransition* transition) {
    if (transition != nullptr && transition->CurrentState != GUI3DTransition::States::Hide &&
        transition->CurrentState != GUI3DTransition::States::Outro) {
        transition->StartOutroTransition();
    }
}

/// The text with every "{0}" replaced by the number.
std::string WithNumber(std::string_view text, int number) {
    std::string result(text);
    const std::string value = StringUtil::FormatNumbers(number);
    // The search resumes behind the inserted number, so the loop cannot meet its own output again.
    // With 3, "Level {0}" becomes "Level 3"; the 3 in the replace call is the length of "{0}".
    for (std::size_t at = result.find("{0}"); at != std::string::npos; at = result.find("{0}", at + value.size())) {
        result.replace(at, 3, value);
    }
    return result;
}

}  // namespace

// BonusMultiplierGUI

void BonusMultiplierGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("CurrentState", CurrentState);
}

// The player is looked up once. If there is no avatar or no adrenaline on the first frame, this
// widget stays unsubscribed, and OnDestroyed then has nothing to remove.
void BonusMultiplierGUI::OnFirstFrame() {
    if (const PlayerAvatar* player = CharHelper::GetAvatar(); player != nullptr && player->Adrenaline() != nullptr) {
        playerAdrenaline = player->Adrenaline();
        playerAdrenaline->NearMissEvent.Add({this, &BonusMultiplierGUI::OnAdrenaline});
        playerAdrenaline->SpeedEvent.Add({this, &BonusMultiplierGUI::OnAdrenaline});
        playerAdrenaline->BonusEvent.Add({this, &BonusMultiplierGUI::OnAdrenaline});
    }
}

void BonusMultiplierGUI::OnDestroyed() {
    if (playerAdrenaline) {
        playerAdrenaline->NearMissEvent.Remove({this, &BonusMultiplierGUI::OnAdrenaline});
        playerAdrenaline->SpeedEvent.Remove({this, &BonusMultiplierGUI::OnAdrenaline});
        playerAdrenaline->BonusEvent.Remove({this, &BonusMultiplierGUI::OnAdrenaline});
    }
}

void BonusMultiplierGUI::OnAdrenaline(float) {
    if (playerAdrenaline && playerAdrenaline->GetLevel() != lastLevel) {
        lastLevel = playerAdrenaline->GetLevel();
    }
}

// BonusNotificationGUI

void BonusNotificationGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("BonusMultiplierGUI", BonusMultiplierGUI);
    fields.Add("PopTransition", PopTransition);
    fields.Add("SlideTransition", SlideTransition);
    fields.Add("BonusText", BonusText);
    fields.Add("CommonColor", CommonColor);
    fields.Add("MysteryBoxColor", MysteryBoxColor);
    fields.Add("HurryUpColor", HurryUpColor);
    fields.Add("GemColor", GemColor);
}

std::string BonusNotificationGUI::Text(int id, std::string_view fallback) {
    return std::string(GUI3DLocalization::Instance().GetText(BONUS_SHEET, id, fallback));
}

// These listeners last until OnDestroyed, not just while the widget is active. A listener added
// here needs the same id and method in the removal there.
void BonusNotificationGUI::OnCreated() {
    GUI3DLocalization::Instance().Load(BONUS_SHEET);
    GameEventDispatcher::AddListener(VehicleEquippedEvent::EVENT_ID, {this, &BonusNotificationGUI::OnVehicleEquipped});
    GameEventDispatcher::AddListener(MissionEvent::GOT_LUCKY_BREAK, {this, &BonusNotificationGUI::OnLuckyBreak});
    GameEventDispatcher::AddListener(MissionEvent::REAPER_SPAWN, {this, &BonusNotificationGUI::OnReaperSpawn});
    GameEventDispatcher::AddListener(ItemCollectedEvent::EVENT_ID, {this, &BonusNotificationGUI::OnItemCollected});
    GameEventDispatcher::AddListener(MissionEvent::SHIELD_USED, {this, &BonusNotificationGUI::OnShieldUsed});
    GameEventDispatcher::AddListener(MissionEvent::SAFETY_SPRING_USED,
                                     {this, &BonusNotificationGUI::OnSafetySpringUsed});
}

void BonusNotificationGUI::OnDestroyed() {
    GameEventDispatcher::RemoveListener(VehicleEquippedEvent::EVENT_ID,
                                        {this, &BonusNotificationGUI::OnVehicleEquipped});
    GameEventDispatcher::RemoveListener(MissionEvent::GOT_LUCKY_BREAK, {this, &BonusNotificationGUI::OnLuckyBreak});
    GameEventDispatcher::RemoveListener(MissionEvent::REAPER_SPAWN, {this, &BonusNotificationGUI::OnReaperSpawn});
    GameEventDispatcher::RemoveListener(ItemCollectedEvent::EVENT_ID, {this, &BonusNotificationGUI::OnItemCollected});
    GameEventDispatcher::RemoveListener(MissionEvent::SHIELD_USED, {this, &BonusNotificationGUI::OnShieldUsed});
    GameEventDispatcher::RemoveListener(MissionEvent::SAFETY_SPRING_USED,
                                        {this, &BonusNotificationGUI::OnSafetySpringUsed});
    if (PopTransition) {
        PopTransition->TransitionEndEvent.Remove({this, &BonusNotificationGUI::OnPopEnd});
        PopTransition->TransitionStartEvent.Remove({this, &BonusNotificationGUI::OnPopStart});
    }
}

// A pop cut short by deactivation may not reach the handler that marks it hidden. Without this
// reset the adrenaline bar, which waits for Hide, could be held back by a notice that is no longer
// there.
void BonusNotificationGUI::OnDeactivated() {
    CurrentState = GUI3DTransition::States::Hide;
}

// Starts a notice and arms the first of two one-shot handlers. CurrentState goes to Intro here, to
// Show in OnPopEnd and to Hide in OnPopStart, when the slide takes over. If the mode shows no
// notices, or there is no pop transition, the state is left as it was.
void BonusNotificationGUI::Show(std::string_view bonusText, Color color) {
    if (!GameModeManager::ShowBonusNotifications() || !PopTransition) {
        return;
    }
    // Each notice leans by its own random angle, up to 10 degrees to either side.
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, tilt.Range(-10.0f, 10.0f)});
    if (BonusText) {
        BonusText->Color = color;
        BonusText->SetText(bonusText);
        BonusText->RefreshText();
    }
    // Both handlers may be left from a notice that this one interrupts. An old OnPopStart would
    // take the start of the new intro for the start of the outro and slide the banner away at
    // once; an old OnPopEnd would be subscribed twice.
    PopTransition->TransitionEndEvent.Remove({this, &BonusNotificationGUI::OnPopEnd});
    PopTransition->TransitionStartEvent.Remove({this, &BonusNotificationGUI::OnPopStart});
    if (SlideTransition) {
        // Takes back the slide that carried the last notice away, before the pop plays in its
        // place.
        SlideTransition->Reset();
    }
    PopTransition->TransitionEndEvent.Add({this, &BonusNotificationGUI::OnPopEnd});
    // Forced: a notice that comes while the last one shows pops again, and the banner's state follows it.
    PopTransition->StartIntroTransition(true);
    CurrentState = GUI3DTransition::States::Intro;
}

void BonusNotificationGUI::OnPopEnd(const GUI3DOnTransitionEndEvent&) {
    PopTransition->TransitionEndEvent.Remove({this, &BonusNotificationGUI::OnPopEnd});
    // Listening for a start begins only now that the intro is over, so the next start heard is
    // that of the outro.
    PopTransition->TransitionStartEvent.Add({this, &BonusNotificationGUI::OnPopStart});
    CurrentState = GUI3DTransition::States::Show;
}

void BonusNotificationGUI::OnPopStart(const GUI3DOnTransitionStartEvent&) {
    // The pop's timed outro has begun: the banner slides away instead of shrinking in place.
    PopTransition->TransitionStartEvent.Remove({this, &BonusNotificationGUI::OnPopStart});
    if (SlideTransition) {
        // The slide's intro is the movement that takes the banner away, so it is started to hide
        // the notice.
        SlideTransition->StartIntroTransition(true);
    }
    CurrentState = GUI3DTransition::States::Hide;
}

// Ends a notice early. The handlers go first, since the outro started here would otherwise reach
// OnPopStart and start the slide a second time.
void BonusNotificationGUI::Hide() {
    if (PopTransition) {
        PopTransition->TransitionEndEvent.Remove({this, &BonusNotificationGUI::OnPopEnd});
        PopTransition->TransitionStartEvent.Remove({this, &BonusNotificationGUI::OnPopStart});
        PopTransition->StartOutroTransition();
    }
    if (SlideTransition) {
        SlideTransition->StartIntroTransition(true);
    }
    CurrentState = GUI3DTransition::States::Hide;
}

// Holds back event notices while the multiplier widget is showing. Without such a widget nothing
// is held back. Item pickups do not ask this, so their notices appear regardless.
bool BonusNotificationGUI::Gated() const {
    return BonusMultiplierGUI && BonusMultiplierGUI->CurrentState != GUI3DTransition::States::Hide;
}

void BonusNotificationGUI::ShowText(int id, Color color) {
    Show(Text(id, "!BAD TEXT!"), color);
}

void BonusNotificationGUI::OnVehicleEquipped(const Referable*, const GameEvent& event) {
    if (Gated()) {
        return;
    }
    const auto& equipped = static_cast<const VehicleEquippedEvent&>(event);
    // The same vehicle type again has its own texts: 6 for the jetpack, 7 for the other types.
    // Only a change of type reaches the switch below.
    if (equipped.vehicleType == equipped.vehicleTypePrevious) {
        ShowText(equipped.vehicleType == VehicleType::Jetpack ? 6 : 7, CommonColor);
        return;
    }
    switch (equipped.vehicleType) {
        case VehicleType::Jetpack:
            ShowText(1, CommonColor);
            break;
        case VehicleType::Snowmobile:
            ShowText(2, CommonColor);
            break;
        case VehicleType::Snowball:
            ShowText(3, CommonColor);
            break;
        case VehicleType::Bird:
            ShowText(4, CommonColor);
            break;
        // Other vehicle types change without a notice.
        default:
            break;
    }
}

void BonusNotificationGUI::OnLuckyBreak(const Referable*, const GameEvent&) {
    if (!Gated()) {
        ShowText(8, CommonColor);
    }
}

void BonusNotificationGUI::OnReaperSpawn(const Referable*, const GameEvent&) {
    if (!Gated()) {
        ShowText(9, HurryUpColor);
    }
}

void BonusNotificationGUI::OnShieldUsed(const Referable*, const GameEvent&) {
    if (!Gated()) {
        ShowText(12, CommonColor);
    }
}

void BonusNotificationGUI::OnSafetySpringUsed(const Referable*, const GameEvent&) {
    if (!Gated()) {
        ShowText(13, CommonColor);
    }
}

void BonusNotificationGUI::OnItemCollected(const Referable*, const GameEvent& event) {
    const Item* item = static_cast<const ItemCollectedEvent&>(event).item;
    if (item == nullptr) {
        return;
    }
    switch (item->itemType) {
        case ItemType::Life:
            ShowText(14, GemColor);
            break;
        case ItemType::Buck:
            ShowText(11, GemColor);
            break;
        case ItemType::MysteryBox:
            ShowText(10, MysteryBoxColor);
            break;
        // Most pickups need no notice: only lives, bucks and mystery boxes are announced.
        default:
            break;
    }
}

// AdrenalineBonusGUI

void AdrenalineBonusGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("turbulenceLength", turbulenceLength);
    fields.Add("turbulenceMagnitude", turbulenceMagnitude);
    fields.Add("turbulenceCurve", turbulenceCurve);
    fields.Add("barContainer", barContainer);
    fields.Add("scaleAnimationLength", scaleAnimationLength);
    fields.Add("scaleAnimationMultiplier", scaleAnimationMultiplier);
    fields.Add("scaleAnimationCurve", scaleAnimationCurve);
    fields.Add("BonusMultiplierGUI", BonusMultiplierGUI);
    fields.Add("MultiplierText", MultiplierText);
    fields.Add("progressBar", progressBar);
    fields.Add("BonusNotificationPopup", BonusNotificationPopup);
    fields.Add("NearMissFrequencyTime", NearMissFrequencyTime);
}

// Both last values start at 0, so the first reading with a level of 1 already counts as a change
// and writes the multiplier text anew.
void AdrenalineBonusGUI::OnCreated() {
    lastLevel = lastAdrenaline = 0;
    transition = GetComponent<GUI3DTransition>();
    if (MultiplierText) {
        MultiplierText->SetText("x1");
    }
    GameEventDispatcher::AddListener(PlayerRespawnEvent::NAME, {this, &AdrenalineBonusGUI::OnPlayerRespawn});
}

void AdrenalineBonusGUI::OnFirstFrame() {
    if (const PlayerAvatar* player = CharHelper::GetAvatar(); player != nullptr && player->Adrenaline() != nullptr) {
        playerAdrenaline = player->Adrenaline();
        playerAdrenaline->NearMissEvent.Add({this, &AdrenalineBonusGUI::OnNearMiss});
        playerAdrenaline->SpeedEvent.Add({this, &AdrenalineBonusGUI::OnSpeed});
        playerAdrenaline->BonusEvent.Add({this, &AdrenalineBonusGUI::OnBonus});
    }
}

void AdrenalineBonusGUI::OnDestroyed() {
    GameEventDispatcher::RemoveListener(PlayerRespawnEvent::NAME, {this, &AdrenalineBonusGUI::OnPlayerRespawn});
    if (playerAdrenaline) {
        playerAdrenaline->NearMissEvent.Remove({this, &AdrenalineBonusGUI::OnNearMiss});
        playerAdrenaline->SpeedEvent.Remove({this, &AdrenalineBonusGUI::OnSpeed});
        playerAdrenaline->BonusEvent.Remove({this, &AdrenalineBonusGUI::OnBonus});
    }
}

void AdrenalineBonusGUI::Show() {
    // The game mode can forbid the bar. The handlers still process the adrenaline then, so the
    // last values stay current even though nothing is brought in.
    if (transition && GameModeManager::ShowAdrenalineBar()) {
        transition->StartIntroTransition();
    }
}

void AdrenalineBonusGUI::Hide() {
    if (transition) {
        transition->StartOutroTransition();
    }
}

// With no transition the bar reads as hidden, which also keeps the pulse and the shake from
// running.
GUI3DTransition::States AdrenalineBonusGUI::BarState() const {
    return transition ? transition->CurrentState : GUI3DTransition::States::Hide;
}

// A pulse asked for while the bar is still coming in is dropped, not kept for later. A new one
// during a running pulse starts the count again from its full length.
void AdrenalineBonusGUI::StartScaleAnimation() {
    if (BarState() == GUI3DTransition::States::Show) {
        scaleAnimation = true;
        scaleAnimationCounter = scaleAnimationLength;
    }
}

void AdrenalineBonusGUI::OnPlayerRespawn(const Referable*, const GameEvent&) {
    // Forgetting the last values makes the next reading differ from them, so the bar and the text
    // are drawn afresh after a respawn unless both readings are 0.
    lastLevel = lastAdrenaline = 0;
    if (transition) {
        transition->StopTransition();
    }
}

// Without a player the previous readings stay in place.
void AdrenalineBonusGUI::ReadAdrenaline() {
    if (playerAdrenaline) {
        level = playerAdrenaline->GetLevel();
        adrenaline = playerAdrenaline->GetAdrenaline();
    }
}

// Follows the adrenaline downwards; rises are drawn by the event handlers. An empty bar at level 1
// or below is sent away, and any other fall is drawn once no notice is in the way.
void AdrenalineBonusGUI::Tick() {
    ReadAdrenaline();
    if (adrenaline == 0 && level <= 1 && BarState() == GUI3DTransition::States::Show) {
        Hide();
        if (progressBar) {
            progressBar->SetProgress(0);
        }
    } else if ((level < lastLevel || adrenaline < lastAdrenaline) &&
               (!BonusNotificationPopup || BonusNotificationPopup->CurrentState == GUI3DTransition::States::Hide)) {
        // A fall that had to wait for a notice is not lost: the last values change only when the
        // bar is processed or reset, so the difference is still there on a later frame.
        ProcessAdrenalineProgressBar();
    }
    // Both effects stand still, counters and all, while the bar is not fully shown.
    if (barContainer && BarState() == GUI3DTransition::States::Show) {
        AnimatePulse();
        AnimateShake();
    }
}

/// The pulse of a near miss or a bonus.
void AdrenalineBonusGUI::AnimatePulse() {
    if (!scaleAnimation) {
        return;
    }
    scaleAnimationCounter -= Time::DeltaTime();
    // The counter runs down, so the curve is read from its end to its start. With a length of 0.5
    // and 0.25 left, the fraction is 0.5; a curve value of 1 and a multiplier of 0.2 then give a
    // scale of 1.2. A length of 0 skips the division and ends the pulse.
    if (scaleAnimationCounter > 0.0f && scaleAnimationLength > 0.0f) {
        const float fraction = std::clamp(scaleAnimationCounter / scaleAnimationLength, 0.0f, 1.0f);
        const float grow = 1.0f + scaleAnimationCurve.Evaluate(fraction) * scaleAnimationMultiplier;
        barContainer->GetTransform().SetLocalScale(Vec3{grow});
        return;
    }
    // The last step rarely falls exactly on zero, so the scale is put back to 1 outright and no
    // trace of the pulse remains.
    barContainer->GetTransform().SetLocalScale(Vec3{1.0f});
    scaleAnimation = false;
}

/// The shake of a burst of speed.
void AdrenalineBonusGUI::AnimateShake() {
    if (!turbulence) {
        return;
    }
    turbulenceCounter -= Time::DeltaTime();
    // Ends the shake upright. The test of the length also keeps the division below from a zero
    // divisor.
    if (turbulenceCounter <= 0.0f || turbulenceLength <= 0.0f) {
        barContainer->GetTransform().SetLocalEulerAngles({});
        turbulence = false;
        return;
    }
    // The curve repeats three times per second of game time: at 1.5 seconds the phase is 4.5, and
    // its fraction 0.5 is where the curve is read. The remaining share of the counter scales the
    // angle, so the shake dies down evenly.
    const float phase = 3.0f * Time::GameTime();
    const float angle = std::clamp(turbulenceCounter / turbulenceLength, 0.0f, 1.0f) *
                        turbulenceCurve.Evaluate(phase - std::floor(phase)) * turbulenceMagnitude;
    barContainer->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

// Common path of near misses and bonuses: ask for a pulse, bring the bar in if it is away, draw
// the new value, then perhaps show a notice. The reading must come before the drawing, since the
// handlers receive no level.
void AdrenalineBonusGUI::OnNotableAdrenaline(int textId) {
    StartScaleAnimation();
    ReadAdrenaline();
    if (BarState() == GUI3DTransition::States::Hide || BarState() == GUI3DTransition::States::Outro) {
        Show();
        if (progressBar) {
            // A returning bar starts from empty, so that the value drawn next can rise from 0 and
            // not from where it was left.
            progressBar->SetProgress(0);
        }
    }
    ProcessAdrenalineProgressBar();
    const float now = Time::GameTime();
    // Near misses and bonuses share this one timer, so either can silence the other. The time is
    // noted only when the multiplier widget lets the notice through; a blocked notice does not use
    // up the interval.
    if (now - nearMissLastTime >= NearMissFrequencyTime &&
        (!BonusMultiplierGUI || BonusMultiplierGUI->CurrentState == GUI3DTransition::States::Hide)) {
        nearMissLastTime = now;
        if (BonusNotificationPopup) {
            BonusNotificationPopup->Show(BonusNotificationGUI::Text(textId, ""));
        }
    }
}

void AdrenalineBonusGUI::OnNearMiss(float) {
    OnNotableAdrenaline(0);
}

void AdrenalineBonusGUI::OnBonus(float) {
    OnNotableAdrenaline(5);
}

// The shake is armed for any speed event, even one that leaves the bar alone. A total of exactly 2
// is still too small to change the bar, and so is any total while a notice is up.
void AdrenalineBonusGUI::OnSpeed(float total) {
    turbulence = true;
    turbulenceCounter = turbulenceLength;
    if (total <= 2.0f ||
        (BonusNotificationPopup && BonusNotificationPopup->CurrentState != GUI3DTransition::States::Hide)) {
        return;
    }
    ReadAdrenaline();
    // Brings in a bar that is fully hidden; one that is still leaving goes on leaving here, while
    // OnNotableAdrenaline calls it back.
    if (BarState() == GUI3DTransition::States::Hide) {
        Show();
        if (progressBar) {
            progressBar->SetProgress(0);
        }
    }
    ProcessAdrenalineProgressBar();
}

// The one place that draws a change of level or adrenaline. It compares the latest reading with
// the last one drawn, so repeated calls without a change do nothing, and ReadAdrenaline has to run
// first.
void AdrenalineBonusGUI::ProcessAdrenalineProgressBar() {
    if (level == lastLevel && adrenaline == lastAdrenaline) {
        return;
    }
    const bool levelChanged = level != lastLevel;
    if (levelChanged && MultiplierText) {
        MultiplierText->SetText("x" + std::to_string(level));
    }
    if (progressBar) {
        // Only a jump of more than 5 blinks green: 10 to 16 does, 10 to 15 does not.
        if (adrenaline - lastAdrenaline > 5) {
            progressBar->BlinkToColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
        }
        // Easing is kept for a plain rise. A new level, a fall or an ease still under way sets the
        // bar directly: from 90 to 10 with a new level, an ease would run backwards through a bar
        // that has just been filled.
        if (levelChanged || adrenaline <= lastAdrenaline || progressBar->Easing) {
            progressBar->SetProgress(adrenaline);
        } else {
            progressBar->SetProgressWithEasing(adrenaline);
        }
    }
    // Recorded after the comparisons above, which need the old values.
    lastLevel = level;
    lastAdrenaline = adrenaline;
}

// ConsumablesGUI

void ConsumablesGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("ConsumablesTransition", ConsumablesTransition);
    fields.Add("ExtraLife", ExtraLife);
    fields.Add("Shields", Shields);
    fields.Add("Clovers", Clovers);
    fields.Add("SafetySpring", SafetySpring);
}

// Looks up both skins of each icon once, so that the updates merely choose between them.
void ConsumablesGUI::OnCreated() {
    const GUI3DGlobalParameters& parameters = GUI3DGlobalParameters::Instance();
    lifeSkin = parameters.GetSkinType("Hud", "Life_Icon");
    emptyLifeSkin = parameters.GetSkinType("Hud", "Empty_Life_Icon");
    shieldSkin = parameters.GetSkinType("Hud", "Shield_Icon");
    emptyShieldSkin = parameters.GetSkinType("Hud", "Empty_Shield_Icon");
    cloverSkin = parameters.GetSkinType("Hud", "Clover_Icon");
    emptyCloverSkin = parameters.GetSkinType("Hud", "Empty_Clover_Icon");
    springSkin = parameters.GetSkinType("Hud", "SafetySpring_Icon");
    emptySpringSkin = parameters.GetSkinType("Hud", "Empty_SafetySpring_Icon");
}

// The icons get their skins before the panel comes in. The player and the inventory are looked up
// here alone; if there is no inventory now, Tick has nothing to do from then on.
void ConsumablesGUI::OnFirstFrame() {
    player = CharHelper::GetAvatar();
    if (player) {
        playerInventory = player->GetInventory();
    }
    if (playerInventory) {
        UpdateAll();
    }
    if (GameModeManager::ShowConsumables()) {
        Show();
    } else {
        Hide();
    }
}

void ConsumablesGUI::Show() {
    // Needs the score to be shown as well as the consumables, which the caller has tested.
    if (ConsumablesTransition && GameModeManager::ShowScore()) {
        ConsumablesTransition->StartIntroTransition();
    }
}

void ConsumablesGUI::Hide() {
    Outro(ConsumablesTransition.Get());
}

void ConsumablesGUI::Tick() {
    if (!playerInventory) {
        return;
    }
    if (!GameModeManager::ShowConsumables()) {
        // Runs on each frame while the mode forbids the panel; Outro ignores the repeats. Tick
        // does not bring the panel back if the mode allows it again.
        Hide();
        return;
    }
    // Polling every 30th frame is enough for icons that have just two looks: at 60 frames a second
    // they lag by half a second at most.
    if (Time::FrameCount() % 30 == 0) {
        UpdateAll();
    }
}

// The safety spring must come last, because its update sets updatedOnce. Run earlier, it would
// make the updates after it skip their first skin whenever their state equals the starting value.
void ConsumablesGUI::UpdateAll() {
    UpdateLives();
    UpdateShields();
    UpdateClover();
    UpdateSafetySpring();
}

void ConsumablesGUI::Skin(GUI3DObject* icon, bool full, GUI3DSkinType fullSkin, GUI3DSkinType emptySkin) {
    if (icon != nullptr) {
        icon->RefreshMaterial(full ? fullSkin : emptySkin);
    }
}

void ConsumablesGUI::UpdateLives() {
    const bool has = playerInventory && playerInventory->GetLives() > 0;
    // The icon is touched when its state flips, or on the first pass, when no skin has been chosen
    // yet. Going from 3 lives to 2 changes nothing; going from 1 to 0 shows the empty icon.
    if (has != lastLives || !updatedOnce) {
        lastLives = has;
        Skin(ExtraLife.Get(), has, lifeSkin, emptyLifeSkin);
    }
}

void ConsumablesGUI::UpdateShields() {
    // Asks whether a shield can be used, not how many there are; without a player the icon is
    // empty. The clover and the spring work the same way.
    const bool has = player && player->CanUseShields();
    if (has != lastShields || !updatedOnce) {
        lastShields = has;
        Skin(Shields.Get(), has, shieldSkin, emptyShieldSkin);
    }
}

void ConsumablesGUI::UpdateClover() {
    const bool has = player && player->CanUseLuckyBreakClover();
    if (has != lastClover || !updatedOnce) {
        lastClover = has;
        Skin(Clovers.Get(), has, cloverSkin, emptyCloverSkin);
    }
}

void ConsumablesGUI::UpdateSafetySpring() {
    const bool has = player && player->CanUseSafetySprings();
    if (has != lastSafetySpring || !updatedOnce) {
        lastSafetySpring = has;
        Skin(SafetySpring.Get(), has, springSkin, emptySpringSkin);
    }
    updatedOnce = true;
}

// DifficultyHintGUI

void DifficultyHintGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("easyColor", easyColor);
    fields.Add("normalColor", normalColor);
    fields.Add("hardColor", hardColor);
    fields.Add("nightmareColor", nightmareColor);
    fields.Add("difficultyValue", difficultyValue);
    fields.Add("transition", transition);
}

// The first hint is shown without comparing difficulties, as there is no earlier run to compare
// with. Later resets go through OnReset, which asks for a change.
void DifficultyHintGUI::OnFirstFrame() {
    GUI3DLocalization::Instance().Load(HUD_SHEET);
    if (GameLogic::IsAvailable()) {
        GameLogic::Instance()->OnResetEvent.Add({this, &DifficultyHintGUI::OnReset});
        subscribed = true;
    }
    ShowHint();
}

void DifficultyHintGUI::OnDestroyed() {
    // The game logic may be destroyed before this widget, so its presence is tested again and not
    // inferred from the flag.
    if (subscribed && GameLogic::IsAvailable()) {
        GameLogic::Instance()->OnResetEvent.Remove({this, &DifficultyHintGUI::OnReset});
    }
}

void DifficultyHintGUI::OnReset() {
    if (DifficultyParameters::IsAvailable() && DifficultyParameters::Instance()->CurrentDifficulty() !=
                                                   DifficultyParameters::Instance()->PreviousDifficulty()) {
        ShowHint();
    }
}

// Stays silent while the player holds an early start, while the resume countdown runs, or when the
// mode has no hint. A hint stopped here is not queued: the next chance is a reset with a changed
// difficulty.
void DifficultyHintGUI::ShowHint() {
    if (const PlayerAvatar* player = CharHelper::GetAvatar();
        player != nullptr && player->GetInventory() != nullptr && player->GetInventory()->GetEarlyStarts() > 0) {
        return;
    }
    if (ResumeCountDownGUI::IsAvailable() && ResumeCountDownGUI::Instance()->IsCounting()) {
        return;
    }
    if (!GameModeManager::ShowDifficultyHint() || !DifficultyParameters::IsAvailable()) {
        return;
    }
    if (difficultyValue) {
        const GUI3DLocalization& texts = GUI3DLocalization::Instance();
        switch (DifficultyParameters::Instance()->CurrentDifficulty()) {
            case DifficultyType::Easy:
                difficultyValue->SetText(texts.GetText(HUD_SHEET, "Easy", "!BAD_TEXT!"));
                difficultyValue->Color = easyColor;
                break;
            case DifficultyType::Normal:
                difficultyValue->SetText(texts.GetText(HUD_SHEET, "Normal", "!BAD_TEXT!"));
                difficultyValue->Color = normalColor;
                break;
            case DifficultyType::Hard:
                difficultyValue->SetText(texts.GetText(HUD_SHEET, "Hard", "!BAD_TEXT!"));
                difficultyValue->Color = hardColor;
                break;
            case DifficultyType::Nightmare:
                difficultyValue->SetText(texts.GetText(HUD_SHEET, "Nightmare", "!BAD_TEXT!"));
                difficultyValue->Color = nightmareColor;
                break;
            // An unlisted difficulty keeps the text from before and just turns it white.
            default:
                difficultyValue->Color = Color::WHITE;
                break;
        }
        difficultyValue->RefreshText();
    }
    if (transition) {
        // Forced, as the bonus banner's: a hint that comes while the last one shows plays again.
        transition->StartIntroTransition(true);
    }
}

// WeatherEventStartGUI

void WeatherEventStartGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Icon", Icon);
    fields.Add("weatherDescriptionText", weatherDescriptionText);
    fields.Add("weatherLevel", weatherLevel);
    fields.Add("transition", transition);
}

// The listener is added at the first frame, so a weather that started earlier raises no banner.
void WeatherEventStartGUI::OnFirstFrame() {
    GUI3DLocalization::Instance().Load(HUD_SHEET);
    GameEventDispatcher::AddListener(WeatherEvent::STARTED_WEATHER, {this, &WeatherEventStartGUI::OnStartedWeather});
    const GUI3DGlobalParameters& parameters = GUI3DGlobalParameters::Instance();
    blizzardIcon = parameters.GetSkinType("Weather_Icons", "Icon_Blizzard");
    lightningIcon = parameters.GetSkinType("Weather_Icons", "Icon_Lightning");
    meteorIcon = parameters.GetSkinType("Weather_Icons", "Icon_Meteor");
}

void WeatherEventStartGUI::OnDestroyed() {
    GameEventDispatcher::RemoveListener(WeatherEvent::STARTED_WEATHER, {this, &WeatherEventStartGUI::OnStartedWeather});
    if (transition) {
        transition->TransitionEndEvent.Remove({this, &WeatherEventStartGUI::OnBannerEnd});
    }
}

void WeatherEventStartGUI::OnStartedWeather(const Referable*, const GameEvent&) {
    // Versus modes get no banner, and the event itself is not read: the weather is taken from the
    // manager, which therefore has to exist.
    if (IsVersusMode(GameModeManager::GetMode()) || !WeatherManager::IsAvailable()) {
        return;
    }
    if (Icon) {
        Icon->ObjectSize = {};
    }
    const Weather* weather = WeatherManager::Instance()->ActiveWeather();
    // Cosmetic weather returns before Show, so the score and the challenge panels stay where they
    // are.
    if (weather == nullptr || weather->Cosmetic()) {
        return;
    }
    GUI3DSkinType icon = GUI3DSkinType::None;
    switch (weather->weatherType) {
        case WeatherType::Meteor:
            icon = meteorIcon;
            break;
        case WeatherType::Lightning:
            icon = lightningIcon;
            break;
        case WeatherType::Blizzard:
            icon = blizzardIcon;
            break;
        // This case leaves the icon without a skin, but the text and the level are still shown.
        case WeatherType::None:
            break;
    }
    if (Icon) {
        Icon->RefreshMaterial(icon);
    }
    Show(GUI3DLocalization::Instance().GetText(HUD_SHEET, weather->weatherStartDescription, "!BAD_TEXT!"),
         weather->Level());
}

// Clears the space, fills in the texts and plays the banner. What is hidden here is brought back
// by OnBannerEnd, so a panel added to one method belongs in the other too.
void WeatherEventStartGUI::Show(std::string_view description, int level) {
    if (ScoreGUI::IsAvailable()) {
        ScoreGUI::Instance()->Hide();
    }
    // The banner takes the place of the challenge's mission panel and countdown while it shows.
    if (MobMissionInGameGUI::instance) {
        MobMissionInGameGUI::instance->Hide();
    }
    if (MobTimeGUI::IsAvailable()) {
        MobTimeGUI::Instance()->Hide();
    }
    const GUI3DLocalization& texts = GUI3DLocalization::Instance();
    if (weatherLevel) {
        // Levels count from 0 inside the game and from 1 on the screen: level 0 is shown as 1.
        weatherLevel->SetText(WithNumber(texts.GetText(HUD_SHEET, "Level", "!BAD_TEXT!"), level + 1));
    }
    if (weatherDescriptionText) {
        weatherDescriptionText->SetText(WithNumber(description, level + 1));
    }
    if (transition) {
        // Removing first keeps a single subscription when a new weather interrupts the last
        // banner, whose handler is still in place.
        transition->TransitionEndEvent.Remove({this, &WeatherEventStartGUI::OnBannerEnd});
        transition->TransitionEndEvent.Add({this, &WeatherEventStartGUI::OnBannerEnd});
        // Forced, as the bonus banner's: a weather that starts while the last banner shows plays it again.
        transition->StartIntroTransition(true);
    }
}

void WeatherEventStartGUI::OnBannerEnd(const GUI3DOnTransitionEndEvent&) {
    // An end event can also mark the end of the intro, with the banner in full view. The handler
    // stays subscribed until the transition reads as hidden, and only then restores the panels.
    if (!Hidden(transition.Get())) {
        return;
    }
    if (ScoreGUI::IsAvailable()) {
        ScoreGUI::Instance()->Show();
    }
    if (MobMissionInGameGUI::instance) {
        MobMissionInGameGUI::instance->Show();
    }
    if (MobTimeGUI::IsAvailable()) {
        MobTimeGUI::Instance()->Show();
    }
    transition->TransitionEndEvent.Remove({this, &WeatherEventStartGUI::OnBannerEnd});
}

// EarlyStartPopUp

void EarlyStartPopUp::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Button", Button);
    fields.Add("Counter", Counter);
}

void EarlyStartPopUp::Initialize() {
    transition = GetComponent<GUI3DTransition>();
    // The run's early-start manager brings the offer in at each start of a run that may use one.
    if (transition && EarlyStartManager::IsAvailable() && !EarlyStartManager::Instance()->EarlyStartTransition) {
        EarlyStartManager::Instance()->EarlyStartTransition = transition;
    }
}

void EarlyStartPopUp::OnActivated() {
    Instance();
    if (!Shop::IsAvailable()) {
        return;
    }
    const std::shared_ptr<ItemInfo> item = Shop::Instance()->GetItem(Shop::EARLY_START_ID);
    const PlayerAvatar* player = CharHelper::GetAvatar();
    // Nothing is refreshed or subscribed for a player with no early start left. These tests also
    // guard the inventory calls that follow.
    if (!item || player == nullptr || player->GetInventory() == nullptr ||
        player->GetInventory()->GetEarlyStarts() < 1) {
        return;
    }
    if (Counter) {
        Counter->SetText("x" + std::to_string(player->GetInventory()->GetEarlyStarts()));
    }
    if (Button) {
        // If the picture has no skin, the button keeps the material it has.
        if (const GUI3DSkinType picture =
                GUI3DGlobalParameters::Instance().GetSkinType(item->PictureGroup, item->PictureName);
            picture != GUI3DSkinType::None) {
            Button->RefreshMaterial(picture);
        }
        // Activation can happen again without a new button, so the flag prevents a second handler,
        // which would start the run's boost twice on one click.
        if (!subscribed) {
            Button->ClickEvent.Add({this, &EarlyStartPopUp::OnClick});
            subscribed = true;
        }
    }
    // Without the run's manager the offer comes once a scene, and only to a player who owns one.
    if (transition && !offered && !EarlyStartManager::IsAvailable()) {
        // The flag is not cleared on deactivation, so switching the HUD off and on does not repeat
        // the offer.
        offered = true;
        transition->StartIntroTransition();
    }
}

void EarlyStartPopUp::OnDeactivated() {
    if (Button && subscribed) {
        Button->ClickEvent.Remove({this, &EarlyStartPopUp::OnClick});
    }
    // Cleared even if the button is gone, so that the next activation can subscribe afresh.
    subscribed = false;
    // The offer belongs to the start of a run: a pause or a death that switches the HUD off and on again must not
    // bring it back. The run's early-start manager sets the flag again at the next start.
    if (transition) {
        transition->StartOnActivate = false;
    }
}

void EarlyStartPopUp::OnClick(const GUI3DOnClickEvent&) {
    EarlyStart();
}

void EarlyStartPopUp::EarlyStart() {
    if (const PlayerAvatar* player = CharHelper::GetAvatar(); player != nullptr && player->GetInventory() != nullptr) {
        if (Counter) {
            Counter->SetText("x" + std::to_string(player->GetInventory()->GetEarlyStarts()));
        }
        if (GameLogic::IsAvailable()) {
            GameLogic::Instance()->EarlyStart();
        }
    }
    // The offer leaves after a click even when there was no player or game logic to act on it.
    Hide();
}

void EarlyStartPopUp::Hide() {
    Outro(transition.Get());
}

// Polls for the end of the offer: no player, a dead one or one in the wall-hit state sends it
// away. The request repeats while that lasts, which Outro ignores after the first time.
void EarlyStartPopUp::Tick() {
    const PlayerAvatar* player = CharHelper::GetAvatar();
    const bool hitWall = player != nullptr && player->GetStateMachine() != nullptr &&
                         player->GetStateMachine()->GetCurrentState() == ActionCode::HIT_WALL;
    if (player == nullptr || !player->Alive() || hitWall) {
        Hide();
    }
}

}  // namespace vallundo
