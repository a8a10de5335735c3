#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/commands/cmd_template.h"

namespace vallundo {

class VersusMatchData;

/// Sends a raced match to a friend ("vms"): version, sender, receiver, definition, time, runs and the description.
/// The answer is the backend's id of the new match.
class CmdVersusMatchSendMatch final : public CmdTemplate<CmdVersusMatchSendMatch> {
public:
    static constexpr std::string_view NAME = "CmdVersusMatchSendMatch";

    static void SendMatch(const std::string& playerId, const VersusMatchData& match, const std::string& token,
                          CorvaluneRes cbfn);
    /// A hook for a local copy of the match; nothing keeps one.
    static void SaveToTempLocation(const VersusMatchData&) {}
};

/// Answers a received match ("vmsr") with the receiver's best time and runs. The answer text is not read.
class CmdVersusMatchSendReplyMatch final : public CmdTemplate<CmdVersusMatchSendReplyMatch> {
public:
    static constexpr std::string_view NAME = "CmdVersusMatchSendReplyMatch";

    static void SendMatchReply(const std::string& playerId, const VersusMatchData& match, const std::string& token,
                               CorvaluneRes cbfn);
    /// A hook for a local copy of the match; nothing keeps one.
    static void SaveToTempLocation(const VersusMatchData&) {}
};

/// The player's match lists ("vmgl") unless the backend holds the same version: then "SameVersion".
class CmdVersusMatchGetList final : public CmdTemplate<CmdVersusMatchGetList> {
public:
    static constexpr std::string_view NAME = "CmdVersusMatchGetList";

    /// `lastVersion` is the held list's version, -1 for none.
    static void GetList(const std::string& playerId, int lastVersion, const std::string& token, CorvaluneRes cbfn);
    /// A hook for a local copy of the list; nothing keeps one.
    static std::shared_ptr<VersusMatchData> LoadFromTempLocation() { return nullptr; }
};

/// The descriptions of received matches ("vmgd"): a JSON array of objects with "MatchId" and "Description". It shares
/// the list command's slot and log name.
class CmdVersusMatchGetDescription final : public CmdTemplate<CmdVersusMatchGetList> {
public:
    /// An id that holds "." or "," would shift the payload: such a command fails.
    static void GetDescriptions(const std::string& playerId, const std::vector<std::string>& matchIds,
                                const std::string& token, CorvaluneRes cbfn);
};

/// Drops matches that the player has seen finished ("vmrf"). The answer text is not read.
class CmdVersusMatchRemoveFinishedMatches final : public CmdTemplate<CmdVersusMatchRemoveFinishedMatches> {
public:
    static constexpr std::string_view NAME = "CmdVersusMatchRemoveFinishedMatches";

    static void RemoveFinishedMatches(const std::string& playerId,
                                      const std::vector<std::shared_ptr<VersusMatchData>>& matches,
                                      const std::string& token, CorvaluneRes cbfn);
    /// A hook for a local copy of the matches; nothing keeps one.
    static void DeleteTempLocation() {}
};

}  // namespace vallundo
