/*
 * Plays two devices of one account against a single simulated cloud store. Local changes pile up
 * as pending amounts, and a sync reads the cloud copy, adds the pending amounts to it and writes
 * the result back. The store holds its requests until the test answers them, which lets a test
 * step between the read and the write or make writes fail. The totals then show whether an amount
 * was lost or counted twice. The last test runs the merge step on its own, key by key.
 */
#include "core/config_params.h"
#include "core/save/game_data.h"
#include "core/save/save_codec.h"
#include "core/save/save_merge.h"
#include "engine/platform/settings.h"
#include "support/cloud_store_double.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The item id that the damaged records below spell out as 7.
constexpr int SHIELD = 7;

/// Two devices of one player.
class CloudSyncTest : public EngineTest {
protected:
    /// Skullies, bucks and shields.
    using Totals = std::array<int, 3>;

    CloudSyncTest() {
        // The account's save game is made as the preferences open.
        EXPECT_EQ(TakeErrors(), "Creating another instance of GameData!\nCreating another instance of GameData!\n");
        // Points the backend at the local machine, so that the tests do not depend on a remote
        // server.
        Settings::Set(Settings::BACKEND_ADDRESS, "http://127.0.0.1:1/");
        phone.Cloud().SetStore(cloud);
        tablet.Cloud().SetStore(cloud);
    }

    // Changes are signed, so a negative amount spends. PurchaseItem is given the new total and not
    // the increase, which is why the present count is added.
    static void Earn(GameData& data, Totals change) {
        data.AddPlayerSoftCash(change[0]);
        data.AddPlayerHardCash(change[1]);
        data.PurchaseItem(SHIELD, 0, data.GetItemCount(SHIELD) + change[2]);
    }

    static Totals Of(const GameData& data) {
        return {data.PlayerSoftCash(), data.PlayerHardCash(), data.GetItemCount(SHIELD)};
    }

    // Leaves the request waiting in the store. The outcome is appended when the sync ends, so
    // answers lists outcomes in the order of completion, not of starting.
    void BeginSync(GameData& data) {
        data.Sync([this](bool written) { answers.push_back(written); });
    }

    void Sync(GameData& data) {
        BeginSync(data);
        cloud->AnswerAll();
    }

    /// Syncs both until nothing is left to tell, and checks that they agree.
    Totals Settled() {
        Sync(phone);
        Sync(tablet);
        Sync(phone);
        EXPECT_EQ(Of(phone), Of(tablet));
        return Of(phone);
    }

    std::shared_ptr<CloudStoreDouble> cloud = std::make_shared<CloudStoreDouble>();
    GameData phone{"key", "phone"};
    GameData tablet{"key", "tablet"};
    std::vector<bool> answers;
};

TEST_F(CloudSyncTest, AFirstUploadIsNotCountedAgain) {
    for (const std::optional<std::string>& nothing : {std::optional<std::string>(), std::optional<std::string>("")}) {
        cloud->Text = nothing;
        // The second pass starts with the totals of the first still on both devices, so the phone
        // ends at 100 + 100 = 200.
        Earn(phone, {100, 10, 3});
        const Totals earned = Of(phone);
        // Settled syncs the phone again, and by then the cloud already contains these earnings. A
        // pending amount that was not cleared by the upload would be added twice.
        Sync(phone);
        EXPECT_EQ(Settled(), earned);
    }
    EXPECT_EQ(Of(phone), (Totals{200, 20, 6}));
    // The save text must not show up in the log, not even by its first characters.
    EXPECT_THAT(LoggedText(), Not(HasSubstr(cloud->Text->substr(0, 12))));

    const int writes = cloud->Writes;
    tablet.Highscore = 999;
    Settled();
    EXPECT_EQ(cloud->Writes, writes) << "equal copies need no write";
}

TEST_F(CloudSyncTest, WhatBothEarnAndSpendAddsUpAlsoAfterFailedWrites) {
    Earn(phone, {100, 10, 3});
    Settled();
    Earn(phone, {30, -4, 2});
    Earn(tablet, {-50, 1, 0});
    tablet.ConsumeItem(SHIELD);
    Sync(tablet);

    cloud->FailWrites = true;
    Sync(phone);
    // The second attempt reads the same cloud copy again. Pending amounts have to survive a failed
    // write, yet must not be added to a total that already includes them.
    Sync(phone);
    EXPECT_FALSE(answers.back());
    // The tablet left 50, 11 and 2 in the cloud, and the phone adds its pending 30, -4 and 2.
    EXPECT_EQ(Of(phone), (Totals{80, 7, 4}));
    cloud->FailWrites = false;
    Earn(tablet, {5, 0, 0});
    Sync(tablet);
    // The tablet raised the cloud to 55 in the meantime; the phone's 30 is still pending and makes
    // it 85.
    EXPECT_EQ(Settled(), (Totals{85, 7, 4}));
}

