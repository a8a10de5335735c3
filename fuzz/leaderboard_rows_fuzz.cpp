// Any rows that the backend sends for a leaderboard page or a friends' answer.
#include "engine/base/log.h"
#include "online/leaderboards/leaderboard_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vallundo::Log::SetPrintedLevel(vallundo::LogLevel::Error);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr int FIRST_RANK = 40;
    const std::vector<vallundo::GameLeaderboard> rows = vallundo::ReadLeaderboardRows(text, FIRST_RANK);
    if (rows.size() > vallundo::SplitLeaderboardRows(text).size()) {
        __builtin_trap();  // a row comes from one piece at the most
    }
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (rows[index].rank != FIRST_RANK + static_cast<int>(index)) {
            __builtin_trap();  // ranks count the rows that were kept
        }
    }
    return 0;
}
