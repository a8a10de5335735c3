/*
 * Keeps friend matches in one list and moves them through their life: sent, then replied, then
 * removed by the sender. The constructor binds five operations, whose handlers check the form,
 * work on the shared list under the lock and answer in "[res]" tags. A list request carries a
 * version, and an equal one gets no lists, so a change that did not raise it would stay unnoticed.
 * A text set with Override replaces the normal answer, but sends, replies and removals still take
 * effect first.
 */
#include "support/stand_in_matches.h"

#include <fmt/format.h>

#include "core/text/date_util.h"
#include "engine/base/text.h"
#include "engine/platform/date_time.h"

namespace vallundo {
namespace {

const StandInArea::Registration REGISTRATION([](BackendStandIn& backend) {
    return std::make_unique<StandInMatches>(backend);
});

constexpr std::size_t SEND_FIELDS = 9;   // token, version, sender, receiver, race, time, runs, description, check
constexpr std::size_t REPLY_FIELDS = 7;  // token, receiver, sender, match, time, runs, check
constexpr std::size_t LIST_FIELDS = 4;   // token, player, version or ids, check

std::string Quoted(std::string_view text) {
    return fmt::format("\"{}\"", text);
}

/// The record as the lists hold it; the description only when asked for.
std::string MatchJson(const StandInMatches::Match& match, bool withDescription) {
    // Doubled braces are how fmt writes a literal brace. The values are quoted first, so times and
    // counts go out as JSON strings.
    return fmt::format(
        R"({{"MatchId": {}, "CreationDate": {}, "DataVersion": {}, "VersusId": {}, "SenderId": {},
            "SenderEndTimeMs": {}, "SenderRetries": {}, "ReceiverId": {}, "ReceiverEndTimeMs": {},
            "ReceiverRetries": {}, "Description": {}}})",
        Quoted(match.id), Quoted(match.creationDate), Quoted(match.dataVersion), Quoted(match.versusId),
        Quoted(match.senderId), Quoted(match.senderEndTimeMs), Quoted(match.senderRetries), Quoted(match.receiverId),
        Quoted(match.receiverEndTimeMs), Quoted(match.receiverRetries),
        Quoted(withDescription ? match.description : std::string()));
}

std::string JsonArray(const std::vector<std::string>& items) {
    return "[" + fmt::format("{}", fmt::join(items, ", ")) + "]";
}

