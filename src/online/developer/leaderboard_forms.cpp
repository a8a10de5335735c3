// Forms that a developer adds to a scene to try the leaderboard commands and the report queue by hand. They show
// with --developer.

#include <fmt/format.h>

#include <limits>

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/overlay.h"
#include "engine/scene/fields.h"
#include "online/developer/developer_form.h"
#include "online/leaderboards/leaderboard_manager.h"
#include "online/leaderboards/leaderboard_type_manager.h"
#include "online/reports/mirtel_player_info_manager.h"

namespace vallundo {
namespace {

// The identities sent wherever a form has no field for them.
constexpr std::string_view TEST_DEVICE = "dev-tester";
constexpr std::string_view TEST_PLAYER = "tester-1";
// The starting boxPosY of the two forms that set it in their constructors, which keeps them clear
// of forms left at the default 0.
constexpr int LOWER_FORM_Y = 600;
// Six columns take 660 of the 664 units inside the scores box, which is 680 wide less 8 on each
// side. A wider column or a seventh one there needs a wider box.
constexpr float COLUMN_WIDTH = 110.0f;
/// A row of a form and the gap below it.
constexpr float ROW_PITCH = Overlay::ROW_HEIGHT + 4.0f;
/// The rows of scores are lines of 22 pixels, a little tighter than the controls, with the same gap.
constexpr float SCORE_ROW_HEIGHT = 22.0f;
// 26 units for each score, used only to work out the height of the box; the rows themselves are
// placed by Overlay::NextRow.
constexpr float SCORE_ROW_PITCH = SCORE_ROW_HEIGHT + 4.0f;

// Null while there is no manager. Callers test it before use, so a press without a manager sends
// nothing.
LeaderboardManager* Boards() {
    return LeaderboardManager::IsAvailable() ? LeaderboardManager::Instance() : nullptr;
}

/// Labels side by side on one row.
void Columns(std::initializer_list<std::string_view> texts, float height = Overlay::ROW_HEIGHT) {
    // Takes a single row from the layout and divides it by hand, so the texts share one line: the
    // third label starts 220 units right of the first. Texts are not measured, and a long one gets
    // no more than its 110 units.
    const Rect row = Overlay::NextRow(height);
    float x = row.x;
    for (const std::string_view text : texts) {
        Overlay::Label({x, row.y, COLUMN_WIDTH, row.height}, text);
        x += COLUMN_WIDTH;
    }
}

}  // namespace

/// Fields for a score to add; its buttons are not wired to anything, so its answer never comes.
class MirtelAddScoreTester final : public DeveloperForm {
public:
    /// The form has one page.
    enum class Mode { ADD_SCORE = 0 };

    void DrawDebugOverlay() override {
        BeginBox(320.0f, 260.0f, "Leaderboard Type Manager");
        Field("User Id", userId);
        Field("Leaderboard Id", leaderboardId);
        Field("Score", score);
        Button("Add Score");
        Button("Add Score Offline");
        Label(resultOp);
        EndBox();
        DrawWaiting();
    }

private:
    void OnAnswer(bool ok, const std::string& error) { Answered(ok, error); }

    std::string userId;
    std::string leaderboardId;
    std::string score;
};

/// Queues four item reports and one device report.
class MirtelPlayerInfoTester final : public DeveloperForm {
public:
    static constexpr int ITEMS = 4;
    static constexpr int PRICE_STEP = 100;

    void DrawDebugOverlay() override {
        BeginBox(320.0f, 100.0f, "Player Info Manager");
        // The queue's calls take no callback here, so the form neither starts waiting nor shows a
        // result.
        if (Button("Send Data") && MirtelPlayerInfoManager::IsAvailable()) {
            MirtelPlayerInfoManager& queue = *MirtelPlayerInfoManager::Instance();
            // Items are numbered from 1 and the price follows the number, so the four reports
            // carry prices 100, 200, 300 and 400 and are easy to tell apart.
            for (int item = 1; item <= ITEMS; ++item) {
                queue.AddItemBuyInfo(std::string(TEST_DEVICE), item, item * PRICE_STEP);
            }
            queue.AddDevInfo(std::string(TEST_DEVICE), "platform", "model", "1");
        }
        EndBox();
    }
};

/// The platform services' buttons, which have nothing to drive on this platform.
class LeaderboardGCTester final : public DeveloperForm {
public:
    void DrawDebugOverlay() override {
        BeginBox(320.0f, 140.0f, "Game Center Tester");
        Button("Login");
        Button("Show Leaderboards");
        Button("Get Leaderboards");
        Button("Get Leaderboards Friends");
        EndBox();
    }

private:
    /// What a query of the platform's boards would answer. The buttons ask nothing: the platform's own screens do.
    void OnScores(bool finishOk, const std::vector<GameLeaderboard>* lb) const {
        if (!finishOk) {
            Log::Info("finishOK is false");
        } else if (lb == nullptr) {
            Log::Info("lb is null");
        } else if (lb->empty()) {
            Log::Info("lb.Count is zero");
        }
    }
};

/// A page of a board, or the friends' scores, listed row by row.
class LeaderboardGetTester final : public DeveloperForm {
public:
    /// The form has one page.
    enum class Mode { GET_SCORES = 0 };

