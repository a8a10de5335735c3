/*
 * Registers the per-platform service choices as named fields and starts the leaderboards and
 * achievements on the first frame. The start uses the choice that LeaderboardsType returns,
 * together with the components found on the same object.
 */
#include "online/mirtel_config.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "online/leaderboards/mirtel_achievements.h"
#include "online/leaderboards/mirtel_leaderboards.h"
#include "online/leaderboards/mirtel_leaderboards_and_achievements_back_end.h"

namespace vallundo {

REGISTER_COMPONENT(MirtelConfig);

// Each string is the name a field is registered under, so a new choice needs a line here as well
// as a member.
void MirtelConfig::Describe(Fields& fields) {
    fields.Add("editorTestPlayerName", editorTestPlayerName);
    fields.Add("lbAndAchsIOS", lbAndAchsIOS);
    fields.Add("lbAndAchsAndroid", lbAndAchsAndroid);
    fields.Add("lbAndAchsOuya", lbAndAchsOuya);
    fields.Add("lbAndAchsKindle", lbAndAchsKindle);
    fields.Add("lbAndAchsBlackberry", lbAndAchsBlackberry);
    fields.Add("lbAndAchsWP8", lbAndAchsWP8);
    fields.Add("lbAndAchsWin8", lbAndAchsWin8);
    fields.Add("lbAndAchsEditor", lbAndAchsEditor);
    fields.Add("webDSIOS", webDSIOS);
    // Of this group, DataStoreType returns the Android field, which MirtelDataStore reads when it
    // initialises.
    fields.Add("webDSAndroid", webDSAndroid);
    fields.Add("webDSKindle", webDSKindle);
    fields.Add("webDSOuya", webDSOuya);
    fields.Add("webDSWP8", webDSWP8);
    fields.Add("webDSWin8", webDSWin8);
    fields.Add("webDSBlackberry", webDSBlackberry);
    fields.Add("webDSEditor", webDSEditor);
    fields.Add("statIOS", statIOS);
    fields.Add("statAndroid", statAndroid);
    fields.Add("statOuya", statOuya);
    fields.Add("statWP8", statWP8);
    fields.Add("statWin8", statWin8);
    fields.Add("statBlackberry", statBlackberry);
    fields.Add("statEditor", statEditor);
}

void MirtelConfig::OnFirstFrame() {
    // Either component may be absent: the facade checks both for null and skips the step that
    // needs the missing one.
    MirtelLeaderboardsAndAchievementsBackEnd::Init(LeaderboardsType(), GetComponent<MirtelAchievements>(),
                                                   GetComponent<MirtelLeaderboards>(), editorTestPlayerName);
}

}  // namespace vallundo
