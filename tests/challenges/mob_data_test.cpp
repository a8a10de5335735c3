/*
 * Pins down how a challenge record is read from JSON, written back, validated and timed. Read
 * turns a text into a PimoMobData, whose Requirements and Mission are themselves JSON texts inside
 * text fields. Values that cannot be used fall back to defaults and log errors, which the tests
 * take and in one place count. The later tests set fields directly and check that dates and
 * counters hold at the limits of an int.
 */
#include "challenges/pimo_mob_data.h"

#include "challenges/mob_mission_manager.h"
#include "support/engine_test.h"
#include "support/stand_in_challenges.h"

namespace vallundo {
namespace {

class MobDataTest : public EngineTest {
protected:
    // Text that does not parse is read as an empty object and so gives the defaults.
    static PimoMobData Read(std::string_view text) {
        const Result<Json> json = Json::Parse(text);
        return PimoMobData(json ? *json : Json::Object());
    }
};

TEST_F(MobDataTest, AnEmptyObjectGivesTheDefaults) {
    const PimoMobData mob = Read("{}");
    EXPECT_EQ(mob.Version, -1);
    EXPECT_EQ(mob.ChallengeId, 0);
    // The defaults are not all zero: NONE is -1 here and CLOSED is 2, as the serialized numbers
    // further down show, so a missing reward type can be told from a 0 that was sent.
    EXPECT_EQ(mob.RewardType, PimoMobRewardType::NONE);
    EXPECT_EQ(mob.State, PimoMobChallengeState::CLOSED);
    EXPECT_TRUE(mob.DefTitle.empty());
    EXPECT_EQ(mob.Requirements.TrackLevel, PimoMobTrackLevel::NIGHTMARE);
    EXPECT_EQ(mob.Requirements.Vehicle, PimoMobVehicleType::NONE);
    EXPECT_EQ(mob.Requirements.WeatherId, PimoMobWeatherType::NONE);
    EXPECT_EQ(mob.Requirements.MaxTime, 0);
    EXPECT_FALSE(mob.Requirements.DisableAllTraps);
    EXPECT_EQ(mob.Mission.MissionType, 0);
}

TEST_F(MobDataTest, NumbersReadFromTextAndTextsOnlyFromTexts) {
    EXPECT_EQ(Read(R"({"ChallengeId": "42"})").ChallengeId, 42);
    EXPECT_EQ(Read(R"({"ChallengeId": 42})").ChallengeId, 42);
    // The inner quotes are escaped because the requirements are a text that is parsed a second
    // time.
    EXPECT_TRUE(Read(R"({"Requirements": "{\"DisableAllTraps\": \"1\"}"})").Requirements.DisableAllTraps);
    EXPECT_TRUE(Read(R"({"Requirements": "{\"DisableAllTraps\": true}"})").Requirements.DisableAllTraps);
    EXPECT_EQ(Read(R"({"RewardItemId": 5})").RewardItemId, "");
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("RewardItemId"));
    // Past 2147483647 the number is refused and the default taken; it is neither clamped nor
    // wrapped.
    EXPECT_EQ(Read(R"({"ChallengeId": 9999999999})").ChallengeId, 0);
    EXPECT_EQ(Read(R"({"ChallengeId": "twelve"})").ChallengeId, 0);
    TakeErrors();
    // Nested records are JSON inside a text: an object in their place gives the defaults.
    EXPECT_EQ(Read(R"({"Requirements": {"MaxTime": 60}})").Requirements.MaxTime, 0);
    EXPECT_EQ(Read(R"({"Requirements": "not json"})").Requirements.TrackLevel, PimoMobTrackLevel::NIGHTMARE);
    EXPECT_FALSE(TakeErrors().empty());
    // A value past the enumeration is kept as its number.
    EXPECT_EQ(static_cast<int>(Read(R"({"State": 17})").State), 17);
}

TEST_F(MobDataTest, ANullIsNoValueAndTakesTheDefault) {
    const PimoMobData mob = Read(R"({"Version": null, "State": null, "RewardType": null, "DefTitle": null,
        "Requirements": "{\"TrackLevel\": null, \"Vehicle\": null, \"DisableAllTraps\": null}"})");
    EXPECT_EQ(mob.Version, -1);
    EXPECT_EQ(mob.State, PimoMobChallengeState::CLOSED);
    EXPECT_EQ(mob.RewardType, PimoMobRewardType::NONE);
    EXPECT_EQ(mob.Requirements.TrackLevel, PimoMobTrackLevel::NIGHTMARE);
    EXPECT_EQ(mob.Requirements.Vehicle, PimoMobVehicleType::NONE);
    EXPECT_FALSE(mob.Requirements.DisableAllTraps);
    const std::string errors = TakeErrors();
    // One line for each null: four in the outer object and three in the nested text.
    EXPECT_EQ(std::ranges::count(errors, '\n'), 7) << errors;
    EXPECT_THAT(errors, testing::HasSubstr("DefTitle"));
}

TEST_F(MobDataTest, SerializeWritesEveryFieldAsTextAndTheSubRecordsOnlyWhereTheyDiffer) {
    PimoMobData mob = Read("{}");
    const Json all = mob.Serialize();
    // The sixteen include fields that still hold their defaults, but not Version, so a record read
    // back from this text has version -1.
    ASSERT_EQ(all.Members().size(), 16u);
    EXPECT_EQ(all.Members().front().Key, "ChallengeId");
    EXPECT_EQ(all["RewardType"].AsString(), "-1");
    EXPECT_EQ(all["State"].AsString(), "2");
    EXPECT_EQ(all["Requirements"].AsString(), "{}");
    EXPECT_EQ(all["Mission"].AsString(), "{}");
    EXPECT_EQ(all.Find("Version"), nullptr);

    // NORMAL is 0, yet it is written, because a field is left out when it equals its default and
    // not when it is zero.
    mob.Requirements.Vehicle = PimoMobVehicleType::NORMAL;
    EXPECT_EQ(mob.Requirements.Encode().ToText(), Json::Parse(R"({"Vehicle":"0"})")->ToText());
    // What it writes reads back the same.
    mob.Requirements.DisableAllTraps = true;
    mob.Mission.MissionAvatarState = "SPRINTING";
    const PimoMobData again(*Json::Parse(mob.Encode()));
    EXPECT_EQ(again.Requirements.Vehicle, PimoMobVehicleType::NORMAL);
    EXPECT_TRUE(again.Requirements.DisableAllTraps);
    EXPECT_EQ(again.Mission.MissionAvatarState, "SPRINTING");
}

TEST_F(MobDataTest, ValidationReportsOnlyTheFirstProblem) {
    const struct {
        // Each row mends what the rows before it complained of, which fixes the order of the
        // checks: the second still lacks a count, a title and an icon, yet only the reward type is
        // named.
        std::string_view json;
        std::string_view error;
    } cases[] = {
        {R"({"QualifObjective": 0})", "Invalid QualifObjective"},
        {R"({"QualifObjective": 1})", "Missing Reward Type"},
        {R"({"QualifObjective": 1, "RewardType": 0})", "Invalid RewardItemCount"},
        {R"({"QualifObjective": 1, "RewardType": 0, "RewardItemCount": 1})", "Missing Title"},
        {R"({"QualifObjective": 1, "RewardType": 0, "RewardItemCount": 1, "DefTitle": "t", "DefSubtitle": "s",
             "DefDescription": "d", "IconId": "i"})",
         "Missing Icon Group"},
        {R"({"QualifObjective": 1, "RewardType": 0, "RewardItemCount": 1, "DefTitle": "t", "DefSubtitle": "s",
             "DefDescription": "d", "IconId": "i", "IconGroup": "g", "Mission": "{\"MissionType\": 3}"})",
         "Invalid Mission Icon"},
    };
    for (const auto& [json, error] : cases) {
        std::string found;
        EXPECT_FALSE(Read(json).Validate(found)) << json;
        EXPECT_EQ(found, error) << json;
    }
}

