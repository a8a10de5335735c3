#pragma once

#include <optional>
#include <string>

#include "engine/base/handler.h"

namespace vallundo {

/// The name of the device's account, which keys the player's records on the backend.
class AndroidMarketAccount {
public:
    /// None where the device has no account to ask, as on the desktop: every caller then keys by the device id, so
    /// that no two installs share a record.
    static std::optional<std::string> GetUserName();

    /// This device's answer.
    std::optional<std::string> UserName() const;
    /// Lets go of the platform's binding; this build holds none.
    void Dispose() {}
};

/// The offer wall. Its service is absent here, so nothing loads or shows and the close notice never comes.
class TapjoyPlacementsManager {
public:
    /// Raised when a placement closes.
    static HandlerList<>& callbackOnDeactiveProcessing();

    static void init() {}
    static void PlacementLoadAndShow(const std::string& /*placement*/, bool /*showProcessing*/) {}
    static void ShowOffers() {}
};

/// The number on the application icon, which the desktop does not show.
class SetBadgeBinding {
public:
    static void SetApplicationIconBadgeNumber(int /*number*/) {}
};

/// A count of bits and their value.
struct BitString {
    int len = 0;
    int val = 0;
};

}  // namespace vallundo
