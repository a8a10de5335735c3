#pragma once

#include "core/singleton.h"
#include "engine/platform/date_time.h"

namespace vallundo {

/// The date; the minimum date stands for failure.
using ServerDateBackEndRes = Handler<DateTime>;

/// Asks the backend for today's date, against which a feature can check the device's clock.
class ServerDate final : public ComponentSingleton<ServerDate> {
public:
    /// A second call while one waits replaces the callback: only the last caller is answered.
    static void GetServerDate(ServerDateBackEndRes onGetServerDate);

private:
    void Initialize() override;
    void Tick() override;
    void OnDate(bool result, const std::string& text);

    ServerDateBackEndRes cb;
    bool waitingServerDate = false;
};

}  // namespace vallundo