    LeaderboardGetTester() { boxPosY = LOWER_FORM_Y; }

    void DrawDebugOverlay() override {
        // The title, the toggle, three labelled fields, the column heads, two buttons and the result: eleven rows
        // beside the score rows.
        constexpr int FIXED_ROWS = 11;
        // The first ROW_HEIGHT covers the title strip, below which BeginBox starts its rows. Each
        // score then adds 26, so an answer of ten rows makes the box 260 taller. A control added
        // to this form has to be counted in FIXED_ROWS too.
        const float height = Overlay::ROW_HEIGHT + ROW_PITCH * static_cast<float>(FIXED_ROWS) +
                             SCORE_ROW_PITCH * static_cast<float>(rows.size());
        BeginBox(680.0f, height, "Leaderboard Manager");
        // Chooses which query GetScores sends; the rows already listed stay until the next answer.
        Overlay::Toggle(Overlay::NextRow(), friends, "Friends");
        Field("Leaderboard Id", leaderboardId);
        Field("Start Pos", startPos);
        Field("Page Len", pageLen);
        Columns({"Pos", "Leaderboard Id", "Player Id", "Score", "Date", "IsFriend"});
        for (const GameLeaderboard& row : rows) {
            // Each row's own board: the game's server names none.
            Columns({std::to_string(row.rank), row.category, row.playerId, std::to_string(row.score), row.date.ToText(),
                     "false"},
                    SCORE_ROW_HEIGHT);
        }
        if (Button("Get Scores")) {
            GetScores();
        }
        // Independent of the fields above: it asks for the fixed test player on the board "score".
        // The answer goes to the log alone, so neither the waiting bar nor the listed rows change.
        if (Button("Get Score By Id") && Boards() != nullptr) {
            Boards()->GetScoreById(std::string(TEST_PLAYER), "score", [](bool ok, int score) {
                Log::Info("GetScoreById res: {} score: {}", StringUtil::ToString(ok), score);
            });
        }
        Label(resultOp);
        EndBox();
        DrawWaiting();
    }

private:
    void GetScores() {
        if (Boards() == nullptr) {
            return;
        }
        // Empty fields fall back to start 0 and length 10 without changing what the field shows.
        // Text that does not parse leaves the optional empty, and the request is not sent.
        const std::optional<int> start = ParseInt(startPos.empty() ? "0" : startPos);
        const std::optional<int> length = ParseInt(pageLen.empty() ? "10" : pageLen);
        if (!start || !length) {
            Log::Warning("LeaderboardGetTester. The start and the length must be whole numbers.");
            return;
        }
        // Waiting begins only once the input has passed, so a refused press doesn't leave the bar
        // on the screen. It also comes before the query, so that an answer given inside the call
        // would still end it.
        StartWaiting();
        const CorvaluneGetScoresRes answer{this, &LeaderboardGetTester::OnScores};
        // The friends query names a fixed player and four fixed friends and takes neither start
        // nor length, yet both fields must still parse to get this far. Both queries cover the
        // day's scores and answer through the same handler.
        if (friends) {
            Boards()->GetScoresFriends(leaderboardId, LeaderboardTime::DAY, std::string(TEST_PLAYER),
                                       std::vector<std::string>{"tester-2", "tester-3", "tester-4", "tester-5"},
                                       answer);
        } else {
            Boards()->GetScores(leaderboardId, *start, *length, LeaderboardTime::DAY, answer);
        }
    }

    void OnScores(bool ok, const std::vector<GameLeaderboard>& answer) {
        Answered(ok, "");
        // This answer brings no reason, so the text that Answered builds from an empty error is
        // replaced by a shorter one. The order matters: Answered writes resultOp as well.
        resultOp = ok ? "Ok" : "Error.";
        // Copied, because the rows are drawn again on later frames, after the reference has gone.
        // A failed answer replaces the old rows too, with whatever it carries.
        rows = answer;
    }

