/*
 * Builds picture addresses from a configured host and a user id, and keeps the user's profile in
 * the stored preferences. Save and Load share their key names as literals, so a key changed in one
 * must change in the other.
 */
#include "online/social/social_user.h"

#include <fmt/format.h>

#include "engine/platform/settings.h"
#include "engine/platform/stored_prefs.h"
#include "engine/platform/web_request.h"

namespace vallundo {
namespace {

constexpr std::string_view GRAPH_ADDRESS = "socialGraphAddress";

std::string PictureAt(std::string_view id, std::string_view query) {
    const std::string& host = Settings::Get(GRAPH_ADDRESS);
    // Without a host or an id the address is empty, not half built.
    if (host.empty() || id.empty()) {
        return {};
    }
    // For id 42, Picture128 gives the host followed by "/42/picture?width=128&height=128".
    // Encoding keeps a slash or question mark in an id from changing the path.
    return fmt::format("{}/{}/picture?{}", host, PercentEncode(id), query);
}

}  // namespace

std::string SocialPictures::Picture128(std::string_view id) {
    return PictureAt(id, "width=128&height=128");
}

std::string SocialPictures::Picture(std::string_view id) {
    return PictureAt(id, "redirect=false");
}

void SocialUserData::Load() {
    Id = StoredPrefs::GetString("SocialUser_Id");
    Name = StoredPrefs::GetString("SocialUser_Name");
    Gender = StoredPrefs::GetString("SocialUser_Gender");
    Username = StoredPrefs::GetString("SocialUser_Username");
    const std::string birthday = StoredPrefs::GetString("SocialUser_Birthday");
    // Without stored text Birthday keeps its present value, whereas text that cannot be parsed
    // sets it to DateTime::Min().
    if (!birthday.empty()) {
        Birthday = DateTime::Parse(birthday).value_or(DateTime::Min());
    }
    Email = StoredPrefs::GetString("SocialUser_Email");
    Location = StoredPrefs::GetString("SocialUser_Location");
    LocationId = StoredPrefs::GetString("SocialUser_LocationId");
}

void SocialUserData::Save() const {
    StoredPrefs::SetString("SocialUser_Id", Id);
    StoredPrefs::SetString("SocialUser_Name", Name);
    StoredPrefs::SetString("SocialUser_Gender", Gender);
    StoredPrefs::SetString("SocialUser_Username", Username);
    StoredPrefs::SetString("SocialUser_Birthday", Birthday.ToText());
    StoredPrefs::SetString("SocialUser_Email", Email);
    StoredPrefs::SetString("SocialUser_Location", Location);
    StoredPrefs::SetString("SocialUser_LocationId", LocationId);
    StoredPrefs::SetString("SocialUser_Picture", Picture());
}

}  // namespace vallundo