TEST_F(CloudSyncTest, EqualEarningsOnBothSidesAreNotTakenForAgreement) {
    Earn(phone, {30, 0, 1});
    Earn(tablet, {30, 0, 1});
    // When the tablet syncs, the cloud total of 30 equals its own. Only the pending amounts reveal
    // that these are separate earnings, so comparing totals would lose 30.
    EXPECT_EQ(Settled(), (Totals{60, 0, 2}));
}

TEST_F(CloudSyncTest, ChangesAndSyncsDuringAWriteAreNeitherLostNorDoubled) {
    Earn(phone, {100, 10, 3});
    Settled();
    answers.clear();
    Earn(phone, {20, 0, 0});
    BeginSync(phone);
    // Answers the read only. The write carrying the first 20 is now waiting, and the cloud still
    // holds the text from before it.
    cloud->AnswerNext();
    const std::string staleText = *cloud->Text;

    Earn(phone, {7, -1, 0});
    phone.ConsumeItem(SHIELD);
    BeginSync(phone);
    // Handing over the old text in the middle of a write must not start a merge, or the pending 20
    // could be applied again.
    phone.Sync(staleText);
    EXPECT_EQ(cloud->Waiting(), 1u);
    cloud->AnswerAll();
    // The sync begun during the write is turned down at once, so its false arrives before the true
    // of the one that was already running.
    EXPECT_THAT(answers, ElementsAre(false, true));
    // The running write covers the 20, and what changed meanwhile stays pending for the next sync:
    // 100 + 20 + 7 = 127, 10 - 1 = 9, 3 - 1 = 2.
    EXPECT_EQ(Settled(), (Totals{127, 9, 2}));
}

TEST_F(CloudSyncTest, AnUnreadableCloudCopyOrTheSwitchBeingOffChangesNothing) {
    Earn(phone, {100, 10, 3});
    cloud->Text = "AAAA";
    Sync(phone);
    cloud->Text.reset();
    ConfigParams::Instance()->useCloud = false;
    Sync(phone);
    phone.ForceWriteToServer();
    EXPECT_EQ(cloud->Waiting(), 0u);
    EXPECT_EQ(cloud->Writes, 0);
    // One refusal for each Sync call; the forced write does not report here.
    EXPECT_THAT(answers, ElementsAre(false, false));
    // The earnings stay pending, ready for a later sync that succeeds.
    EXPECT_EQ(phone.SoftCashAction.Cash, 100);
}

TEST_F(CloudSyncTest, ACloudCopyWithAmountsThatNoPlayerCanHoldIsRefusedAndNotWrittenBack) {
    Earn(phone, {100, 10, 3});
    Sync(phone);
    for (const std::string_view record :
         {R"({"PlayerSoftCash": -500})", R"({"PlayerHardCash": -2147483648})", R"({"PlayerSoftCash": 2147483647})",
          R"({"PlayerHardCash": 2147483647})", R"({"PurchasedItems": [{"id": 7, "count": -5}]})",
          R"({"PurchasedItems": [{"id": 7, "count": 2147483647}]})", R"({"PlayerSoftCash": "lots"})"}) {
        // Each record is properly encoded, so it is refused for its contents and not for an
        // unreadable text. The largest int matters because adding even 1 pending would overflow
        // it.
        const std::string text = *EncodeSaveText(phone, *Json::Parse(record), SaveCopy::CLOUD);
        cloud->Text = text;
        Earn(phone, {1, 0, 0});
        Sync(phone);
        EXPECT_FALSE(answers.back()) << record;
        EXPECT_EQ(cloud->Text, text) << record;
    }
    EXPECT_EQ(Of(phone), (Totals{107, 10, 3}));
    // The first sync cleared the 100, and each of the seven refused records then left 1 more
    // pending.
    EXPECT_EQ(phone.SoftCashAction.Cash, 7);
    EXPECT_THAT(LoggedWarnings(), HasSubstr("The cloud copy is refused as damaged"));
}

