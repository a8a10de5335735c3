/*
 * Keeps the schedule and the answer handlers of the background refresh of the match lists. The
 * refresh has two stages: the list request comes first, and its answer starts the description
 * request when received matches lack theirs. The updater's next try and waiting flag are shared by
 * the whole process, while each retrier keeps its own.
 */
#include "challenges/versus_match_list_updater.h"

#include "challenges/versus_match_data_manager.h"
#include "challenges/versus_match_list_data_cache.h"
#include "engine/base/state_reset.h"
#include "engine/base/time.h"
#include "engine/scene/fields.h"
#include "online/commands/startup_commands.h"

namespace vallundo {
namespace {

float nextTryTime = 0.0f;
bool waitingServer = false;

const StateReset RESET([] {
    nextTryTime = 0.0f;
    waitingServer = false;
});

}  // namespace

REGISTER_COMPONENT(VersusMatchListUpdater);
REGISTER_COMPONENT(VersusMatchReplyRetrier);

float VersusMatchListUpdater::NextTryTime() {
    return nextTryTime;
}

bool VersusMatchListUpdater::WaitingServer() {
    return waitingServer;
}

void VersusMatchListUpdater::OnCreated() {
    // Zero means not yet scheduled, so a later updater keeps the time that the first one set.
    if (nextTryTime == 0.0f) {
        nextTryTime = Time::RealTime() + START_DELAY;
    }
}

void VersusMatchListUpdater::UpdateMatchList() {
    if (CmdGetToken::IsWaiting()) {
        return;
    }
    // Raised before the request, so that an answer arriving during the call can still clear it.
    waitingServer = true;
    VersusMatchDataManager::GetMatchesList(&OnGetMatchListResponse);
}

void VersusMatchListUpdater::UpdateMatchDescription() {
    if (CmdGetToken::IsWaiting()) {
        return;
    }
    waitingServer = true;
    VersusMatchDataManager::GetReceivedMatchesDescriptions(&OnGetReceivedMatchesDescriptionsResponse);
}

void VersusMatchListUpdater::OnGetMatchListResponse(bool res, const std::shared_ptr<VersusMatchListData>&) {
    // Cleared before the second stage, which raises it again; in the other order the flag would be
    // down while descriptions are awaited.
    waitingServer = false;
    nextTryTime = Time::RealTime() + RETRY_DELAY;
    if (res &&
        !VersusMatchListDataCache::GetMatchesList()->GetReceivedAndNotFinishedMatchesIdsWithoutDescription().empty()) {
        UpdateMatchDescription();
    }
}

void VersusMatchListUpdater::OnGetReceivedMatchesDescriptionsResponse(bool, const VersusMatchList&) {
    waitingServer = false;
    nextTryTime = Time::RealTime() + RETRY_DELAY;
}

void VersusMatchReplyRetrier::Describe(Fields& fields) {
    fields.Add("startDelay", startDelay);
    fields.Add("retryDelay", retryDelay);
}

void VersusMatchReplyRetrier::OnSendMatchReplyResponse(bool) {
    // This is the member, not the process-wide flag of the same name. The cooldown is a span of
    // seconds, not a point in time, and is set after success and failure alike.
    waitingServer = false;
    nextTryCooldown = retryDelay;
}

}  // namespace vallundo
