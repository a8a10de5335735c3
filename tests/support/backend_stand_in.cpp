#include "support/backend_stand_in.h"

#include <httplib.h>

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "core/text/date_util.h"
#include "core/text/string_util.h"
#include "engine/base/text.h"
#include "engine/data/json.h"

namespace vallundo {
namespace {

// The one operation code that LoseAnswer and AnswerLate treat specially; Handle answers all others
// normally in those modes.
constexpr std::string_view CLOUD_WRITE = "wr";

constexpr std::size_t LARGEST_FORM = std::size_t{1} << 20;  ///< Bytes of a form that the stand-in reads.

constexpr std::size_t HUGE_BODY = std::size_t{8} << 20;
constexpr std::size_t GARBLE_BODY = 4096;
// Counts the token in front and the check value at the end, as DtHolds does.
constexpr std::size_t DT_FIELDS_STARTUP = 7;

// The list is made on first use because registrations run while namespace-scope objects are
// initialised, and the order of that between source files is not fixed.
std::vector<StandInArea::Maker>& AreaMakers() {
    static std::vector<StandInArea::Maker> makers;
    return makers;
}

}  // namespace

// The fields are views into the member `dt`, which is why the header declares it before them. The
// request is held by reference, so a form must not outlive it.
StandInForm::StandInForm(const httplib::Request& request)
    : request(request), dt(request.get_param_value("dt")), fields(Split(dt, '.')) {}

std::string StandInForm::Param(const std::string& name) const {
    return request.get_param_value(name);
}

StandInArea::Registration::Registration(Maker maker) {
    AreaMakers().push_back(std::move(maker));
}

const std::vector<StandInArea::Maker>& StandInArea::Makers() {
    return AreaMakers();
}

BackendStandIn::BackendStandIn(int port) : server(std::make_unique<httplib::Server>()) {
    // Today's sale, by the clock of the game that made it.
    const DateTime today = DateTime::UtcNow();
    // Padding keeps eight digits: month 3 and day 5 end the text with "0305".
    date = fmt::format("{:04}{:02}{:02}", today.Year(), today.Month(), today.Day());
    // The offer copies the date as it is now; a later SetDate changes neither it nor the start-up
    // answer.
    offer = date + ";3;25;-1";
    // Doubled braces are fmt's way of writing a literal brace, so the result is a plain JSON
    // object.
    startupAnswer =
        fmt::format(R"({{"serverDate": "{}", "dailyOffer": "{}", "timeLeftToResetLeaderboardsInSeconds": 3600,
        "interstitialsEnabled": 1, "priceMultiplier": 1}})",
                    DateUtil::ConvertToStringWithSeconds(today), offer);
    // Comes before the areas, so an area that serves the same code replaces the start-up
    // operation.
    ServeStartup();
    // The areas may call Serve and ServeDownloads here: the server object exists, the mutex is
    // free, and no request can arrive yet.
    for (const StandInArea::Maker& make : StandInArea::Makers()) {
        areas.push_back(make(*this));
    }
    // The form is read here rather than by the library, which refuses forms beyond 8 KB: a friend's match carries its
    // whole recorded run in one field.
    server->Post("/corvaluneqvt", [this](const httplib::Request& request, httplib::Response& response,
                                         const httplib::ContentReader& content) {
        std::string body;
        content([&body](const char* data, std::size_t length) {
            body.append(data, length);
            return body.size() <= LARGEST_FORM;
        });
        // The handler gets the request as const, so the parsed fields go into a copy. It lives
        // until Handle returns, as StandInForm's reference needs.
        httplib::Request form = request;
        httplib::detail::parse_query_text(body, form.params);
        Handle(form, response);
    });
    // One request per connection, so that no server thread lingers on an idle connection waiting
    // for another.
    server->set_keep_alive_max_count(1);
    const int bound = port == 0                                 ? server->bind_to_any_port("127.0.0.1")
                      : server->bind_to_port("127.0.0.1", port) ? port
                                                                : -1;
    // A failed bind leaves the address empty, by which a caller can tell, and starts no thread.
    if (bound < 0) {
        return;
    }
    root = fmt::format("http://127.0.0.1:{}", bound);
    address = root + "/corvaluneqvt";
    listener = std::thread([this] { server->listen_after_bind(); });
    // Once the constructor returns, the server is running. This also keeps the destructor's stop()
    // from coming before the listening loop has begun.
    while (!server->is_running()) {
        std::this_thread::yield();
    }
}

BackendStandIn::~BackendStandIn() {
    {
        // Set under the mutex, so a waiting request cannot check the flag, miss the change and
        // then sleep through the notification.
        const std::scoped_lock hold(lock);
        stopping = true;
    }
    // Held requests must wake before the join, because the listener ends only when the server's
    // threads have finished their handlers.
    changed.notify_all();
    server->stop();
    if (listener.joinable()) {
        listener.join();
    }
}

