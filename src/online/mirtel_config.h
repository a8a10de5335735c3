#pragma once

#include <string>

#include "core/singleton.h"
#include "engine/base/enum_names.h"

namespace vallundo {

/// Which service keeps the leaderboards and achievements.
enum class MirtelLeaderboardsAndAchievementsBackendType { NONE = 0, GAMECENTER = 1, CORVALUNE = 2 };
ENUM_NAMES(MirtelLeaderboardsAndAchievementsBackendType, {NONE, "NONE"}, {GAMECENTER, "GAMECENTER"},
           {CORVALUNE, "CORVALUNE"});

/// Which service keeps the cloud copy of the save.
enum class MirtelWebDataStoreType { NONE = 0, ICLOUD = 1, CORVALUNE = 2, GPGS = 3, KINDLE = 4 };
ENUM_NAMES(MirtelWebDataStoreType, {NONE, "NONE"}, {ICLOUD, "ICLOUD"}, {CORVALUNE, "CORVALUNE"}, {GPGS, "GPGS"},
           {KINDLE, "KINDLE"});

/// Which service receives the player reports.
enum class MirtelStatSystemType { NONE = 0, CORVALUNE = 1 };
ENUM_NAMES(MirtelStatSystemType, {NONE, "NONE"}, {CORVALUNE, "CORVALUNE"});

/// The online services' choices per platform, all scene data. It shares its object with the components that read
/// it. The desktop takes the phone's choices; the other platforms' fields are kept for the scene data alone.
class MirtelConfig final : public ComponentSingleton<MirtelConfig> {
public:
    std::string editorTestPlayerName = "default";

    MirtelLeaderboardsAndAchievementsBackendType lbAndAchsIOS = MirtelLeaderboardsAndAchievementsBackendType::NONE;
    MirtelLeaderboardsAndAchievementsBackendType lbAndAchsAndroid = MirtelLeaderboardsAndAchievementsBackendType::NONE;
    MirtelLeaderboardsAndAchievementsBackendType lbAndAchsOuya = MirtelLeaderboardsAndAchievementsBackendType::NONE;
    MirtelLeaderboardsAndAchievementsBackendType lbAndAchsKindle = MirtelLeaderboardsAndAchievementsBackendType::NONE;
    MirtelLeaderboardsAndAchievementsBackendType lbAndAchsBlackberry =
        MirtelLeaderboardsAndAchievementsBackendType::NONE;
    MirtelLeaderboardsAndAchievementsBackendType lbAndAchsWP8 = MirtelLeaderboardsAndAchievementsBackendType::NONE;
    MirtelLeaderboardsAndAchievementsBackendType lbAndAchsWin8 = MirtelLeaderboardsAndAchievementsBackendType::NONE;
    MirtelLeaderboardsAndAchievementsBackendType lbAndAchsEditor = MirtelLeaderboardsAndAchievementsBackendType::NONE;

    MirtelWebDataStoreType webDSIOS = MirtelWebDataStoreType::NONE;
    MirtelWebDataStoreType webDSAndroid = MirtelWebDataStoreType::NONE;
    MirtelWebDataStoreType webDSKindle = MirtelWebDataStoreType::NONE;
    MirtelWebDataStoreType webDSOuya = MirtelWebDataStoreType::NONE;
    MirtelWebDataStoreType webDSWP8 = MirtelWebDataStoreType::NONE;
    MirtelWebDataStoreType webDSWin8 = MirtelWebDataStoreType::NONE;
    MirtelWebDataStoreType webDSBlackberry = MirtelWebDataStoreType::NONE;
    MirtelWebDataStoreType webDSEditor = MirtelWebDataStoreType::NONE;

    MirtelStatSystemType statIOS = MirtelStatSystemType::NONE;
    MirtelStatSystemType statAndroid = MirtelStatSystemType::NONE;
    MirtelStatSystemType statOuya = MirtelStatSystemType::NONE;
    MirtelStatSystemType statWP8 = MirtelStatSystemType::NONE;
    MirtelStatSystemType statWin8 = MirtelStatSystemType::NONE;
    MirtelStatSystemType statBlackberry = MirtelStatSystemType::NONE;
    MirtelStatSystemType statEditor = MirtelStatSystemType::NONE;

    void Describe(Fields& fields) override;

    /// The choices for the running platform; the desktop takes the phone's.
    MirtelLeaderboardsAndAchievementsBackendType LeaderboardsType() const { return lbAndAchsAndroid; }
    MirtelWebDataStoreType DataStoreType() const { return webDSAndroid; }
    MirtelStatSystemType StatSystemType() const { return statAndroid; }

private:
    /// Starts the leaderboards and achievements with the components on this object.
    void OnFirstFrame() override;
};

}  // namespace vallundo
