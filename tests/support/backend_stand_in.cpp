#include "support/backend_stand_in.h"

#include <httplib.h>

#include <fmt/format.h>

#include <random>

#include "core/text/date_util.h"
#include "core/text/string_util.h"
#include "engine/base/text.h"

namespace vallundo {
namespace {

constexpr std::size_t HUGE_BODY = std::size_t{8} << 20;
constexpr std::size_t GARBLE_BODY = 4096;
constexpr std::size_t DT_FIELDS_STARTUP = 7;

std::string Tagged(std::string_view begin, std::string_view inner, std::string_view end) {
    return fmt::format("{}{}{}", begin, inner, end);
}

}  // namespace

BackendStandIn::BackendStandIn(int port) : server(std::make_unique<httplib::Server>()) {
    // Today's sale, by the clock of the game that made it.
    const DateTime today = DateTime::UtcNow();
    date = fmt::format("{:04}{:02}{:02}", today.Year(), today.Month(), today.Day());
    offer = date + ";3;25;-1";
    startupAnswer =
        fmt::format(R"({{"serverDate": "{}", "dailyOffer": "{}", "timeLeftToResetLeaderboardsInSeconds": 3600,
        "interstitialsEnabled": 1, "priceMultiplier": 1}})",
                    DateUtil::ConvertToStringWithSeconds(today), offer);
    server->Post("/corvaluneqvt",
                 [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); });
    server->set_keep_alive_max_count(1);
    const int bound = port == 0                                 ? server->bind_to_any_port("127.0.0.1")
                      : server->bind_to_port("127.0.0.1", port) ? port
                                                                : -1;
    if (bound < 0) {
        return;
    }
    address = fmt::format("http://127.0.0.1:{}/corvaluneqvt", bound);
    listener = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running()) {
        std::this_thread::yield();
    }
}

BackendStandIn::~BackendStandIn() {
    {
        const std::scoped_lock hold(lock);
        stopping = true;
    }
    changed.notify_all();
    server->stop();
    if (listener.joinable()) {
        listener.join();
    }
}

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
    for (std::size_t i = 0; i + 1 < head.size(); i += 2) {
        even ^= static_cast<unsigned char>(head[i]);
        odd ^= static_cast<unsigned char>(head[i + 1]);
    }
    return ParseInt(digits->substr(3, 3)) == static_cast<int>(even) &&
           ParseInt(digits->substr(9, 3)) == static_cast<int>(odd);
}

bool BackendStandIn::TakeToken(const std::string& token) {
    const std::scoped_lock hold(lock);
    return tokens.erase(token) == 1;
}

void BackendStandIn::Handle(const httplib::Request& request, httplib::Response& response) {
    const std::string op = request.get_param_value("op");
    Mode now;
    std::size_t count = 0;
    {
        std::unique_lock hold(lock);
        operations.push_back(op);
        now = mode;
        count = operations.size();
        if (now == Mode::Stall) {
            changed.wait(hold, [this] { return stopping || mode != Mode::Stall; });
            return;
        }
    }
    switch (now) {
        case Mode::Answer:
        case Mode::Stall:
            response.set_content(Answer(op, request), "text/html");
            return;
        case Mode::Cut:
            response.set_content_provider(1000, "text/html", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("[res]abc", 8);
                return false;
            });
            return;
        case Mode::Garble: {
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
    }
}

std::string BackendStandIn::Answer(const std::string& op, const httplib::Request& request) {
    if (op == "gt") {
        const std::scoped_lock hold(lock);
        const std::string token = fmt::format("tk{:06}", ++issued);
        tokens.insert(token);
        return Tagged("[res]", token, "[/res]");
    }
    if (op == "gd") {
        const std::scoped_lock hold(lock);
        return Tagged("[date]", date, "[/date]");
    }
    if (op == "do") {
        if (!TakeToken(request.get_param_value("tk"))) {
            ++rejected;
            return Tagged("[err]", "Invalid token", "[/err]");
        }
        const std::scoped_lock hold(lock);
        return Tagged("[do]", StringUtil::EncodeTo64(std::string_view(offer)), "[/do]");
    }
    const std::string dt = request.get_param_value("dt");
    const std::vector<std::string_view> fields = Split(dt, '.');
    if (op == "sq4") {
        if (fields.size() != DT_FIELDS_STARTUP || !TakeToken(std::string(fields[0])) || !CheckValueHolds(dt)) {
            ++rejected;
            return Tagged("[err]", "Invalid token", "[/err]");
        }
        const std::scoped_lock hold(lock);
        return Tagged("[res]", StringUtil::EncodeTo64(std::string_view(startupAnswer)), "[/res]");
    }
    if (op == "dobd") {
        const Result<std::string> day =
            fields.size() == 3 ? StringUtil::DecodeFrom64(fields[1]) : Result<std::string>(Fail("no day"));
        if (!day || !TakeToken(std::string(fields[0])) || !CheckValueHolds(dt) ||
            DateUtil::ConvertToDateTime(*day) == DateTime::Min()) {
            ++rejected;
            return Tagged("[err]", "Invalid token", "[/err]");
        }
        const std::scoped_lock hold(lock);
        return Tagged("[do]", StringUtil::EncodeTo64(std::string_view(offer)), "[/do]");
    }
    ++rejected;
    return Tagged("[err]", "Unknown operation", "[/err]");
}

}  // namespace vallundo
