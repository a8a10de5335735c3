#include "online/startup_info_manager.h"

#include <fmt/format.h>

#include <mutex>

#include "challenges/versus_match_list_data_cache.h"
#include "core/config_params.h"
#include "core/save/game_data.h"
#include "core/save/player_account.h"
#include "core/save/save_codec.h"
#include "core/text/string_util.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "online/commands/backend_command.h"
#include "online/corvalune_info.h"
#include "online/startup/startup_info.h"
#include "online/startup/startup_query.h"
#include "shop/offers/sales_manager.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

constexpr std::string_view CLIENT = R"({"name": "Backend", "components": {"CorvaluneInfo": {}, "StartupQuery": {},
    "MirtelStartupQuery": {}, "StartupInfoManager": {}}})";

/// Long enough for any answer of the stand-in, short of the time-out.
constexpr double ANSWER_SECONDS = 5.0;

// Includes the line break, so that it can be compared with the whole of TakeErrors() and joined to
// itself where two such errors are expected.
constexpr std::string_view NO_SERVER_DATE = "StartupInfo. serverDate is not present.\n";

class StartupInfoManagerTest : public EngineTest {
protected:
    // Spawning is a method of its own because a test that calls Restart has to bring the client up
    // a second time.
    StartupInfoManagerTest() { StartGame(); }

    void StartGame() { Spawn(CLIENT); }

    void UseStandIn() { Settings::Set(Settings::BACKEND_ADDRESS, backend.Address()); }

    /// Starts the query and waits for its one answer.
    void Ask(double seconds = ANSWER_SECONDS) {
        // Emptied first, so that repeated rounds in one test can each expect exactly one element.
        answers.clear();
        StartupInfoManager::SendStartupInfo([this](bool fresh) { answers.push_back(fresh); });
        // Time is counted in frames: one pass adds FRAME_SECONDS, and the loop stops at the first
        // answer. If none comes, answers stays empty, which the stall test relies on.
        for (double waited = 0.0; waited < seconds && answers.empty(); waited += FRAME_SECONDS) {
            RunFrames();
        }
        // A few frames more give a wrongly repeated callback the chance to land in answers, where
        // the comparison with a one-element vector would fail.
        RunFrames(3);
    }

    // Builds the offer text in the form the answers use. On 5 March 2027 a percent of 25 gives
    // "20270305;3;25;-1"; month and day are padded to two digits. The date is taken from the UTC
    // clock so that the offer counts as current whenever the test runs.
    static std::string TodaysOffer(int percent) {
        const DateTime today = DateTime::UtcNow();
        return fmt::format("{:04}{:02}{:02};3;{};-1", today.Year(), today.Month(), today.Day(), percent);
    }

    BackendStandIn backend;
    std::vector<bool> answers;
};

TEST_F(StartupInfoManagerTest, AsksOnceADayAndKeepsTheAnswerForTheNextStart) {
    UseStandIn();
    backend.SetStartupAnswer(fmt::format(R"({{"serverDate": "01/01/2027", "dailyOffer": "{}"}})", TodaysOffer(25)));
    Ask();
    EXPECT_EQ(answers, std::vector<bool>{true});
    // One full exchange is two operations, "gt" and then "sq4". The startup answer belongs to the
    // second, so a fault in the first ends the query before it.
    EXPECT_EQ(backend.Operations(), (std::vector<std::string>{"gt", "sq4"}));
    EXPECT_EQ(backend.Rejected(), 0);
    ASSERT_TRUE(SalesManager::Instance()->CurrentSale());
    EXPECT_EQ(SalesManager::Instance()->CurrentSale()->discount, 25);
    // The kept text is scrambled: a key of the answer must not be readable in the stored
    // preferences.
    EXPECT_THAT(StoredPrefs::GetString(StartupInfoManager::CACHE_KEY), testing::Not(testing::HasSubstr("dailyOffer")));

    Restart();
    StartGame();
    // The address is set for the second start too. Without one the flag would also be false and
    // nothing would be sent, and the test could not tell that from the use of the kept answer.
    UseStandIn();
    Ask();
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Still the two operations of the first start. The false above therefore comes from the kept
    // answer, which the next lines show to be loaded, offer included.
    EXPECT_EQ(backend.Operations().size(), 2u);
    ASSERT_NE(StartupInfoManager::GetStartupInfo(), nullptr);
    EXPECT_EQ(StartupInfoManager::GetStartupInfo()->dailyOffer->discount, 25);
    EXPECT_TRUE(StartupInfoManager::IsStartupInfoAvailable());
}

