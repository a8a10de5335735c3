/*
 * Sends real requests to a small HTTP server that the fixture runs on a thread of its own, and
 * checks the error and body that come back. Requests finish while frames run, so Await turns the
 * frame loop until one is done.
 */
#include "engine/platform/web_request.h"

#include <httplib.h>

#include <future>
#include <thread>

#include "support/engine_test.h"

namespace vallundo {
namespace {

using httplib::Request;
using httplib::Response;

class WebRequestTest : public EngineTest {
protected:
    WebRequestTest() {
        server.Post("/echo", [](const Request& request, Response& response) {
            response.body = request.get_header_value("Content-Type") + " " + request.body;
        });
        server.Get("/refuse", [](const Request&, Response& response) {
            response.status = 503;
            response.body = "later";
        });
        server.Get("/moved", [](const Request&, Response& response) { response.set_redirect("/refuse"); });
        server.Get("/to-file", [](const Request&, Response& response) { response.set_redirect("file:///etc/passwd"); });
        // One byte over the limit, the smallest answer that must be refused.
        server.Get("/huge", [](const Request&, Response& response) {
            response.body.assign(WebRequest::LARGEST_ANSWER + 1, 'x');
        });
        server.Get("/hang", [this](const Request&, Response&) { released.wait(); });
        // Each connection closes after one request, so that an idle one does not occupy a server
        // thread.
        server.set_keep_alive_max_count(1);
        // Binding comes before the thread starts, because the system picks the port and the
        // address needs it.
        address = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
        listener = std::thread([this] { server.listen_after_bind(); });
        // Without this wait a test could send, or the destructor stop, before the server listens.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }

    ~WebRequestTest() override {
        // Must come first: a handler of /hang blocks until the promise is kept, and the join would
        // wait for it for ever.
        release.set_value();
        server.stop();
        listener.join();
    }

    std::unique_ptr<WebRequest> Await(std::unique_ptr<WebRequest> request) {
        // Even a refused address is not done at once; its error arrives through the frames like
        // any answer.
        EXPECT_FALSE(request->IsDone());
        while (!request->IsDone()) {
            RunFrames();
        }
        return request;
    }

    std::string address;

private:
    // Declared before the future that is taken from it, as members are initialised in this order.
    // The shared future lets several handlers wait.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future();
    httplib::Server server;
    std::thread listener;
};

TEST_F(WebRequestTest, PostsAFormEncodedAndInOrder) {
    const auto request = Await(WebRequest::Post(address + "/echo", {{"op", "7"}, {"dt", "a+b/c= &"}, {"ab", ""}}));
    EXPECT_EQ(request->Error(), "");
    // A bare "+" would be read as a space, so it goes out as %2B and the space as %20. An empty
    // value keeps its "=".
    EXPECT_EQ(request->Body(), "application/x-www-form-urlencoded op=7&dt=a%2Bb%2Fc%3D%20%26&ab=");
}

TEST_F(WebRequestTest, AnErrorStatusFailsYetKeepsItsBody) {
    // The redirect is followed, so the status and body are those of /refuse.
    const auto request = Await(WebRequest::Get(address + "/moved"));
    EXPECT_EQ(request->Error(), "HTTP status 503");
    EXPECT_EQ(request->Body(), "later");
}

TEST_F(WebRequestTest, RefusesOtherSchemesDeadHostsAndHugeAnswers) {
    // The second address starts as HTTP and is redirected to a file, so the scheme has to be
    // checked after a redirect too.
    for (const std::string& url : {std::string("file:///etc/passwd"), address + "/to-file", std::string(""),
                                   std::string("http://127.0.0.1:1/")}) {
        const auto request = Await(WebRequest::Get(url));
        EXPECT_NE(request->Error(), "") << url;
        EXPECT_EQ(request->Body(), "") << url;
    }
    EXPECT_EQ(Await(WebRequest::Get(address + "/huge"))->Error(), "The answer is too large");
}

TEST_F(WebRequestTest, AHangingRequestHoldsUpNeitherFramesNorOthersAndCanBeDropped) {
    auto hanging = WebRequest::Get(address + "/hang");
    EXPECT_EQ(Await(WebRequest::Post(address + "/echo", {}))->Error(), "");
    EXPECT_FALSE(hanging->IsDone());
    // Dropped while the server still holds it; the next request must go through all the same.
    hanging.reset();
    EXPECT_EQ(Await(WebRequest::Post(address + "/echo", {}))->Error(), "");
}

}  // namespace
}  // namespace vallundo
