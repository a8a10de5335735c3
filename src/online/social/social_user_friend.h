#pragma once

#include <string>
#include <string_view>

namespace vallundo {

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
    std::string Picture;
    std::string Name;

    /// The friend's 128 x 128 picture; empty while the social network's host is unknown.
    std::string Picture128() const { return SocialPictures::Picture128(Id); }
};

}  // namespace vallundo
