/*
 * Holds the start-up answer that the game reads, and decides when to ask for a new one.
 * SendStartupInfo loads the copy kept in the preferences, then asks the backend if the network is
 * reachable and the copy is from another day, or the test switch is set. A good answer replaces
 * the copy in memory and in the preferences. Tick renews the challenge alone once its next date
 * has passed, and progress goes both to the challenge in memory and into the kept text. The static
 * methods and callbacks share the state below.
 */
#include "online/startup_info_manager.h"

#include <cstdlib>
#include <functional>
#include <utility>

#include "challenges/pimo_mob_manager.h"
#include "challenges/versus_match_list_data_cache.h"
#include "core/config_params.h"
#include "core/crypto/xor_encryption.h"
#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "core/save/save_limits.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/time.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/platform/web_request.h"
#include "online/commands/startup_commands.h"
#include "online/startup/mirtel_startup_query.h"
#include "online/startup/startup_info.h"
#include "shop/offers/sales_manager.h"

namespace vallundo {
namespace {

// The name of the setting that holds the key, not the key itself. Scramble and Descramble must use
// the same one.
constexpr std::string_view SCRAMBLER_KEY = "cacheKey";

// The pause after a challenge answer, good or failed, before the next request.
constexpr float MOBS_QUERY_COOLDOWN_SECONDS = 1.0f;
/// What StartupInfo holds for a setting that the answer lacks.
constexpr int NOT_IN_ANSWER = -1;

StartupInfoManager::StartupCallback callback;
/// From the start-up request until its callback.
bool startupRequestRunning = false;
// A new answer replaces the pointer, so whoever holds the older one keeps that object. The
// challenge inside is shared and does change.
std::shared_ptr<const StartupInfo> startupInfo;
// Also true when no request was needed and nothing was kept, so a reader must still test the
// answer for null.
bool startupInfoAvailable = false;
DateTime lastUpdateDate;
float startupInfoQueryCooldown = 0.0f;
bool updateMobQueryInProgress = false;
// Set by a good challenge answer and cleared when the app regains focus or resumes, so one renewal
// succeeds per stay in the foreground.
bool updateMobQueryDone = false;

const StateReset RESET([] {
    callback = nullptr;
    startupRequestRunning = false;
    startupInfo = nullptr;
    startupInfoAvailable = false;
    lastUpdateDate = DateTime::Min();
    startupInfoQueryCooldown = 0.0f;
    updateMobQueryInProgress = false;
    updateMobQueryDone = false;
    StartupInfoManager::TEST_QUERY_ALWAYS = false;
});

/// At least a day apart either way, so that a clock set back also asks again.
bool IsAnotherDay(DateTime today, DateTime last) {
    // With the 5th kept, the 6th gives one day and the 4th minus one, and both ask; the 5th gives
    // zero and does not. The minimum date, which stands for none kept, is far enough back to ask.
    const TimeSpan apart = today - last.Date();
    return apart >= TimeSpan::FromDays(1) || apart <= TimeSpan::FromDays(-1);
}

/// A setting that no game can use, such as a negative price, is refused and logged; the player's own stays.
void TakeHoldable(std::string_view name, int value, int most, int& field) {
    // An absent setting is no damage, so it leaves without a warning.
    if (value == NOT_IN_ANSWER) {
        return;
    }
    // Zero is refused as well, while the limit itself is still accepted.
    if (value <= 0 || value > most) {
        Log::Warning("StartupInfoManager. {} of {} is refused as damaged", name, value);
        return;
    }
    field = value;
}

}  // namespace

REGISTER_COMPONENT(StartupInfoManager);

void StartupInfoManager::Initialize() {
    KeepAcrossLoads(Object());
}

void StartupInfoManager::SendStartupInfo(StartupCallback done) {
    if (startupRequestRunning) {
        // The running request keeps its callback and what it holds.
        Log::Warning("StartupInfoManager. A start-up request is running already.");
        done(false);
        return;
    }
    // Comes first because it sets the date that the day check below needs, and gives the game an
    // answer to use should the request fail.
    LoadLocal();
    startupInfoAvailable = false;
    callback = std::move(done);
    // Flag and callback must be in place before the sending: a refused query calls
    // OnStartupQueryRes at once, inside this call, and that uses both.
    startupRequestRunning = true;
    if (Network::IsReachable() && (TEST_QUERY_ALWAYS || IsAnotherDay(DateTime::Today(), lastUpdateDate))) {
        MirtelStartupQuery::SendStartupInfoAll(&OnStartupQueryRes);
        return;
    }
    // No request goes out, so what was loaded is final. The false passed below means that no new
    // answer came, not that there is none.
    startupInfoAvailable = true;
    startupRequestRunning = false;
    std::exchange(callback, nullptr)(false);
}

bool StartupInfoManager::IsStartupInfoAvailable() {
    return startupInfoAvailable;
}

std::shared_ptr<const StartupInfo> StartupInfoManager::GetStartupInfo() {
    return startupInfo;
}

void StartupInfoManager::Tick() {
    UpdateAvailableMobs();
}

void StartupInfoManager::UpdateAvailableMobs() {
    // Counts down before the early returns, so the pause also passes while other requests are
    // waiting.
    startupInfoQueryCooldown -= Time::DeltaTime();
    if (CmdGetToken::IsWaiting() || PimoMobManager::IsWaiting()) {
        return;
    }
    if (!startupInfoAvailable || startupInfo == nullptr || startupInfo->nextMobDate == DateTime::Min()) {
        return;
    }
    // The cooldown must be below zero, not at it: it starts at zero and lets a request through
    // once a frame's time has been taken off.
    if (DateTime::UtcNow() > startupInfo->nextMobDate && startupInfoQueryCooldown < 0.0f && !updateMobQueryDone &&
        !updateMobQueryInProgress) {
        // Set before the sending, since a refused query answers at once and OnMobsOnlyRes clears
        // the flag. Set afterwards, it would stay true and block later renewals.
        updateMobQueryInProgress = true;
        MirtelStartupQuery::SendStartupInfoPimoMobsOnly(&OnMobsOnlyRes);
    }
}

void StartupInfoManager::OnAppFocus(bool focused) {
    if (focused) {
        updateMobQueryDone = false;
    }
}

void StartupInfoManager::OnAppPause(bool paused) {
    if (!paused) {
        updateMobQueryDone = false;
    }
}

void StartupInfoManager::OnMobsOnlyRes(bool result, std::shared_ptr<const StartupInfo> info) {
    Log::Info("Respuesta del server");
    startupInfoQueryCooldown = MOBS_QUERY_COOLDOWN_SECONDS;
    updateMobQueryInProgress = false;
    if (!result || info == nullptr || startupInfo == nullptr) {
        return;
    }
    // A failed answer returns above without setting this, so another try follows after the
    // cooldown.
    updateMobQueryDone = true;
    // The held answer is const and others may be reading it, so the change goes into a copy that
    // then takes its place.
    auto held = std::make_shared<StartupInfo>(*startupInfo);
    held->nextMobDate = info->nextMobDate;
    // An answer without a valid challenge brings its next date alone; the challenge held so far
    // stays.
    if (info->mobCurrent != nullptr) {
        held->mobCurrent = info->mobCurrent;
    }
    // The kept text stays the first answer's, which does not carry the new challenge.
    startupInfo = held;
    SaveLocal(*held);
}

std::shared_ptr<PimoMobData> StartupInfoManager::CurrentMob() {
    return startupInfo != nullptr ? startupInfo->mobCurrent : nullptr;
}

void StartupInfoManager::CompleteCurrentMob() {
    if (startupInfo == nullptr) {
        return;
    }
    RewriteKept([](const std::string& kept) { return startupInfo->CompleteCurrentMobAndUpdateJson(kept); });
}

void StartupInfoManager::UpdateCurrentMobProgress(int amount) {
    if (startupInfo == nullptr) {
        return;
    }
    RewriteKept(
        [amount](const std::string& kept) { return startupInfo->UpdateCurrentMobProgressAndUpdateJson(amount, kept); });
}

void StartupInfoManager::RewriteKept(const std::function<std::string(const std::string&)>& rewrite) {
    // Starts from the kept text and not from the answer's json, which lacks the progress written
    // since it was received.
    const std::string rewritten = rewrite(Descramble(StoredPrefs::GetString(CACHE_KEY)));
    // Empty when nothing was kept or it could not be decoded. There is then no text to update, and
    // an empty one is not stored.
    if (!rewritten.empty()) {
        StoredPrefs::SetString(CACHE_KEY, Scramble(rewritten));
    }
}

void StartupInfoManager::OnStartupQueryRes(bool result, std::shared_ptr<const StartupInfo> info) {
    if (result && info != nullptr) {
        SetStartupInfo(info, /*sync=*/true);
        SaveLocal(*info);
        startupInfoAvailable = true;
    }
    // Cleared before the callback, as the callback itself is, so that the caller may send the next
    // request from inside it.
    startupRequestRunning = false;
    std::exchange(callback, nullptr)(result && info != nullptr);
}

void StartupInfoManager::LoadLocal() {
    const std::string storedDate = StoredPrefs::GetString(UPDATE_DATE_KEY);
    // A missing or unreadable date becomes the minimum date, which makes the day check ask.
    lastUpdateDate = DateTime::Parse(storedDate).value_or(DateTime::Min());
    const std::string stored = StoredPrefs::GetString(CACHE_KEY);
    if (stored.empty()) {
        return;
    }
    std::shared_ptr<const StartupInfo> cached = StartupInfo::Read(Descramble(stored));
    if (cached == nullptr) {
        // As if nothing were kept: the next answer replaces it.
        Log::Warning("StartupInfoManager. The kept start-up answer cannot be read.");
        return;
    }
    // Without sync, a kept answer does not merge its older server save into the player's data
    // again.
    SetStartupInfo(std::move(cached), /*sync=*/false);
}

void StartupInfoManager::SaveLocal(const StartupInfo& info) {
    // The next LoadLocal hands this date to the day check, so a save today puts off the next full
    // request to another day.
    StoredPrefs::SetString(UPDATE_DATE_KEY, DateTime::Today().ToText());
    StoredPrefs::SetString(CACHE_KEY, Scramble(info.json));
}

void StartupInfoManager::SetStartupInfo(std::shared_ptr<const StartupInfo> info, bool sync) {
    startupInfo = std::move(info);
    // The price and match settings are taken only together with a server save, and only from a
    // fresh answer.
    if (sync && !startupInfo->playerGameData.empty()) {
        KX_GameData& data = *PlayerAccount::GameData();
        // Needs no range check here, because StartupInfo::Read has already clamped it.
        if (startupInfo->priceMultiplier != StartupInfo::NO_PRICE_MULTIPLIER) {
            data.Percent = startupInfo->priceMultiplier;
        }
        if (startupInfo->multiplayerQueryIntervalInMinutes > 0) {
            VersusMatchListDataCache::CacheValidTimeInMinutes = startupInfo->multiplayerQueryIntervalInMinutes;
        }
        TakeHoldable("maxMultiplayerMatchesPerDay", startupInfo->maxMultiplayerMatchesPerDay,
                     SaveLimits::MOST_MATCHES_PER_DAY, data.MaxMultiplayerMatchesPerDay);
        TakeHoldable("multiplayerMatchCostInGems", startupInfo->multiplayerMatchCostInGems, SaveLimits::MOST_MATCH_COST,
                     data.MultiplayerMatchCostInGems);
        data.Save();
        // With the cloud copy switched off the server's save is stale: merging it would set the cash back.
        if (ConfigParams::Instance()->useCloud) {
            data.Sync(startupInfo->playerGameData);
        }
    }
    // Outside the sync block, so that a kept answer also restores its daily offer at the start.
    if (startupInfo->dailyOffer) {
        SalesManager::Instance()->SetDailyOffer(*startupInfo->dailyOffer);
    }
}

std::string StartupInfoManager::Scramble(std::string_view json) {
    const Bytes ascii = StringUtil::ASCIIGetBytes(json);
    // The encrypted bytes need not be printable, so Base64 makes them a text that the preferences
    // can hold.
    return StringUtil::EncodeTo64(ByteView(XOREncryption::Encrypt(ascii, Settings::Get(SCRAMBLER_KEY))));
}

std::string StartupInfoManager::Descramble(std::string_view stored) {
    const Result<Bytes> bytes = StringUtil::DecodeFrom64ToByteArray(stored);
    // A text that is not Base64 gives an empty one: LoadLocal then finds no readable answer, and
    // RewriteKept stores nothing.
    if (!bytes) {
        return {};
    }
    return StringUtil::ASCIIGetString(XOREncryption::Decrypt(*bytes, Settings::Get(SCRAMBLER_KEY)));
}

}  // namespace vallundo
