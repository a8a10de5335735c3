/*
 * Builds the payloads of the versus match commands and passes them, with an operation code, a
 * token and the callback, to the CmdTemplate base. Sending, replying and listing have a fixed set
 * of fields and use CallFields. Fetching descriptions and removing matches carry a list of ids, so
 * they go through CallWithIds, which checks the ids, joins them with JoinIds and then calls or
 * refuses.
 */
#include "online/commands/versus_match_commands.h"

#include <optional>

#include "challenges/versus_match_data.h"

namespace vallundo {
namespace {

/// The ids joined by ",", or empty when one of them holds a separator and would shift the payload.
std::optional<std::string> JoinIds(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) {
        // One bad id refuses the whole list, since "1,2" would read as two ids once joined.
        if (BackendFields::HoldsSeparator(id)) {
            return std::nullopt;
        }
        // Compares addresses, not texts, so that only the first element goes without a comma: the
        // ids "7" and "7" give "7,7".
        if (&id != &ids.front()) {
            joined += ',';
        }
        joined += id;
    }
    // An empty list gives an empty text, not nullopt, so the command is still sent.
    return joined;
}

/// Calls `Command` with the player and the joined ids, or refuses.
template <class Command>
void CallWithIds(std::string_view operation, const std::string& playerId, const std::vector<std::string>& ids,
                 const std::string& token, CorvaluneRes cbfn) {
    const std::optional<std::string> joined = JoinIds(ids);
    // The separator test has to be made on each id before joining: the joined text of two ids
    // holds a comma by design and would fail it.
    if (!joined || BackendFields::HoldsSeparator(playerId)) {
        Command::Refuse("A field holds a separator", std::move(cbfn));
        return;
    }
    Command::Call(Command::FormatData({playerId, *joined}), operation, token, std::move(cbfn));
}

}  // namespace

void CmdVersusMatchSendMatch::SendMatch(const std::string& playerId, const VersusMatchData& match,
                                        const std::string& token, CorvaluneRes cbfn) {
    CallFields({std::to_string(match.DataVersion), playerId, match.ReceiverId, match.VersusId,
                std::to_string(match.SenderEndTimeMs), std::to_string(match.SenderRetries),
                match.SerializeDescriptionToBase64()},
               "vms", token, std::move(cbfn));
}

void CmdVersusMatchSendReplyMatch::SendMatchReply(const std::string& playerId, const VersusMatchData& match,
                                                  const std::string& token, CorvaluneRes cbfn) {
    CallFields({playerId, match.SenderId, match.MatchId, std::to_string(match.ReceiverEndTimeMs),
                std::to_string(match.ReceiverRetries)},
               "vmsr", token, std::move(cbfn));
}

void CmdVersusMatchGetList::GetList(const std::string& playerId, int lastVersion, const std::string& token,
                                    CorvaluneRes cbfn) {
    CallFields({playerId, std::to_string(lastVersion)}, "vmgl", token, std::move(cbfn));
}

void CmdVersusMatchGetDescription::GetDescriptions(const std::string& playerId,
                                                   const std::vector<std::string>& matchIds, const std::string& token,
                                                   CorvaluneRes cbfn) {
    // This class derives from the list command's template, so the call occupies the slot that
    // GetList uses.
    CallWithIds<CmdVersusMatchGetDescription>("vmgd", playerId, matchIds, token, std::move(cbfn));
}

void CmdVersusMatchRemoveFinishedMatches::RemoveFinishedMatches(
    const std::string& playerId, const std::vector<std::shared_ptr<VersusMatchData>>& matches, const std::string& token,
    CorvaluneRes cbfn) {
    std::vector<std::string> ids;
    for (const std::shared_ptr<VersusMatchData>& match : matches) {
        // Null entries are skipped; if nothing remains, the command still goes out with an empty
        // id list.
        if (match != nullptr) {
            ids.push_back(match->MatchId);
        }
    }
    CallWithIds<CmdVersusMatchRemoveFinishedMatches>("vmrf", playerId, ids, token, std::move(cbfn));
}

}  // namespace vallundo
