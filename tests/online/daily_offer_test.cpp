#include "online/offers/daily_offer.h"

#include "engine/platform/settings.h"
#include "online/offers/server_date.h"
#include "online/startup/startup_info.h"
#include "online/startup/startup_query.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

constexpr std::string_view CLIENT = R"({"name": "Backend", "components": {"CorvaluneInfo": {}, "ServerDate": {},
    "DailyOffer": {}, "StartupQuery": {}}})";

class DailyOfferTest : public EngineTest {
protected:
    DailyOfferTest() {
        Spawn(CLIENT);
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
    }

    BackendStandIn backend;
};

TEST_F(DailyOfferTest, ServerDateReadsEightDigitsAndGivesTheMinimumForAnythingElse) {
    struct DateCase {
        std::string reply;
        DateTime date;
    };
    for (const DateCase& reply : {DateCase{"20240229", *DateTime::Make(2024, 2, 29)}, DateCase{"20230229", {}},
                                  DateCase{"2024031", {}}, DateCase{"2024-3-1", {}}}) {
        backend.SetDate(reply.reply);
        std::vector<DateTime> answers;
        ServerDate::GetServerDate([&answers](DateTime date) { answers.push_back(date); });
        RunSeconds(2.0);
        ASSERT_EQ(answers.size(), 1u) << reply.reply;
        EXPECT_EQ(answers[0], reply.date) << reply.reply;
    }
    backend.SetMode(BackendStandIn::Mode::Fail);
    std::vector<DateTime> answers;
    ServerDate::GetServerDate([&answers](DateTime date) { answers.push_back(date); });
    RunSeconds(2.0);
    EXPECT_EQ(answers, std::vector<DateTime>{DateTime::Min()});
}

TEST_F(DailyOfferTest, OffersComeAfterAFreshTokenAndUnreadableOnesAreTheEmptyOffer) {
    struct OfferCase {
        std::string text;
        bool result;
        int discount;
        int itemId;
    };
    for (const OfferCase& offer :
         {OfferCase{"20240301;3;25;-1", true, 25, -1}, OfferCase{"20240301;3;25", true, 0, -2},
          OfferCase{"2024031;3;25;7", false, 0, -2}, OfferCase{"20240301;3;-5;7", false, 0, -2},
          OfferCase{"20240301;2147483647;5;7", false, 0, -2}}) {
        backend.SetOffer(offer.text);
        for (const bool byDate : {false, true}) {
            std::vector<DailyOfferInfo> answers;
            std::vector<bool> results;
            const DailyOfferBackEndRes note = [&](bool result, const DailyOfferInfo& info) {
                results.push_back(result);
                answers.push_back(info);
            };
            if (byDate) {
                DailyOffer::GetOfferByDate(*DateTime::Make(2024, 3, 2), note);
            } else {
                DailyOffer::GetOffer(note);
            }
            RunSeconds(2.0);
            ASSERT_EQ(results, std::vector<bool>{offer.result}) << offer.text;
            EXPECT_EQ(answers[0].discount, offer.discount) << offer.text;
            EXPECT_EQ(answers[0].itemId, offer.itemId) << offer.text;
        }
    }
    EXPECT_EQ(backend.Rejected(), 0);
}

TEST_F(DailyOfferTest, WaitsForTheSharedTokenRequestOfAnotherFeature) {
    std::vector<std::string> heard;
    StartupQuery::SendStartupInfo("device", "player", "en", StartupQuery::ALL_PARTS,
                                  [&heard](bool result, std::shared_ptr<const StartupInfo>) {
                                      heard.push_back(result ? "startup" : "startup failed");
                                  });
    EXPECT_FALSE(DailyOffer::CanQueryOffer());
    DailyOffer::GetOffer([&heard](bool result, const DailyOfferInfo&) { heard.push_back(result ? "offer" : "x"); });
    RunSeconds(0.9);
    EXPECT_THAT(heard, testing::Not(testing::Contains("offer"))) << "it asks again a second later";
    RunSeconds(3.0);
    EXPECT_THAT(heard, testing::UnorderedElementsAre("startup", "offer"));
    EXPECT_THAT(backend.Operations(), testing::UnorderedElementsAre("gt", "sq4", "gt", "do"));
    EXPECT_EQ(backend.Rejected(), 0);
}

TEST_F(DailyOfferTest, ARequestWhileOneRunsFailsAloneAndTheFirstStillAnswers) {
    std::vector<std::string> heard;
    DailyOffer::GetOffer([&heard](bool result, const DailyOfferInfo&) { heard.push_back(result ? "first" : "x"); });
    DailyOffer::GetOffer([&heard](bool result, const DailyOfferInfo&) { heard.push_back(result ? "y" : "second"); });
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
    RunSeconds(2.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(DailyOffer::Instance()->Current(), DailyOffer::CurCmd::NONE);
}

}  // namespace
}  // namespace vallundo
