#pragma once

#include <string>
#include <string_view>

namespace vallundo {

// TODO(online): the social profile and its stored copy.

/// Where a social network keeps its users' pictures.
class SocialPictures {
public:
    /// The 128-pixel picture of that user; empty while no picture host is set.
    static std::string Picture128(std::string_view id);
};

/// A friend of the player on the social network.
class SocialUserFriend {
public:
    std::string Id;
    std::string Name;

    std::string Picture128() const { return SocialPictures::Picture128(Id); }
};

}  // namespace vallundo
