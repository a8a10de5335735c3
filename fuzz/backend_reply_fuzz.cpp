// Any body that the backend sends: the framing of each kind of command, then the start-up answer inside it.
#include "engine/base/log.h"
#include "online/commands/backend_reply.h"
#include "online/startup/startup_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vallundo::Log::SetPrintedLevel(vallundo::LogLevel::Error);
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const vallundo::ReplyForm forms[] = {
        {},
        {.base64 = true, .longParseText = false},
        {.begin = "[date]", .end = "[/date]", .knowsErrors = false, .longParseText = false},
        {.begin = "[do]", .end = "[/do]", .base64 = true},
    };
    for (const vallundo::ReplyForm& form : forms) {
        const vallundo::BackendAnswer answer = vallundo::BackendReply::Read(body, {}, form);
        if (answer.result && answer.text.size() > body.size()) {
            __builtin_trap();  // a payload is never longer than the body that holds it
        }
        if (answer.result && form.base64) {
            vallundo::StartupInfo::Read(answer.text);
        }
    }
    vallundo::StartupInfo::Read(body);
    return 0;
}
