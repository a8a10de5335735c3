#pragma once

#include <string>
#include <string_view>

namespace vallundo {

class WebRequest;

// TODO(online): decoding the pictures into textures, and handing them to what shows them, comes with the friends'
// pictures.
/// The friends' pictures downloaded in this process, by address. Entries are never removed.
class SocialTextureCacheManager {
public:
    /// Keeps a finished download under its address, replacing an earlier one.
    static void CacheTexture(std::string_view url, const WebRequest& download);
    static bool ContainsTexture(std::string_view url);
};

}  // namespace vallundo
