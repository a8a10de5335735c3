/*
 * Downloads queued pictures and stores them, decoded, in a cache shared by the whole process. Each
 * Tick first settles the downloads that have ended, which frees their slots, and then starts at
 * most one more from the queue. A failure goes back through AddRequest and slows later starts, so
 * an address is retried until it is cached or the queue is cleared.
 */
#include "online/social/social_texture_loader.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/state_reset.h"
#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/render/texture.h"

namespace vallundo {
namespace {

TextMap<std::shared_ptr<Texture>> textureCache;
const StateReset RESET([] { textureCache.clear(); });

}  // namespace

REGISTER_COMPONENT(SocialTextureLoader);

void SocialTextureCacheManager::CacheTexture(const std::string& url, std::shared_ptr<Texture> texture) {
    textureCache[url] = std::move(texture);
}

// A picture keeps the size it came in, up to a bound: the interface draws it at its element's size, so a larger one
// only stays sharper, and a smaller one is not blown up twice.
bool SocialTextureCacheManager::CacheTexture(const std::string& url, const WebRequest& download) {
    const Result<std::shared_ptr<Texture>> picture = Texture::Decode(AsBytes(download.Body()), LARGEST_SIDE);
    if (!picture) {
        Log::Warning("SocialTextureCacheManager. {}", picture.Error().Message);
        return false;
    }
    CacheTexture(url, *picture);
    return true;
}

std::shared_ptr<Texture> SocialTextureCacheManager::GetTexture(const std::string& url) {
    const auto found = textureCache.find(url);
    return found != textureCache.end() ? found->second : nullptr;
}

bool SocialTextureCacheManager::ContainsTexture(const std::string& url) {
    return textureCache.contains(url);
}

void SocialTextureLoader::AddRequest(const std::string& url) {
    if (url.empty() || SocialTextureCacheManager::ContainsTexture(url)) {
        return;
    }
    requestQueue.push_back({url, nullptr});
}

void SocialTextureLoader::Tick() {
    if (!pendingRequests.empty()) {
        CheckPendingRequests();
    }
    StartNextRequest();
}

// Ended downloads leave pendingRequests in one pass, which caches the good ones and collects the
// addresses of the rest.
void SocialTextureLoader::CheckPendingRequests() {
    std::vector<std::string> failed;
    const auto ended = [&failed](const TextureRequest& pending) {
        const WebRequest& download = *pending.request;
        if (!download.IsDone()) {
            return false;
        }
        // A picture that cannot be decoded has failed like a broken download.
        if (!download.Error().empty() || !SocialTextureCacheManager::CacheTexture(pending.url, download)) {
            failed.push_back(pending.url);
        }
        return true;
    };
    const std::size_t before = pendingRequests.size();
    std::erase_if(pendingRequests, ended);
    for (const std::string& url : failed) {
        // The delay starts at 0.05 s, so one failure makes it 0.15 s and a second 0.25 s; no
        // success shortens it.
        requestDelay = std::min(requestDelay + DELAY_STEP, LONGEST_DELAY);
        // Goes to the back of the queue, or nowhere if another download of the same address has
        // just filled the cache.
        AddRequest(url);
    }
    // Comparing with the earlier count limits the event to a pass that ended something; failed
    // addresses may still be waiting in the queue.
    if (pendingRequests.size() < before && pendingRequests.empty()) {
        OnRequestsFinishedEvent.Raise();
    }
}

void SocialTextureLoader::StartNextRequest() {
    // Time also counts while the queue is empty, so a request after a long enough pause starts on
    // the next Tick.
    timeCounter += Time::DeltaTime();
    if (timeCounter <= requestDelay || requestQueue.empty() ||
        static_cast<int>(pendingRequests.size()) >= MAX_CONCURRENT_REQUESTS) {
        return;
    }
    timeCounter = 0.0f;
    TextureRequest next = std::move(requestQueue.front());
    requestQueue.pop_front();
    next.request = WebRequest::Get(next.url);
    pendingRequests.push_back(std::move(next));
    if (pendingRequests.size() == 1) {
        OnRequestsStartedEvent.Raise();
    }
}

}  // namespace vallundo
