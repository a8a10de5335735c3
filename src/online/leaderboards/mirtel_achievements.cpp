/*
 * Keeps the achievement states in memory, marks unlocks at once and sends them to the backend one
 * at a time. An unlock or a finished load arms a check that Tick counts down; CheckQueue then
 * sends the first completed entry not yet submitted, and a successful answer arms the next check,
 * so a backlog drains one entry per round. sendingAch ties an answer to its entry, since the reply
 * carries only a result and an error text. The stored mark of an entry is deleted once its send
 * succeeds or its attempts run out.
 */
#include "online/leaderboards/mirtel_achievements.h"

#include <fmt/format.h>

#include <utility>

#include "core/stored_prefs_wrapper.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/fields.h"
#include "online/leaderboards/game_player.h"
#include "online/leaderboards/mirtel_leaderboards_and_achievements_back_end.h"

namespace vallundo {
namespace {

using Facade = MirtelLeaderboardsAndAchievementsBackEnd;

constexpr int SUBMITTED_MARK = 1;  ///< Nothing writes it: a pending key always reads as not submitted.
constexpr int PENDING_MARK = 0;

}  // namespace

REGISTER_COMPONENT(MirtelAchievements);

void MirtelAchievements::Describe(Fields& fields) {
    fields.Add("achievementsIds", achievementsIds);
}

void MirtelAchievements::Initialize() {
    KeepAcrossLoads(Object());
    achList.clear();
    for (const std::string& id : achievementsIds) {
        // An id configured twice gets one entry only, so positions in achList can differ from
        // those in achievementsIds: ids a, a, b give the entries a, b.
        if (GetAchievementById(id) == nullptr) {
            achList.emplace_back(id);
        }
    }
    lastTime = Time::RealTime();
}

std::string MirtelAchievements::PendingKey(std::string_view playerName, std::string_view id) {
    return fmt::format("user:{}:ach:{}", playerName, id);
}

void MirtelAchievements::Tick() {
    const float now = Time::RealTime();
    // Without a backend object the check stays armed and no time is added, so the countdown goes
    // on once there is one.
    if (checkAchQueue && Facade::GetBackendAchievements() != nullptr) {
        accumTime += now - lastTime;
        // The comparison is strict: a count armed at 2.0 passes on the next tick that adds time,
        // say 2.0 + 0.016, while one armed at 0 needs more than two seconds.
        if (accumTime > CHECK_EVERY_SECS) {
            accumTime = 0.0f;
            // Cleared before CheckQueue, so that an answer arriving inside the send can arm the
            // next check without having it wiped here. A check that finds the service away is used
            // up too, and another needs a new Arm.
            checkAchQueue = false;
            if (Facade::IsServiceAvailable()) {
                CheckQueue();
            }
        }
    }
    // Updated even while no check is armed; otherwise the first step after Arm would count all the
    // idle time before it.
    lastTime = now;
}

// `from` is the time already counted: 0 waits a full interval, CHECK_EVERY_SECS makes the check
// due at once.
void MirtelAchievements::Arm(float from) {
    accumTime = from;
    checkAchQueue = true;
}

void MirtelAchievements::CheckQueue() {
    Log::Info("[Mirtel] Will check for pending achievements to send to the backend...");
    for (GameAchievement& achievement : achList) {
        if (achievement.completed && !achievement.submitted && achievement.attempt < MAX_ATTEMPS) {
            // Set before the call because OnAchReportedInternal finds the entry by this id, even
            // if the answer comes before UnlockAchievement returns.
            sendingAch = achievement.identifier;
            Facade::GetBackendAchievements()->UnlockAchievement(achievement.identifier,
                                                                {this, &MirtelAchievements::OnAchReportedInternal});
            // One send per check, because sendingAch holds a single id.
            break;
        }
    }
    // The unlock's caller hears success here, when the check has run, without waiting for the
    // server's answer. The member is emptied before the call, so a callback that unlocks another
    // achievement can store its own callback there.
    const MirtelCommandResult finished = std::exchange(cmdResult, nullptr);
    finished(true, std::string());
    Log::Info("[Mirtel] Send of pending achievements finished");
}

void MirtelAchievements::OnAchReportedInternal(bool finishOk, const std::string& error) {
    GameAchievement* achievement = GetAchievementById(sendingAch);
    if (achievement != nullptr) {
        const std::string key = PendingKey(GamePlayer::PlayerName(), achievement->identifier);
        if (finishOk) {
            achievement->submitted = true;
            StoredPrefsWrapper::DeleteKey(key);
            // Counts from 0, so the next pending entry goes out after more than two seconds. A
            // failed send arms nothing; the entry is tried again at a check armed by a later
            // unlock, load or successful send.
            Arm(0.0f);
            Log::Info("[Mirtel] The achievement {} was submitted to the server", achievement->identifier);
        } else {
            Log::Info("[Mirtel] The achievement {} cannot be submitted to the server. Saved to do it later.",
                      achievement->identifier);
            ++achievement->attempt;
            // The failure that raises attempt from 4 to 5 removes the stored mark, and CheckQueue
            // passes over the entry from then on.
            if (achievement->attempt >= MAX_ATTEMPS) {
                StoredPrefsWrapper::DeleteKey(key);
            } else {
                StoredPrefsWrapper::SetInt(key, PENDING_MARK);
            }
        }
    }
    sendingAch.clear();
    const MirtelCommandResult waiting = cmdResult;
    waiting(finishOk, error);
}

// The local state changes before anything is sent, so HasAchievement answers true right after this
// call. When the facade is disabled or the id is unknown, it returns without calling cmdFinish.
void MirtelAchievements::UnlockAchievement(const std::string& achName, MirtelCommandResult cmdFinish) {
    if (!Facade::IsEnabled()) {
        return;
    }
    GameAchievement* achievement = GetAchievementById(achName);
    if (achievement == nullptr) {
        Log::Error("[Mirtel] Cannot find the specified achievement: {}", achName);
        return;
    }
    if (achievement->completed && achievement->submitted) {
        Log::Info("[Mirtel] The achievement {} was already sent to the backend", achName);
        cmdFinish(true, std::string());
        return;
    }
    // attempt keeps its value, so unlocking again gives no new tries to an entry that has used up
    // its five.
    achievement->submitted = false;
    achievement->completed = true;
    achievement->percentComplete = 100.0f;
    achievement->lastReportedDate = DateTime::Now();
    // With no backend at all the unlock waits as it does while the service is away.
    if (Facade::IsServiceAvailable()) {
        Arm(CHECK_EVERY_SECS);
        cmdResult = std::move(cmdFinish);
        return;
    }
    Log::Info("[Mirtel] UnlockAchievement. The backend service is not available. Send it later");
    StoredPrefsWrapper::SetInt(PendingKey(GamePlayer::PlayerName(), achName), PENDING_MARK);
    // Success here means that the unlock is recorded for later, not that the server has it.
    cmdFinish(true, std::string());
}

void MirtelAchievements::LoadPendingsFromLocal() {
    LoadPendingsFromLocal(GamePlayer::PlayerName());
}

void MirtelAchievements::LoadPendingsFromLocal(const std::string&) {
    // Whatever name it is given, the keys are those of the player now in force.
    const std::string player = GamePlayer::PlayerName();
    for (GameAchievement& achievement : achList) {
        // A missing key reads as the pending mark as well, so it also leaves the entry not
        // submitted. completed is not touched.
        achievement.submitted =
            StoredPrefsWrapper::GetInt(PendingKey(player, achievement.identifier), PENDING_MARK) == SUBMITTED_MARK;
    }
}

void MirtelAchievements::LoadAchievements(MirtelCommandResult callback) {
    cmdLoadAchsResult = std::move(callback);
    if (Facade::IsServiceAvailable() && Facade::GetBackendAchievements() != nullptr) {
        Facade::GetBackendAchievements()->LoadAchievements({this, &MirtelAchievements::OnAchLoadingFinish});
        return;
    }
    // Called through a copy, because the callback may start another load, which assigns the
    // member.
    const MirtelCommandResult answer = cmdLoadAchsResult;
    answer(false, "[Mirtel] No service available");
}

void MirtelAchievements::OnAchLoadingFinish(bool finishOk, const std::string& error,
                                            const std::vector<GameAchievement>* gameAchs) {
    if (!finishOk) {
        Log::Warning("[Mirtel] Cannot load achievements form backend");
    } else if (gameAchs != nullptr) {
        for (const GameAchievement& loaded : *gameAchs) {
            GameAchievement* local = GetAchievementById(loaded.identifier);
            // Achievements the backend knows but the configuration lacks are ignored; the merge
            // never adds entries.
            if (local == nullptr) {
                continue;
            }
            // This must run before completed is overwritten below, as it compares the backend's
            // state with the old local one. An achievement completed there but not here has
            // nothing left to send, so its mark goes.
            if (loaded.completed && !local->completed && !local->submitted) {
                StoredPrefsWrapper::DeleteKey(PendingKey(GamePlayer::PlayerName(), loaded.identifier));
            }
            local->isHidden = loaded.isHidden;
            local->completed = loaded.completed;
            local->lastReportedDate = loaded.lastReportedDate;
            local->percentComplete = loaded.percentComplete;
        }
        // The merge leaves submitted alone, so the check that is now due picks up entries that are
        // completed but not marked as submitted.
        Arm(CHECK_EVERY_SECS);
    }
    const MirtelCommandResult answer = cmdLoadAchsResult;
    answer(finishOk, error);
}

// Tells whether it is completed locally, even if the server has not been told yet; an unknown id
// gives false.
bool MirtelAchievements::HasAchievement(const std::string& achName) const {
    for (const GameAchievement& achievement : achList) {
        if (achievement.identifier == achName) {
            return achievement.completed;
        }
    }
    return false;
}

// The pointer leads into achList and stays valid until Initialize fills the list again, the one
// place where it changes size.
GameAchievement* MirtelAchievements::GetAchievementById(const std::string& id) {
    for (GameAchievement& achievement : achList) {
        if (achievement.identifier == id) {
            return &achievement;
        }
    }
    return nullptr;
}

GameAchievement* MirtelAchievements::GetAchievementByIdx(int idx) {
    // Goes through the id because idx counts in achievementsIds, not in achList: with ids a, a, b,
    // index 2 is b, though achList has only two entries.
    return GetAchievementById(GetAchievementIdByIdx(idx));
}

std::string MirtelAchievements::GetAchievementIdByIdx(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(achievementsIds.size())) {
        return {};
    }
    return achievementsIds[static_cast<std::size_t>(idx)];
}

// For an id configured twice this gives the first position; -1 means it is not configured, and
// GetAchievementIdByIdx turns that into an empty id.
int MirtelAchievements::GetAchievementIdx(const std::string& id) const {
    for (std::size_t index = 0; index < achievementsIds.size(); ++index) {
        if (achievementsIds[index] == id) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void MirtelAchievements::ShowDashboard() {
    if (BackendAchievementsBase* backend = Facade::GetBackendAchievements()) {
        backend->ShowDashboard();
    }
}

}  // namespace vallundo
