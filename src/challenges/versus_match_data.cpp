/*
 * Converts one match between a sender and a receiver to and from text, and works out from its
 * times, retries and dates whether it is finished, won or expired. The sender's look and path are
 * held as base64 strings that are decoded only when read. For transport they are packed with the
 * seed into a JSON text, which is encoded once more, so reading unwraps two layers and writing
 * wraps them in reverse. The state questions store no result, so their answers follow a change of
 * the fields at once.
 */
#include "challenges/versus_match_data.h"

#include <algorithm>

#include "challenges/ghosts/ghost_recorder_serializer.h"
#include "core/text/json_table_utils.h"
#include "core/text/string_util.h"
#include "engine/base/text.h"
#include "engine/data/base64.h"

namespace vallundo {
namespace {

/// Fits an int without overflow, for counts that come from outside.
int Difference(int a, int b) {
    // Subtracts in 64 bits, as INT32_MAX - (-1) is 2147483648, one more than an int holds; the
    // clamp then gives 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} - b, INT32_MIN, INT32_MAX));
}

Json ParseObject(std::string_view text) {
    // Text that fails to parse, or parses to something else such as an array, gives a default
    // Json, so callers need no separate error path.
    Result<Json> json = Json::Parse(text);
    return json && json->IsObject() ? std::move(*json) : Json();
}

}  // namespace

void VersusMatchData::Deserialize(const Json& object) {
    using namespace JsonTableUtils;
    MatchId = GetString(object, "MatchId");
    CreationDate = GetInt32(object, "CreationDate");
    // Without the key the version becomes -1, which differs from VERSION, so IsValid turns the
    // record down.
    DataVersion = GetInt32(object, "DataVersion", -1);
    VersusId = GetString(object, "VersusId");
    SenderId = GetString(object, "SenderId");
    SenderEndTimeMs = GetInt32(object, "SenderEndTimeMs");
    SenderRetries = GetInt32(object, "SenderRetries");
    ReceiverId = GetString(object, "ReceiverId");
    ReceiverEndTimeMs = GetInt32(object, "ReceiverEndTimeMs");
    ReceiverRetries = GetInt32(object, "ReceiverRetries");
    const std::string description = GetString(object, "Description");
    // The plain fields have been replaced by now, but an empty description leaves the seed, look
    // and path as they were.
    if (description.empty()) {
        return;
    }
    // A description that is not base64 leaves the record without one; it is no error of the game.
    const Result<Bytes> bytes = DecodeBase64(description);
    if (!bytes) {
        ClearDescription();
        return;
    }
    const Json json = ParseObject(StringUtil::ASCIIGetString(*bytes));
    if (json.IsObject()) {
        DeserializeDescriptionFromJson(json);
    }
}

std::vector<std::pair<std::string, std::string>> VersusMatchData::Serialize() const {
    return {
        {"MatchId", MatchId},
        {"CreationDate", std::to_string(CreationDate)},
        {"DataVersion", std::to_string(DataVersion)},
        {"VersusId", VersusId},
        {"SenderId", SenderId},
        {"SenderEndTimeMs", std::to_string(SenderEndTimeMs)},
        {"SenderRetries", std::to_string(SenderRetries)},
        {"ReceiverId", ReceiverId},
        {"ReceiverEndTimeMs", std::to_string(ReceiverEndTimeMs)},
        {"ReceiverRetries", std::to_string(ReceiverRetries)},
        {"Description", SerializeDescriptionToBase64()},
    };
}

Json VersusMatchData::ToJson() const {
    Json object{Json::Object{}};
    for (const auto& [key, value] : Serialize()) {
        object.Set(key, value);
    }
    return object;
}

std::string VersusMatchData::SerializeDescriptionToJson() const {
    Json object{Json::Object{}};
    // The seed is written even when it is 0, while empty strings are left out.
    // DeserializeDescriptionFromJson overwrites all three fields, so a cleared record also clears
    // the one that reads it.
    object.Set("Seed", std::to_string(Seed));
    if (!SenderDescriptionBase64.empty()) {
        object.Set("SenderDescription", SenderDescriptionBase64);
    }
    if (!SenderPathBase64.empty()) {
        object.Set("SenderPath", SenderPathBase64);
    }
    return object.ToText();
}

std::string VersusMatchData::SerializeDescriptionToBase64() const {
    return EncodeBase64(StringUtil::ASCIIGetBytes(SerializeDescriptionToJson()));
}

void VersusMatchData::DeserializeDescriptionFromJson(const Json& object) {
    Seed = JsonTableUtils::GetInt32(object, "Seed");
    SenderDescriptionBase64 = JsonTableUtils::GetString(object, "SenderDescription");
    SenderPathBase64 = JsonTableUtils::GetString(object, "SenderPath");
}

void VersusMatchData::ClearDescription() {
    Seed = 0;
    SenderDescriptionBase64.clear();
    SenderPathBase64.clear();
}

void VersusMatchData::SetSenderDescription(const GhostAvatarDescription& description) {
    SenderDescriptionBase64 = EncodeBase64(StringUtil::ASCIIGetBytes(description.SerializeToJson()));
}

GhostAvatarDescription VersusMatchData::GetSenderDescription() const {
    if (SenderDescriptionBase64.empty()) {
        return {};
    }
    const Result<Bytes> bytes = DecodeBase64(SenderDescriptionBase64);
    return bytes ? GhostAvatarDescription(ParseObject(StringUtil::ASCIIGetString(*bytes))) : GhostAvatarDescription();
}

void VersusMatchData::SetSenderPath(const std::vector<GhostRecordedPosition>& path) {
    const Bytes bytes = GhostRecorderSerializer::Serialize(path);
    // An empty serialization is stored as an empty string, so HasDescription reports that there is
    // no path.
    SenderPathBase64 = bytes.empty() ? std::string() : EncodeBase64(bytes);
}

std::vector<GhostRecordedPosition> VersusMatchData::GetSenderPath() const {
    if (SenderPathBase64.empty()) {
        return {};
    }
    const Result<Bytes> bytes = DecodeBase64(SenderPathBase64);
    return bytes ? GhostRecorderSerializer::Deserialize(*bytes) : std::vector<GhostRecordedPosition>();
}

int VersusMatchData::ExpirationDate() const {
    // Seven days add 604800 seconds, which would overflow an int for a creation date near
    // INT32_MAX; the sum is made in 64 bits and then clamped.
    const std::int64_t seconds = std::int64_t{CreationDate} + std::int64_t{MATCH_EXPIRATION_DAYS} * 86400;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, INT32_MIN, INT32_MAX));
}

