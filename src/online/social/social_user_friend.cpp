/*
 * Builds the web address of a user's picture from the configured host and the percent-encoded id,
 * or an empty text without either.
 */
#include "online/social/social_user_friend.h"

#include <fmt/format.h>

#include "engine/platform/settings.h"
#include "engine/platform/web_request.h"

namespace vallundo {

std::string SocialPictures::Picture128(std::string_view id) {
    const std::string& host = Settings::Get("socialGraphAddress");
    if (host.empty() || id.empty()) {
        return {};
    }
    return fmt::format("{}/{}/picture?width=128&height=128", host, PercentEncode(id));
}

}  // namespace vallundo