// Wakes every held request; each checks its own condition again, so setting Stall once more leaves
// stalled ones waiting.
void BackendStandIn::SetMode(Mode newMode) {
    {
        const std::scoped_lock hold(lock);
        mode = newMode;
    }
    changed.notify_all();
}

void BackendStandIn::SetStartupAnswer(std::string json) {
    const std::scoped_lock hold(lock);
    startupAnswer = std::move(json);
}

void BackendStandIn::SetDate(std::string text) {
    const std::scoped_lock hold(lock);
    date = std::move(text);
}

void BackendStandIn::SetOffer(std::string text) {
    const std::scoped_lock hold(lock);
    offer = std::move(text);
}

std::vector<std::string> BackendStandIn::Operations() const {
    const std::scoped_lock hold(lock);
    return operations;
}

std::vector<std::string> BackendStandIn::OperationsSince(std::size_t count) const {
    std::vector<std::string> since = Operations();
    // The minimum makes a count beyond the record give an empty list. With "gt", "sq4", "gd"
    // recorded, a count of 1 gives "gd", "sq4".
    since.erase(since.begin(), since.begin() + static_cast<std::ptrdiff_t>(std::min(count, since.size())));
    std::ranges::sort(since);
    return since;
}

// The last field must decode to 12 characters. Those at 3 to 5 hold, in decimal, the XOR of the
// bytes at even positions before the last dot, and those at 9 to 11 that of the odd positions. For
// "abcd", 'a' ^ 'c' is 2 and 'b' ^ 'd' is 6, so the two groups must read as 2 and 6.
bool BackendStandIn::CheckValueHolds(const std::string& dt) {
    const std::size_t last = dt.rfind('.');
    if (last == std::string::npos) {
        return false;
    }
    const Result<std::string> digits = StringUtil::DecodeFrom64(std::string_view(dt).substr(last + 1));
    if (!digits || digits->size() != 12) {
        return false;
    }
    const std::string_view head = std::string_view(dt).substr(0, last);
    unsigned even = 0;
    unsigned odd = 0;
    // Bytes are taken in pairs; when the length is odd, the last byte enters neither sum.
    for (std::size_t i = 0; i + 1 < head.size(); i += 2) {
        even ^= static_cast<unsigned char>(head[i]);
        odd ^= static_cast<unsigned char>(head[i + 1]);
    }
    return ParseInt(digits->substr(3, 3)) == static_cast<int>(even) &&
           ParseInt(digits->substr(9, 3)) == static_cast<int>(odd);
}

bool BackendStandIn::TakeToken(const std::string& token) {
    const std::scoped_lock hold(lock);
    // Checking and spending are one step under the mutex, so two requests with the same token
    // cannot both pass.
    return tokens.erase(token) == 1;
}

bool BackendStandIn::DtHolds(const StandInForm& form, std::size_t fieldCount) {
    // The order matters: a wrong field count fails before the first field is read and leaves the
    // token unspent, while a wrong check value is found only after the token is spent.
    return form.Fields().size() == fieldCount && TakeToken(std::string(form.Fields()[0])) && CheckValueHolds(form.Dt());
}

std::string BackendStandIn::Refuse(std::string_view reason) {
    ++rejected;
    return Tagged("[err]", reason, "[/err]");
}

std::string BackendStandIn::Tagged(std::string_view begin, std::string_view inner, std::string_view end) {
    return fmt::format("{}{}{}", begin, inner, end);
}

// Takes the mutex, so the caller must not hold it. A second function for the same code replaces
// the first.
void BackendStandIn::Serve(std::string op, Operation operation) {
    const std::scoped_lock hold(lock);
    served[std::move(op)] = std::move(operation);
}

void BackendStandIn::ServeDownloads(const std::string& folder, Download download) {
    // The pattern captures all that follows the folder: "/folder/a/b" asks the download for "a/b".
    // Of the modes only Stall affects these requests, and they do not appear in Operations.
    server->Get("/" + folder + "/(.*)", [this, download](const httplib::Request& request, httplib::Response& response) {
        if (!WaitWhileStalled()) {
            return;
        }
        const std::optional<std::string> body = download(request.matches[1].str());
        if (!body) {
            response.status = 404;
            return;
        }
        response.set_content(*body, "application/octet-stream");
    });
}

bool BackendStandIn::WaitWhileLate() {
    std::unique_lock hold(lock);
    changed.wait(hold, [this] { return stopping || mode != Mode::AnswerLate; });
    return !stopping;
}

bool BackendStandIn::WaitWhileStalled() {
    std::unique_lock hold(lock);
    changed.wait(hold, [this] { return stopping || mode != Mode::Stall; });
    return !stopping;
}

