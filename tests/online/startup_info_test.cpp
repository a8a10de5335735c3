/*
 * Checks how StartupInfo::Read turns the backend's JSON text into typed values. Three outcomes are
 * kept apart: a text that is no object, or whose offer cannot be read, gives null; a single value
 * out of range falls back to its default; and an unusable challenge is dropped while the rest is
 * kept. No engine or backend is needed, since Read takes the text alone.
 */
#include "online/startup/startup_info.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "challenges/pimo_mob_data.h"

namespace vallundo {
namespace {

TEST(StartupInfoTest, ReadsEachValueWithinItsRangeAndKeepsDefaultsForTheRest) {
    // The values are chosen for their conversions. The date is written day first, so 02/03 is 2
    // March; 86400 seconds after the start of 1970 is 2 January; "90" is accepted as a number
    // although it is quoted; and true is read as 1. The same 2 is false for interstitialsEnabled
    // but true for useHeyZap.
    const std::shared_ptr<const StartupInfo> info = StartupInfo::Read(R"({"serverDate": "02/03/2026 04:05:06",
        "nextMobDate": 86400, "playerGameData": "c2F2ZQ==", "timeLeftToResetLeaderboardsInSeconds": "90",
        "interstitialsEnabled": 2, "lbQueryIntervalInMinutes": 2.5, "groupPriceMultiplierNumber": 3.5,
        "maxMultiplayerMatchesPerDay": 1e12, "multiplayerMatchCostInGems": "x", "multiplayerQueryIntervalInMinutes": true,
        "useHeyZap": 2})");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->serverDate, *DateTime::Make(2026, 3, 2, 4, 5, 6));
    EXPECT_EQ(info->nextMobDate, *DateTime::Make(1970, 1, 2));
    EXPECT_EQ(info->playerGameData, "c2F2ZQ==");
    EXPECT_EQ(info->timeLeftToResetLeaderboards, TimeSpan::FromSeconds(90));
    EXPECT_FALSE(info->interstitialsEnabled);
    EXPECT_EQ(info->lbQueryIntervalInMinutes, 2) << "halves go to even";
    EXPECT_EQ(info->groupPriceMultiplierNumber, 4);
    EXPECT_EQ(info->maxMultiplayerMatchesPerDay, -1) << "beyond an int";
    EXPECT_EQ(info->multiplayerMatchCostInGems, -1);
    EXPECT_EQ(info->multiplayerQueryIntervalInMinutes, 1);
    EXPECT_TRUE(info->useHeyZap);
    EXPECT_FALSE(info->dailyOffer);
}

TEST(StartupInfoTest, PriceMultiplierIsHeldWithinItsBoundsAndMinusOneIsNone) {
    // Numbers are held between 0.75 and 5, so 10 becomes 5 and 0.5 becomes 0.75. -1 lies below
    // that range but passes unchanged because it means none, and text such as "nan" or "inf" ends
    // there too.
    const std::pair<std::string_view, float> cases[] = {
        {"10", 5.0f},       {"0.5", 0.75f},     {"-1", -1.0f},   {"\"2\"", 2.0f},
        {"\"nan\"", -1.0f}, {"\"inf\"", -1.0f}, {"null", -1.0f},
    };
    for (const auto& [written, held] : cases) {
        const auto info = StartupInfo::Read(fmt::format(R"({{"serverDate": "", "priceMultiplier": {}}})", written));
        ASSERT_NE(info, nullptr) << written;
        EXPECT_EQ(info->priceMultiplier, held) << written;
    }
}

TEST(StartupInfoTest, SpansAndDatesMarkWhatIsNotGiven) {
    // Zero means different things by type: as a span it is a real length of zero, as a date it
    // stands for not given and becomes DateTime::Min().
    const auto zero = StartupInfo::Read(R"({"timeLeftToResetLeaderboardsInSeconds": 0, "nextMobDate": 0})");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->timeLeftToResetLeaderboards, TimeSpan());
    EXPECT_EQ(zero->nextMobDate, DateTime::Min());
    EXPECT_EQ(zero->serverDate, DateTime::Min());
    const auto unreadable = StartupInfo::Read(R"({"timeLeftToResetLeaderboardsInSeconds": "soon"})");
    ASSERT_NE(unreadable, nullptr);
    // An unreadable span is marked with Min, while an absent one is zero, so the two can be told
    // apart.
    EXPECT_EQ(unreadable->timeLeftToResetLeaderboards, TimeSpan::Min());
    const auto absent = StartupInfo::Read("{}");
    ASSERT_NE(absent, nullptr);
    EXPECT_EQ(absent->timeLeftToResetLeaderboards, TimeSpan());
}

TEST(StartupInfoTest, TheCurrentChallengeIsKeptForAKnownVersionWhateverElseItLacks) {
    // Only version 0 is kept, whether written as a number or as text. With another version, none,
    // or something that is no object, mobCurrent stays null but the answer itself is still
    // returned.
    const std::pair<std::string_view, bool> cases[] = {
        {R"({"Version": 0, "ChallengeId": 7})", true},
        {R"({"Version": "0", "ChallengeId": 7})", true},
        {R"({"Version": 1, "ChallengeId": 7})", false},
        {R"({"Version": -1, "ChallengeId": 7})", false},
        {R"({"ChallengeId": 7})", false},
        {R"({"Version": null, "ChallengeId": 7})", false},
        {R"("{\"Version\": 0}")", false},
        {"[]", false},
    };
    for (const auto& [mob, kept] : cases) {
        const auto info = StartupInfo::Read(fmt::format(R"({{"serverDate": "", "activeMob": {}}})", mob));
        ASSERT_NE(info, nullptr) << mob;
        EXPECT_EQ(info->mobCurrent != nullptr, kept) << mob;
        if (info->mobCurrent != nullptr) {
            EXPECT_EQ(info->mobCurrent->ChallengeId, 7);
        }
    }
}

TEST(StartupInfoTest, NoObjectOrAnUnreadableOfferIsNoAnswer) {
    for (const std::string_view text : {"", "[]", "\"text\"", "{", R"({"dailyOffer": 5})",
                                        R"({"dailyOffer": "x;y;z;w"})", R"({"dailyOffer": "20261228;3;101;-1"})"}) {
        EXPECT_EQ(StartupInfo::Read(text), nullptr) << text;
    }
    // Three fields instead of four still form a readable offer, but one without an item; the
    // answer survives, in contrast to the texts above.
    const auto threeFields = StartupInfo::Read(R"({"dailyOffer": "20261228;3;25"})");
    ASSERT_NE(threeFields, nullptr);
    EXPECT_EQ(threeFields->dailyOffer->itemId, DailyOfferInfo::NO_OFFER);
}

}  // namespace
}  // namespace vallundo
