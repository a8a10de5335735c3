#include "online/reports/player_info_manager.h"

#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/platform/web_request.h"
#include "online/corvalune_info.h"
#include "online/reports/mirtel_player_info_manager.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/stand_in_reports.h"

namespace vallundo {
namespace {

using testing::ElementsAre;
using Fields = std::vector<std::string>;

constexpr std::string_view CLIENT = R"({"name": "Backend", "components": {"CorvaluneInfo": {},
    "PlayerInfoManager": {}}})";
constexpr std::string_view MIRTEL = R"({"name": "Mirtel", "components": {
    "MirtelConfig": {"statAndroid": "%s"}, "MirtelPlayerInfoManager": {}}})";

class PlayerInfoManagerTest : public EngineTest {
protected:
    // StartGame() runs no frames, so the address is in place before the spawned objects get their
    // first one.
    PlayerInfoManagerTest() {
        StartGame();
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
    }

    void StartGame(std::string_view stats = "CORVALUNE") {
        Spawn(CLIENT);
        std::string mirtel(MIRTEL);
        // Puts the name of the report system in place of the two characters "%s".
        mirtel.replace(mirtel.find("%s"), 2, stats);
        Spawn(mirtel);
    }

    static MirtelPlayerInfoManager& Queue() { return *MirtelPlayerInfoManager::Instance(); }
    static PlayerInfoManager& Reports() { return *PlayerInfoManager::Instance(); }
    std::vector<StandInReports::Report> Sent() const { return backend.Find<StandInReports>().Reports(); }
    // Lists the operations in the order they arrived. A report that the backend refused is listed
    // too, which lets the tests count retries.
    std::vector<std::string> SentOps() const {
        std::vector<std::string> ops;
        for (const StandInReports::Report& report : Sent()) {
            ops.push_back(report.op);
        }
        return ops;
    }

    BackendStandIn backend;
};

TEST_F(PlayerInfoManagerTest, ReportsCarryTheirFieldsAsTheBackendReadsThem) {
    // The flag true is sent as "m" and the date as day, month and year without separators: 7 March
    // 1990 becomes 07031990.
    Queue().AddPlayerInfo("p1", "dev", "Ann Example", "ann", true, *DateTime::Make(1990, 3, 7), "a@b.c", "Town", "77");
    Queue().AddDevInfo("dev", "platform", "model", "1");
    Queue().AddItemBuyInfo("dev", 12, 300);
    Queue().AddVirtualCurrencyBuyInfo("dev", 3, 0.999f);
    // The missing first argument still takes its place in the report, so the four numbers stay at
    // index 1 to 4.
    Queue().AddPlayerStats(std::nullopt, 10, 20, 199, 5);
    // The gap in the middle ends the list: the count sent is 1, followed by "a", and "c" is left
    // out.
    Queue().UpdateVar("dev", "level", "a", std::nullopt, "c");
    Queue().InsertVar("dev", "pair", "x", "y", std::nullopt);
    RunSeconds(6.0);
    const std::vector<StandInReports::Report> sent = Sent();
    // Stops the test on a wrong count, since the checks below index into the list.
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_THAT(sent[0].fields, ElementsAre("p1", "dev", "Ann Example", "ann", "m", "07031990", "a@b.c", "Town", "77"));
    EXPECT_THAT(sent[1].fields, ElementsAre("dev", "platform", "model", "1"));
    EXPECT_THAT(sent[2].fields, ElementsAre("dev", "12", "300"));
    EXPECT_THAT(sent[3].fields, ElementsAre("dev", "3", "99")) << "hundredths, cut toward zero";
    EXPECT_THAT(sent[4].fields, ElementsAre("", "10", "20", "199", "5"));
    EXPECT_EQ(sent[5].op, "puvar");
    EXPECT_THAT(sent[5].fields, ElementsAre("dev", "level", "1", "a")) << "values stop at the first missing one";
    EXPECT_EQ(sent[6].op, "pivar");
    EXPECT_THAT(sent[6].fields, ElementsAre("dev", "pair", "2", "x", "y"));
    EXPECT_EQ(backend.Rejected(), 0);
    EXPECT_FALSE(Queue().IsRunning());
}

