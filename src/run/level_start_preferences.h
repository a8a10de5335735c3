#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "run/run_types.h"

namespace vallundo {

class PimoMobData;
class SocialUserFriend;
class VersusData;
class VersusMatchData;

/// What the next run will be. The menus fill it before they load the run scene; it lives as long as the process.
class LevelStartPreferences {
public:
    /// The shop's selected world.
    static LocationType Location();
    /// The stored choice, or Easy while that is still locked.
    static DifficultyType Difficulty();
    /// The last selection's, until the next.
    static GameMode GetGameMode();
    static bool IsMobActive() { return GetGameMode() == GameMode::Mob; }
    static bool IsVersusActive() { return IsVersusMode(GetGameMode()); }
    static bool StartTutorial();
    /// Something was selected since the last Clear.
    static bool Initialized();

    static const std::shared_ptr<PimoMobData>& MobData();
    static const std::shared_ptr<VersusData>& GetVersusData();
    static const std::shared_ptr<VersusMatchData>& MatchData();
    static const std::shared_ptr<SocialUserFriend>& MultiplayerSendMatchFriend();

    /// Each of these clears the record first. A location that the shop does not know leaves the old one selected.
    static void SelectLocation(LocationType location, DifficultyType difficulty);
    static void SelectTutorial();
    static void SelectMob(std::shared_ptr<PimoMobData> challenge);
    static void SelectVersusSinglerPlayer(std::shared_ptr<VersusData> stage);
    /// The definition is a VersusMultiplayerData.
    static void SelectVersusMultiplayerSendMatch(std::shared_ptr<VersusData> definition,
                                                 std::shared_ptr<SocialUserFriend> opponent);
    static void SelectVersusMultiplayerReplyMatch(std::shared_ptr<VersusMatchData> match);

    /// All but the mode.
    static void Clear();
    static void ClearMob();
    static void ClearVersus();
    static void SetStartTutorialFlag();
    static void ResetStartTutorialFlag();

    /// The location, difficulty or mode changed since ResetDirty, so a restart must load the run scene again.
    static bool IsDirty();
    static void ResetDirty();
};

/// Marks the place of the next-run record in a scene that is opened on its own; it holds nothing.
class EditorLevelStartPreference final : public Component {};

}  // namespace vallundo
