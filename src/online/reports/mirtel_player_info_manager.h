#pragma once

#include <string>

#include "core/singleton.h"
#include "engine/platform/date_time.h"

namespace vallundo {

// TODO(online): the player reports' queue and their sends.

/// Reports the player to the backend's player records.
class MirtelPlayerInfoManager final : public ComponentSingleton<MirtelPlayerInfoManager> {
public:
    void AddPlayerInfo(const std::string& /*playerId*/, const std::string& /*devId*/, const std::string& /*playerName*/,
                       const std::string& /*playerUserName*/, bool /*isMale*/, DateTime /*birthdate*/,
                       const std::string& /*email*/, const std::string& /*location*/, const std::string& /*locId*/) {}
};

}  // namespace vallundo