    bool friends = false;
    std::string leaderboardId;
    // Kept as typed and parsed only when the button is pressed, so a half-typed number does no
    // harm while the form is drawn.
    std::string startPos;
    std::string pageLen;
    // The last answer's rows; their number also sets the height of the box on the next draw.
    std::vector<GameLeaderboard> rows;
};

/// Queues eight queries in a row, to watch the queue and its caches in the log.
class LeaderboardQueueCommands final : public DeveloperForm {
public:
    LeaderboardQueueCommands() { boxPosY = LOWER_FORM_Y; }

    void DrawDebugOverlay() override {
        BeginBox(320.0f, 60.0f, "");
        if (Button("Send Commands") && Boards() != nullptr) {
            SendCommands(*Boards());
        }
        EndBox();
    }

private:
    static void SendCommands(LeaderboardManager& boards) {
        // One friends query, one page of scores, three queries for the same player's score and
        // three for the time left. The repeats ask exactly what was asked before, some with other
        // queries between them and the last two back to back, so the log can show how each kind of
        // repeat is treated.
        const std::string player(TEST_PLAYER);
        boards.GetScoresFriends(
            "score", LeaderboardTime::ALL_TIME, player, std::vector<std::string>{"tester-2", "tester-3"},
            [](bool ok, const std::vector<GameLeaderboard>& rows) {
                Log::Info("onGetScoresFriends. res: {} lbs: {}", StringUtil::ToString(ok), rows.size());
            });
        // Named because it is passed three times, as is timeLeft. Like the other lambdas here it
        // captures nothing, so a late answer doesn't depend on this form still being there.
        const CorvaluneGetScoreByIdRes byId = [](bool ok, int score) {
            Log::Info("onGetScoreByIdRes. res: {} score: {}", StringUtil::ToString(ok), score);
        };
        const CorvaluneGetTimeLeftToResetRes timeLeft = [](bool ok, TimeSpan left) {
            Log::Info("onGetTimeLeftToResetRes. res: {} ts: {}", StringUtil::ToString(ok), left.WholeSeconds());
        };
        boards.GetScoreById(player, "score", byId);
        boards.GetScores("score", 0, 10, LeaderboardTime::ALL_TIME,
                         [](bool ok, const std::vector<GameLeaderboard>& rows) {
                             Log::Info("onGetScoresRes. res: {} lbs: {}", StringUtil::ToString(ok), rows.size());
                         });
        boards.GetScoreById(player, "score", byId);
        boards.GetTimeLeftToReset(timeLeft);
        boards.GetScoreById(player, "score", byId);
        boards.GetTimeLeftToReset(timeLeft);
        boards.GetTimeLeftToReset(timeLeft);
    }
};

/// Reports one score.
class LeaderboardTester final : public DeveloperForm {
public:
    /// The form has one page.
    enum class Mode { ADD_SCORE = 0 };

    // Sent with each score, as the form has no field for the level.
    static constexpr int TEST_LEVEL = 2;

    void DrawDebugOverlay() override {
        BeginBox(320.0f, 300.0f, "Leaderboard Type Manager");
        Field("User Id", userId);
        Field("Player Alias", playerAlias);
        Field("Leaderboard Id", leaderboardId);
        Field("Score", score);
        if (Button("Add Score") && Boards() != nullptr) {
            // An empty field counts as a score of 0 and skips the parser. Text that does not parse
            // gives no value, which is warned about and not sent.
            const std::optional<int> value = score.empty() ? 0 : ParseInt(score);
            if (!value) {
                Log::Warning("LeaderboardTester. The score must be a whole number.");
            } else {
                // Raised before the report goes out, so an answer given inside the call would
                // still take the bar down.
                StartWaiting();
                Boards()->ReportScore(userId, playerAlias, leaderboardId, *value, TEST_LEVEL,
                                      {this, &LeaderboardTester::OnAnswer});
            }
        }
        Label(resultOp);
        EndBox();
        DrawWaiting();
    }

private:
    // Ends the wait and puts the outcome in resultOp, which the form draws below its button.
    void OnAnswer(bool ok, const std::string& error) { Answered(ok, error); }

    std::string userId;
    std::string playerAlias;
    std::string leaderboardId;
    std::string score;
};

/// Defines a board on the server, or lists the defined ones.
class LeaderboardTypeTester final : public DeveloperForm {
public:
    // The page on show. START leads to ADD and LIST, and their Close and Cancel buttons lead back
    // to START.
    enum class Mode { START = 0, ADD = 1, REMOVE = 2, LIST = 3 };

