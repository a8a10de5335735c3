// A developer's component that wipes the missions' old stored progress when its object comes on.

#include "core/stored_prefs_wrapper.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"

namespace vallundo {
namespace {

constexpr std::string_view RULE = "-------------------------";
constexpr std::string_view PROGRESS_KEY = "MissionManagerProgress";

}  // namespace

/// Empties the preference that once held the missions' progress and writes the preferences at once. The missions now
/// keep their state in the save game, so this touches nothing that a run reads.
class MissionClearProgress final : public Component {
private:
    void OnActivated() override {
        Log::Warning("{}", RULE);
        Log::Warning("{}", RULE);
        Log::Warning("CLEANING MISSION PROGRESS");
        Log::Warning("{}", RULE);
        Log::Warning("{}", RULE);
        StoredPrefsWrapper::SetByteArray(PROGRESS_KEY, {});
        StoredPrefs::Save();
    }
};

REGISTER_COMPONENT(MissionClearProgress);

}  // namespace vallundo
