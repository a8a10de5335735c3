// The commands of the leaderboard screen.

#include <fmt/format.h>

#include <algorithm>

#include "drive/commands.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_text.h"
#include "online/leaderboards/game_player.h"
#include "screens/leaderboard/leaderboard_gui.h"

namespace vallundo {
namespace {

constexpr int SAMPLE_SCORE_STEP = 1375;
constexpr int SAMPLE_LEVEL_STEP = 3;

/// Shows that many rows on the open leaderboard, as friends' scores would come after a social login; the player's
/// own row is among them. The top score may be given, for the widest scores a board shows.
Action ParseLeaderboardRows(Arguments& arguments) {
    const int count = arguments.Integer();
    const int top = arguments.IsEmpty() ? count * SAMPLE_SCORE_STEP : arguments.Integer();
    return [count, top](Driver&) -> Status {
        if (!LeaderboardGUI::IsAvailable()) {
            return Fail("There is no leaderboard screen.");
        }
        static constexpr std::string_view NAMES[] = {"Ann", "Bo", "Cid", "Dag", "Eli", "Fen", "Gro", "Hal"};
        std::vector<LeaderboardScoreData> rows;
        for (int index = 0; index < count; ++index) {
            const std::string name = index == 2
                                         ? GamePlayer::PlayerName()
                                         : std::string(NAMES[static_cast<std::size_t>(index) % std::size(NAMES)]);
            rows.push_back({0, 1 + index * SAMPLE_LEVEL_STEP, top - index * SAMPLE_SCORE_STEP, name, ""});
        }
        LeaderboardGUI::Instance()->ShowRows(std::move(rows));
        return Status();
    };
}

/// The leaderboard's message while it shows one; empty otherwise.
Json LeaderboardMessage() {
    if (!LeaderboardGUI::IsAvailable()) {
        return Json("");
    }
    const GUI3DText* text = LeaderboardGUI::Instance()->inviteText.Get();
    return Json(text != nullptr && text->Object().ActiveInHierarchy() ? text->Text : std::string());
}

/// The rows on the leaderboard's shown page.
std::vector<const LeaderboardScoreItem*> ShownRows() {
    std::vector<const LeaderboardScoreItem*> shown;
    for (const LeaderboardScoreItem* row : FindComponents<LeaderboardScoreItem>()) {
        if (row->Object().ActiveInHierarchy() && row->rank && row->username && row->score) {
            shown.push_back(row);
        }
    }
    std::sort(shown.begin(), shown.end(),
              [](const LeaderboardScoreItem* a, const LeaderboardScoreItem* b) { return a->Item.rank < b->Item.rank; });
    return shown;
}

/// The shown rows, top first, each as its texts read "rank name score", joined by ", "; empty without.
Json LeaderboardRows() {
    std::vector<std::string> texts;
    for (const LeaderboardScoreItem* row : ShownRows()) {
        texts.push_back(fmt::format("{} {} {}", row->rank->Text, row->username->Text, row->score->Text));
    }
    return Json(fmt::format("{}", fmt::join(texts, ", ")));
}

/// The score on the player's own shown row; null without one.
Json LeaderboardOwnScore() {
    for (const LeaderboardScoreItem* row : ShownRows()) {
        if (row->Item.playerName == GamePlayer::PlayerName()) {
            return Json(row->Item.score);
        }
    }
    return {};
}

const bool COMMANDS_ADDED = AddCommands({
    {"leaderboardrows",
     "N [TOP]: show N sample rows on the leaderboard screen, the player's own third, from that score",
     ParseLeaderboardRows},
});

const bool FIELDS_ADDED = AddStateFields({
    {"leaderboard_message", LeaderboardMessage},
    {"leaderboard_rows", LeaderboardRows},
    {"leaderboard_own_score", LeaderboardOwnScore},
});

}  // namespace
}  // namespace vallundo
