/*
 * Runs a race as a sequence of phases driven once per frame: countdown, racing, a short delay
 * before the result is booked, then a wait until the run ends. A session start resets this state
 * and picks the race from the start preferences, according to the game mode. Match modes keep
 * their race across restarts, so the seed and the retry counts carry on in the same match record.
 * Ranking is rebuilt from the player's and ghosts' flags and decides a stage win, while a reply is
 * judged by its time against the sender's. Results go to the saved game for stages and to the
 * match record for matches.
 */
#include "challenges/versus_manager.h"

#include <algorithm>

#include "avatar/avatar_flags.h"
#include "avatar/avatar_input.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "challenges/ghosts/ghost_avatar.h"
#include "challenges/ghosts/ghost_manager.h"
#include "challenges/ghosts/ghost_recorder.h"
#include "challenges/ghosts/ghost_recording_player.h"
#include "challenges/gui/versus_gui.h"
#include "challenges/versus_list_manager.h"
#include "challenges/versus_match_data.h"
#include "challenges/versus_match_data_manager.h"
#include "challenges/versus_match_list_data_cache.h"
#include "character/char_helper.h"
#include "core/events/game_event_dispatcher.h"
#include "core/events/game_events.h"
#include "core/save/game_data.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "items/weather/weather_manager.h"
#include "online/leaderboards/game_player.h"
#include "online/social/social_user.h"
#include "run/game_logic.h"
#include "run/game_mode_manager.h"
#include "run/level_start_preferences.h"
#include "shop/shop.h"

