/*
 * Awards points for distance and for deeds, and records the best score when a run ends. Distance
 * arrives through OnIncreaseTravelledDistance and is multiplied by both the adrenaline level and
 * the difficulty; deeds arrive through the listeners added in Initialize and are multiplied by the
 * difficulty alone. Both end in AddPoints, which passes them to the player, while Score reads the
 * total back from the flags. Difficulty and location are cached by ReadRunSetup, so Reset has to
 * run for a new run's values to count.
 */
#include "avatar/player/player_avatar_score.h"

#include "avatar/avatar_flags.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_adrenaline.h"
#include "core/events/game_events.h"
#include "core/save/player_account.h"
#include "engine/scene/fields.h"
#include "items/item.h"
#include "online/leaderboards/mirtel_leaderboards.h"
#include "online/mirtel_social.h"
#include "run/difficulty_parameters.h"
#include "track/generators/default_track_generator.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerAvatarScore);

namespace {

constexpr std::string_view SCORE_BOARD = "score";

}  // namespace

void PlayerAvatarScore::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("MetersValueFrozenLane", MetersValueFrozenLane);
    fields.Add("MetersValueIcyCaves", MetersValueIcyCaves);
    fields.Add("MetersValueDangerCliffs", MetersValueDangerCliffs);
    fields.Add("NearMissValue", NearMissValue);
    fields.Add("SlalomNearMissValue", SlalomNearMissValue);
    fields.Add("KillPenguinValue", KillPenguinValue);
    fields.Add("KillEskimoValue", KillEskimoValue);
    fields.Add("KillEskimoDoubleValue", KillEskimoDoubleValue);
    fields.Add("KillEskimoCarrierValue", KillEskimoCarrierValue);
    fields.Add("TriggerTrapValue", TriggerTrapValue);
    fields.Add("DestroyTrapValue", DestroyTrapValue);
    fields.Add("DestroyBreakableValue", DestroyBreakableValue);
}

void PlayerAvatarScore::Initialize(PlayerAvatar& avatar, PlayerAvatarAdrenaline& avatarAdrenaline,
                                   AvatarFlags& avatarFlags) {
    player = &avatar;
    adrenaline = &avatarAdrenaline;
    flags = &avatarFlags;
    ReadRunSetup();
    // Later calls renew the references and the run's setup above, but the listeners are added only
    // the first time, so that one deed is not registered for twice.
    if (!firstInit) {
        return;
    }
    firstInit = false;
    adrenaline->NearMissEvent.Add({this, &PlayerAvatarScore::OnNearMiss});
    GameEventDispatcher::AddListener(NpcKilledEvent::EVENT_ID, {this, &PlayerAvatarScore::OnNpcKilled});
    GameEventDispatcher::AddListener(MissionEvent::TRAP_TRIGGERED, {this, &PlayerAvatarScore::OnTrapTriggered});
    GameEventDispatcher::AddListener(ItemDestroyedEvent::EVENT_ID, {this, &PlayerAvatarScore::OnItemDestroyed});
}

void PlayerAvatarScore::Reset() {
    // The fraction of a point left from the last run must not count towards the next.
    remainderScoreTravelledDistance = 0.0f;
    ReadRunSetup();
}

void PlayerAvatarScore::ReadRunSetup() {
    // If a source is not available, the value read earlier stays. The location has to be read
    // before UpdateMetersValue, which switches on it.
    if (DifficultyParameters::IsAvailable()) {
        currentDifficulty = static_cast<int>(DifficultyParameters::Instance()->CurrentDifficulty());
    }
    if (DefaultTrackGenerator* generator = DefaultTrackGenerator::Instance()) {
        currentLocation = generator->ActiveLocation();
    }
    UpdateMetersValue();
}

// Copies the field's value, so a change to one of the fields takes effect only when this runs
// again. Until a location listed here has been seen the value is 0, and distance earns nothing.
void PlayerAvatarScore::UpdateMetersValue() {
    switch (currentLocation) {
        case LocationType::FrozenLane:
            metersValue = MetersValueFrozenLane;
            break;
        case LocationType::IcyCaves:
            metersValue = MetersValueIcyCaves;
            break;
        case LocationType::DangerCliffs:
            metersValue = MetersValueDangerCliffs;
            break;
        default:
            break;
    }
}

// Each removal mirrors an addition in Initialize. A listener added there needs its partner here,
// or an event could call into a destroyed object.
void PlayerAvatarScore::OnDestroyed() {
    if (adrenaline) {
        adrenaline->NearMissEvent.Remove({this, &PlayerAvatarScore::OnNearMiss});
    }
    GameEventDispatcher::RemoveListener(NpcKilledEvent::EVENT_ID, {this, &PlayerAvatarScore::OnNpcKilled});
    GameEventDispatcher::RemoveListener(MissionEvent::TRAP_TRIGGERED, {this, &PlayerAvatarScore::OnTrapTriggered});
    GameEventDispatcher::RemoveListener(ItemDestroyedEvent::EVENT_ID, {this, &PlayerAvatarScore::OnItemDestroyed});
}

