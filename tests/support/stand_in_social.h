#pragma once

#include <map>
#include <mutex>
#include <string>

#include "support/backend_stand_in.h"

namespace vallundo {

/// The social network's pictures, by friend id, at Root() + "/graph". A friend's picture is a small round face of a
/// colour of its own; ids that start with "garbage" give bytes that are no picture, "huge" a picture too large to
/// show and "missing" nothing at all.
class StandInSocial final : public StandInArea {
public:
    static constexpr int PICTURE_SIDE = 32;  ///< Pixels.
    static constexpr int HUGE_SIDE = 1100;   ///< Pixels.

    explicit StandInSocial(BackendStandIn& backend);

    /// For the "socialGraphAddress" setting.
    static std::string GraphAddress(const BackendStandIn& backend) { return backend.Root() + "/graph"; }

    /// How often that friend's picture was asked for.
    int Downloads(const std::string& id) const;

private:
    std::optional<std::string> Picture(const std::string& path);

    mutable std::mutex lock;
    std::map<std::string, int, std::less<>> downloads;
};

}  // namespace vallundo