TEST_F(MobDataTest, TheStandInsChallengesAreValid) {
    BackendStandIn backend;
    for (const int id : StandInChallenges::Ids()) {
        const PimoMobData mob = Read(backend.Find<StandInChallenges>().ChallengeJson(id));
        std::string error;
        EXPECT_TRUE(mob.Validate(error)) << id << ": " << error;
        EXPECT_EQ(mob.Version, 0);
        EXPECT_EQ(mob.State, PimoMobChallengeState::OPEN);
        EXPECT_FALSE(mob.Ended());
    }
}

TEST_F(MobDataTest, DatesAddWholeDaysAndHoldWithinRange) {
    PimoMobData mob;
    mob.StartDate = 100;
    mob.ChallengeDurationInDays = 1;
    EXPECT_EQ(mob.EndDate(), 86500);
    mob.StartDate = 2'000'000'000;
    mob.ChallengeDurationInDays = 1'000'000;
    // 2,000,000,000 + 1,000,000 * 86400 is about 88 billion, so the sum needs more than 32 bits
    // before it is held at the largest int.
    EXPECT_EQ(mob.EndDate(), std::numeric_limits<int>::max());
    EXPECT_FALSE(mob.Ended());
    mob.ChallengeDurationInDays = std::numeric_limits<int>::max();
    EXPECT_FALSE(mob.Ended());
    mob.ChallengeDurationInDays = std::numeric_limits<int>::min();
    // The end lies far before the start. In 32 bits the product of days and 86400 would wrap to 0
    // and leave the end on the start date instead.
    EXPECT_TRUE(mob.Ended());

    // Ended only once the end has passed.
    Calendar::Set(DateTime::Epoch().AddSeconds(86500));
    mob.StartDate = 100;
    mob.ChallengeDurationInDays = 1;
    // The clock stands exactly on the end, 100 + 86400 = 86500: nothing remains, but Ended stays
    // false until the clock is past it.
    EXPECT_EQ(mob.RemainingTime(), TimeSpan());
    EXPECT_FALSE(mob.Ended());
    Calendar::Advance(TimeSpan(1));
    EXPECT_TRUE(mob.Ended());
}