int PlayerAvatarScore::Score() const {
    return flags ? flags->score : 0;
}

int PlayerAvatarScore::Highscore() {
    return PlayerAccount::GameData()->Highscore;
}

int PlayerAvatarScore::GetTravelledDistanceScoreMultiplier() const {
    // The difficulty counts from 0, hence the + 1, which keeps the lowest from wiping out the
    // points. Level 3 at difficulty 1 gives 3 * 2 = 6; without adrenaline the level counts as 1.
    return (adrenaline ? adrenaline->GetLevel() : 1) * (currentDifficulty + 1);
}

void PlayerAvatarScore::AddPoints(int points) {
    if (player && points != 0) {
        player->AddPoints(points);
    }
}

void PlayerAvatarScore::OnIncreaseTravelledDistance(float amount) {
    remainderScoreTravelledDistance += metersValue * amount * static_cast<float>(GetTravelledDistanceScoreMultiplier());
    // The cast drops the fraction, which stays in the remainder. At 0.25 points a metre and a
    // multiplier of 1, steps of 1.5 metres add 0.375 each: the first two award nothing, and the
    // third reaches 1.125, awards 1 and keeps 0.125.
    const int award = static_cast<int>(remainderScoreTravelledDistance);
    remainderScoreTravelledDistance -= static_cast<float>(award);
    AddPoints(award);
}

void PlayerAvatarScore::OnItemAddPoints(int points) {
    AddPoints(points * GetScoreMultiplier());
}

void PlayerAvatarScore::OnNearMiss(float) {
    // The state is read when the event arrives, so a slalom that has already ended pays the plain
    // value. With the default values at difficulty 2, a near miss pays 400 * 3 = 1200 and one in a
    // slalom 800 * 3 = 2400.
    const bool slaloming = player && player->GetStateMachine()->GetCurrentState() == ActionCode::SLALOMING;
    AddPoints((slaloming ? SlalomNearMissValue : NearMissValue) * GetScoreMultiplier());
}

void PlayerAvatarScore::OnNpcKilled(const Referable*, const GameEvent& event) {
    const auto* killed = event.As<NpcKilledEvent>();
    if (killed == nullptr) {
        return;
    }
    int value = 0;
    switch (killed->npcType) {
        case NpcType::Eskimo:
            value = KillEskimoValue;
            break;
        case NpcType::EskimoDouble:
            value = KillEskimoDoubleValue;
            break;
        case NpcType::Penguin:
            value = KillPenguinValue;
            break;
        case NpcType::EskimoCarrier:
            value = KillEskimoCarrierValue;
            break;
        // Other kinds leave the value at 0, which AddPoints drops.
        default:
            break;
    }
    AddPoints(value * GetScoreMultiplier());
}

void PlayerAvatarScore::OnTrapTriggered(const Referable*, const GameEvent&) {
    AddPoints(TriggerTrapValue * GetScoreMultiplier());
}

void PlayerAvatarScore::OnItemDestroyed(const Referable*, const GameEvent& event) {
    const auto* destroyed = event.As<ItemDestroyedEvent>();
    if (destroyed == nullptr || destroyed->item == nullptr) {
        return;
    }
    // Items of any other type earn nothing when destroyed.
    if (destroyed->item->itemType == ItemType::Breakable) {
        AddPoints(DestroyBreakableValue * GetScoreMultiplier());
    } else if (destroyed->item->itemType == ItemType::Trap) {
        AddPoints(DestroyTrapValue * GetScoreMultiplier());
    }
}

void PlayerAvatarScore::SaveScore() {
    GameData& data = *PlayerAccount::GameData();
    // Only a strictly higher score counts, so equalling the best does not mark it as unsent again.
    if (Score() > data.Highscore) {
        data.Highscore = Score();
        data.HighscoreSent = false;
    }
    // The board hears of a new best once, and only from a player logged in to the social network.
    MirtelSocial* social = MirtelSocial::Instance();
    if (!MirtelLeaderboards::IsAvailable() || social == nullptr || !social->IsFacebookLoggedIn() ||
        data.HighscoreSent) {
        return;
    }
    // Set before the report goes out, and cleared only by a new best, so later runs that do not
    // beat it send nothing.
    data.HighscoreSent = true;
    MirtelLeaderboards::Instance()->ReportScore(std::string(SCORE_BOARD), Score(), data.Level());
}

}  // namespace vallundo
