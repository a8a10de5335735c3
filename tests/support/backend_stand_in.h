#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vallundo {

class BackendStandIn;
class Json;

/// One form as the stand-in received it.
class StandInForm {
public:
    explicit StandInForm(const httplib::Request& request);

    /// The form field of that name, or empty.
    std::string Param(const std::string& name) const;
    /// "dt" as it came, and split at its dots.
    const std::string& Dt() const { return dt; }
    const std::vector<std::string_view>& Fields() const { return fields; }

private:
    const httplib::Request& request;
    std::string dt;
    std::vector<std::string_view> fields;
};

/// A group of operations with the state behind them, such as the leaderboards. Each group's file registers it with
/// a namespace-scope `StandInArea::Registration`, and every stand-in makes its own copy of every group.
class StandInArea {
public:
    using Maker = std::function<std::unique_ptr<StandInArea>(BackendStandIn&)>;

    virtual ~StandInArea() = default;

    /// Adds what this group keeps for the player to the start-up answer of that "sq4" form. It runs on the server's
    /// thread.
    virtual void AddToStartupAnswer(const StandInForm& /*form*/, Json& /*answer*/) {}

    struct Registration {
        explicit Registration(Maker maker);
    };
    static const std::vector<Maker>& Makers();
};

/// A backend of our own for tests: it answers the game's forms over real HTTP on loopback, checks tokens and check
/// values with code of its own, and can be told to misbehave.
class BackendStandIn {
public:
    enum class Mode {
        Answer,      ///< As a healthy backend.
        Stall,       ///< Never answers until it is stopped or told otherwise.
        Cut,         ///< Promises a longer body than it sends, then closes.
        Garble,      ///< Random bytes, tags and all.
        Fail,        ///< HTTP 500 with an error body.
        Huge,        ///< A tagged body far beyond what the game reads.
        Unclosed,    ///< A success tag with no end tag.
        LoseAnswer,  ///< Stores a cloud write, then cuts its answer off; answers all else.
        AnswerLate   ///< Stores a cloud write, then holds its answer until it is stopped or told otherwise.
    };

    /// On that port of the loopback interface; 0 takes a free one.
    explicit BackendStandIn(int port = 0);
    ~BackendStandIn();

    /// "http://127.0.0.1:PORT/corvaluneqvt".
    const std::string& Address() const { return address; }

    void SetMode(Mode mode);
    /// The JSON that "sq4" answers, before it is put in base64.
    void SetStartupAnswer(std::string json);
    /// The inner text of "gd"'s answer, and the offer text that "do" and "dobd" answer.
    void SetDate(std::string date);
    void SetOffer(std::string offer);
    /// The operation codes received, in order.
    std::vector<std::string> Operations() const;
    /// Those heard after the first `count`, sorted: requests under way at once may arrive in either order.
    std::vector<std::string> OperationsSince(std::size_t count) const;
    /// Forms whose token or check value did not hold.
    int Rejected() const { return rejected; }

    /// Whether the check value at the end of a "dt" payload fits the fields before it.
    static bool CheckValueHolds(const std::string& dt);

    /// What an operation answers, given its form; it runs on the server's thread.
    using Operation = std::function<std::string(const StandInForm&)>;
    /// Answers `op` so from now on. Areas call it as they are made.
    void Serve(std::string op, Operation operation);
    /// What a download answers, given the rest of its path: the body, or none for "404 Not Found". It runs on the
    /// server's thread; Stall holds it as it holds the forms.
    using Download = std::function<std::optional<std::string>(const std::string& path)>;
    /// Answers GET requests for "/folder/..." so from now on. Areas call it as they are made.
    void ServeDownloads(const std::string& folder, Download download);
    /// "http://127.0.0.1:PORT".
    const std::string& Root() const { return root; }

    /// The area of that type, which every stand-in has.
    template <class Area>
    Area& Find() const {
        for (const std::unique_ptr<StandInArea>& area : areas) {
            if (auto* found = dynamic_cast<Area*>(area.get())) {
                return *found;
            }
        }
        std::abort();
    }

    /// Spends a token that "gt" issued; false if it was never issued or is spent.
    bool TakeToken(const std::string& token);
    /// Whether a "dt" form has that many fields, a token issued and not spent in its first, and a check value that
    /// holds. Spends the token.
    bool DtHolds(const StandInForm& form, std::size_t fieldCount);
    /// Counts a rejected form and answers the backend's error.
    std::string Refuse(std::string_view reason);
    /// "[begin]inner[end]".
    static std::string Tagged(std::string_view begin, std::string_view inner, std::string_view end);

private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    /// False when the stand-in stopped while it stalled.
    bool WaitWhileStalled();
    bool WaitWhileLate();
    std::string Answer(const std::string& op, const StandInForm& form);
    void ServeStartup();
    /// The start-up answer with what the groups add for the player.
    std::string StartupAnswerFor(const StandInForm& form);

    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    std::string address;
    std::string root;

    mutable std::mutex lock;
    std::condition_variable changed;
    Mode mode = Mode::Answer;
    bool stopping = false;
    std::string startupAnswer;
    std::string date;
    std::string offer;
    std::vector<std::string> operations;
    std::set<std::string> tokens;
    std::map<std::string, Operation, std::less<>> served;
    std::vector<std::unique_ptr<StandInArea>> areas;
    int issued = 0;
    std::atomic<int> rejected = 0;
};

}  // namespace vallundo
