// A ghost path as a stage's recording or a friend's match holds it, packed or not, and a match record's JSON.
#include <cmath>

#include "challenges/ghosts/ghost_recorder_serializer.h"
#include "challenges/versus_match_data.h"
#include "engine/base/bytes.h"
#include "engine/base/log.h"
#include "engine/data/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vallundo::Log::SetPrintedLevel(vallundo::LogLevel::Error);
    const vallundo::ByteView bytes(data, size);
    for (const auto& path :
         {vallundo::GhostRecorderSerializer::Deserialize(bytes), vallundo::GhostRecorderSerializer::Read(bytes)}) {
        for (const vallundo::GhostRecordedPosition& sample : path) {
            if (!std::isfinite(sample.time) || sample.chunkNumber < 0) {
                __builtin_trap();
            }
        }
    }
    if (const auto json = vallundo::Json::Parse(vallundo::AsText(bytes)); json) {
        const vallundo::VersusMatchData match(*json);
        (void)match.GetSenderPath();
        (void)match.GetSenderDescription();
    }
    return 0;
}
