#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vallundo {

/// A backend of our own for tests: it answers the game's forms over real HTTP on loopback, checks tokens and check
/// values with code of its own, and can be told to misbehave.
class BackendStandIn {
public:
    enum class Mode {
        Answer,   ///< As a healthy backend.
        Stall,    ///< Never answers until it is stopped or told otherwise.
        Cut,      ///< Promises a longer body than it sends, then closes.
        Garble,   ///< Random bytes, tags and all.
        Fail,     ///< HTTP 500 with an error body.
        Huge,     ///< A tagged body far beyond what the game reads.
        Unclosed  ///< A success tag with no end tag.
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
    /// Forms whose token or check value did not hold.
    int Rejected() const { return rejected; }

    /// Whether the check value at the end of a "dt" payload fits the fields before it.
    static bool CheckValueHolds(const std::string& dt);

private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    std::string Answer(const std::string& op, const httplib::Request& request);
    bool TakeToken(const std::string& token);

    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    std::string address;

    mutable std::mutex lock;
    std::condition_variable changed;
    Mode mode = Mode::Answer;
    bool stopping = false;
    std::string startupAnswer;
    std::string date;
    std::string offer;
    std::vector<std::string> operations;
    std::set<std::string> tokens;
    int issued = 0;
    std::atomic<int> rejected = 0;
};

}  // namespace vallundo
