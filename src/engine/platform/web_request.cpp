/*
 * Runs HTTP requests through one libcurl multi handle that every request shares. Get and Post
 * configure a transfer and Start adds it to that handle; from then on Network::Poll moves all
 * transfers along. When one ends, Poll finds its WebRequest through the pointer stored in the
 * transfer and calls Finish, which sets the error and the done flag. Nothing here locks the shared
 * state, so requests and Poll belong on one thread.
 */
#include "engine/platform/web_request.h"

#include <curl/curl.h>

#include <chrono>

#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/text.h"
#include "engine/platform/settings.h"

namespace vallundo {
namespace {

constexpr long MOST_REDIRECTS = 3;
constexpr long FIRST_ERROR_STATUS = 400;

/// Made by the first request and kept for good: a request in some static may be destroyed as late as the exit.
CURLM* transfers = nullptr;
bool cableIn = true;
const StateReset RESET([] { cableIn = true; });

CURL* NewTransfer() {
    if (transfers == nullptr && curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {
        transfers = curl_multi_init();
    }
    CURL* transfer = curl_easy_init();
    if (transfers == nullptr || transfer == nullptr) {
        Log::Fatal("The HTTP library cannot start.");
    }
    return transfer;
}

/// Answers how many are still under way.
int AdvanceTransfers() {
    int running = 0;
    curl_multi_perform(transfers, &running);
    return running;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    const std::string lower = ToLower(url);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

std::string PercentEncode(std::string_view text) {
    // A length of 0 would make the library look for a terminator.
    char* escaped = curl_easy_escape(nullptr, text.empty() ? "" : text.data(), static_cast<int>(text.size()));
    std::string encoded = escaped != nullptr ? escaped : "";
    curl_free(escaped);
    return encoded;
}

WebRequest::WebRequest(const std::string& url) : transfer(NewTransfer()) {
    curl_easy_setopt(transfer, CURLOPT_URL, url.c_str());
    curl_easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(transfer, CURLOPT_TIMEOUT, long{LONGEST_SECONDS});
    curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    // Or cancelling would wait for a name lookup that hangs.
    curl_easy_setopt(transfer, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(transfer, CURLOPT_WRITEFUNCTION, &Receive);
    // The library keeps this raw pointer, here and as the private one, so the object must stay at
    // its address until the destructor has run.
    curl_easy_setopt(transfer, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(transfer, CURLOPT_PRIVATE, this);
}

WebRequest::~WebRequest() {
    // The handle must leave the shared one before it is freed; removing it midway is what cancels
    // the request.
    curl_multi_remove_handle(transfers, transfer);
    curl_easy_cleanup(transfer);
}

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    std::unique_ptr<WebRequest> request(new WebRequest(url));
    // Post leaves this off, so a redirect answer to a form ends the request with its 3xx status,
    // which is no error.
    curl_easy_setopt(request->transfer, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(request->transfer, CURLOPT_MAXREDIRS, MOST_REDIRECTS);
    request->Start();
    return request;
}

std::unique_ptr<WebRequest> WebRequest::Post(const std::string& url, const std::vector<FormField>& form) {
    std::string encoded;
    for (const FormField& field : form) {
        encoded +=
            fmt::format("{}{}={}", encoded.empty() ? "" : "&", PercentEncode(field.Name), PercentEncode(field.Value));
    }
    std::unique_ptr<WebRequest> request(new WebRequest(url));
    // The library copies the text here, since "encoded" dies on return. It measures up to the
    // terminator, which is enough because encoding leaves no zero bytes inside.
    curl_easy_setopt(request->transfer, CURLOPT_COPYPOSTFIELDS, encoded.c_str());
    request->Start();
    return request;
}

// Begins the work at once instead of at the next Poll. Even a transfer that ends in here is not
// done yet: its message waits for Poll.
void WebRequest::Start() {
    curl_multi_add_handle(transfers, transfer);
    AdvanceTransfers();
}

std::size_t WebRequest::Receive(const char* data, std::size_t size, std::size_t count, void* request) {
    std::string& received = static_cast<WebRequest*>(request)->body;
    const std::size_t length = size * count;
    // Taking fewer bytes than offered makes the library abort with CURLE_WRITE_ERROR, which Finish
    // words as too large. What came before stays in the body.
    if (received.size() + length > LARGEST_ANSWER) {
        return 0;
    }
    received.append(data, length);
    return length;
}

void WebRequest::Finish(int code) {
    long status = 0;
    curl_easy_getinfo(transfer, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_WRITE_ERROR) {
        error = "The answer is too large";
    } else if (code != CURLE_OK) {
        error = curl_easy_strerror(static_cast<CURLcode>(code));
    } else if (status >= FIRST_ERROR_STATUS) {
        error = fmt::format("HTTP status {}", status);
    }
    done = true;
}

bool Network::IsReachable() {
    return cableIn && !Settings::Get(Settings::BACKEND_ADDRESS).empty();
}

void Network::SetConnected(bool connected) {
    cableIn = connected;
}

void Network::Poll(int waitMilliseconds) {
    if (transfers == nullptr) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    // A wait of 0 still advances the transfers once. Each sleep lasts 1 ms at most, so the
    // deadline is overrun only slightly.
    while (AdvanceTransfers() > 0 && std::chrono::steady_clock::now() < deadline) {
        curl_multi_poll(transfers, nullptr, 0, 1, nullptr);
    }
    int queued = 0;
    // Each message comes out once, so Finish runs once per request. It must not destroy the
    // request, as the message dies with the handle.
    while (const CURLMsg* message = curl_multi_info_read(transfers, &queued)) {
        void* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        static_cast<WebRequest*>(request)->Finish(message->data.result);
    }
}

}  // namespace vallundo