    void DrawDebugOverlay() override {
        BeginBox(780.0f, 420.0f, "Leaderboard Type Manager");
        // Chosen once for each draw, so a button that changes mode finishes the current page first
        // and the new page appears on the next draw.
        switch (mode) {
            case Mode::START:
                DrawStart();
                break;
            case Mode::ADD:
                DrawAdd();
                break;
            case Mode::LIST:
                DrawList();
                break;
            case Mode::REMOVE:
                break;
        }
        EndBox();
        DrawWaiting();
    }

private:
    void DrawStart() {
        if (Button("Add Leaderboard")) {
            mode = Mode::ADD;
            // Without this the page would open on the result of the previous save instead of the
            // fields. The fields themselves keep their text from last time.
            saved = false;
        }
        if (Button("List Leaderboards")) {
            mode = Mode::LIST;
            // The list is requested on entry, so the page normally needs no further press. If
            // there is no manager nothing is sent, and until a first answer has come the page
            // offers the request button.
            List();
        }
    }

    void DrawAdd() {
        // After a save has gone out the page shows only its result; the early return keeps the
        // fields and the Save button away, so the same board isn't sent twice by a second press.
        if (saved) {
            Label(fmt::format("Result: {}", resultOp));
            if (Button("Close")) {
                mode = Mode::START;
            }
            return;
        }
        Field("Id", id);
        Label("Id of the leaderboard (String)");
        Field("Name", name);
        Label("Friendly name (String)");
        Overlay::Toggle(Overlay::NextRow(), lowToHigh, "Low To High");
        Label("Leaderboard sort");
        Field("Min Score", minScore);
        Field("Max Score (-1 no filter)", maxScore);
        Label("Empty or -1 means no filter.");
        if (Button("Save")) {
            Save();
        }
        if (Button("Cancel")) {
            mode = Mode::START;
        }
    }

    void DrawList() {
        // Once an answer has come the table takes the button's place for good, even after a
        // failure. A fresh list is then requested by closing the page and opening it again.
        if (!listed) {
            if (Button("Get All Leaderboards Defs")) {
                List();
            }
        } else {
            Columns({"Id", "Name", "LtH", "Min Score", "Max Score", "Score Prefix", "Score Sufix"});
            for (const LeaderboardType& type : types) {
                Columns({type.id, type.name, StringUtil::ToString(type.lowToHigh), fmt::format("{}", type.minScore),
                         fmt::format("{}", type.maxScore), type.scorePrefix, type.scoreSufix});
            }
            Label(resultOp);
        }
        if (Button("Close")) {
            mode = Mode::START;
        }
    }

    void Save() {
        // An empty bound becomes the lowest or the highest int, which no int score can lie beyond.
        // With the minimum empty and a maximum of 500, for example, every score up to 500 is in
        // range.
        const std::optional<int> low = minScore.empty() ? std::numeric_limits<int>::min() : ParseInt(minScore);
        const std::optional<int> high = maxScore.empty() ? std::numeric_limits<int>::max() : ParseInt(maxScore);
        if (!low || !high || !LeaderboardTypeManager::IsAvailable()) {
            Log::Warning("LeaderboardTypeTester. The scores must be whole numbers.");
            return;
        }
        StartWaiting();
        // Set only after the checks, so a refused save stays on the fields, where the text can be
        // corrected.
        saved = true;
        LeaderboardTypeManager::Instance()->Add(id, name, lowToHigh, *low, *high,
                                                {this, &LeaderboardTypeTester::OnSaved});
    }

    void List() {
        if (!LeaderboardTypeManager::IsAvailable()) {
            return;
        }
        StartWaiting();
        LeaderboardTypeManager::Instance()->List({this, &LeaderboardTypeTester::OnList});
    }

    void OnSaved(bool ok, const std::string& error) { Answered(ok, error); }

    void OnList(bool ok, const std::vector<LeaderboardType>* list) {
        Answered(ok, "");
        // As this answer has no error text, the result is rewritten after Answered has set it.
        resultOp = ok ? "Ok" : "Error.";
        listed = true;
        // A null list is taken as an empty one. The types are copied so that later draws don't
        // rely on the caller's list staying alive.
        types = list != nullptr ? *list : std::vector<LeaderboardType>();
    }

    Mode mode = Mode::START;
    bool saved = false;
    // True from the first answer on, whether it succeeded or not; nothing sets it back.
    bool listed = false;
    std::string id;
    std::string name;
    bool lowToHigh = false;
    std::string minScore;
    std::string maxScore;
    std::vector<LeaderboardType> types;
};

REGISTER_COMPONENT(MirtelAddScoreTester);
REGISTER_COMPONENT(MirtelPlayerInfoTester);
REGISTER_COMPONENT(LeaderboardGCTester);
REGISTER_COMPONENT(LeaderboardGetTester);
REGISTER_COMPONENT(LeaderboardQueueCommands);
REGISTER_COMPONENT(LeaderboardTester);
REGISTER_COMPONENT(LeaderboardTypeTester);

}  // namespace vallundo
