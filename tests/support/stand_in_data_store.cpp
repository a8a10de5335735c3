/*
 * Keeps one text record per player in memory, answers the requests to read, write and remove it,
 * and adds it to the start-up answer when asked. The map is keyed by the Base64 form of the
 * username. Handlers use the request's field as the key unchanged, while Record and SetRecord
 * encode a plain name first, so both reach the same record.
 */
#include "support/stand_in_data_store.h"

#include "core/text/string_util.h"
#include "engine/base/text.h"
#include "engine/data/json.h"

namespace vallundo {
namespace {

constexpr std::size_t DT_FIELDS_READ = 3;
constexpr std::size_t DT_FIELDS_WRITE = 4;
constexpr std::size_t DT_FIELD_PLAYER = 2;  ///< Of the start-up query: token, device id, player id, ...
constexpr std::size_t DT_FIELD_PARTS = 5;
constexpr int PART_GAME_DATA = 4;
constexpr std::string_view NO_RECORD = "State key not found";

const StandInArea::Registration REGISTRATION([](BackendStandIn& backend) {
    return std::make_unique<StandInDataStore>(backend);
});

std::string Ok(std::string_view inner) {
    return BackendStandIn::Tagged("[ok]", inner, "[/ok]");
}

}  // namespace

StandInDataStore::StandInDataStore(BackendStandIn& owner) : backend(owner) {
    backend.Serve("rd", [this](const StandInForm& form) { return Read(form); });
    backend.Serve("wr", [this](const StandInForm& form) { return Write(form); });
    backend.Serve("rm", [this](const StandInForm& form) { return Remove(form); });
}

std::optional<std::string> StandInDataStore::Record(const std::string& username) const {
    const std::scoped_lock hold(lock);
    const auto found = records.find(StringUtil::EncodeTo64(std::string_view(username)));
    return found != records.end() ? std::optional(found->second) : std::nullopt;
}

void StandInDataStore::SetRecord(const std::string& username, std::string text) {
    const std::scoped_lock hold(lock);
    records[StringUtil::EncodeTo64(std::string_view(username))] = std::move(text);
}

int StandInDataStore::Writes() const {
    const std::scoped_lock hold(lock);
    return writes;
}

void StandInDataStore::AddToStartupAnswer(const StandInForm& form, Json& answer) {
    const std::vector<std::string_view>& fields = form.Fields();
    // The size test comes first and covers the player field too, as its index is lower. Parts is a
    // set of bits: 6 includes game data (4 + 2), 3 does not, and text that is no number counts as
    // 0.
    if (fields.size() <= DT_FIELD_PARTS || (ParseInt(fields[DT_FIELD_PARTS]).value_or(0) & PART_GAME_DATA) == 0) {
        return;
    }
    const std::scoped_lock hold(lock);
    // Without a record the answer simply lacks the key.
    if (const auto found = records.find(fields[DT_FIELD_PLAYER]); found != records.end()) {
        answer.Set("playerGameData", Json(found->second));
    }
}

std::string StandInDataStore::Read(const StandInForm& form) {
    if (!backend.DtHolds(form, DT_FIELDS_READ)) {
        return backend.Refuse("Invalid token");
    }
    const std::scoped_lock hold(lock);
    const auto found = records.find(form.Fields()[1]);
    if (found == records.end()) {
        return BackendStandIn::Tagged("[err]", NO_RECORD, "[/err]");
    }
    return Ok(found->second);
}

std::string StandInDataStore::Write(const StandInForm& form) {
    if (!backend.DtHolds(form, DT_FIELDS_WRITE)) {
        return backend.Refuse("Invalid token");
    }
    const std::scoped_lock hold(lock);
    // Copied into strings of their own, because the fields are only views.
    records[std::string(form.Fields()[1])] = std::string(form.Fields()[2]);
    // Counts accepted requests alone; SetRecord leaves the number as it is.
    ++writes;
    return Ok("");
}

std::string StandInDataStore::Remove(const StandInForm& form) {
    if (!backend.DtHolds(form, DT_FIELDS_READ)) {
        return backend.Refuse("Invalid token");
    }
    const std::scoped_lock hold(lock);
    // Erasing a missing key does nothing, so removing twice answers ok both times.
    records.erase(std::string(form.Fields()[1]));
    return Ok("");
}

}  // namespace vallundo
