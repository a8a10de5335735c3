#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/web_request.h"
#include "engine/scene/world.h"

namespace vallundo {

class Texture;

/// The pictures downloaded in this program, by address, shared by all who show them. Entries are never removed.
class SocialTextureCacheManager {
public:
    /// Pictures beyond this on either side count as failed downloads: a picture from outside is decoded with a bound,
    /// and every profile picture the game asks for is far smaller.
    static constexpr int LARGEST_SIDE = 1024;  ///< Pixels.

    /// Replaces an earlier entry.
    static void CacheTexture(const std::string& url, std::shared_ptr<Texture> texture);
    /// Decodes the finished download; false, with nothing stored, when its bytes are no picture or too large.
    static bool CacheTexture(const std::string& url, const WebRequest& download);
    /// Null when none is cached.
    static std::shared_ptr<Texture> GetTexture(const std::string& url);
    static bool ContainsTexture(const std::string& url);
};

/// Downloads pictures in the order asked for, at most two at a time and one start a frame. Each failure lengthens
/// the least game time between two starts, up to a minute, and puts the picture back in the queue.
class SocialTextureLoader final : public Component {
public:
    static constexpr int MAX_CONCURRENT_REQUESTS = 2;
    static constexpr float LONGEST_DELAY = 60.0f;  ///< Seconds.
    static constexpr float DELAY_STEP = 0.1f;      ///< Seconds added at each failure.

    struct TextureRequest {
        std::string url;
        std::unique_ptr<WebRequest> request;  ///< Null until started.
    };

    /// Raised when a start leaves exactly one download running.
    HandlerList<> OnRequestsStartedEvent;
    /// Raised when a frame's downloads ended and none is left running.
    HandlerList<> OnRequestsFinishedEvent;

    /// Queues the address, unless it is empty or cached; one queued or running already is queued again.
    void AddRequest(const std::string& url);
    /// Running downloads go on.
    void ClearRequestQueue() { requestQueue.clear(); }

    float RequestDelay() const { return requestDelay; }
    std::size_t Queued() const { return requestQueue.size(); }
    std::size_t Running() const { return pendingRequests.size(); }

private:
    void Tick() override;
    void CheckPendingRequests();
    void StartNextRequest();

    float requestDelay = 0.05f;  ///< Seconds of game time; it only grows.
    float timeCounter = 0.0f;    ///< Seconds of game time since the last start.
    std::deque<TextureRequest> requestQueue;
    std::vector<TextureRequest> pendingRequests;
};

}  // namespace vallundo
