// A stored save text, as the device's file or the cloud's copy gives it: decoded, unpacked, read into a save game.
#include "core/save/game_data.h"
#include "core/save/save_codec.h"
#include "engine/base/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vallundo::Log::SetPrintedLevel(vallundo::LogLevel::Error);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vallundo::GameData game("fuzz", "fuzz-device");
    (void)vallundo::DecodeSaveText(game, text, vallundo::SaveCopy::LOCAL);
    (void)vallundo::DecodeSaveText(game, text, vallundo::SaveCopy::CLOUD);
    if (const vallundo::Result<vallundo::SaveRecord> record = vallundo::ParseSaveRecord(text)) {
        (void)vallundo::DeserializeGameData(*record, game);
        (void)vallundo::SerializeGameData(game);
    }
    return 0;
}
