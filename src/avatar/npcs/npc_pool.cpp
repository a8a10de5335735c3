/*
 * Keeps the run's waiting rivals: a set number of copies is built from each template, one is
 * handed out active on request, and it is put to sleep again on return. The list holds waiting
 * rivals only, so one that is out on the track is not in it and comes back through ReturnNpc. The
 * random pick asks IgnoreNpcType whether the run allows its kind, while the pick by kind does not.
 */
#include "avatar/npcs/npc_pool.h"

#include <algorithm>

#include "avatar/npcs/npc_avatar.h"
#include "challenges/mob_mission_manager.h"
#include "engine/base/log.h"
#include "engine/math/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "run/difficulty_parameters.h"
#include "run/difficulty_progression.h"
#include "run/game_mode_manager.h"

namespace vallundo {

REGISTER_COMPONENT(NpcPool);

void NpcPool::Describe(Fields& fields) {
    fields.Add("poolSize", poolSize);
    fields.Add("npcTemplates", npcTemplates);
}

void NpcPool::Initialize() {
    pool.clear();
    for (const Ref<SceneObject>& npcTemplate : npcTemplates) {
        if (!npcTemplate) {
            continue;
        }
        // Two templates and a pool size of 2 give four entries. A template without the component
        // ends its own loop at the first copy, as the rest would fail alike, and the next template
        // goes on.
        for (int i = 0; i < poolSize; ++i) {
            SceneObject& made = vallundo::Instantiate(*npcTemplate, ZERO, NO_ROTATION, &GetTransform());
            NpcAvatar* npc = made.GetComponent<NpcAvatar>();
            if (npc == nullptr) {
                Log::Error("{} is no rival: it has no NpcAvatar", made.Name());
                vallundo::Destroy(&made);
                break;
            }
            npc->Initialize();
            made.SetActive(false);
            pool.emplace_back(npc);
        }
    }
}

NpcAvatar* NpcPool::GetRandomNpc() {
    // Empty references go first, so that the index below lands on a rival that exists.
    std::erase_if(pool, [](const Ref<NpcAvatar>& npc) { return !npc; });
    if (pool.empty()) {
        return nullptr;
    }
    const int index = Random().Range(0, static_cast<int>(pool.size()));
    NpcAvatar* npc = pool[static_cast<std::size_t>(index)].Get();
    // Asked before the erase, so a refused rival stays in the list for a later call.
    if (IgnoreNpcType(npc->npcType)) {
        return nullptr;
    }
    pool.erase(pool.begin() + index);
    npc->Object().SetActive(true);
    return npc;
}

NpcAvatar* NpcPool::GetNpc(NpcType type) {
    const auto found =
        std::ranges::find_if(pool, [type](const Ref<NpcAvatar>& npc) { return npc && npc->npcType == type; });
    if (found == pool.end()) {
        return nullptr;
    }
    NpcAvatar* npc = found->Get();
    pool.erase(found);
    npc->Object().SetActive(true);
    return npc;
}

void NpcPool::ReturnNpc(NpcAvatar& npc) {
    npc.Reset(true, true);
    npc.Object().SetActive(false);
    pool.emplace_back(&npc);
}

bool NpcPool::IgnoreNpcType(NpcType type) {
    if (!GameModeManager::AllowCreateNpcs()) {
        return true;
    }
    // Without difficulty parameters, neither the bomb carrier nor the double spear is held back
    // here.
    if (DifficultyParameters::IsAvailable()) {
        const ParametersByDifficulty& parameters = DifficultyParameters::Instance()->GetParametersByDifficulty();
        if (type == NpcType::EskimoBombs && !parameters.enableNpcBombCarrier) {
            return true;
        }
        if (type == NpcType::EskimoDouble && !parameters.enableNpcDoubleSpear) {
            return true;
        }
    }
    // The mission's own switches count only in the mob mode and while it has current requirements;
    // kinds not named in the switch are allowed.
    if (GameModeManager::GetMode() == GameMode::Mob && MobMissionManager::IsAvailable()) {
        if (const PimoMobRequirements* requirements = MobMissionManager::Instance()->CurrentRequirements()) {
            switch (type) {
                case NpcType::Eskimo:
                    return requirements->DisableNpcSingleEskimo;
                case NpcType::EskimoDouble:
                    return requirements->DisableNpcDoubleEskimo;
                case NpcType::EskimoCarrier:
                    return requirements->DisableNpcEskimoCarrier;
                case NpcType::EskimoBombs:
                    return requirements->DisableNpcEskimoBombs;
                default:
                    break;
            }
        }
    }
    return false;
}

}  // namespace vallundo