TEST_F(StartupInfoManagerTest, AnAnswerWithTheServerSaveSetsPricesAndLimitsAndIsMergedOnlyWithTheCloudOn) {
    UseStandIn();
    backend.SetStartupAnswer(R"({"serverDate": "01/01/2027", "playerGameData": "c2VydmVyIGNvcHk=",
        "maxMultiplayerMatchesPerDay": 9, "multiplayerMatchCostInGems": 3, "priceMultiplier": 10,
        "multiplayerQueryIntervalInMinutes": 12})");
    for (const bool useCloud : {false, true}) {
        // A second query on the same day would be answered from the kept copy, with false. The
        // flag makes both passes go to the backend.
        StartupInfoManager::TEST_QUERY_ALWAYS = true;
        ConfigParams::Instance()->useCloud = useCloud;
        GameData& data = *PlayerAccount::GameData();
        // Put back to values that differ from the answer's, so that the second pass cannot succeed
        // on what the first one left behind.
        data.MaxMultiplayerMatchesPerDay = 5;
        data.MultiplayerMatchCostInGems = 1;
        data.Percent = 1.0f;
        VersusMatchListDataCache::CacheValidTimeInMinutes = 5;
        const int cash = data.PlayerSoftCash();
        // The log grows across both passes. Searching from this position finds only what this pass
        // wrote, so a "Sync: " is expected exactly when the cloud is on.
        const std::size_t logged = LoggedText().size();
        Ask();
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_EQ(data.MaxMultiplayerMatchesPerDay, 9) << useCloud;
        EXPECT_EQ(data.MultiplayerMatchCostInGems, 3) << useCloud;
        // The answer asks for 10, but a price multiplier is held to at most 5.
        EXPECT_EQ(data.Percent, 5.0f) << useCloud;
        EXPECT_EQ(VersusMatchListDataCache::CacheValidTimeInMinutes, 12) << useCloud;
        EXPECT_EQ(LoggedText().find("Sync: ", logged) != std::string::npos, useCloud);
        EXPECT_EQ(data.PlayerSoftCash(), cash);
        TakeErrors();
    }
    // Saved at once, also without the merge.
    ConfigParams::Instance()->useCloud = false;
    GameData& data = *PlayerAccount::GameData();
    // 5 and 1.0 are written to disk first. If Load later returns 9 and 5.0, the query itself must
    // have saved them.
    data.MaxMultiplayerMatchesPerDay = 5;
    data.Percent = 1.0f;
    data.Save();
    Ask();
    // Spoils the values in memory, so that the ones checked below can only come from the stored
    // save.
    data.MaxMultiplayerMatchesPerDay = 5;
    data.Percent = 1.0f;
    data.Load();
    EXPECT_EQ(data.MaxMultiplayerMatchesPerDay, 9);
    EXPECT_EQ(data.Percent, 5.0f);
    TakeErrors();
}

// Sends the same numbers as the test above but leaves out playerGameData. The answer still counts
// as fresh, yet its prices and limits are not applied: they take effect only together with a
// server save.
TEST_F(StartupInfoManagerTest, AnAnswerWithoutTheServerSaveChangesNoPriceOrLimit) {
    UseStandIn();
    ConfigParams::Instance()->useCloud = true;
    backend.SetStartupAnswer(R"({"serverDate": "01/01/2027", "maxMultiplayerMatchesPerDay": 9,
        "multiplayerMatchCostInGems": 3, "priceMultiplier": 10, "multiplayerQueryIntervalInMinutes": 12})");
    // This field is static and may still hold a value from an earlier test, so it is given a known
    // one before asking.
    VersusMatchListDataCache::CacheValidTimeInMinutes = 5;
    Ask();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(PlayerAccount::GameData()->MaxMultiplayerMatchesPerDay, 5);
    EXPECT_EQ(PlayerAccount::GameData()->MultiplayerMatchCostInGems, 1);
    EXPECT_EQ(PlayerAccount::GameData()->Percent, 1.0f);
    EXPECT_EQ(VersusMatchListDataCache::CacheValidTimeInMinutes, 5);
    TakeErrors();
}