TimeSpan VersusMatchData::RemainingTime() const {
    const DateTime expiration = DateTime::Epoch() + TimeSpan::FromSeconds(static_cast<double>(CreationDate)) +
                                TimeSpan::FromDays(MATCH_EXPIRATION_DAYS);
    return expiration - DateTime::UtcNow();
}

bool VersusMatchData::Expired() const {
    // Goes by the current time on each call, so the result can change while the record does not.
    // At the exact moment of expiry the remainder is 0 and the match is not yet expired.
    return RemainingTime().Ticks() < 0;
}

bool VersusMatchData::IsValid() const {
    return DataVersion == VERSION && !MatchId.empty() && (!SenderId.empty() || !ReceiverId.empty());
}

bool VersusMatchData::IsFinished() const {
    // Finished when the receiver has used up the sender's number of retries (3 against 3 leaves
    // 0), or earlier, once a receiver time of at least 1 beats the sender's, such as 41000 against
    // 42000.
    return Difference(SenderRetries, ReceiverRetries) < 1 ||
           (ReceiverEndTimeMs >= 1 && ReceiverEndTimeMs < SenderEndTimeMs);
}

bool VersusMatchData::IsWonBySender() const {
    // A receiver time below 1 means no result and counts for the sender, even while attempts are
    // left. Equal times, such as 42000 and 42000, are won by neither side.
    return ReceiverEndTimeMs < 1 || SenderEndTimeMs < ReceiverEndTimeMs;
}

bool VersusMatchData::IsWonByReceiver() const {
    return ReceiverEndTimeMs >= 1 && ReceiverEndTimeMs < SenderEndTimeMs;
}

bool VersusMatchData::HasDescription() const {
    // Both parts are needed to race the ghost; the seed is not asked, as 0 does not tell a missing
    // one.
    return !SenderPathBase64.empty() && !SenderDescriptionBase64.empty();
}

int VersusMatchData::GetReceiverRetriesLeft() const {
    // With 3 sender retries and 1 of the receiver 2 are left; with 5 of the receiver the
    // difference of -2 becomes 0.
    return std::max(0, Difference(SenderRetries, ReceiverRetries));
}

int VersusMatchData::CompareTo(const VersusMatchData* other) const {
    if (other == nullptr) {
        return -1;
    }
    // The ids are ASCII, so they are ordered as a reader orders words, the same on every device: letters by the
    // alphabet whatever their case ("apple" before "Banana"), and of two ids that differ in case alone the one with
    // the small letter first. Only the same id compares equal.
    if (LessIgnoringCase(MatchId, other->MatchId)) {
        return -1;
    }
    if (LessIgnoringCase(other->MatchId, MatchId)) {
        return 1;
    }
    const int order = MatchId.compare(other->MatchId);
    // Small letters have higher ASCII codes than capitals, so the sign is turned round: "apple"
    // against "Apple" gives an order above 0 and returns -1, which puts it first.
    return order > 0 ? -1 : (order < 0 ? 1 : 0);
}

}  // namespace vallundo