// Amounts come from the server plus the local pending action, not from the local total: 50 - 80
// gives -30, which is held at 0, and 5 shields with 2 pending give 7. An item that the server does
// not know keeps its whole local count of 4, not just its pending 1.
TEST_F(CloudSyncTest, EachKeyMergesByItsOwnRule) {
    struct Case {
        std::string_view Server;
        std::string_view Local;
        std::string_view Merged;  ///< The keys that matter.
    };
    // Progress is compared by level before experience, so level 8 with 0 beats level 7 with 90 and
    // brings its own missions. On a tie the server's missions stay, but a mission found on both
    // sides takes the further progress, here 8 over 5. A mob marked as removed locally disappears,
    // while one known only to the server remains. A date that cannot be read gives way to the
    // readable one.
    const Case cases[] = {
        {R"("PlayerSoftCash": 50)", R"("PlayerSoftCash": 20, "PlayerSoftCashAction": -80)",
         R"("PlayerSoftCash": 0, "PlayerSoftCashAction": null, "MissionsIteration": 1)"},
        {R"("Level": 7, "CurrentXP": 10, "CompletedMissions": [1], "Highscore": 900, "BonusCap": 4,
            "ActiveMissions": [{"id": 2, "progress": 5, "percent": 0.5}, {"id": 3, "progress": 1}])",
         R"("Level": 7, "CurrentXP": 10, "CompletedMissions": [8], "Highscore": 5, "BonusCap": 3,
            "ActiveMissions": [{"id": 9}, {"id": 2, "progress": 8, "percent": 0.75}])",
         R"("CompletedMissions": [1], "Highscore": 5, "BonusCap": 4,
            "ActiveMissions": [{"id": 2, "progress": 8, "percent": 0.75}, {"id": 3, "progress": 1}])"},
        {R"("Level": 7, "CurrentXP": 90, "CompletedMissions": [1], "ActiveMissions": [], "VersusSinglePlayerStage": 4)",
         R"("Level": 8, "CurrentXP": 0, "CompletedMissions": [8], "ActiveMissions": [{"id": 9}])",
         R"("Level": 8, "CurrentXP": 0, "CompletedMissions": [8], "ActiveMissions": [{"id": 9}],
            "VersusSinglePlayerStage": 4)"},
        {R"("PurchasedItems": [{"id": 1, "upgrades": 2, "count": 5, "ConsumableActionCount": 5}])",
         R"("PurchasedItems": [{"id": 2, "count": 4, "ConsumableActionCount": 1},
                               {"id": 1, "upgrades": 1, "count": 3, "ConsumableActionCount": 2}])",
         R"("PurchasedItems": [{"id": 1, "upgrades": 2, "count": 7}, {"id": 2, "upgrades": 0, "count": 4}])"},
        {R"("CompletedMobs": [{"id": 1}, {"id": 2, "end": 5}, {"id": 3}])",
         R"("CompletedMobs": [{"id": 1, "removed": 1}, {"id": 2, "end": 6}])",
         R"("CompletedMobs": [{"id": 2, "end": 6}, {"id": 3}])"},
        {R"("LastDailyReward": "2026-01-03 20:00:00", "LastTwitterDate": "2026-01-04", "LastFacebookDate": "never")",
         R"("LastDailyReward": "2026-01-03 08:00:00", "LastTwitterDate": "2026-01-03", "LastFacebookDate": "2026-01-01")",
         R"("LastDailyReward": "2026-01-03 08:00:00", "LastTwitterDate": "2026-01-04",
            "LastFacebookDate": "2026-01-01")"},
        {R"("LastPlayedMultiplayerMatchesCountResetDate": "2026-01-08", "PlayedMultiplayerMatchesCount": 1)",
         R"("LastPlayedMultiplayerMatchesCountResetDate": "2026-01-05", "PlayedMultiplayerMatchesCount": 2)",
         R"("LastPlayedMultiplayerMatchesCountResetDate": "2026-01-05 12:00:00", "PlayedMultiplayerMatchesCount": 5)"},
    };
    // The outer doubled braces are literal and the inner pair is the placeholder, so an empty
    // argument yields an empty object.
    const auto record = [](std::string_view members) { return *Json::Parse(fmt::format("{{{}}}", members)); };
    for (const Case& each : cases) {
        const Result<SaveRecord> merged = RunStep<GD_MergeCommand>(phone, record(each.Server), record(each.Local));
        ASSERT_TRUE(merged) << merged.Error().Message;
        const Json expected = record(each.Merged);
        // Walks the expected keys only, so a case may leave out what it does not care about.
        for (const auto& [key, value] : expected.Members()) {
            EXPECT_TRUE((*merged)[key] == value) << key << " is " << (*merged)[key].ToText();
        }
    }
    const Result<SaveRecord> refused = RunStep<GD_MergeCommand>(phone, record(R"("PurchasedItems": 5)"), record(""));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().Message, R"("PurchasedItems" is not a list)") << "the message alone";
    // The whole log is compared, which also shows that the successful merges above reported no
    // error.
    EXPECT_EQ(TakeErrors(), "[GD_MergeCommand] Error trying to merge: \"PurchasedItems\" is not a list\n");
}

}  // namespace
}  // namespace vallundo