TEST_F(MobDataTest, QualificationsNeverOverflow) {
    PimoMobData mob;
    mob.QualifObjective = 4;
    mob.QualifCurrent = 4;
    // With capped set the count stops at the objective of 4; without it the count goes on to 5 and
    // beyond, and stops at the largest int, where one more would overflow.
    mob.AddQualification(/*capped=*/true);
    EXPECT_EQ(mob.QualifCurrent, 4);
    mob.AddQualification(/*capped=*/false);
    EXPECT_EQ(mob.QualifCurrent, 5);
    mob.QualifCurrent = std::numeric_limits<int>::max();
    mob.AddQualification(/*capped=*/false);
    EXPECT_EQ(mob.QualifCurrent, std::numeric_limits<int>::max());
}

TEST_F(MobDataTest, LanguageCodesFallBackToEnglish) {
    EXPECT_EQ(PimoMobLanguageUtil::GetLanguageString(PimoMobLanguage::DEFAULT), "en");
    // The codes are fixed texts of this program and differ from ISO 639, which has es and zh for
    // these two, so a library's language codes cannot take their place.
    EXPECT_EQ(PimoMobLanguageUtil::GetLanguageString(PimoMobLanguage::SPANISH), "sp");
    EXPECT_EQ(PimoMobLanguageUtil::GetLanguageString(PimoMobLanguage::CHINESE), "cn");
    EXPECT_EQ(PimoMobLanguageUtil::GetLanguageString(static_cast<PimoMobLanguage>(9)), "en");
}

}  // namespace
}  // namespace vallundo
