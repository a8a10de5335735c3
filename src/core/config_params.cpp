/*
 * Keeps settings, counters and dates in memory and mirrors them in the stored preferences. Making
 * the single object counts a session, fills in missing first-start records and reads the counters.
 * Volumes and switches keep their defaults until LoadSettings runs. The counter and rating methods
 * change the member and the stored value together, because the constructor is the only place that
 * reads those values back.
 */
#include "core/config_params.h"

#include "character/quality_manager.h"
#include "core/stored_prefs_wrapper.h"
#include "core/text/date_util.h"
#include "engine/base/state_reset.h"
#include "engine/render/graphics.h"
#include "engine/runtime/application.h"
#include "run/level_start_preferences.h"
#include "run/tutorial/tutorial_track_generator.h"

namespace vallundo {
namespace {

using Prefs = StoredPrefsWrapper;

std::unique_ptr<KX_ConfigParams> instance;
// Once this has run, the next Instance() call makes a new object, and its constructor counts
// another session.
const StateReset RESET([] { instance.reset(); });

bool GetFlag(std::string_view key, bool fallback = false) {
    // Flags are stored as integers, and a stored number other than 1 reads as false.
    return Prefs::GetInt(key, fallback ? 1 : 0) == 1;
}

void SetFlag(std::string_view key, bool on) {
    Prefs::SetInt(key, on ? 1 : 0);
}

/// Empty when the key is absent or holds no date.
std::optional<int> DaysSince(std::string_view key) {
    const std::optional<DateTime> date = DateTime::Parse(Prefs::GetString(key));
    // Counts whole days between dates, without the time of day: a date stored yesterday gives 1,
    // today's gives 0.
    return date ? std::optional((DateTime::Today() - *date).Days()) : std::nullopt;
}

ConfigParams::Quality StoredQuality(ConfigParams::Quality fallback) {
    // The choice is stored as the enum's number (Low 0, Med 1, High 2), so reordering the enum
    // would change the meaning of choices already stored.
    return static_cast<ConfigParams::Quality>(Prefs::GetInt("Quality", static_cast<int>(fallback)));
}

}  // namespace

KX_ConfigParams* ConfigParams::Instance() {
    if (!instance) {
        instance = std::make_unique<KX_ConfigParams>();
    }
    return instance.get();
}

ConfigParams::ConfigParams() : QualitySetting(StoredQuality(Quality::Low)) {
    // Zero stands for "not recorded yet", so the install time is written once and later starts
    // keep it.
    if (Prefs::GetInt("InstallDateInSecs") == 0) {
        Prefs::SetInt("InstallDateInSecs", DateUtil::ConvertToInt32(DateTime::Now()));
    }
    installDateTime = DateUtil::ConvertToDateTime(Prefs::GetInt("InstallDateInSecs"));

    sessionsCount = Prefs::GetInt("TotalSessions") + 1;
    Prefs::SetInt("TotalSessions", sessionsCount);
    PlaysCount = Prefs::GetInt("PlaysCount");
    DeathsCount = Prefs::GetInt("DeathsCount");

    // Also replaces a stored text that does not parse as a date, after which the count of days
    // starts again from 0.
    if (!DaysSince("FirstStart")) {
        Prefs::SetString("FirstStart", DateTime::Today().ToText());
    }
    daysFromFirstStart = DaysSince("FirstStart").value_or(0);
    daysFromLastRateQuestion = DaysSince("LastRateQuestion").value_or(0);

    alreadyRated = GetFlag("Rated");
    rateAsked = GetFlag("AskRate");
    neverAskForRate = GetFlag("NeverAskForRate");
    zaruviShowAtLeastOnce = GetFlag("ZaruviShowAtLeastOnce");
    Prefs::Save();

    // Must come after PlaysCount has been read, since the decision rests on it.
    if (TutorialTrackGenerator::TutorialOwed(PlaysCount)) {
        LevelStartPreferences::SetStartTutorialFlag();
    }
}

void ConfigParams::SaveSettings() {
    Prefs::SetFloat("MusicVol", musicVolume);
    Prefs::SetFloat("FXVol", fxVolume);
    SetFlag("UseGameCenter", useGameCenter);
    SetFlag("UseCloud", useCloud);
    SetFlag("UseIpodMusic", useIpodMusic);
    Prefs::Save();
}

void ConfigParams::LoadSettings() {
    // Each member's current value is its own fallback, so a missing key leaves that setting as it
    // was.
    musicVolume = Prefs::GetFloat("MusicVol", musicVolume);
    fxVolume = Prefs::GetFloat("FXVol", fxVolume);
    useGameCenter = GetFlag("UseGameCenter", useGameCenter);
    useCloud = GetFlag("UseCloud", useCloud);
    useIpodMusic = GetFlag("UseIpodMusic", useIpodMusic);
}

void ConfigParams::RateGame() {
    alreadyRated = true;
    SetFlag("Rated", true);
    Prefs::Save();
}

void ConfigParams::RateQuestionAsked() {
    rateAsked = true;
    // Kept in step with the date stored below, which would otherwise be noticed only when the
    // object is made again.
    daysFromLastRateQuestion = 0;
    Prefs::SetString("LastRateQuestion", DateTime::Today().ToText());
    SetFlag("AskRate", true);
    Prefs::Save();
}

void ConfigParams::NeverAskForRate() {
    neverAskForRate = true;
    SetFlag("NeverAskForRate", true);
    Prefs::Save();
}

void ConfigParams::IncrementPlaysCount() {
    Prefs::SetInt("PlaysCount", ++PlaysCount);
    Prefs::Save();
}

void ConfigParams::IncrementDeathsCount() {
    Prefs::SetInt("DeathsCount", ++DeathsCount);
    Prefs::Save();
}

void ConfigParams::SetZaruviShowAtLeastOnce() {
    zaruviShowAtLeastOnce = true;
    SetFlag("ZaruviShowAtLeastOnce", true);
}

void ConfigParams::ResetProgress() {
    // Members and stored values are cleared together: with only the stored ones cleared, the next
    // IncrementPlaysCount would write the old count plus one.
    PlaysCount = 0;
    DeathsCount = 0;
    zaruviShowAtLeastOnce = false;
    Prefs::SetInt("PlaysCount", 0);
    Prefs::SetInt("DeathsCount", 0);
    SetFlag("ZaruviShowAtLeastOnce", false);
    Prefs::Save();
}

void ConfigParams::SetQualitySettings(Quality quality) {
    // The member and the preference both hold the new choice before the reload starts, so it
    // cannot pick up the old one from either.
    QualitySetting = quality;
    Prefs::SetInt("Quality", static_cast<int>(quality));
    QualityManager::ReloadQuality();
}

ConfigParams::Quality ConfigParams::GetQualitySettings() const {
    // The device's default is not written back, so it is worked out again on each call until a
    // choice is stored.
    return StoredQuality(GetDefaultSettingsByDevice());
}

// The chip rule knows three phone families; a desktop's graphics chip matches none of them and would start at the
// lowest quality, so the desktop starts at the highest and the Options screen offers the others.
ConfigParams::Quality ConfigParams::GetDefaultSettingsByDevice() {
    return Application::CurrentPlatform() == Platform::Android ? QualityForChip(Graphics::GpuName()) : Quality::High;
}

ConfigParams::Quality ConfigParams::QualityForChip(std::string_view name) {
    const auto is = [name](std::string_view family, std::string_view model) {
        // Family and model may stand anywhere in the name, with other characters between them, but
        // the case must match. A name holding both "Mali" and "400" gives High; one that matches
        // no pair ends up Low.
        return name.find(family) != name.npos && name.find(model) != name.npos;
    };
    if (is("Adreno", "320") || is("Mali", "400")) {
        return Quality::High;
    }
    return is("Tegra", "3") ? Quality::Med : Quality::Low;
}

void KX_ConfigParams::SaveSettings() {
    // Set ahead of the common settings so that their save writes it too: a gore choice must not wait for whatever
    // save comes next, and be lost if the game is killed first.
    SetFlag("UseGore", useGore);
    ConfigParams::SaveSettings();
}

void KX_ConfigParams::LoadSettings() {
    ConfigParams::LoadSettings();
    // The fallback here is a fixed true and not the current value, so a missing key switches gore
    // on even if the member was false.
    useGore = GetFlag("UseGore", true);
}

}  // namespace vallundo
