/*
 * Answers the game's leaderboard requests from boards held in memory, which a test can also fill
 * and read directly. The constructor ties operation names to handlers; those for scores check the
 * form, then go through the public AddScore or Board. These two take the lock themselves, so a
 * handler calls them without holding it. Answers go out in "[res]" tags, and a list of rows is
 * encoded in base64 as a whole.
 */
#include "support/stand_in_leaderboards.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/text/string_util.h"
#include "engine/base/text.h"

namespace vallundo {
namespace {

constexpr std::size_t ADD_SCORE_FIELDS = 7;
constexpr std::size_t PAGE_FIELDS = 4;
// Field 0 is the board and field 2 the first wanted player; further ids follow from here, as many
// as there are.
constexpr std::size_t FRIENDS_FIRST_ID = 3;
constexpr std::size_t SCORE_BY_ID_FIELDS = 3;
constexpr int SCORE_DATE = 1'767'225'600;  ///< 2026-01-01.

const StandInArea::Registration REGISTRATION([](BackendStandIn& backend) -> std::unique_ptr<StandInArea> {
    return std::make_unique<StandInLeaderboards>(backend);
});

std::string Decoded(std::string_view field) {
    // Text that does not decode becomes an empty string, so callers go on with an empty name
    // instead of refusing.
    const Result<std::string> text = StringUtil::DecodeFrom64(field);
    return text ? *text : std::string();
}

std::string Row(const StandInLeaderboards::Score& score) {
    // Base64 has no ';' and no '[', so a player's id or alias cannot break up a row or look like
    // "[sep]".
    return fmt::format("{};{};{};{};{}", StringUtil::EncodeTo64(std::string_view(score.playerId)),
                       StringUtil::EncodeTo64(std::string_view(score.alias)), score.score, score.level, score.date);
}

std::string Encoded(std::string_view text) {
    return BackendStandIn::Tagged("[res]", StringUtil::EncodeTo64(text), "[/res]");
}

}  // namespace

StandInLeaderboards::StandInLeaderboards(BackendStandIn& owner) : backend(owner) {
    backend.Serve("lbas2", [this](const StandInForm& form) { return AddScoreOp(form); });
    backend.Serve("lbgs", [this](const StandInForm& form) { return ScoresOp(form); });
    backend.Serve("lbgsf", [this](const StandInForm& form) { return FriendsOp(form); });
    backend.Serve("lbgsid", [this](const StandInForm& form) { return ScoreByIdOp(form); });
    backend.Serve("lbttr", [this](const StandInForm&) {
        const std::scoped_lock hold(lock);
        return BackendStandIn::Tagged("[res]", std::to_string(timeLeft), "[/res]");
    });
    backend.Serve("lta", [this](const StandInForm& form) { return TypeAddOp(form); });
    backend.Serve("ltl", [this](const StandInForm&) { return TypeListOp(); });
}

std::vector<StandInLeaderboards::Score> StandInLeaderboards::Board(const std::string& lbId) const {
    const std::scoped_lock hold(lock);
    const auto found = boards.find(lbId);
    return found != boards.end() ? found->second : std::vector<Score>();
}

void StandInLeaderboards::AddScore(const std::string& lbId, Score score) {
    const std::scoped_lock hold(lock);
    std::vector<Score>& board = boards[lbId];
    const auto same = std::find_if(board.begin(), board.end(),
                                   [&score](const Score& held) { return held.playerId == score.playerId; });
    if (same != board.end()) {
        // A player has one row on a board. Against a held 500, a new 500 or 400 changes nothing,
        // not even the alias or level, while 600 replaces the whole row.
        if (same->score >= score.score) {
            return;
        }
        board.erase(same);
    }
    board.push_back(std::move(score));
    // Ties keep the order in which they came: with A at 500 and B at 300, a new C at 500 lands
    // between them.
    std::stable_sort(board.begin(), board.end(), [](const Score& a, const Score& b) { return a.score > b.score; });
}

void StandInLeaderboards::SetTimeLeft(int seconds) {
    const std::scoped_lock hold(lock);
    timeLeft = seconds;
}

std::string StandInLeaderboards::AddScoreOp(const StandInForm& form) {
    if (!backend.DtHolds(form, ADD_SCORE_FIELDS)) {
        return backend.Refuse("Invalid token");
    }
    const std::vector<std::string_view>& fields = form.Fields();
    const std::optional<int> score = ParseInt(fields[4]);
    const std::optional<int> level = ParseInt(fields[5]);
    if (!score || !level) {
        return backend.Refuse("Invalid score");
    }
    AddScore(Decoded(fields[3]), {Decoded(fields[1]), Decoded(fields[2]), *score, *level, SCORE_DATE});
    return BackendStandIn::Tagged("[res]", "ok", "[/res]");
}

std::string StandInLeaderboards::ScoresOp(const StandInForm& form) const {
    const std::vector<std::string_view>& fields = form.Fields();
    const std::optional<int> start = fields.size() == PAGE_FIELDS ? ParseInt(fields[1]) : std::nullopt;
    const std::optional<int> length = fields.size() == PAGE_FIELDS ? ParseInt(fields[2]) : std::nullopt;
    if (!start || !length || *start < 0 || *length < 0) {
        return backend.Refuse("Invalid page");
    }
    const std::vector<Score> board = Board(Decoded(fields[0]));
    std::string rows;
    // The page stops at the board's end: start 2 and length 3 on four rows give rows 2 and 3, and
    // a start of 4 gives an empty list.
    for (int index = *start; index < *start + *length && index < static_cast<int>(board.size()); ++index) {
        rows += Row(board[static_cast<std::size_t>(index)]) + "[sep]";
    }
    return Encoded(rows);
}

std::string StandInLeaderboards::FriendsOp(const StandInForm& form) const {
    const std::vector<std::string_view>& fields = form.Fields();
    const auto noId = [](std::string_view id) { return id.empty(); };
    // The size test has to come first, as the iterator would otherwise pass the end. Exactly three
    // fields leave no further ids to test and are accepted.
    if (fields.size() < FRIENDS_FIRST_ID || std::any_of(fields.begin() + FRIENDS_FIRST_ID, fields.end(), noId)) {
        return backend.Refuse("Invalid friends");
    }
    std::vector<std::string> wanted{Decoded(fields[2])};
    for (std::size_t index = FRIENDS_FIRST_ID; index < fields.size(); ++index) {
        wanted.push_back(Decoded(fields[index]));
    }
    // This prefix stands before the first row and is sent even when nobody matches. Rows follow
    // the board's order, not that of the ids.
    std::string rows = "desc;";
    for (const Score& score : Board(Decoded(fields[0]))) {
        if (std::find(wanted.begin(), wanted.end(), score.playerId) != wanted.end()) {
            rows += Row(score) + "[sep]";
        }
    }
    return Encoded(rows);
}

std::string StandInLeaderboards::ScoreByIdOp(const StandInForm& form) const {
    if (form.Fields().size() != SCORE_BY_ID_FIELDS || !BackendStandIn::CheckValueHolds(form.Dt())) {
        return backend.Refuse("Invalid check value");
    }
    const std::string player = Decoded(form.Fields()[0]);
    for (const Score& score : Board(Decoded(form.Fields()[1]))) {
        if (score.playerId == player) {
            return BackendStandIn::Tagged("[res]", std::to_string(score.score), "[/res]");
        }
    }
    // An unknown board, a player without a row and a held score of 0 give this same answer.
    return BackendStandIn::Tagged("[res]", "0", "[/res]");
}

std::string StandInLeaderboards::TypeAddOp(const StandInForm& form) {
    const std::string id = form.Param("id");
    if (id.empty()) {
        return backend.Refuse("No id");
    }
    const std::scoped_lock hold(lock);
    // Nothing merges equal ids, so a type added twice is listed twice.
    types.push_back(fmt::format("{};{};{};{};{}", id, form.Param("name"), form.Param("lowToHigh"),
                                form.Param("minScore"), form.Param("maxScore")));
    return BackendStandIn::Tagged("[res]", "ok", "[/res]");
}

std::string StandInLeaderboards::TypeListOp() const {
    const std::scoped_lock hold(lock);
    if (types.empty()) {
        return Encoded("empty");
    }
    std::string rows;
    for (const std::string& type : types) {
        rows += type + "[sep]";
    }
    return Encoded(rows);
}

}  // namespace vallundo