bool Contains(const std::vector<std::string_view>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The handlers capture this, so the object must live for as long as the backend can call them.
StandInMatches::StandInMatches(BackendStandIn& standIn) : backend(standIn) {
    backend.Serve("vms", [this](const StandInForm& form) { return SendMatch(form); });
    backend.Serve("vmsr", [this](const StandInForm& form) { return SendReply(form); });
    backend.Serve("vmgl", [this](const StandInForm& form) { return GetList(form); });
    backend.Serve("vmgd", [this](const StandInForm& form) { return GetDescriptions(form); });
    backend.Serve("vmrf", [this](const StandInForm& form) { return RemoveFinished(form); });
}

std::vector<StandInMatches::Match> StandInMatches::Matches() const {
    const std::scoped_lock hold(lock);
    return matches;
}

int StandInMatches::Version() const {
    const std::scoped_lock hold(lock);
    return version;
}

void StandInMatches::Override(const std::string& op, std::string inner) {
    const std::scoped_lock hold(lock);
    overrides[op] = std::move(inner);
}

// Takes the lock itself, so no caller may hold it. An id or date in the given match is
// overwritten; the first match becomes "match1" and raises the version from 0 to 1.
std::string StandInMatches::Add(Match match) {
    const std::scoped_lock hold(lock);
    match.id = fmt::format("match{}", nextId++);
    match.creationDate = std::to_string(DateUtil::ConvertToInt32(DateTime::UtcNow()));
    matches.push_back(std::move(match));
    ++version;
    return matches.back().id;
}

std::optional<std::string> StandInMatches::Overridden(const std::string& op) const {
    const auto found = overrides.find(op);
    if (found == overrides.end()) {
        return std::nullopt;
    }
    return BackendStandIn::Tagged("[res]", found->second, "[/res]");
}

// The pointer leads into the vector, so it holds only under the lock and until the next match is
// added.
StandInMatches::Match* StandInMatches::Find(std::string_view id) {
    for (Match& match : matches) {
        if (match.id == id) {
            return &match;
        }
    }
    return nullptr;
}

std::string StandInMatches::SendMatch(const StandInForm& form) {
    if (!backend.DtHolds(form, SEND_FIELDS)) {
        return backend.Refuse("Invalid token");
    }
    const std::vector<std::string_view>& fields = form.Fields();
    // Race, time, runs and data version may be empty; only these three are required.
    if (fields[2].empty() || fields[3].empty() || fields[7].empty()) {
        return backend.Refuse("A match needs a sender, a receiver and a description");
    }
    Match match{.dataVersion = std::string(fields[1]),
                .versusId = std::string(fields[4]),
                .senderId = std::string(fields[2]),
                .receiverId = std::string(fields[3]),
                .senderEndTimeMs = std::string(fields[5]),
                .senderRetries = std::string(fields[6]),
                .description = std::string(fields[7])};
    // Add has to run before the lock is taken below: the mutex is not recursive, and locking it
    // twice on one thread could hang.
    const std::string id = Add(std::move(match));
    const std::scoped_lock hold(lock);
    return Overridden("vms").value_or(BackendStandIn::Tagged("[res]", id, "[/res]"));
}

std::string StandInMatches::SendReply(const StandInForm& form) {
    if (!backend.DtHolds(form, REPLY_FIELDS)) {
        return backend.Refuse("Invalid token");
    }
    const std::vector<std::string_view>& fields = form.Fields();
    const std::scoped_lock hold(lock);
    Match* match = Find(fields[3]);
    if (match == nullptr || match->receiverId != fields[1] || match->senderId != fields[2]) {
        return backend.Refuse("No such match to reply");
    }
    // The same reply again, as a client that was not sure of the first, is taken as the first.
    match->receiverEndTimeMs = std::string(fields[4]);
    match->receiverRetries = std::string(fields[5]);
    match->replied = true;
    // A repeated reply raises the version too, so lists fetched before it count as old.
    ++version;
    return Overridden("vmsr").value_or(BackendStandIn::Tagged("[res]", "ok", "[/res]"));
}

std::string StandInMatches::GetList(const StandInForm& form) {
    if (!backend.DtHolds(form, LIST_FIELDS)) {
        return backend.Refuse("Invalid token");
    }
    const std::string player(form.Fields()[1]);
    const std::scoped_lock hold(lock);
    if (const std::optional<std::string> overridden = Overridden("vmgl")) {
        return *overridden;
    }
    // The version is shared by all players: a change between two others also makes this player's
    // copy old. Before the first match it is 0, so a request with "0" is told that nothing
    // changed.
    if (form.Fields()[2] == std::to_string(version)) {
        return BackendStandIn::Tagged("[res]", "SameVersion", "[/res]");
    }
    std::vector<std::string> sent;
    std::vector<std::string> received;
    std::vector<std::string> finished;
    for (const Match& match : matches) {
        // For the sender a match is in one list at a time: sent until the reply, finished after
        // it, and in neither once removed. The receiver sees it only until the reply. The
        // receiver's test stands apart, so an unanswered match sent to oneself appears in both
        // roles.
        if (match.senderId == player && !match.replied) {
            sent.push_back(MatchJson(match, false));
        } else if (match.senderId == player && !match.removed) {
            finished.push_back(MatchJson(match, false));
        }
        if (match.receiverId == player && !match.replied) {
            received.push_back(MatchJson(match, false));
        }
    }
    const std::string list =
        fmt::format(R"({{"PlayerId": {}, "Version": {}, "SentMatches": {}, "ReceivedMatches": {},
                    "FinishedMatches": {}}})",
                    Quoted(player), version, JsonArray(sent), JsonArray(received), JsonArray(finished));
    return BackendStandIn::Tagged("[res]", list, "[/res]");
}

std::string StandInMatches::GetDescriptions(const StandInForm& form) {
    if (!backend.DtHolds(form, LIST_FIELDS)) {
        return backend.Refuse("Invalid token");
    }
    const std::vector<std::string_view> ids = Split(form.Fields()[2], ',');
    const std::scoped_lock hold(lock);
    if (const std::optional<std::string> overridden = Overridden("vmgd")) {
        return *overridden;
    }
    std::vector<std::string> descriptions;
    for (const Match& match : matches) {
        // Ids that are unknown or belong to another receiver are left out without an error.
        if (match.receiverId == form.Fields()[1] && Contains(ids, match.id)) {
            descriptions.push_back(
                fmt::format(R"({{"MatchId": {}, "Description": {}}})", Quoted(match.id), Quoted(match.description)));
        }
    }
    return BackendStandIn::Tagged("[res]", JsonArray(descriptions), "[/res]");
}

std::string StandInMatches::RemoveFinished(const StandInForm& form) {
    if (!backend.DtHolds(form, LIST_FIELDS)) {
        return backend.Refuse("Invalid token");
    }
    const std::vector<std::string_view> ids = Split(form.Fields()[2], ',');
    const std::scoped_lock hold(lock);
    for (Match& match : matches) {
        // Only the sender can remove a match, and only after a reply; other ids are passed over
        // without an error.
        if (match.senderId == form.Fields()[1] && match.replied && Contains(ids, match.id)) {
            match.removed = true;
            // Raised for each match marked, so two ids take version 5 to 7. The match itself stays
            // in what Matches returns.
            ++version;
        }
    }
    return Overridden("vmrf").value_or(BackendStandIn::Tagged("[res]", "ok", "[/res]"));
}

}  // namespace vallundo
