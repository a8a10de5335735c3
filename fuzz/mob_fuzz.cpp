// A challenge as the backend sends it, alone, in a list, as a status or as a prize claim: reading never fails, and
// what a record writes reads back to the same record.
#include "challenges/pimo_mob_caches.h"
#include "challenges/pimo_mob_completed_mobs.h"
#include "challenges/pimo_mob_data.h"
#include "engine/base/log.h"

namespace {

void CheckRoundTrip(const vallundo::PimoMobData& mob) {
    const vallundo::Result<vallundo::Json> written = vallundo::Json::Parse(mob.Serialize().ToText());
    if (!written) {
        __builtin_trap();  // a record always writes JSON
    }
    const vallundo::PimoMobData again(*written);
    if (again.Serialize().ToText() != mob.Serialize().ToText()) {
        __builtin_trap();  // and reads back as itself
    }
}

void ReadEverything(const vallundo::Json& json) {
    const vallundo::PimoMobData mob(json);
    std::string error;
    static_cast<void>(mob.Validate(error));
    static_cast<void>(mob.EndDate());
    static_cast<void>(mob.Ended());
    CheckRoundTrip(mob);
    vallundo::Json copy = json;
    if (copy.IsObject()) {
        mob.UpdateStateAndProgressInJson(copy);
    }
    static_cast<void>(vallundo::PimoMobStatus(json));
    static_cast<void>(vallundo::PimoMobClaimPrize(json));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vallundo::Log::SetPrintedLevel(vallundo::LogLevel::Error);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vallundo::Result<vallundo::Json> json = vallundo::Json::Parse(text);
    if (!json) {
        return 0;
    }
    if (json->IsArray()) {
        for (const vallundo::Json& element : json->Items()) {
            ReadEverything(element);
        }
    } else if (json->IsObject()) {
        ReadEverything(*json);
    }
    return 0;
}