namespace vallundo {
namespace {

// Lives for the whole program, so CurrentTrack can return a reference to it when there is no race.
const VersusTrackData NO_TRACK{};

// An empty equipment slot becomes id 0.
int ItemId(const std::shared_ptr<ItemInfo>& item) {
    return item != nullptr ? item->Id : 0;
}

}  // namespace

REGISTER_COMPONENT(VersusManager);

void VersusManager::Initialize() {
    Reset();
}

// The cast gives null both when there is no race and when the race is of the other kind, so
// callers need one null test.
std::shared_ptr<VersusSinglePlayerData> VersusManager::CurrentVersusSinglePlayer() const {
    return std::dynamic_pointer_cast<VersusSinglePlayerData>(currentVersus);
}

std::shared_ptr<VersusMultiplayerData> VersusManager::CurrentVersusMultiplayer() const {
    return std::dynamic_pointer_cast<VersusMultiplayerData>(currentVersus);
}

const VersusTrackData& VersusManager::CurrentTrack() const {
    return currentVersus != nullptr ? currentVersus->track : NO_TRACK;
}

int VersusManager::CurrentMatchSeed() const {
    const std::shared_ptr<VersusMultiplayerData> multiplayer = CurrentVersusMultiplayer();
    return multiplayer != nullptr && multiplayer->matchData != nullptr ? multiplayer->matchData->Seed : 0;
}

// Reset comes first because it selects the race whose match record is counted below. Restarts pass
// through here too, so an attempt is counted when it begins, whether or not it is finished.
void VersusManager::SessionStarted() {
    Reset();
    const std::shared_ptr<VersusMultiplayerData> multiplayer = CurrentVersusMultiplayer();
    VersusMatchData* match = multiplayer != nullptr ? multiplayer->matchData.get() : nullptr;
    // A mode without its match record has nothing to count.
    if (match != nullptr) {
        switch (GameModeManager::GetMode()) {
            case GameMode::VersusMultiplayerReplyMatch:
                match->ReceiverRetries += 1;
                // The cached match list gets the new total as well, so that it agrees with the
                // match record.
                VersusMatchListDataCache::UpdateReceivedMatchReceiverRetries(match->MatchId, match->ReceiverRetries);
                break;
            case GameMode::VersusMultiplayerSendMatch:
                match->SenderRetries += 1;
                break;
            default:
                break;
        }
    }
    // Tested after Reset, which may have cleared the race or found none.
    if (IsVersusActive() && currentVersus->track.weather != WeatherType::None && WeatherManager::IsAvailable()) {
        WeatherManager::Instance()->ForceWeather(currentVersus->track.weather, currentVersus->track.weatherLevel);
    }
}

// Picks the race for the current mode and puts the referee back at the countdown. It runs on
// initialization and again at each session start, so the match branches must cope with a race that
// is already loaded.
void VersusManager::Reset() {
    switch (GameModeManager::GetMode()) {
        case GameMode::VersusSinglePlayer:
            currentVersus = LevelStartPreferences::GetVersusData();
            break;
        case GameMode::VersusMultiplayerSendMatch:
            // Loading again on a restart would make a new match with another seed and zeroed
            // retries. Keeping the loaded one lets the sender repeat the same track.
            if (currentVersus == nullptr) {
                currentVersus = LevelStartPreferences::GetVersusData();
                currentVersusFriendSendTo = LevelStartPreferences::MultiplayerSendMatchFriend();
                LoadMultiplayerDataWithPlayerData();
            }
            break;
        case GameMode::VersusMultiplayerReplyMatch:
            // Without match data in the preferences the race stays null, and Step then does
            // nothing.
            if (currentVersus == nullptr && LevelStartPreferences::MatchData() != nullptr) {
                LoadVersusFromMatch(LevelStartPreferences::MatchData());
            }
            break;
        default:
            // Leaving the versus modes drops the race, which also lets the next match load afresh.
            currentVersus = nullptr;
            break;
    }
    // Has to follow the choice of race, since the number of places depends on the stage's ghosts.
    InitEndRacePositions();
    currentVersusWon = false;
    currentVersusWonFirstTime = false;
    currentVersusFinished = false;
    finishTimeExpired = false;
    outcomeBooked = false;
    finishTime = 0.0f;
    startDelay = START_RACE_TIME;
    firstUpdate = true;
    if (IsVersusActive() && VersusSemaphoreGUI::IsAvailable()) {
        VersusSemaphoreGUI::Instance()->Show();
    }
}

// Makes the record of a new match: which race, a random seed for the track, the sender's current
// look, and the two player ids. It does nothing unless the chosen race is a multiplayer one.
void VersusManager::LoadMultiplayerDataWithPlayerData() {
    const std::shared_ptr<VersusMultiplayerData> multiplayer = CurrentVersusMultiplayer();
    if (multiplayer == nullptr) {
        return;
    }
    auto match = std::make_shared<VersusMatchData>();
    match->VersusId = multiplayer->id;
    match->Seed = Random().Range(0, 65535);
    Shop& shop = *Shop::Instance();
    GhostAvatarDescription look;
    look.characterId = ItemId(shop.GetCurrentCharacter());
    look.hat = ItemId(shop.GetCurrentHat());
    look.scarf = ItemId(shop.GetCurrentScarf());
    look.snowboard = ItemId(shop.GetCurrentSnowboard());
    look.snowmobile = ItemId(shop.GetCurrentSnowmobile());
    look.jetpack = ItemId(shop.GetCurrentJetpack());
    look.bird = ItemId(shop.GetCurrentAirMount());
    match->SetSenderDescription(look);
    match->SenderId = GamePlayer::FacebookPlayerId();
    // No chosen friend leaves the receiver's id empty.
    match->ReceiverId = currentVersusFriendSendTo != nullptr ? currentVersusFriendSendTo->Id : std::string();
    // The definition is shared with the list manager, so this replaces any match that was attached
    // to it before.
    multiplayer->matchData = std::move(match);
}

// Finds the definition that the match names and attaches the match to it. If the id is unknown or
// there is no list manager, the current race becomes null and no race is active.
void VersusManager::LoadVersusFromMatch(const std::shared_ptr<VersusMatchData>& match) {
    std::shared_ptr<VersusMultiplayerData> definition =
        VersusListManager::IsAvailable() ? VersusListManager::Instance()->GetMultiplayerById(match->VersusId) : nullptr;
    if (definition != nullptr) {
        definition->matchData = match;
    }
    currentVersus = std::move(definition);
}

// Fixes how many places the ranking has; later updates refill these places but don't add any. A
// stage with 3 ghosts gets 4, a reply gets 2 for the player and the sender, and a match being sent
// gets 1.
void VersusManager::InitEndRacePositions() {
    std::size_t count = 1;
    if (const std::shared_ptr<VersusSinglePlayerData> stage = CurrentVersusSinglePlayer()) {
        count = stage->ghosts.size() + 1;
    } else if (GameModeManager::GetMode() == GameMode::VersusMultiplayerReplyMatch) {
        count = 2;
    }
    endRacePositions.assign(count, VersusEndRacePosition{});
}

void VersusManager::OnAvatarReset(Avatar& avatar) {
    AvatarStateMachine* machine = avatar.GetStateMachine();
    if (machine == nullptr) {
        return;
    }
    // Holds the racer at the start until StartRace releases it.
    machine->SwitchTo(ActionCode::WAITING_VERSUS_START);
    // A respawn in mid-race: the lights will not turn again, so the racer rides on at once.
    if (IsVersusActive() && startDelay <= 0.0f && !currentVersusFinished) {
        avatar.StartRace();
    }
}

// Releases the clock, the player and the ghosts in the same call, so that their race times can be
// compared. Step calls it once, when the countdown runs out.
void VersusManager::StartRace() {
    GameLogic::ResumeRaceTime();
    if (PlayerAvatar* player = CharHelper::GetAvatar()) {
        player->StartRace();
    }
    if (GhostManager::IsAvailable()) {
        GhostManager::Instance()->StartRace();
    }
}

void VersusManager::Tick() {
    Step(Time::DeltaTime());
}

// Moves the race on by one frame. The phases are tested in order and each returns before the next,
// so a frame belongs to one phase.
void VersusManager::Step(float deltaTime) {
    PlayerAvatar* player = CharHelper::GetAvatar();
    if (!IsVersusActive() || player == nullptr) {
        return;
    }
    if (startDelay > 0.0f) {
        // The first frame takes nothing off the countdown, however long its deltaTime is.
        if (firstUpdate) {
            firstUpdate = false;
            return;
        }
        // With steps of 0.5 and a delay of 4.0, the first call is skipped and the ninth brings the
        // delay to 0 and starts the race. Checks for the finish begin on the call after that.
        startDelay -= deltaTime;
        if (startDelay <= 0.0f) {
            StartRace();
        }
        return;
    }
    if (!currentVersusFinished) {
        if (!CheckVersusFinished(*player)) {
            return;
        }
        // Must come before the win is decided, because a stage is judged by who stands at index 0.
        UpdateEndRacePositions();
        currentVersusFinished = true;
        const bool alive = player->Alive();
        if (GameModeManager::GetMode() == GameMode::VersusMultiplayerReplyMatch) {
            const std::shared_ptr<VersusMultiplayerData> multiplayer = CurrentVersusMultiplayer();
            const int time = player->GetFlags()->versusEndHitRaceTimeMs;
            // The time must be strictly below the sender's: 61000 ms against 61000 ms is no win. A
            // time of 0 means that the line was not reached.
            currentVersusWon = alive && multiplayer != nullptr && multiplayer->matchData != nullptr && time > 0 &&
                               time < multiplayer->matchData->SenderEndTimeMs;
        } else {
            // A ghost still on its way ranks behind a player who has finished, so being first over
            // the line is enough. When a match is being sent, the player has the only place, and
            // reaching the line alive wins.
            const VersusEndRacePosition* first = GetEndRacePosition(0);
            currentVersusWon = first != nullptr && first->isPlayer && first->alive && first->time > 0.0f;
        }
        // A dead player stays in its own state; the finishing action is for the living.
        if (alive) {
            player->GetStateMachine()->SwitchTo(ActionCode::VERSUS_FINISHED);
        }
        // From here finishTime counts the seconds since the finish.
        finishTime = 0.0f;
        return;
    }
    if (!outcomeBooked) {
        finishTime += deltaTime;
        if (finishTime >= VERSUS_FINISH_DELAY_TIME) {
            // Set before the booking so that the reward, the save and the event happen once per
            // race.
            outcomeBooked = true;
            BookOutcome(*player);
        }
        return;
    }
    // Ghosts may still arrive after the result is booked, so the ranking keeps changing. The win
    // flag was settled at the finish and doesn't follow it.
    UpdateEndRacePositions();
    // The count goes on from the booking delay and isn't restarted. Booked at 1.5, the run ends by
    // itself once the count passes 2.0, about half a second later.
    finishTime += deltaTime;
    if (finishTimeExpired) {
        return;
    }
    // The action time must pass the minimum first, so a press made just as the player enters an
    // action doesn't skip the result.
    const bool skipped =
        AvatarInput::IsSkipPressed() && player->GetStateMachine()->GetCurrentActionTime() > MIN_SKIP_TIME;
    if (finishTime > AUTO_FINISH_TIME || skipped) {
        // Stops EndGame from being called again on later frames, while the ranking above goes on
        // being refreshed.
        finishTimeExpired = true;
        if (GameLogic::IsAvailable()) {
            GameLogic::Instance()->EndGame();
        }
    }
}

// Answers whether the player's race is over, by the line or by death. The line is tested first, so
// a racer who crosses it and then dies still counts as having finished.
bool VersusManager::CheckVersusFinished(PlayerAvatar& player) {
    const AvatarFlags& flags = *player.GetFlags();
    if (flags.versusEndHit) {
        return true;
    }
    if (!player.Alive()) {
        // A death ends the race only if no respawn is coming, and then after a short pause. A
        // racer who will respawn keeps the race open.
        return !player.WillRespawn() && flags.deadTime > PLAYER_DEAD_END_TIME;
    }
    // A racer who lost the race's vehicle is out; only a living one is killed, once.
    if (flags.lifeTime > PLAYER_EQUIP_VEHICLE_TIME && CurrentTrack().vehicle != VehicleType::None &&
        player.ActiveVehicle() == nullptr) {
        // Still answers false for this frame; the end is seen on a later one, through the test for
        // a dead player above.
        player.Kill(AvatarDeathType::Explode, 0);
    }
    return false;
}

// Stores the result according to the mode, then announces the finish. The event goes out after the
// stores, and for lost races too, so its listeners find the records up to date.
void VersusManager::BookOutcome(PlayerAvatar& player) {
    switch (GameModeManager::GetMode()) {
        case GameMode::VersusMultiplayerReplyMatch: {
            if (currentVersusWon) {
                OnVersusMultiplayerReplyMatchWon(player);
            } else {
                OnVersusMultiplayerReplyMatchLost(player);
            }
            // Comes after the receiver's time is stored, because the match record is asked there
            // whether it is finished.
            SendFinishedReply();
            break;
        }
        case GameMode::VersusMultiplayerSendMatch:
            if (currentVersusWon) {
                OnVersusMultiplayerSendMatchWon(player);
            }
            break;
        case GameMode::VersusSinglePlayer:
            if (currentVersusWon) {
                OnVersusSinglePlayerWon();
            }
            break;
        default:
            break;
    }
    GameEventDispatcher::Dispatch(this, VersusFinishedEvent());
}

// Compares the stage with the highest one won so far to choose the reward. With 3 saved, winning
// stage 4 raises the mark to 4 and pays the first reward; winning stage 3 again leaves the mark
// alone and pays the second.
void VersusManager::OnVersusSinglePlayerWon() {
    const std::shared_ptr<VersusSinglePlayerData> stage = CurrentVersusSinglePlayer();
    if (stage == nullptr) {
        return;
    }
    GameData& data = *GameData::Instance();
    const VersusRewardData* reward = nullptr;
    if (data.VersusSinglePlayerStage < stage->stageNumber) {
        currentVersusWonFirstTime = true;
        data.VersusSinglePlayerStage = stage->stageNumber;
        reward = &stage->reward1;
    } else {
        currentVersusWonFirstTime = false;
        reward = &stage->reward2;
    }
    RewardsManager::AddRewardToInventory(*reward);
    // The result screen shows the stage won and its reward: both on disk before it comes.
    data.SaveNow();
    Log::Info("Stage {} won{}", stage->stageNumber, currentVersusWonFirstTime ? " for the first time" : "");
}

void VersusManager::OnVersusMultiplayerSendMatchWon(PlayerAvatar& player) {
    const std::shared_ptr<VersusMultiplayerData> multiplayer = CurrentVersusMultiplayer();
    if (multiplayer == nullptr || multiplayer->matchData == nullptr) {
        return;
    }
    if (GhostRecorder::IsAvailable()) {
        // Path and time belong together: a later win in the same match replaces both, so the ghost
        // that the friend meets fits the time to beat.
        multiplayer->matchData->SetSenderPath(GhostRecorder::Instance()->RecordedPositions());
    }
    multiplayer->matchData->SenderEndTimeMs = player.GetFlags()->versusEndHitRaceTimeMs;
}

void VersusManager::OnVersusMultiplayerReplyMatchWon(PlayerAvatar& player) {
    const std::shared_ptr<VersusMultiplayerData> multiplayer = CurrentVersusMultiplayer();
    if (multiplayer == nullptr || multiplayer->matchData == nullptr) {
        return;
    }
    VersusMatchData& match = *multiplayer->matchData;
    // Above 0 here, since a reply counts as won only with a time from the line.
    match.ReceiverEndTimeMs = player.GetFlags()->versusEndHitRaceTimeMs;
    VersusMatchListDataCache::UpdateReceivedMatchReceiverEndTime(match.MatchId, match.ReceiverEndTimeMs);
}

// Keeps the best losing time, with 0 standing for none yet. With 65000 stored, 63000 replaces it
// and 67000 doesn't. A player who died before the line has time 0 and changes nothing.
void VersusManager::OnVersusMultiplayerReplyMatchLost(PlayerAvatar& player) {
    const std::shared_ptr<VersusMultiplayerData> multiplayer = CurrentVersusMultiplayer();
    if (multiplayer == nullptr || multiplayer->matchData == nullptr) {
        return;
    }
    VersusMatchData& match = *multiplayer->matchData;
    const int time = player.GetFlags()->versusEndHitRaceTimeMs;
    if (time > 0 && (match.ReceiverEndTimeMs == 0 || time < match.ReceiverEndTimeMs)) {
        match.ReceiverEndTimeMs = time;
        VersusMatchListDataCache::UpdateReceivedMatchReceiverEndTime(match.MatchId, time);
    }
}

// Leaves quietly when the match is still open, so that the receiver can try again.
void VersusManager::SendFinishedReply() {
    const std::shared_ptr<VersusMultiplayerData> multiplayer = CurrentVersusMultiplayer();
    if (multiplayer == nullptr || multiplayer->matchData == nullptr || !multiplayer->matchData->IsFinished() ||
        !VersusMatchDataManager::IsAvailable()) {
        return;
    }
    VersusMatchDataManager::SendMatchReplyToServer(multiplayer->matchData, nullptr);
}

// Rebuilds the whole ranking from the current flags and sorts it. Nothing is carried over between
// calls, so it can run every frame while ghosts are still arriving.
void VersusManager::UpdateEndRacePositions() {
    if (endRacePositions.empty()) {
        return;
    }
    const PlayerAvatar* player = CharHelper::GetAvatar();
    VersusEndRacePosition& first = endRacePositions[0];
    first.isPlayer = true;
    // The last sort may have left a ghost in this place.
    first.ghost.reset();
    // The flags hold milliseconds and the ranking seconds: 61234 becomes 61.234.
    first.time = player != nullptr ? static_cast<float>(player->GetFlags()->versusEndHitRaceTimeMs) / 1000.0f : 0.0f;
    // A racer who reached the line counts as alive even after a later death, so the finish keeps
    // its rank.
    first.alive = first.time != 0.0f || (player != nullptr && player->Alive());

    std::size_t filled = 1;
    const std::vector<Ref<GhostAvatar>> none;
    const std::vector<Ref<GhostAvatar>>& ghosts =
        GhostManager::IsAvailable() ? GhostManager::Instance()->GetGhosts() : none;
    if (GameModeManager::GetMode() == GameMode::VersusMultiplayerReplyMatch) {
        const std::shared_ptr<VersusMultiplayerData> multiplayer = CurrentVersusMultiplayer();
        if (endRacePositions.size() > 1 && !ghosts.empty() && ghosts[0] && multiplayer != nullptr &&
            multiplayer->matchData != nullptr) {
            VersusEndRacePosition& entry = endRacePositions[1];
            entry.isPlayer = false;
            entry.ghost = ghosts[0]->ghostDescription;
            // Taken from the match record and not from the ghost's flags, so the sender's time
            // ranks at once, even while the ghost is still riding.
            entry.time = static_cast<float>(multiplayer->matchData->SenderEndTimeMs) / 1000.0f;
            entry.alive = true;
            filled = 2;
        }
    } else if (GameModeManager::GetMode() == GameMode::VersusSinglePlayer) {
        for (const Ref<GhostAvatar>& ghost : ghosts) {
            if (filled >= endRacePositions.size()) {
                break;
            }
            // A missing ghost is passed over without using up a place.
            if (!ghost) {
                continue;
            }
            VersusEndRacePosition& entry = endRacePositions[filled++];
            entry.isPlayer = false;
            entry.ghost = ghost->ghostDescription;
            entry.time = static_cast<float>(ghost->GetFlags()->versusEndHitRaceTimeMs) / 1000.0f;
            entry.alive = entry.time != 0.0f || ghost->Alive();
        }
    }
    // Clears places without a racer, which may hold entries from an earlier call. Not alive and
    // with time 0, they sort behind all living racers.
    for (std::size_t i = filled; i < endRacePositions.size(); ++i) {
        endRacePositions[i] = VersusEndRacePosition{false, GhostAvatarDescription{}, 0.0f, false};
    }
    std::ranges::sort(endRacePositions, [](const VersusEndRacePosition& a, const VersusEndRacePosition& b) {
        return CompareEndRacePositions(a, b) < 0;
    });
}

// Ranks living racers before dead ones, then finished before unfinished, then by the shorter time.
// So 61.2 comes before 63.0, and both come before a living racer with 0.
int VersusManager::CompareEndRacePositions(const VersusEndRacePosition& a, const VersusEndRacePosition& b) {
    if (&a == &b) {
        return 0;
    }
    if (a.alive != b.alive) {
        return a.alive ? -1 : 1;
    }
    if (a.alive) {
        const bool aFinished = a.time != 0.0f;
        const bool bFinished = b.time != 0.0f;
        if (aFinished != bFinished) {
            return aFinished ? -1 : 1;
        }
        if (aFinished && a.time != b.time) {
            return a.time < b.time ? -1 : 1;
        }
    }
    if (a.isPlayer != b.isPlayer) {
        // The player goes first in a tie, so equalling a ghost's time wins a stage, whereas a
        // reply has to be faster than the sender.
        return a.isPlayer ? -1 : 1;
    }
    const int aCharacter = a.ghost ? a.ghost->characterId : 0;
    const int bCharacter = b.ghost ? b.ghost->characterId : 0;
    // Gives tied ghosts a fixed order by character. The sort isn't stable, so without this they
    // could change places from frame to frame.
    return aCharacter - bCharacter;
}

const VersusEndRacePosition* VersusManager::GetEndRacePosition(int index) const {
    if (index < 0 || index >= static_cast<int>(endRacePositions.size())) {
        return nullptr;
    }
    // The pointer goes into the ranking itself: the next update may put another racer behind it,
    // and a reset may move the storage.
    return &endRacePositions[index];
}

}  // namespace vallundo
