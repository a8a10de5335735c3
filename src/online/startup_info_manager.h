#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "engine/platform/date_time.h"

namespace vallundo {

class PimoMobData;
class StartupInfo;

/// Asks the backend once a calendar day, at start-up, for the day's news and tuning, applies the answer and keeps it,
/// scrambled, in the stored preferences; the other starts of that day use the kept copy.
class StartupInfoManager final : public ComponentSingleton<StartupInfoManager> {
public:
    static constexpr std::string_view UPDATE_DATE_KEY = "StartupInfoUpdateDate";
    static constexpr std::string_view CACHE_KEY = "StartupInfo";

    /// Told whether a fresh answer arrived and was applied.
    using StartupCallback = Handler<bool>;

    /// A developer switch: the full query at every start.
    static inline bool TEST_QUERY_ALWAYS = false;

    /// The start-up entry. The callback runs exactly once: true when a fresh answer arrived and was applied, false
    /// when none was needed or possible, or the query failed. While one runs, a second fails at once.
    static void SendStartupInfo(StartupCallback done);

    static bool IsStartupInfoAvailable();
    /// The fresh answer or the kept one; null without either.
    static std::shared_ptr<const StartupInfo> GetStartupInfo();
    /// The held answer's current challenge; null without either.
    static std::shared_ptr<PimoMobData> CurrentMob();
    /// A won run of the current challenge: one more qualification, also in the kept answer.
    static void CompleteCurrentMob();
    /// The backend counts more qualifications than the current challenge shows: take its count, also in the kept
    /// answer.
    static void UpdateCurrentMobProgress(int amount);

    /// The kept text's form: the ASCII bytes XORed with the "cacheKey" setting, in base64.
    static std::string Scramble(std::string_view json);
    /// Empty for a text that is no such form.
    static std::string Descramble(std::string_view stored);

private:
    void Initialize() override;
    void Tick() override;
    /// When the announced next challenge is due, asks for the challenges alone, once until the game is left and
    /// taken up again.
    void UpdateAvailableMobs();
    /// Regaining the focus, or resuming, allows one more refresh.
    void OnAppFocus(bool focused) override;
    void OnAppPause(bool paused) override;
    static void OnMobsOnlyRes(bool result, std::shared_ptr<const StartupInfo> info);

    static void LoadLocal();
    static void SaveLocal(const StartupInfo& info);
    static void SetStartupInfo(std::shared_ptr<const StartupInfo> info, bool sync);
    static void OnStartupQueryRes(bool result, std::shared_ptr<const StartupInfo> info);
    /// Passes the kept answer's text through `rewrite` and keeps what comes out, unless that is empty.
    static void RewriteKept(const std::function<std::string(const std::string&)>& rewrite);
};

}  // namespace vallundo
