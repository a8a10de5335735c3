#pragma once

#include <string>

namespace vallundo {

// TODO(online): the picture addresses on the social network's host come with the social facade.
/// A friend on the social network.
class SocialUserFriend {
public:
    std::string Id;
    std::string Picture;
    std::string Name;

    /// The friend's 128 x 128 picture; empty while the social network's host is unknown.
    std::string Picture128() const { return {}; }
};

}  // namespace vallundo
