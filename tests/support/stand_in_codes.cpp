/*
 * Keeps gift codes in memory and answers the requests that redeem, write, list and delete them.
 * The constructor fills in some codes and registers the handlers; tests prepare and check the same
 * map through SetCode, Find and Redeemed. Handlers check the token before they take the lock for
 * the map, but a prepared "gc" answer goes out ahead of that check.
 */
#include "support/stand_in_codes.h"

#include <fmt/format.h>

#include "core/text/string_util.h"
#include "engine/base/text.h"

namespace vallundo {
namespace {

const StandInArea::Registration REGISTRATION([](BackendStandIn& backend) -> std::unique_ptr<StandInArea> {
    return std::make_unique<StandInCodes>(backend);
});

constexpr std::size_t GET_FIELDS = 4;    ///< Token, version, code, device.
constexpr std::size_t WRITE_FIELDS = 6;  ///< Token, version, code, item, count, uses.
constexpr std::size_t CODE_DIGITS = 4;

// Codes stay text throughout, so the leading zeros of "0001" count; "123" and "12a4" are both
// turned down.
bool IsCode(std::string_view code) {
    return code.size() == CODE_DIGITS && code.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

StandInCodes::StandInCodes(BackendStandIn& standIn) : backend(standIn) {
    // A few codes to dial by hand: skullies, bucks, an upgrade, a pack of shields, one whose reward the game does not
    // know, and one that is used up.
    SetCode("1234", {.id = 77, .itemId = 2500, .itemCount = 300, .usesLeft = 1000});
    SetCode("2026", {.id = 78, .itemId = 2501, .itemCount = 25, .usesLeft = 1000});
    SetCode("4242", {.id = 79, .itemId = 106, .itemCount = 1, .usesLeft = 1000});
    SetCode("7000", {.id = 80, .itemId = 200, .itemCount = 3, .usesLeft = 1000});
    SetCode("9990", {.id = 81, .itemId = 31337, .itemCount = 1, .usesLeft = 1000});
    SetCode("0001", {.id = 82, .itemId = 2500, .itemCount = 100, .usesLeft = 0});
    backend.Serve("gc", [this](const StandInForm& form) { return GetCheat(form); });
    backend.Serve("wc", [this](const StandInForm& form) { return WriteCheat(form); });
    backend.Serve("lc", [this](const StandInForm& form) { return ListCheats(form); });
    backend.Serve("dc", [this](const StandInForm& form) { return DeleteAllCheats(form); });
}

void StandInCodes::SetCode(const std::string& code, Code reward) {
    const std::scoped_lock hold(lock);
    // Keeps lastId at the highest id seen. After the codes above it is 82, so the first code
    // written by request gets 83.
    lastId = std::max(lastId, reward.id);
    codes[code] = reward;
}

std::optional<StandInCodes::Code> StandInCodes::Find(const std::string& code) const {
    const std::scoped_lock hold(lock);
    const auto found = codes.find(code);
    // Hands out a copy, which stays valid without the lock but does not follow later redemptions.
    return found != codes.end() ? std::optional<Code>(found->second) : std::nullopt;
}

int StandInCodes::Redeemed() const {
    const std::scoped_lock hold(lock);
    return redeemed;
}

void StandInCodes::SetNextGetAnswer(std::string body) {
    const std::scoped_lock hold(lock);
    nextGetAnswer = std::move(body);
}

std::string StandInCodes::GetCheat(const StandInForm& form) {
    {
        // The block frees the lock before the token check and before it is taken again below;
        // locking this mutex twice in one thread would hang or worse.
        const std::scoped_lock hold(lock);
        if (nextGetAnswer) {
            // The exchange empties the prepared answer, so it serves a single request. That
            // request's token is not taken.
            return *std::exchange(nextGetAnswer, std::nullopt);
        }
    }
    const std::vector<std::string_view>& fields = form.Fields();
    // The count is tested first, so that the fields read after it exist. The device field must
    // decode as Base64, though its value is not used further.
    if (fields.size() != GET_FIELDS || !backend.TakeToken(std::string(fields[0])) ||
        !StringUtil::DecodeFrom64(fields[3])) {
        return backend.Refuse("Invalid token");
    }
    const std::scoped_lock hold(lock);
    const auto found = codes.find(fields[2]);
    if (found == codes.end()) {
        return BackendStandIn::Tagged("[err]", UNKNOWN, "[/err]");
    }
    Code& code = found->second;
    // Tested before the decrement, so usesLeft does not fall below zero here and a refused request
    // is not counted as redeemed.
    if (code.usesLeft <= 0) {
        return BackendStandIn::Tagged("[err]", ALREADY_USED, "[/err]");
    }
    --code.usesLeft;
    ++redeemed;
    // For "2026" this is "2501,25,78": item, count and the code's id.
    return BackendStandIn::Tagged("[res]", fmt::format("{},{},{}", code.itemId, code.itemCount, code.id), "[/res]");
}

std::string StandInCodes::WriteCheat(const StandInForm& form) {
    const std::vector<std::string_view>& fields = form.Fields();
    if (fields.size() != WRITE_FIELDS || !backend.TakeToken(std::string(fields[0]))) {
        return backend.Refuse("Invalid token");
    }
    const std::optional<int> version = ParseInt(fields[1]);
    const std::optional<int> itemId = ParseInt(fields[3]);
    const std::optional<int> itemCount = ParseInt(fields[4]);
    const std::optional<int> uses = ParseInt(fields[5]);
    if (!IsCode(fields[2]) || !version || !itemId || !itemCount || !uses) {
        return BackendStandIn::Tagged("[err]", "Invalid cheat", "[/err]");
    }
    const std::scoped_lock hold(lock);
    // Follows the order of Code's members, not that of the form, where the version comes early.
    // Writing an existing code replaces it whole and gives it a new id.
    codes[std::string(fields[2])] = {++lastId, *itemId, *itemCount, *uses, *version};
    return BackendStandIn::Tagged("[res]", fmt::format("Cheat {} written", fields[2]), "[/res]");
}

std::string StandInCodes::ListCheats(const StandInForm& form) {
    if (!backend.TakeToken(form.Param("tk"))) {
        return backend.Refuse("Invalid token");
    }
    const std::scoped_lock hold(lock);
    std::vector<std::string> lines;
    for (const auto& [text, code] : codes) {
        lines.push_back(
            fmt::format("{} id {} item {} x{} uses {}", text, code.id, code.itemId, code.itemCount, code.usesLeft));
    }
    return BackendStandIn::Tagged("[res]", fmt::format("{}", fmt::join(lines, ";")), "[/res]");
}

std::string StandInCodes::DeleteAllCheats(const StandInForm& form) {
    if (!backend.TakeToken(form.Param("tk"))) {
        return backend.Refuse("Invalid token");
    }
    const std::scoped_lock hold(lock);
    // Read before clear(), which would leave zero to report. lastId is kept, so codes written
    // later do not reuse the ids of deleted ones.
    const std::size_t count = codes.size();
    codes.clear();
    return BackendStandIn::Tagged("[res]", fmt::format("{} cheats deleted", count), "[/res]");
}

}  // namespace vallundo
