#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "support/backend_stand_in.h"

namespace vallundo {

class Json;

/// The cloud records ("rd", "wr", "rm"), one text for each base64 user name. A player's record also rides on the
/// start-up answer, as "playerGameData", when the query asks for the game data.
class StandInDataStore final : public StandInArea {
public:
    explicit StandInDataStore(BackendStandIn& backend);

    /// The record kept for that user name, as the game wrote it.
    std::optional<std::string> Record(const std::string& username) const;
    void SetRecord(const std::string& username, std::string text);
    int Writes() const;

    void AddToStartupAnswer(const StandInForm& form, Json& answer) override;

private:
    std::string Read(const StandInForm& form);
    std::string Write(const StandInForm& form);
    std::string Remove(const StandInForm& form);

    BackendStandIn& backend;
    mutable std::mutex lock;
    std::map<std::string, std::string, std::less<>> records;  ///< By the base64 user name.
    int writes = 0;
};

}  // namespace vallundo
