#pragma once

#include <map>
#include <string>
#include <vector>

#include "challenges/ghosts/ghost_avatar_description.h"
#include "challenges/ghosts/ghost_recorded_position.h"
#include "engine/data/json.h"
#include "engine/platform/date_time.h"

namespace vallundo {

/// A race between two friends who never meet: the sender's run, look and time, and the receiver's answer.
class VersusMatchData {
public:
    static constexpr int VERSION = 1;
    static constexpr int MATCH_EXPIRATION_DAYS = 7;
    static constexpr std::string_view TEMP_MATCH_ID = "temp";

    std::string MatchId{TEMP_MATCH_ID};
    int CreationDate = 0;  ///< Seconds since 1970, UTC.
    int DataVersion = VERSION;
    std::string VersusId;
    int Seed = 0;
    std::string SenderId;
    std::string SenderDescriptionBase64;
    std::string SenderPathBase64;
    int SenderEndTimeMs = 0;
    int SenderRetries = 0;
    std::string ReceiverId;
    int ReceiverEndTimeMs = 0;
    int ReceiverRetries = 0;

    VersusMatchData() = default;
    explicit VersusMatchData(const Json& object) { Deserialize(object); }

    /// Absent keys take their defaults; a description that is no base64 of a JSON object leaves the old one.
    void Deserialize(const Json& object);
    /// Every value a text, "Description" always written.
    std::vector<std::pair<std::string, std::string>> Serialize() const;
    /// Serialize as a JSON object.
    Json ToJson() const;
    std::string SerializeDescriptionToJson() const;
    /// The description as it travels: base64 of the ASCII of SerializeDescriptionToJson.
    std::string SerializeDescriptionToBase64() const;
    void DeserializeDescriptionFromJson(const Json& object);
    void ClearDescription();

    void SetSenderDescription(const GhostAvatarDescription& description);
    GhostAvatarDescription GetSenderDescription() const;
    void SetSenderPath(const std::vector<GhostRecordedPosition>& path);
    std::vector<GhostRecordedPosition> GetSenderPath() const;

    int ExpirationDate() const;
    TimeSpan RemainingTime() const;
    bool Expired() const;

    bool IsValid() const;
    bool IsFinished() const;
    bool IsWonBySender() const;
    bool IsWonByReceiver() const;
    bool HasDescription() const;
    int GetReceiverRetriesLeft() const;
    /// -1 for none; else the order of the match ids, by the alphabet before case.
    int CompareTo(const VersusMatchData* other) const;
};

}  // namespace vallundo