TEST_F(PlayerInfoManagerTest, AFailedReportIsSentFourTimesTwoSecondsApartThenDropped) {
    // The log lines checked at the end are looked for with debug messages on.
    CorvaluneInfo::Instance()->showDebugMessages = true;
    // As many failures as the first record has tries, so the second record gets through on its
    // first.
    backend.Find<StandInReports>().FailNext(4);
    Queue().AddItemBuyInfo("dev", 1, 100);
    Queue().AddItemBuyInfo("dev", 2, 200);
    // The tries start about 0, 2, 4 and 6 s after queueing. The looks at 1.0, 2.5 and 5.5 s fall
    // between them and see one, two and three sends.
    RunSeconds(1.0);
    EXPECT_EQ(SentOps().size(), 1u);
    RunSeconds(1.5);
    EXPECT_EQ(SentOps().size(), 2u);
    RunSeconds(3.0);
    EXPECT_EQ(SentOps().size(), 3u);
    // Brings the time to 8 s: the fourth try has failed by then and the record behind it has gone
    // out, which makes five.
    RunSeconds(2.5);
    const std::vector<StandInReports::Report> sent = Sent();
    ASSERT_EQ(sent.size(), 5u) << "the next record starts at once after the drop";
    EXPECT_EQ(sent[3].fields[1], "1");
    EXPECT_EQ(sent[4].fields[1], "2");
    EXPECT_THAT(LoggedText(), testing::HasSubstr("[Mirtel] Cmd: ITEM_BUY exceeds the number of attemps."));
    EXPECT_THAT(LoggedText(), testing::HasSubstr("CmdPlayerItemBuy. Response: Report refused"));
}

TEST_F(PlayerInfoManagerTest, NothingStartsWhileTheInternetIsAway) {
    Network::SetConnected(false);
    Queue().AddItemBuyInfo("dev", 1, 100);
    Queue().AddItemBuyInfo("dev", 2, 100);
    Queue().AddItemBuyInfo("dev", 3, 100);
    RunSeconds(3.0);
    EXPECT_TRUE(backend.Operations().empty());
    // The return of the connection does not start the queue by itself.
    Network::SetConnected(true);
    RunSeconds(1.0);
    EXPECT_TRUE(backend.Operations().empty()) << "the records wait for the next one queued";
    // Adding a record starts the queue, which then works from the front: the three older records
    // go before this one.
    Queue().AddItemBuyInfo("dev", 4, 100);
    RunSeconds(5.0);
    std::vector<std::string> items;
    for (const StandInReports::Report& report : Sent()) {
        items.push_back(report.fields[1]);
    }
    EXPECT_THAT(items, ElementsAre("1", "2", "3", "4"));
}

TEST_F(PlayerInfoManagerTest, EndingsWithoutAReportStillMoveTheQueueOn) {
    // The first value is missing, so there is nothing to send. The record still uses up its tries
    // before the queue moves on.
    Queue().InsertVar("dev", "nothing", std::nullopt, "b", std::nullopt);
    Queue().PlayerSessionStart("dev");
    // The session is already running by the time this record's turn comes. It ends without a
    // report, and the device record behind it must still go out.
    Queue().PlayerSessionStart("dev");
    Queue().AddDevInfo("dev", "p", "m", "v");
    // Four tries two seconds apart already take about 6 s, and the remaining records need time
    // after that.
    RunSeconds(12.0);
    EXPECT_THAT(SentOps(), ElementsAre("pisl", "adi")) << "no value: refused four times; a running session: no report";
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("InsertVar/UpdateVar. varParam1 is null"));
    EXPECT_FALSE(Queue().IsRunning());
}

