/*
 * Runs the login sequence for leaderboards and achievements and answers questions about its state.
 * Init picks the backend objects and asks for a login; OnAuthPlayer then loads the achievements,
 * OnAchsLoaded sends the pending scores, and OnLeaderboardSendPendingsDone closes the sequence.
 * Each step is started by the callback of the one before, and all of them share the single facade
 * object. Mode tells whether the player is online, while the state tells how far the sequence has
 * come, so both are needed to know that a login is complete.
 */
#include "online/leaderboards/mirtel_leaderboards_and_achievements_back_end.h"

#include "core/config_params.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/base/state_reset.h"
#include "engine/runtime/application.h"
#include "online/leaderboards/game_player.h"
#include "online/leaderboards/mirtel_achievements.h"
#include "online/leaderboards/mirtel_factory.h"
#include "online/leaderboards/mirtel_leaderboards.h"

namespace vallundo {
namespace {

using Facade = MirtelLeaderboardsAndAchievementsBackEnd;

// The defaults are the condition before the first Init, and RESET returns to them by one
// assignment, which also covers members added later.
struct FacadeState {
    bool log = false;  ///< Gates the facade's own diagnostics.
    Facade::Mode mode = Facade::Mode::OFFLINE;
    Facade::InitState state = Facade::InitState::NONE;
    // The three backend pointers are not owned; a reset forgets them and destroys nothing.
    BackendBase* backend = nullptr;
    BackendLeaderboardsBase* backendLeaderboards = nullptr;
    BackendAchievementsBase* backendAchievements = nullptr;
    Ref<MirtelAchievements> gameAchievements;
    Ref<MirtelLeaderboards> gameLeaderboards;
    MirtelLeaderboardsAndAchievementsBackendType selectedBackendType =
        MirtelLeaderboardsAndAchievementsBackendType::NONE;
    std::string editorTestPlayerName;
};

FacadeState facade;
const StateReset RESET([] { facade = {}; });

template <class... Args>
void Diagnostic(fmt::format_string<Args...> format, Args&&... args) {
    // This gates the output alone: a caller's arguments are evaluated even when the log is off.
    if (facade.log) {
        Log::Info(format, std::forward<Args>(args)...);
    }
}

}  // namespace

void Facade::Init(MirtelLeaderboardsAndAchievementsBackendType backendToUse, MirtelAchievements* ga,
                  MirtelLeaderboards* gl, const std::string& editorTestPlayerName) {
    // Stored ahead of the early returns, so that Init without arguments can repeat the start even
    // after one that stopped there.
    facade.selectedBackendType = backendToUse;
    facade.gameAchievements = ga;
    facade.gameLeaderboards = gl;
    facade.editorTestPlayerName = editorTestPlayerName;
    // A developer's run plays as the test player.
    if (Application::IsDeveloper()) {
        GamePlayer::SetPlayerName(editorTestPlayerName);
    }
    if (backendToUse == MirtelLeaderboardsAndAchievementsBackendType::NONE || !IsEnabled()) {
        Diagnostic("[Mirtel] No backend selected or GameCenter is disabled in the settings. Disabling Mirtel.");
        return;
    }
    facade.backend = MirtelFactory::CreateBase(backendToUse);
    facade.backendLeaderboards = MirtelFactory::CreateLeaderboards(backendToUse);
    facade.backendAchievements = MirtelFactory::CreateAchievements(backendToUse);
    // Asked after the backend is set, since IsLoggedIn queries it. A repeated Init during a
    // finished login leaves the session as it is.
    if (IsLoggedIn()) {
        return;
    }
    facade.state = InitState::NONE;
    if (facade.backend->IsServiceAvailable()) {
        // Set before the request: if the answer came inside the call, setting it afterwards would
        // overwrite the later state.
        facade.state = InitState::AUTHING;
        facade.backend->AuthenticatePlayer({}, &Facade::OnAuthPlayer, &Facade::OnAuthPlayerLogout);
        return;
    }
    facade.mode = Mode::OFFLINE;
    // The state means that the sequence has ended, not that it succeeded; the OFFLINE mode carries
    // that difference.
    facade.state = InitState::INITIAL_HANDSHAKE_DONE;
    Diagnostic("[Mirtel] No Internet connection or service not available Go OFFLINE.");
}

void Facade::Init() {
    // The name is passed by reference to the same string that Init assigns to; self-assignment
    // leaves a std::string unchanged.
    Init(facade.selectedBackendType, facade.gameAchievements.Get(), facade.gameLeaderboards.Get(),
         facade.editorTestPlayerName);
}

bool Facade::IsEnabled() {
    return ConfigParams::Instance()->useLeaderboardsAndAchievementsBackend;
}

bool Facade::IsLoggedIn() {
    // While achievements load or scores go out, the mode is already ONLINE but this is still
    // false, unlike IsOnline.
    return facade.backend != nullptr && facade.mode == Mode::ONLINE &&
           facade.state == InitState::INITIAL_HANDSHAKE_DONE && facade.backend->IsPlayerAuthenticated();
}

bool Facade::IsOnline() {
    return facade.mode == Mode::ONLINE;
}

BackendBase* Facade::GetBackendBase() {
    return facade.backend;
}

BackendLeaderboardsBase* Facade::GetBackendLeaderboards() {
    return facade.backendLeaderboards;
}

void Facade::UseLeaderboards(BackendLeaderboardsBase* leaderboards) {
    // IsServiceAvailable still asks the base backend, so replacing this pointer does not make the
    // service count as available.
    facade.backendLeaderboards = leaderboards;
}

BackendAchievementsBase* Facade::GetBackendAchievements() {
    return facade.backendAchievements;
}

bool Facade::IsServiceAvailable() {
    // False before a backend is chosen, which makes ReportScore store its scores. The backend is
    // asked afresh at each call.
    return facade.backend != nullptr && facade.backend->IsServiceAvailable();
}

Facade::Mode Facade::CurrentMode() {
    return facade.mode;
}

Facade::InitState Facade::State() {
    return facade.state;
}

void Facade::OnAuthPlayer(bool finishOk, const std::string& error) {
    if (!finishOk) {
        facade.mode = Mode::OFFLINE;
        facade.state = InitState::INITIAL_HANDSHAKE_DONE;
        Diagnostic("[Mirtel] Player cannot be authenticated. err: {}", error);
        return;
    }
    facade.mode = Mode::ONLINE;
    facade.state = InitState::LOADING_ACHS;
    // The name must be set before pending scores are loaded, because their storage keys contain
    // it.
    GamePlayer::SetPlayerName(facade.backend->GetPlayerName());
    Diagnostic("[Mirtel] Player Name: {}", GamePlayer::PlayerName());
    MirtelAchievements* achievements = facade.gameAchievements.Get();
    if (achievements == nullptr) {
        // With no achievements component the step is answered here, or the sequence would stop in
        // LOADING_ACHS.
        OnAchsLoaded(false, std::string());
        return;
    }
    achievements->LoadPendingsFromLocal();
    achievements->LoadAchievements(&Facade::OnAchsLoaded);
}

void Facade::OnAuthPlayerLogout(bool, const std::string&) {
    facade.mode = Mode::OFFLINE;
    facade.state = InitState::INITIAL_HANDSHAKE_DONE;
    Diagnostic("[Mirtel] Logged out");
}

// The result is ignored, so a failed achievements load does not hold back the pending scores.
void Facade::OnAchsLoaded(bool, const std::string&) {
    facade.state = InitState::SENDING_LBS;
    if (MirtelLeaderboards* leaderboards = facade.gameLeaderboards.Get()) {
        // The answer comes from a later Tick of the leaderboards, when a check finds nothing left
        // to send; until then the state stays SENDING_LBS.
        leaderboards->ReportPendingScores(&Facade::OnLeaderboardSendPendingsDone);
    } else {
        OnLeaderboardSendPendingsDone(true, std::string());
    }
}

void Facade::OnLeaderboardSendPendingsDone(bool, const std::string&) {
    facade.state = InitState::INITIAL_HANDSHAKE_DONE;
}

}  // namespace vallundo
