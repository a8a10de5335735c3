/*
 * Keeps the undecoded body of each downloaded picture in one process-wide map under its address.
 */
#include "online/social/social_texture_cache_manager.h"

#include <map>

#include "engine/base/state_reset.h"
#include "engine/platform/web_request.h"

namespace vallundo {
namespace {

// The transparent comparison lets ContainsTexture search by string_view without building a string.
std::map<std::string, std::string, std::less<>> textureCache;

const StateReset RESET([] { textureCache.clear(); });

}  // namespace

void SocialTextureCacheManager::CacheTexture(std::string_view url, const WebRequest& download) {
    textureCache.insert_or_assign(std::string(url), download.Body());
}

bool SocialTextureCacheManager::ContainsTexture(std::string_view url) {
    return textureCache.contains(url);
}

}  // namespace vallundo
