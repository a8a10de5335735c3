#include "online/offers/daily_offer.h"

#include "engine/platform/settings.h"
#include "online/corvalune_info.h"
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
    // 2024 is a leap year and 2023 is not, so 29 February is a date only in the first case. The
    // third reply has seven digits, and the last has eight characters that are not all digits.
    for (const DateCase& reply : {DateCase{"20240229", *DateTime::Make(2024, 2, 29)}, DateCase{"20230229", {}},
                                  DateCase{"2024031", {}}, DateCase{"2024-3-1", {}}}) {
        backend.SetDate(reply.reply);
        std::vector<DateTime> answers;
        ServerDate::GetServerDate([&answers](DateTime date) { answers.push_back(date); });
        RunSeconds(2.0);
        // A date that cannot be read still has to be answered, and just once.
        ASSERT_EQ(answers.size(), 1u) << reply.reply;
        EXPECT_EQ(answers[0], reply.date) << reply.reply;
    }
    // A failing transport ends in the same minimum date as an unreadable reply, so a caller cannot
    // tell the two apart.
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
    // A readable offer has four fields, with the discount third and the item id fourth. An item id
    // of -1 is a real value, while the empty offer has discount 0 and item id -2. Three fields
    // give the empty offer with a true result; a seven-digit date, a negative discount or
    // 2147483647 in the second field give it with false.
    for (const OfferCase& offer :
         {OfferCase{"20240301;3;25;-1", true, 25, -1}, OfferCase{"20240301;3;25", true, 0, -2},
          OfferCase{"2024031;3;25;7", false, 0, -2}, OfferCase{"20240301;3;-5;7", false, 0, -2},
          OfferCase{"20240301;2147483647;5;7", false, 0, -2}}) {
        backend.SetOffer(offer.text);
        // The request by date has to read its reply just as the plain one does, so both get the
        // same text.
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
            // Comparing the whole vector also proves that one answer came, which the index 0 below
            // relies on.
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
    // The startup query has just taken the token request and no frame has run, so an offer cannot
    // be asked for yet.
    EXPECT_FALSE(DailyOffer::CanQueryOffer());
    DailyOffer::GetOffer([&heard](bool result, const DailyOfferInfo&) { heard.push_back(result ? "offer" : "x"); });
    // Stays just under the one second after which the offer tries again.
    RunSeconds(0.9);
    EXPECT_THAT(heard, testing::Not(testing::Contains("offer"))) << "it asks again a second later";
    RunSeconds(3.0);
    EXPECT_THAT(heard, testing::UnorderedElementsAre("startup", "offer"));
    // The offer fetches a token of its own instead of using the one of the startup query, hence
    // "gt" twice.
    EXPECT_THAT(backend.Operations(), testing::UnorderedElementsAre("gt", "sq4", "gt", "do"));
    EXPECT_EQ(backend.Rejected(), 0);
}

TEST_F(DailyOfferTest, ALaterRequestTakesOverAndTheEarlierCallerHearsFalse) {
    struct TakeOverCase {
        const char* name;
        DailyOffer::CurCmd runningStep;  ///< How far the first request has come when the second is made.
        std::vector<std::string> operations;
    };
    const DateTime saturday = *DateTime::Make(2024, 3, 2);
    // Taken over during GET_TOKEN, the first request sends no "do" and its token serves "dobd".
    // Taken over during GET_OFFER, its "do" is already out, so the second request needs a new
    // token.
    for (const TakeOverCase& step :
         {TakeOverCase{"while the token comes", DailyOffer::CurCmd::GET_TOKEN, {"gt", "dobd"}},
          TakeOverCase{"while the offer comes", DailyOffer::CurCmd::GET_OFFER, {"gt", "do", "gt", "dobd"}}}) {
        const std::size_t sentBefore = backend.Operations().size();
        std::vector<std::string> heard;
        // The texts x and y mark outcomes that must not occur: success for the request taken over,
        // and failure for the one that took over.
        DailyOffer::GetOffer([&heard](bool result, const DailyOfferInfo&) { heard.push_back(result ? "x" : "first"); });
        // Stops at the first frame in which the step is reached, before the first request can be
        // answered.
        for (int frame = 0; frame < 120 && DailyOffer::Instance()->Current() != step.runningStep; ++frame) {
            RunFrames();
        }
        ASSERT_EQ(DailyOffer::Instance()->Current(), step.runningStep) << step.name;
        DailyOffer::GetOfferByDate(
            saturday, [&heard](bool result, const DailyOfferInfo&) { heard.push_back(result ? "second" : "y"); });
        EXPECT_EQ(heard, std::vector<std::string>{"first"}) << step.name;
        RunSeconds(3.0);
        EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"})) << step.name << ": answered once";
        std::vector<std::string> expected = step.operations;
        std::ranges::sort(expected);
        EXPECT_EQ(backend.OperationsSince(sentBefore), expected) << step.name;
        // The next case starts from an idle DailyOffer, so nothing may still be running here.
        EXPECT_EQ(DailyOffer::Instance()->Current(), DailyOffer::CurCmd::NONE);
    }
    EXPECT_EQ(backend.Rejected(), 0);
}

TEST_F(DailyOfferTest, TheCommandsLogWhatCameWhenAskedTo) {
    CorvaluneInfo::Instance()->showDebugMessages = true;
    backend.SetDate("20240229");
    // Answers "do" with an error frame, which shows that the log line carries the message without
    // its tags.
    backend.Serve("do", [](const StandInForm&) { return std::string("[err]No offer today[/err]"); });
    ServerDate::GetServerDate([](DateTime) {});
    DailyOffer::GetOffer([](bool, const DailyOfferInfo&) {});
    RunSeconds(2.0);
    // Switched only after the first answers are in, so that one test sees both the received and
    // the failed log line of the date.
    backend.SetMode(BackendStandIn::Mode::Fail);
    ServerDate::GetServerDate([](DateTime) {});
    RunSeconds(2.0);
    EXPECT_THAT(LoggedText(), testing::HasSubstr("CmdGetServerDate.GetDate. Received Date: 20240229"));
    EXPECT_THAT(LoggedText(), testing::HasSubstr("CmdGetOfferDO. Received Offer. Response: No offer today"));
    EXPECT_THAT(LoggedText(), testing::HasSubstr("CmdGetServerDate.GetDate. Error: HTTP status 500"));
}

}  // namespace
}  // namespace vallundo
