/*
 * Keeps the counters that limit how often one popup comes up, and carries them between runs of the
 * game through the stored preferences. IncentivesManager calls Load when an incentive is
 * registered, reads the counters while it compares candidates, and calls OnShow and then Save for
 * each show. The manager changes ConsecutiveCount and LastPlayedCount itself. LastPlayedCount
 * isn't stored, so it starts at -1 again with each new object.
 */
#include "shop/incentives/incentive.h"

#include "core/config_params.h"
#include "core/stored_prefs_wrapper.h"

namespace vallundo {
namespace {

std::string Key(const std::string& name, std::string_view suffix) {
    return name + std::string(suffix);
}

}  // namespace

Incentive::Incentive(std::string name, std::shared_ptr<ItemInfo> item, int priority, Setup setup)
    : Name(std::move(name)),
      Item(std::move(item)),
      Priority(priority),
      PriorityEval(std::move(setup.PriorityEval)),
      MaxConsecutiveCount(setup.MaxConsecutiveCount),
      MaxCountPerSession(setup.MaxCountPerSession),
      MinPlaysBetween(setup.MinPlaysBetween),
      ShowOnlyOnce(setup.ShowOnlyOnce),
      Title(std::move(setup.Title)),
      Message(std::move(setup.Message)),
      Popup(std::move(setup.Popup)),
      OverrideGlobalRules(setup.OverrideGlobalRules),
      PenaltyPerView(setup.PenaltyPerView),
      PopupParams(std::move(setup.PopupParams)),
      TransitionToExecute(std::move(setup.TransitionToExecute)),
      TransitionEndCallback(std::move(setup.TransitionEndCallback)) {}

// With LastPlayedCount 12 and 15 runs started this gives 3, so a MinPlaysBetween of 3 is met and
// one of 4 isn't.
int Incentive::PlaysBetween() const {
    return ConfigParams::Instance()->PlaysCount - LastPlayedCount;
}

int Incentive::Evaluate() const {
    return PriorityEval ? PriorityEval->Evaluate(*this) : -1;
}

void Incentive::OnShow() {
    // A PenaltyPerView of 3 makes ViewsCount 6 after two shows, while the session count is 2.
    // ShowOnlyOnce tests ViewsCount against 0, so it relies on a penalty other than 0.
    ViewsCount += PenaltyPerView;
    ++ViewsCountThisSession;
}

void Incentive::Save() const {
    StoredPrefsWrapper::SetInt(Key(Name, "_ViewsCount"), ViewsCount);
    StoredPrefsWrapper::SetInt(Key(Name, "_ConsecutiveCount"), ConsecutiveCount);
    // The count and its session number are written as a pair, since Load trusts the count only
    // when the number matches.
    if (MaxCountPerSession > 0) {
        StoredPrefsWrapper::SetInt(Key(Name, "_CountPerSession"), ViewsCountThisSession);
        StoredPrefsWrapper::SetInt(Key(Name, "_CurrentSessionNum"), ConfigParams::Instance()->sessionsCount);
    }
}

void Incentive::Load() {
    ViewsCount = StoredPrefsWrapper::GetInt(Key(Name, "_ViewsCount"));
    ConsecutiveCount = StoredPrefsWrapper::GetInt(Key(Name, "_ConsecutiveCount"));
    if (MaxCountPerSession <= 0) {
        return;
    }
    ViewsCountThisSession = StoredPrefsWrapper::GetInt(Key(Name, "_CountPerSession"));
    // The per-session count belongs to the session that wrote it.
    if (StoredPrefsWrapper::GetInt(Key(Name, "_CurrentSessionNum")) != ConfigParams::Instance()->sessionsCount) {
        ViewsCountThisSession = 0;
    }
}

}  // namespace vallundo
