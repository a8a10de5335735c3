#pragma once

#include "challenges/versus_match_list_data.h"
#include "engine/scene/component.h"

namespace vallundo {

/// Refreshes the match lists in the background and then fetches the descriptions they lack. Its schedule stays
/// empty while friend matches are switched off; the refreshes themselves work.
class VersusMatchListUpdater final : public Component {
public:
    static constexpr float START_DELAY = 5.0f;  ///< Seconds of real time.
    static constexpr float RETRY_DELAY = 5.0f;

    /// The end of every run asks; nothing is refreshed while friend matches are switched off.
    static void TryToUpdateList() {}
    /// Nothing while a token request waits.
    static void UpdateMatchList();
    static void UpdateMatchDescription();

    /// Real time of the next try; set once a process, at the first updater.
    static float NextTryTime();
    static bool WaitingServer();

protected:
    void OnCreated() override;

private:
    static void OnGetMatchListResponse(bool res, const std::shared_ptr<VersusMatchListData>& matchesList);
    static void OnGetReceivedMatchesDescriptionsResponse(bool res, const VersusMatchList& matches);
};

/// Sends a finished reply again when the first try failed. Its schedule stays empty while friend matches are
/// switched off.
class VersusMatchReplyRetrier final : public Component {
public:
    float startDelay = 3.0f;  ///< Seconds.
    float retryDelay = 5.0f;  ///< Seconds.

    void Describe(Fields& fields) override;
    void OnSendMatchReplyResponse(bool res);

    bool WaitingServer() const { return waitingServer; }
    float NextTryCooldown() const { return nextTryCooldown; }

private:
    float nextTryCooldown = 0.0f;
    bool waitingServer = false;
};

}  // namespace vallundo
