#pragma once

#include <string>

#include "core/singleton.h"
#include "online/startup/startup_query.h"

namespace vallundo {

/// Chooses the parts of the start-up answer to ask for, and who asks. It must stand in the start-up scene.
class MirtelStartupQuery final : public ComponentSingleton<MirtelStartupQuery> {
public:
    /// All parts; the game data too, unless the platform's game services keep the save.
    static void SendStartupInfoAll(CorvaluneStartupQueryRes callback);
    /// The mob challenges alone.
    static void SendStartupInfoPimoMobsOnly(CorvaluneStartupQueryRes callback);

    /// The name that keys the player's records: the device account's, or else the device id.
    static const std::string& UserName();

private:
    /// One of the start-up query's senders, each with its own parts.
    using Sender = void (*)(const std::string& devId, const std::string& playerId, std::string_view languageCode,
                            CorvaluneStartupQueryRes callback);

    static void Send(Sender send, CorvaluneStartupQueryRes callback);
};

}  // namespace vallundo
