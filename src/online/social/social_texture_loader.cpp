#include "online/social/social_texture_loader.h"

namespace vallundo {

bool SocialTextureCacheManager::CacheTexture(const std::string&, const WebRequest&) {
    return false;
}

std::shared_ptr<Texture> SocialTextureCacheManager::GetTexture(const std::string&) {
    return nullptr;
}

bool SocialTextureCacheManager::ContainsTexture(const std::string&) {
    return false;
}

}  // namespace vallundo
