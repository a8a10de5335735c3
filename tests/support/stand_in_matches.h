#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/backend_stand_in.h"

namespace vallundo {

/// The friend-match service: matches sent from one player to another, their descriptions, the receivers' replies,
/// and the lists each player asks for. Its lists have one version, which every change raises.
class StandInMatches final : public StandInArea {
public:
    struct Match {
        std::string id;
        std::string creationDate;  ///< Seconds since 1970, when the backend took it.
        std::string dataVersion;
        std::string versusId;
        std::string senderId;
        std::string receiverId;
        std::string senderEndTimeMs;
        std::string senderRetries;
        std::string description;  ///< Base64, as the sender sent it.
        std::string receiverEndTimeMs = "0";
        std::string receiverRetries = "0";
        bool replied = false;
        bool removed = false;  ///< The sender has seen it finished.
    };

    explicit StandInMatches(BackendStandIn& backend);

    std::vector<Match> Matches() const;
    int Version() const;
    /// Answers `op` with this inner text in "[res]" tags from now on, whatever the form.
    void Override(const std::string& op, std::string inner);
    /// Adds a match as if another player had sent it.
    std::string Add(Match match);

private:
    std::string SendMatch(const StandInForm& form);
    std::string SendReply(const StandInForm& form);
    std::string GetList(const StandInForm& form);
    std::string GetDescriptions(const StandInForm& form);
    std::string RemoveFinished(const StandInForm& form);
    /// The overriding answer of `op`, if any. Call with the lock held.
    std::optional<std::string> Overridden(const std::string& op) const;
    Match* Find(std::string_view id);

    BackendStandIn& backend;
    mutable std::mutex lock;
    std::vector<Match> matches;
    std::map<std::string, std::string> overrides;
    int version = 0;
    int nextId = 1;
};

}  // namespace vallundo
