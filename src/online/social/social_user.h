#pragma once

#include <string>

#include "engine/platform/date_time.h"

namespace vallundo {

/// Where the social network's pictures are: the "socialGraphAddress" setting. Empty, as shipped, gives every picture
/// an empty address, which nothing downloads.
class SocialPictures {
public:
    /// The 128 by 128 picture of the user or friend with that id; the id is percent-encoded.
    static std::string Picture128(std::string_view id);
    /// The picture as the network's profile keeps it.
    static std::string Picture(std::string_view id);
};

/// The logged-in player's profile, as the social network gave it and the preferences keep it.
class SocialUserData {
public:
    std::string Id;
    std::string Name;
    std::string Gender;
    std::string Username;
    DateTime Birthday;  ///< The minimum date when none was given.
    std::string Email;
    std::string Location;
    std::string LocationId;

    std::string Picture() const { return SocialPictures::Picture(Id); }
    std::string Picture128() const { return SocialPictures::Picture128(Id); }

    /// From the preferences; a missing or unreadable birthday stays the minimum date.
    void Load();
    void Save() const;
};

/// A friend on the social network.
class SocialUserFriend {
public:
    std::string Id;
    std::string Picture;
    std::string Name;

    std::string Picture128() const { return SocialPictures::Picture128(Id); }
};

}  // namespace vallundo