TEST_F(StartupInfoManagerTest, AmountsThatNoPlayerCanHoldAreRefusedAndTheSaveStays) {
    UseStandIn();
    ConfigParams::Instance()->useCloud = true;
    GameData& data = *PlayerAccount::GameData();
    // Cash and an item give the save something to lose: a merge of the refused copy would show in
    // these amounts.
    data.AddPlayerSoftCash(12'345);
    data.PurchaseItem(7, 0, 5);
    // Encoded by the game's own codec, so the copy is refused for the amounts it holds, a negative
    // and a huge one, and not because it cannot be decoded.
    const std::string absurd = *EncodeSaveText(
        data, *Json::Parse(R"({"PlayerSoftCash": -500, "PlayerHardCash": 2147483647})"), SaveCopy::CLOUD);
    // One amount lies below the range. The other is the largest 32-bit int, so it passes as a
    // number and has to be stopped by a limit on the value.
    for (const std::string_view amount : {"-5", "2147483647"}) {
        backend.SetStartupAnswer(fmt::format(R"({{"serverDate": "01/01/2027", "playerGameData": "{}",
            "maxMultiplayerMatchesPerDay": {}, "multiplayerMatchCostInGems": {}}})",
                                             absurd, amount, amount));
        StartupInfoManager::TEST_QUERY_ALWAYS = true;
        Ask();
        EXPECT_EQ(data.MaxMultiplayerMatchesPerDay, 5) << amount;
        EXPECT_EQ(data.MultiplayerMatchCostInGems, 1) << amount;
        EXPECT_EQ(data.PlayerSoftCash(), 12'345);
        EXPECT_EQ(data.PlayerHardCash(), 0);
        EXPECT_EQ(data.GetItemCount(7), 5);
        EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("The cloud copy is refused as damaged"));
        EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("multiplayerMatchCostInGems of " + std::string(amount)));
    }
}

// Turns debug messages on before asking, since the check is worthless unless the received answer
// is logged at all. The HasSubstr on "Received: " proves that it was.
TEST_F(StartupInfoManagerTest, LogsMaskTokensNamesAndTheSave) {
    CorvaluneInfo::Instance()->showDebugMessages = true;
    UseStandIn();
    backend.SetStartupAnswer(R"({"serverDate": "01/01/2027", "playerGameData": "U2VjcmV0U2F2ZQ=="})");
    ConfigParams::Instance()->useCloud = false;
    Ask();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_THAT(LoggedText(), testing::HasSubstr("CmdStartupQuery.GetStartupInfo. Received: "));
    // Names are logged by length alone: an id of 32 characters appears as "<32 characters>".
    const std::string name = fmt::format("<{} characters>", DataFolder::DeviceId().size());
    EXPECT_THAT(LoggedWarnings(), testing::HasSubstr("MirtelDataStore. Using username: " + name + " for WebDataStore"));
    // The device id is looked for both plain and in base64, the form it could take inside a
    // request. The save's text is listed without its closing "==", so it is found with or without
    // the padding.
    for (const std::string& secret : {std::string("tk000001"), std::string("U2VjcmV0U2F2ZQ"), DataFolder::DeviceId(),
                                      StringUtil::EncodeTo64(std::string_view(DataFolder::DeviceId()))}) {
        EXPECT_THAT(LoggedText(), testing::Not(testing::HasSubstr(secret))) << secret;
    }
}

