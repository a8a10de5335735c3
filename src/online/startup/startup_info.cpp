/*
 * Turns the text of a start-up answer into a StartupInfo, and writes challenge progress back into
 * such a text. Read parses the text once and then takes the keys one by one, so that an odd value
 * usually costs only its own field; a text that is no JSON object, or an unreadable daily offer,
 * refuses the whole answer. The progress methods first change the shared challenge in memory, then
 * put its state into the text they were given and return that.
 */
#include "online/startup/startup_info.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "challenges/pimo_mob_data.h"
#include "core/text/date_util.h"
#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/data/json.h"

namespace vallundo {
namespace {

constexpr float LOWEST_PRICE_MULTIPLIER = 0.75f;
constexpr float HIGHEST_PRICE_MULTIPLIER = 5.0f;

/// A JSON number, or a text that holds one, as a finite double.
std::optional<double> ReadNumber(const Json& value) {
    // Booleans count as 1 and 0, so a flag sent as true reads like one sent as 1.
    if (value.IsBool()) {
        return value.AsBool() ? 1.0 : 0.0;
    }
    if (value.IsNumber()) {
        return value.AsNumber();
    }
    if (!value.IsString()) {
        return std::nullopt;
    }
    const std::string& text = value.AsString();
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text: "12" gives 12, while "12px", " 12" and an empty text
    // are refused. from_chars also accepts "inf" and "nan", which the last test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

/// Rounded to the nearest, halves to even; empty when it does not fit in an int.
std::optional<int> ReadWhole(const Json& value) {
    // Whole numbers are checked as 64-bit integers before they are narrowed, without a detour
    // through double.
    if (value.IsInteger()) {
        const std::int64_t whole = value.AsInteger();
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(whole);
    }
    const std::optional<double> number = ReadNumber(value);
    if (!number) {
        return std::nullopt;
    }
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(*number);
    // The negated range also refuses NaN, whose comparisons are all false. Casting a double beyond
    // int's range would be undefined behaviour.
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

void ReadWhole(const Json& answer, std::string_view key, int& field) {
    if (const Json* value = answer.Find(key)) {
        field = ReadWhole(*value).value_or(field);
    }
}

}  // namespace

std::shared_ptr<const StartupInfo> StartupInfo::Read(std::string_view text) {
    const Result<Json> parsed = Json::Parse(text);
    if (!parsed || !parsed->IsObject()) {
        return nullptr;
    }
    const Json& answer = *parsed;
    auto info = std::make_shared<StartupInfo>();
    // Kept word for word, because the manager stores this text and reads it again through this
    // same method.
    info->json = text;

    if (const Json* date = answer.Find("serverDate"); date != nullptr && date->IsString()) {
        info->serverDate = DateUtil::ConvertToDateTime(date->AsString());
    } else {
        Log::Error("StartupInfo. serverDate is not present.");
    }
    // An absent offer is fine. One that is present must be a text that parses, or everything read
    // so far is dropped with it.
    if (const Json* offer = answer.Find("dailyOffer")) {
        if (!offer->IsString()) {
            return nullptr;
        }
        info->dailyOffer = DailyOfferInfo::Parse(offer->AsString());
        if (!info->dailyOffer) {
            return nullptr;
        }
    }
    if (const Json* mob = answer.Find("activeMob"); mob != nullptr && mob->IsObject()) {
        auto challenge = std::make_shared<PimoMobData>(*mob);
        // A record of a known version is taken as it comes: the screens and the run cope with missing texts, icons,
        // rewards and goals.
        if (challenge->Version >= 0 && challenge->Version <= PimoMobData::LATEST_VERSION) {
            info->mobCurrent = std::move(challenge);
        }
    }
    // A value in seconds. Zero stands for no date and leaves the minimum date, on which the
    // manager asks for no further challenge.
    if (const Json* next = answer.Find("nextMobDate")) {
        const std::optional<int> seconds = ReadWhole(*next);
        if (seconds && *seconds != 0) {
            info->nextMobDate = DateUtil::ConvertToDateTime(*seconds);
        }
    }
    if (const Json* save = answer.Find("playerGameData"); save != nullptr && save->IsString()) {
        info->playerGameData = save->AsString();
    }
    if (const Json* left = answer.Find("timeLeftToResetLeaderboardsInSeconds")) {
        const std::optional<int> seconds = ReadWhole(*left);
        info->timeLeftToResetLeaderboards = seconds ? TimeSpan::FromSeconds(*seconds) : TimeSpan::Min();
    }
    if (const Json* interstitials = answer.Find("interstitialsEnabled")) {
        // An empty optional is unequal to 1, so an unreadable value switches them off; 1, true and
        // "1" switch them on.
        info->interstitialsEnabled = ReadWhole(*interstitials) == 1;
    }
    ReadWhole(answer, "lbQueryIntervalInMinutes", info->lbQueryIntervalInMinutes);
    ReadWhole(answer, "groupPriceMultiplierNumber", info->groupPriceMultiplierNumber);
    if (const Json* multiplier = answer.Find("priceMultiplier")) {
        if (const std::optional<double> number = ReadNumber(*multiplier)) {
            // Narrowed to float first, so that -1 compares exactly with the marker for none. Other
            // values are clamped: 0.5 becomes 0.75, 9 becomes 5, and -2 becomes 0.75 too.
            const auto factor = static_cast<float>(*number);
            info->priceMultiplier = factor == StartupInfo::NO_PRICE_MULTIPLIER
                                        ? factor
                                        : std::clamp(factor, LOWEST_PRICE_MULTIPLIER, HIGHEST_PRICE_MULTIPLIER);
        }
    }
    ReadWhole(answer, "maxMultiplayerMatchesPerDay", info->maxMultiplayerMatchesPerDay);
    ReadWhole(answer, "multiplayerMatchCostInGems", info->multiplayerMatchCostInGems);
    ReadWhole(answer, "multiplayerQueryIntervalInMinutes", info->multiplayerQueryIntervalInMinutes);
    if (const Json* heyZap = answer.Find("useHeyZap")) {
        const std::optional<double> number = ReadNumber(*heyZap);
        // Not rounded, and not compared with 1 as the interstitials are: 2 and 0.4 both switch it
        // on.
        info->useHeyZap = number && *number != 0.0;
    }
    Log::Info("Use HeyZap: {}", StringUtil::ToString(info->useHeyZap));
    return info;
}

// The method is const, yet the challenge behind the pointer changes, and with it what other
// holders of that challenge see.
std::string StartupInfo::CompleteCurrentMobAndUpdateJson(const std::string& text) const {
    if (mobCurrent == nullptr || mobCurrent->State != PimoMobChallengeState::OPEN) {
        return text;
    }
    mobCurrent->AddQualification(/*capped=*/true);
    return WriteCurrentMobInto(text);
}

std::string StartupInfo::UpdateCurrentMobProgressAndUpdateJson(int amount, const std::string& text) const {
    if (mobCurrent == nullptr || mobCurrent->State != PimoMobChallengeState::OPEN) {
        return text;
    }
    // A lower report takes nothing back: with 3 held, an amount of 2 leaves 3 and 5 makes it 5.
    mobCurrent->QualifCurrent = std::max(mobCurrent->QualifCurrent, amount);
    return WriteCurrentMobInto(text);
}

// Callers must have checked that mobCurrent is not null. A text that cannot take the challenge
// comes back as it was.
std::string StartupInfo::WriteCurrentMobInto(const std::string& text) const {
    Result<Json> parsed = Json::Parse(text);
    if (text.empty() || !parsed || !parsed->IsObject() || !(*parsed)["activeMob"].IsObject()) {
        return text;
    }
    // The update works on a copy of the record already in the text, so keys that it does not touch
    // are kept.
    Json mob = (*parsed)["activeMob"];
    mobCurrent->UpdateStateAndProgressInJson(mob);
    parsed->Set("activeMob", std::move(mob));
    return parsed->ToText();
}

}  // namespace vallundo
