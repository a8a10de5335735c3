#pragma once

#include <memory>
#include <string>

namespace vallundo {

class Texture;
class WebRequest;

// TODO(online): decoding and keeping the downloaded pictures.

/// The friends' pictures, by address, for the whole program.
class SocialTextureCacheManager {
public:
    /// Keeps the finished download's picture; false when it holds none.
    static bool CacheTexture(const std::string& url, const WebRequest& download);
    /// Null when none is kept.
    static std::shared_ptr<Texture> GetTexture(const std::string& url);
    static bool ContainsTexture(const std::string& url);
};

}  // namespace vallundo
