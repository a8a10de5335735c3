#pragma once

#include "core/singleton.h"

namespace vallundo {

class AirThingsSpawner;
class PlayerAvatar;

/// Steps the air spawners of its object and its children every frame, while the player rides over the main track.
class AirThingsSpawnerManager final : public ComponentSingleton<AirThingsSpawnerManager> {
public:
    /// Every spawner off.
    void Reset();
    const std::vector<Ref<AirThingsSpawner>>& Spawners() const { return spawners; }

private:
    void Initialize() override;
    void Tick() override;

    std::vector<Ref<AirThingsSpawner>> spawners;
    Ref<PlayerAvatar> player;
};

}  // namespace vallundo
