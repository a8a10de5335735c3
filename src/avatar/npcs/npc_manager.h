#pragma once

#include <vector>

#include "core/entity_types.h"
#include "core/singleton.h"
#include "engine/math/rotation.h"

namespace vallundo {

class NpcAvatar;

/// Sends the rivals down the track, one at a time, from the start of the newest chunk ahead of the player: no more
/// than a few at once, a few seconds apart, and only while the player rides in earnest.
class NpcManager final : public ComponentSingleton<NpcManager> {
public:
    static constexpr float STARTUP_DELAY = 1.0f;  ///< Seconds of the run before the first.

    int numberOfNpcsLowQuality = 1;   ///< At once, at the lowest quality.
    int numberOfNpcsHighQuality = 2;  ///< At once, otherwise.
    float minTimeBetweenNpcs = 3.0f;  ///< Seconds between two.

    void Describe(Fields& fields) override;

    /// One from the pool at the start of the newest chunk; none when there is no chunk or the pool gives none.
    NpcAvatar* AddNpc();
    NpcAvatar* AddNpc(Vec3 position, Quat rotation);
    /// One of that kind there, whatever the run allows; none when none of that kind waits.
    NpcAvatar* AddNpcOfType(NpcType type, Vec3 position, Quat rotation);
    void RemoveNpc(NpcAvatar& npc);
    /// A rival's death has played out; he goes back to the pool.
    void OnNpcDied(NpcAvatar& npc) { RemoveNpc(npc); }
    /// Every rival back to the pool: at a run's reset and at a portal.
    void Reset();

    const std::vector<Ref<NpcAvatar>>& ActiveNpcs() const { return activeNpcs; }
    int NumberOfNpcs() const { return numberOfNpcs; }

protected:
    void Initialize() override;
    void Tick() override;

private:
    bool MaySpawn() const;
    /// A challenge to leave eskimos behind sends the next as soon as there is room for him.
    static bool ChallengeWantsEskimosToPass();
    NpcAvatar* Place(NpcAvatar* npc, Vec3 position, Quat rotation);

    std::vector<Ref<NpcAvatar>> activeNpcs;
    float lastNpcSpawnTime = -1e9f;  ///< Game time.
    int numberOfNpcs = 2;
};

}  // namespace vallundo