// Reads the mode once, under the mutex, so a change during the request affects only requests that
// are being held.
void BackendStandIn::Handle(const httplib::Request& request, httplib::Response& response) {
    const std::string op = request.get_param_value("op");
    Mode now;
    std::size_t count = 0;
    {
        std::unique_lock hold(lock);
        // Recorded before any wait, so a test can see a request that is still stalled.
        operations.push_back(op);
        now = mode;
        count = operations.size();
        if ((now == Mode::LoseAnswer || now == Mode::AnswerLate) && op != CLOUD_WRITE) {
            now = Mode::Answer;
        }
        if (now == Mode::Stall) {
            // The wait frees the mutex while it lasts. A form released from it ends without its
            // operation having run, whether by a new mode or by the stop.
            changed.wait(hold, [this] { return stopping || mode != Mode::Stall; });
            return;
        }
    }
    switch (now) {
        case Mode::Answer:
        // Stall has already returned above; the label keeps the switch complete.
        case Mode::Stall:
            response.set_content(Answer(op, StandInForm(request)), "text/html");
            return;
        case Mode::Cut:
            // Promises 1000 bytes, writes 8, and ends the transfer by returning false.
            response.set_content_provider(1000, "text/html", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("[res]abc", 8);
                return false;
            });
            return;
        case Mode::Garble: {
            // Seeded by the request's place in the record, so the same sequence of requests gets
            // the same noise in every run.
            std::mt19937 bits(static_cast<unsigned>(count));
            std::string noise(GARBLE_BODY, '\0');
            for (char& byte : noise) {
                byte = static_cast<char>(bits());
            }
            response.set_content(noise, "application/octet-stream");
            return;
        }
        case Mode::Fail:
            response.status = 500;
            response.set_content("[err]Internal error[/err]", "text/html");
            return;
        case Mode::Huge:
            response.set_content("[res]" + std::string(HUGE_BODY, 'A') + "[/res]", "text/html");
            return;
        case Mode::Unclosed:
            response.set_content("[res]QUJD", "text/html");
            return;
        case Mode::LoseAnswer:
            // The operation runs for its effect, such as the stored write, and its text is
            // dropped.
            Answer(op, StandInForm(request));
            response.set_content_provider(1000, "text/html",
                                          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        case Mode::AnswerLate: {
            std::string answer = Answer(op, StandInForm(request));
            if (WaitWhileLate()) {
                response.set_content(answer, "text/html");
            }
            return;
        }
    }
}

std::string BackendStandIn::Answer(const std::string& op, const StandInForm& form) {
    // Copied out under the mutex and called after its release, because operations such as "gt"
    // lock the same mutex, which is not recursive. An unregistered code leaves it empty and is
    // refused.
    Operation operation;
    {
        const std::scoped_lock hold(lock);
        const auto found = served.find(op);
        if (found != served.end()) {
            operation = found->second;
        }
    }
    return operation ? operation(form) : Refuse("Unknown operation");
}

std::string BackendStandIn::StartupAnswerFor(const StandInForm& form) {
    std::string answer;
    {
        const std::scoped_lock hold(lock);
        answer = startupAnswer;
    }
    // An answer that a test made unreadable on purpose goes out as it is.
    Result<Json> json = Json::Parse(answer);
    if (!json || !json->IsObject()) {
        return answer;
    }
    // Needs no mutex: the list is complete before the listener starts and does not change
    // afterwards.
    for (const std::unique_ptr<StandInArea>& area : areas) {
        area->AddToStartupAnswer(form, *json);
    }
    return json->ToText();
}

void BackendStandIn::ServeStartup() {
    Serve("gt", [this](const StandInForm&) {
        const std::scoped_lock hold(lock);
        const std::string token = fmt::format("tk{:06}", ++issued);
        tokens.insert(token);
        return Tagged("[res]", token, "[/res]");
    });
    Serve("gd", [this](const StandInForm&) {
        const std::scoped_lock hold(lock);
        return Tagged("[date]", date, "[/date]");
    });
    Serve("do", [this](const StandInForm& form) {
        // Must come before the lock below, since TakeToken locks the same mutex.
        if (!TakeToken(form.Param("tk"))) {
            return Refuse("Invalid token");
        }
        const std::scoped_lock hold(lock);
        return Tagged("[do]", StringUtil::EncodeTo64(std::string_view(offer)), "[/do]");
    });
    Serve("sq4", [this](const StandInForm& form) {
        if (!DtHolds(form, DT_FIELDS_STARTUP)) {
            return Refuse("Invalid token");
        }
        return Tagged("[res]", StringUtil::EncodeTo64(std::string_view(StartupAnswerFor(form))), "[/res]");
    });
    Serve("dobd", [this](const StandInForm& form) {
        const std::vector<std::string_view>& fields = form.Fields();
        const Result<std::string> day =
            fields.size() == 3 ? StringUtil::DecodeFrom64(fields[1]) : Result<std::string>(Fail("no day"));
        // DtHolds comes last, so a form whose day cannot be read is refused with its token
        // unspent. The size check above guards the access to the second field.
        if (!day || DateUtil::ConvertToDateTime(*day) == DateTime::Min() || !DtHolds(form, 3)) {
            return Refuse("Invalid token");
        }
        const std::scoped_lock hold(lock);
        return Tagged("[do]", StringUtil::EncodeTo64(std::string_view(offer)), "[/do]");
    });
}

}  // namespace vallundo
