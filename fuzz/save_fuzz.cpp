// A stored save text, as the device's file or the cloud's copy gives it: decoded, unpacked, read into a save game.
#include "core/save/game_data.h"
#include "core/save/save_codec.h"
#include "engine/base/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vallundo::Log::SetPrintedLevel(vallundo::LogLevel::Error);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)vallundo::DecodeSaveText(text, "fuzz");
    if (const vallundo::Result<vallundo::Json> record = vallundo::Json::Parse(text)) {
        vallundo::GameData game("fuzz");
        (void)vallundo::GD_DeserializeCommand::Execute(*record, game);
        (void)vallundo::GD_SerializeCommand::Execute(game);
    }
    return 0;
}