TEST_F(PlayerInfoManagerTest, ASessionsLengthIsReportedAtTheNextStart) {
    std::vector<std::string> heard;
    const CorvaluneRes note = [&heard](bool result, const std::string&) { heard.push_back(result ? "ok" : "failed"); };
    Reports().PlayerSessionEnd();
    EXPECT_FALSE(StoredPrefs::HasKey(PlayerInfoManager::SESSION_ID_KEY)) << "no session ran";

    Reports().PlayerSessionStart("dev", note);
    RunSeconds(1.0);
    ASSERT_EQ(Sent().size(), 1u);
    const std::string firstId = Sent()[0].fields[1];
    EXPECT_EQ(Sent()[0].fields[2], "0") << "the very first start reports itself";
    // One tick is 100 ns, so a million ticks make a tenth of a second. The 10 taken off is the one
    // second run since the start.
    EXPECT_EQ(std::stoll(firstId), DateTime::Now().Ticks() / 1'000'000 - 10) << "tenths of a second since the year 1";

    // With the second already run the session lasts 95.7 s, and 95 is stored: the part of a second
    // is cut off, not rounded.
    RunSeconds(94.7);
    Reports().PlayerSessionEnd();
    EXPECT_EQ(StoredPrefs::GetInt(PlayerInfoManager::SESSION_LEN_KEY), 95);
    EXPECT_FALSE(StoredPrefs::HasKey(PlayerInfoManager::SESSION_DATE_KEY));

    Restart();
    StartGame();
    Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
    // The second call comes while the first is still being sent, so it is answered first, with a
    // failure. The "ok" at the front of the list is from before the restart.
    Reports().PlayerSessionStart("dev", note);
    Reports().PlayerSessionStart("dev", note);
    RunSeconds(1.0);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_THAT(Sent()[1].fields, ElementsAre("dev", firstId, "95"));
    EXPECT_THAT(heard, ElementsAre("ok", "failed", "ok")) << "a start while one is sent is busy";
    // Once the report is accepted the stored id and length are removed, so the same session is not
    // reported twice.
    EXPECT_FALSE(StoredPrefs::HasKey(PlayerInfoManager::SESSION_ID_KEY));
    EXPECT_FALSE(StoredPrefs::HasKey(PlayerInfoManager::SESSION_LEN_KEY));

    Reports().PlayerSessionStart("dev", note);
    EXPECT_EQ(heard.back(), "ok") << "a start during a session answers at once";
    RunSeconds(1.0);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(PlayerInfoManagerTest, ABusyManagerFailsTheNewReportAloneAndLeavesTheTokenToTheFirst) {
    std::vector<std::string> heard;
    Reports().AddDevInfo("dev", "p", "m", "v", [&heard](bool result, const std::string&) {
        heard.push_back(result ? "first" : "first failed");
    });
    // Called before a frame has run, so the first command is still fetching its token. This one is
    // refused inside the call, and its answer is heard before the first one's.
    Reports().AddItemBuyInfo("dev", 1, 1, [&heard](bool result, const std::string& text) {
        heard.push_back(result ? "second" : "second: " + text);
    });
    EXPECT_EQ(Reports().Current(), PlayerInfoManager::CurCmd::GET_TOKEN);
    RunSeconds(2.0);
    EXPECT_THAT(heard, ElementsAre("second: " + std::string(PlayerInfoManager::BUSY), "first"));
    EXPECT_THAT(SentOps(), ElementsAre("adi"));
    EXPECT_EQ(Reports().Current(), PlayerInfoManager::CurCmd::NONE);
    EXPECT_FALSE(Reports().IsBusy());
}

TEST_F(PlayerInfoManagerTest, TheQueueIsOffWhenThePlatformNamesNoReportSystem) {
    Restart();
    // Starts again with no report system named. The address is set as usual, so the silence that
    // follows is not for want of a server.
    StartGame("NONE");
    Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
    EXPECT_FALSE(Queue().IsEnabled());
    Queue().AddDevInfo("dev", "p", "m", "v");
    Queue().PlayerSessionStart("dev");
    RunSeconds(2.0);
    EXPECT_TRUE(backend.Operations().empty());
    EXPECT_THAT(LoggedText(), testing::HasSubstr("[Mirtel] MirtelPlayerInfoManager it is disabled"));
}

}  // namespace
}  // namespace vallundo
