#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

class PimoMobData;

// TODO(online): the daily start-up query and its cache.
class StartupInfoManager final : public Component {
public:
    /// Tells whether a fresh answer arrived.
    static void SendStartupInfo(Handler<bool> done) { done(false); }
    /// The held answer's current challenge; null without either.
    static const PimoMobData* CurrentMob() { return nullptr; }
};

}  // namespace vallundo
