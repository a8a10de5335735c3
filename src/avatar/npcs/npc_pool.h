#pragma once

#include <vector>

#include "core/entity_types.h"
#include "core/singleton.h"

namespace vallundo {

class NpcAvatar;

/// The rivals of a run, made once when the run's scene starts: so many of each template, waiting inactive under the
/// pool until the manager takes one.
class NpcPool final : public ComponentSingleton<NpcPool> {
public:
    int poolSize = 2;  ///< Instances of each template.
    std::vector<Ref<SceneObject>> npcTemplates;

    void Describe(Fields& fields) override;

    /// One of the waiting rivals, picked at random, active; none when the pool is empty or the pick is of a kind that
    /// this run does not allow. A disallowed pick is not picked again.
    NpcAvatar* GetRandomNpc();
    /// One waiting rival of that kind, active, whatever the run allows; for setting up a scene by hand.
    NpcAvatar* GetNpc(NpcType type);
    /// Reset and put away.
    void ReturnNpc(NpcAvatar& npc);
    /// Whether this run allows no rivals of that kind.
    static bool IgnoreNpcType(NpcType type);

    int WaitingCount() const { return static_cast<int>(pool.size()); }

protected:
    void Initialize() override;

private:
    std::vector<Ref<NpcAvatar>> pool;
};

}  // namespace vallundo
