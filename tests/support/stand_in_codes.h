#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "support/backend_stand_in.h"

namespace vallundo {

/// The stand-in backend's gift codes ("gc", "wc", "lc", "dc"). A code pays while it has uses left, whichever device
/// asks; the game itself keeps each code to once a device.
class StandInCodes final : public StandInArea {
public:
    struct Code {
        std::int64_t id = 0;
        int itemId = 0;
        int itemCount = 0;
        int usesLeft = 0;
        int version = 1;
    };

    static constexpr std::string_view ALREADY_USED = "The cheat code was already used up";
    static constexpr std::string_view UNKNOWN = "There is no such cheat code";

    explicit StandInCodes(BackendStandIn& backend);

    void SetCode(const std::string& code, Code reward);
    /// Null when there is none.
    std::optional<Code> Find(const std::string& code) const;
    /// How many rewards "gc" handed out.
    int Redeemed() const;
    /// The body that the next "gc" answers instead of its own, whatever it asked.
    void SetNextGetAnswer(std::string body);

private:
    std::string GetCheat(const StandInForm& form);
    std::string WriteCheat(const StandInForm& form);
    std::string ListCheats(const StandInForm& form);
    std::string DeleteAllCheats(const StandInForm& form);

    BackendStandIn& backend;
    mutable std::mutex lock;
    std::map<std::string, Code, std::less<>> codes;
    std::int64_t lastId = 0;
    int redeemed = 0;
    std::optional<std::string> nextGetAnswer;
};

}  // namespace vallundo