// With no address set, the callback runs before SendStartupInfo returns, so a caller must be ready
// for it by then. The startup info counts as available afterwards, unlike after a failed query,
// where IsStartupInfoAvailable stays false.
TEST_F(StartupInfoManagerTest, WithoutAnAddressAnswersInsideTheCallAndSendsNothing) {
    StartupInfoManager::SendStartupInfo([this](bool fresh) { answers.push_back(fresh); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(StartupInfoManager::IsStartupInfoAvailable());
    RunSeconds(1.0);
    EXPECT_TRUE(backend.Operations().empty());
}

// Covers two foreign schemes and an address with no scheme. In contrast to an empty setting, the
// refusal arrives through the callback within two frames and not inside the call, and no command
// is counted as sent.
TEST_F(StartupInfoManagerTest, AnAddressOfAnotherSchemeIsNeverOpened) {
    for (const std::string_view address : {"file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1:8888"}) {
        Settings::Set(Settings::BACKEND_ADDRESS, address);
        StartupInfoManager::SendStartupInfo([this](bool fresh) { answers.push_back(fresh); });
        EXPECT_TRUE(answers.empty()) << "never inside the call";
        RunFrames(2);
        EXPECT_EQ(answers, std::vector<bool>{false}) << address;
        EXPECT_EQ(BackendCommand::SentCount(), 0);
        answers.clear();
    }
}

TEST_F(StartupInfoManagerTest, DamagedKeptAnswerIsNoKeptAnswer) {
    struct Kept {
        std::string text;
        std::string errors;  ///< An answer without its date says so.
    };
    // In order: text that does not decode, an array where an object is needed, an object whose
    // offer has a discount of 250, and an object cut off after its key. Only the third is read far
    // enough to report the absent date.
    for (const Kept& kept :
         {Kept{"not base64 at all!", ""}, Kept{StartupInfoManager::Scramble("[1, 2]"), ""},
          Kept{StartupInfoManager::Scramble("{\"dailyOffer\": \"20261228;3;250;-1\"}"), std::string(NO_SERVER_DATE)},
          Kept{StartupInfoManager::Scramble("{\"a\":"), ""}}) {
        StoredPrefs::SetString(StartupInfoManager::CACHE_KEY, kept.text);
        // The stored date is unreadable as well, so the manager has to cope with both kept values
        // being damaged at once.
        StoredPrefs::SetString(StartupInfoManager::UPDATE_DATE_KEY, "yesterday, maybe");
        Ask();
        EXPECT_EQ(answers, std::vector<bool>{false}) << kept.text;
        EXPECT_EQ(StartupInfoManager::GetStartupInfo(), nullptr) << kept.text;
        EXPECT_EQ(TakeErrors(), kept.errors);
    }
}

TEST_F(StartupInfoManagerTest, MisbehavingBackendFailsOnceAndChangesNothing) {
    struct Fault {
        BackendStandIn::Mode mode;
        std::string answer;
    };
    // The first five fail in delivery, whatever the answer says. The other four are delivered in
    // order but cannot be used: an array, a hundred brackets that never close, and two offers with
    // a number out of range, such as a discount of 101.
    const std::vector<Fault> faults = {
        {BackendStandIn::Mode::Cut, "{}"},
        {BackendStandIn::Mode::Garble, "{}"},
        {BackendStandIn::Mode::Fail, "{}"},
        {BackendStandIn::Mode::Huge, "{}"},
        {BackendStandIn::Mode::Unclosed, "{}"},
        {BackendStandIn::Mode::Answer, "[1, 2, 3]"},
        {BackendStandIn::Mode::Answer, std::string(100, '[')},
        {BackendStandIn::Mode::Answer, R"({"dailyOffer": "20261228;99999999;10;-1"})"},
        {BackendStandIn::Mode::Answer, R"({"dailyOffer": "20261228;3;101;-1"})"},
    };
    UseStandIn();
    for (const Fault& fault : faults) {
        backend.SetMode(fault.mode);
        backend.SetStartupAnswer(fault.answer);
        Ask();
        EXPECT_EQ(answers, std::vector<bool>{false}) << fault.answer;
        EXPECT_FALSE(StartupInfoManager::IsStartupInfoAvailable());
        // The query has to be idle again after a failure, or the next fault's Ask would be refused
        // as a second query and never reach the backend.
        EXPECT_EQ(StartupQuery::Instance()->Current(), StartupQuery::CurCmd::NONE);
        // A failed answer is not kept, so it cannot pass for today's answer at the next start.
        EXPECT_FALSE(StoredPrefs::HasKey(StartupInfoManager::CACHE_KEY));
        EXPECT_FALSE(SalesManager::Instance()->CurrentSale());
    }
    // The two offers that are no offers came in answers without a date.
    EXPECT_EQ(TakeErrors(), std::string(NO_SERVER_DATE) + std::string(NO_SERVER_DATE));
}

TEST_F(StartupInfoManagerTest, StalledBackendTimesOutOnceAfterTenSeconds) {
    UseStandIn();
    backend.SetMode(BackendStandIn::Mode::Stall);
    // Stops short of the ten seconds and expects silence. The loop below then allows at most 120
    // frames for the time-out to arrive, which bounds it from both sides.
    Ask(9.5);
    EXPECT_TRUE(answers.empty());
    for (int frame = 0; frame < 120 && answers.empty(); ++frame) {
        RunFrames();
    }
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The stall holds the first operation, so "sq4" is never sent.
    EXPECT_EQ(backend.Operations(), std::vector<std::string>{"gt"});
    backend.SetMode(BackendStandIn::Mode::Answer);
}

TEST_F(StartupInfoManagerTest, SecondQueryIsRefusedThroughItsOwnCallback) {
    UseStandIn();
    std::vector<std::string> heard;
    // Makes a callback that notes its owner and result. The name is captured by value because the
    // callback outlives this call; heard is captured by reference and has to outlive the query.
    const auto note = [&heard](std::string who) {
        return CorvaluneStartupQueryRes([&heard, who](bool result, std::shared_ptr<const StartupInfo>) {
            heard.push_back(fmt::format("{} {}", who, result));
        });
    };
    StartupQuery::SendStartupInfo("device", "player", "en", StartupQuery::ALL_PARTS, note("first"));
    StartupQuery::SendStartupInfo("device", "player", "en", StartupQuery::ALL_PARTS, note("second"));
    // The refusal is delivered inside the second call, while the first query is still running and
    // has not been answered.
    EXPECT_EQ(heard, std::vector<std::string>{"second false"});
    RunSeconds(ANSWER_SECONDS);
    EXPECT_EQ(heard, (std::vector<std::string>{"second false", "first true"}));
}

// The same rule one level up, in the manager. The second caller's callback must not take the place
// of the first one's, and the backend sees a single exchange for both calls.
TEST_F(StartupInfoManagerTest, ASecondStartWhileOneRunsFailsAloneAndTheFirstIsStillAnswered) {
    UseStandIn();
    backend.SetStartupAnswer(R"({"serverDate": "01/01/2027"})");
    std::vector<std::string> heard;
    StartupInfoManager::SendStartupInfo([&heard](bool fresh) { heard.push_back(fmt::format("first {}", fresh)); });
    StartupInfoManager::SendStartupInfo([&heard](bool fresh) { heard.push_back(fmt::format("second {}", fresh)); });
    EXPECT_EQ(heard, std::vector<std::string>{"second false"});
    RunSeconds(ANSWER_SECONDS);
    EXPECT_EQ(heard, (std::vector<std::string>{"second false", "first true"}));
    EXPECT_TRUE(StartupInfoManager::IsStartupInfoAvailable());
    EXPECT_EQ(backend.Operations(), (std::vector<std::string>{"gt", "sq4"}));
}

TEST_F(StartupInfoManagerTest, TheFiltersFollowThePlatformsStoreAndTheRefreshRunsOnceUntilAResume) {
    constexpr std::size_t FILTER_FIELD = 5;
    std::mutex lock;
    std::vector<std::string> filters;
    backend.Serve("sq4", [&](const StandInForm& form) {
        const std::scoped_lock hold(lock);
        // The field is checked for before it is read, so a form that is too short is noted as an
        // empty filter and fails the comparison instead of reading past the end.
        filters.emplace_back(form.Fields().size() > FILTER_FIELD ? form.Fields()[FILTER_FIELD] : "");
        // The next challenge is always due: only the refresh's own rules hold it back.
        const std::string answer = R"({"serverDate": "01/01/2027", "nextMobDate": 1})";
        return BackendStandIn::Tagged("[res]", StringUtil::EncodeTo64(std::string_view(answer)), "[/res]");
    });
    // Returns a copy made under the lock, because the handler may add a filter while the test
    // compares.
    const auto sent = [&] {
        const std::scoped_lock hold(lock);
        return filters;
    };
    Spawn(R"({"name": "Config", "components": {"MirtelConfig": {"webDSAndroid": "GPGS"}}})");
    UseStandIn();
    Ask();
    ASSERT_EQ(answers, std::vector<bool>{true});
    RunSeconds(3.0);
    EXPECT_EQ(sent(), (std::vector<std::string>{"11", "2"})) << "the full query, then one refresh";
    Component& manager = *StartupInfoManager::Instance();
    // Going into the background must not trigger a refresh; only the return does, and then once.
    // That is why the list stays at two entries here and ends with a single further "2".
    manager.OnAppPause(true);
    RunSeconds(3.0);
    EXPECT_EQ(sent().size(), 2u) << "pausing allows no refresh";
    manager.OnAppPause(false);
    RunSeconds(3.0);
    EXPECT_EQ(sent(), (std::vector<std::string>{"11", "2", "2"}));
}

}  // namespace
}  // namespace vallundo
