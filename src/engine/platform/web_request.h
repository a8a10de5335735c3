#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vallundo {

/// Whether it starts with http:// or https://, the only schemes that the engine uses.
bool IsWebAddress(std::string_view url);
/// Leaves only letters, digits and "-._~" as they are.
std::string PercentEncode(std::string_view text);

struct FormField {
    std::string Name;
    std::string Value;
};

/// An HTTP or HTTPS request. It starts when it is made and goes on between frames without ever blocking one, so it is
/// never done inside the call that makes it. Destroying it cancels it.
class WebRequest {
public:
    static constexpr std::size_t LARGEST_ANSWER = std::size_t{4} << 20;  ///< Bytes.
    static constexpr int LONGEST_SECONDS = 30;

    /// Follows redirects.
    static std::unique_ptr<WebRequest> Get(const std::string& url);
    /// The fields go URL-encoded, in their order.
    static std::unique_ptr<WebRequest> Post(const std::string& url, const std::vector<FormField>& form);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    bool IsDone() const { return done; }
    /// Empty on success. An HTTP status from 400 up is an error, yet its body can be read.
    const std::string& Error() const { return error; }
    const std::string& Body() const { return body; }

private:
    friend class Network;

    explicit WebRequest(const std::string& url);

    static std::size_t Receive(const char* data, std::size_t size, std::size_t count, void* request);
    void Start();
    void Finish(int code);

    void* transfer;  ///< The library's handle.
    std::string error;
    std::string body;
    bool done = false;
};

class Network {
public:
    /// False while no backend address is set.
    static bool IsReachable();
    /// Pulls the cable, for tests and tools.
    static void SetConnected(bool connected);

private:
    friend class PlatformServices;

    /// Moves every request on. Waits up to that long for them to end.
    static void Poll(int waitMilliseconds);
};

}  // namespace vallundo
