#pragma once

#include <string>
#include <string_view>

#include "engine/base/enum_names.h"
#include "engine/platform/date_time.h"

namespace vallundo {

class KX_ConfigParams;

/// The player's settings, and the counters and dates behind prompts and promotions. Counters are read from the stored
/// preferences when the object is made; settings only by LoadSettings, and they are stored only by SaveSettings.
class ConfigParams {
public:
    enum class Quality { Low, Med, High };

    /// Never null. The first call of the process counts a session.
    static KX_ConfigParams* Instance();
    /// Whether the game runs in a web page. No build of it does.
    static constexpr bool IsKongregate() { return false; }

    virtual ~ConfigParams() = default;

    virtual void SaveSettings();
    virtual void LoadSettings();

    void RateGame();
    void RateQuestionAsked();
    void NeverAskForRate();
    bool CanAskForRate() const { return !neverAskForRate && !alreadyRated; }

    void IncrementPlaysCount();
    void IncrementDeathsCount();
    void SetZaruviShowAtLeastOnce();
    /// Forgets plays, deaths and the reaper's introduction. Volumes and switches stay.
    void ResetProgress();

    /// Stores the choice and has the quality manager apply it.
    void SetQualitySettings(Quality quality);
    /// The stored choice, or else the device's default.
    Quality GetQualitySettings() const;
    /// High on the desktop; on Android it goes by the graphics chip.
    static Quality GetDefaultSettingsByDevice();
    static Quality QualityForChip(std::string_view name);

    Quality QualitySetting = Quality::Low;
    float masterVolume = 1.0f;  ///< Multiplies the next two; not stored.
    float musicVolume = 1.0f;
    float fxVolume = 1.0f;
    bool useGameCenter = true;  ///< The platform's game services.
    bool useCloud = true;       ///< The cloud copy of the save game.
    bool useIpodMusic = false;  ///< The device's own music in place of the game's.
    bool fullScreen = false;
    bool useLeaderboardsAndAchievementsBackend = true;
    std::string decSep = ",";       ///< Separates thousands.
    std::string locale = "Global";  ///< Chooses the language sheet and fonts; not stored.

    DateTime installDateTime;
    int sessionsCount = 0;  ///< Starts of the program, this one included.
    int daysFromFirstStart = 0;
    int daysFromLastRateQuestion = 0;  ///< 0 when never asked.
    bool alreadyRated = false;
    bool rateAsked = false;
    bool neverAskForRate = false;
    bool zaruviShowAtLeastOnce = false;  ///< The reaper's introduction was shown.
    int PlaysCount = 0;                  ///< Runs started.
    int DeathsCount = 0;                 ///< Runs ended.
    int ConsecutiveDays = 0;  ///< A copy of the daily reward's streak; the save game's is the one that counts.

protected:
    ConfigParams();
};

ENUM_NAMES(ConfigParams::Quality, {Low, "Low"}, {Med, "Med"}, {High, "High"});

/// This game's settings: the common ones and the gore switch.
class KX_ConfigParams final : public ConfigParams {
public:
    void SaveSettings() override;
    void LoadSettings() override;

    bool useGore = true;
};

}  // namespace vallundo
