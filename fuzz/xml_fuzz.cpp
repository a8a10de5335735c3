// Any text read as XML: the shop's catalog.
#include "engine/base/log.h"
#include "engine/data/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vallundo::Log::SetPrintedLevel(vallundo::LogLevel::Error);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)vallundo::XmlElement::Parse(text);
    return 0;
}
