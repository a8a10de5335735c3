// Any text read as JSON: preferences, scenes, tables and every reply from outside go through this reader.
#include "engine/base/log.h"
#include "engine/data/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vallundo::Log::SetPrintedLevel(vallundo::LogLevel::Error);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const vallundo::Result<vallundo::Json> read = vallundo::Json::Parse(text)) {
        const vallundo::Result<vallundo::Json> again = vallundo::Json::Parse(read->ToText());
        if (!again) {
            __builtin_trap();  // what the writer writes, the reader must read
        }
    }
    return 0;
}
