/*
 * Reads the race definitions from JSON and keeps them in a cache that lasts as long as the
 * program, one entry per path. When the component initializes, it copies the two lists from that
 * cache, but the copies hold shared pointers, so the race objects are the same ones everywhere.
 * Lookups then scan the copied lists and hand those objects on. Stages can also be had without a
 * live component, straight from the cache. Validation is a separate pass that logs problems and
 * changes nothing.
 */
#include "challenges/versus_list_manager.h"

#include <algorithm>
#include <map>

#include "engine/base/log.h"
#include "engine/resources/resources.h"

namespace vallundo {
namespace {

struct VersusDefinitions {
    std::vector<std::shared_ptr<VersusSinglePlayerData>> singlePlayerVersus;
    std::vector<std::shared_ptr<VersusMultiplayerData>> multiPlayerVersus;

    void Describe(Fields& fields) {
        fields.Add("singlePlayerVersus", singlePlayerVersus);
        fields.Add("multiPlayerVersus", multiPlayerVersus);
    }
};

/// Read once for each file, for the life of the program.
const VersusDefinitions& Definitions(const std::string& path) {
    // References into a std::map stay valid when other paths are added, so callers may keep what
    // this returns.
    static std::map<std::string, VersusDefinitions, std::less<>> loaded;
    if (const auto found = loaded.find(path); found != loaded.end()) {
        return found->second;
    }
    // The entry exists before the read starts. A failed read therefore leaves an empty entry,
    // which later calls find and return without trying the file again.
    VersusDefinitions& definitions = loaded[path];
    const Result<Json> json = Resources::ReadJson(path);
    if (!json) {
        Log::Error("Cannot read the races: {}", json.Error().Message);
        return definitions;
    }
    if (const Status read = ReadRecord(*json, definitions); !read) {
        Log::Error("Cannot read the races in {}: {}", path, read.Error().Message);
        // Drops whatever was filled in before the read failed, so callers get no half-read list.
        definitions = {};
        return definitions;
    }
    // Must come before the sort, whose comparison dereferences both pointers; the lookups and
    // Validate rely on it too.
    std::erase(definitions.singlePlayerVersus, nullptr);
    std::erase(definitions.multiPlayerVersus, nullptr);
    std::ranges::stable_sort(definitions.singlePlayerVersus, [](const auto& a, const auto& b) {
        return VersusListManager::CompareStageNumber(*a, *b) < 0;
    });
    return definitions;
}

}  // namespace

REGISTER_COMPONENT(VersusListManager);

void VersusListManager::Describe(Fields& fields) {
    fields.Add("definitions", definitions);
}

void VersusListManager::Initialize() {
    const VersusDefinitions& read = Definitions(definitions);
    // Copies the pointers, not the races: match data set on a definition elsewhere shows up here
    // as well.
    singlePlayerVersus = read.singlePlayerVersus;
    multiPlayerVersus = read.multiPlayerVersus;
}

const std::vector<std::shared_ptr<VersusSinglePlayerData>>& VersusListManager::Stages() {
    if (IsAvailable()) {
        return Instance()->singlePlayerVersus;
    }
    return Definitions("Versus/Definitions").singlePlayerVersus;
}

std::shared_ptr<VersusMultiplayerData> VersusListManager::GetMultiplayerById(std::string_view id) const {
    const auto found = std::ranges::find_if(multiPlayerVersus, [id](const auto& data) { return data->id == id; });
    return found != multiPlayerVersus.end() ? *found : nullptr;
}

// The first definition in file order wins if two share a vehicle and difficulty.
std::shared_ptr<VersusMultiplayerData> VersusListManager::GetMultiplayerByVehicleAndDifficulty(
    VehicleType vehicle, DifficultyType difficulty) const {
    const auto found = std::ranges::find_if(multiPlayerVersus, [&](const auto& data) {
        return data->difficulty == difficulty && data->track.vehicle == vehicle;
    });
    return found != multiPlayerVersus.end() ? *found : nullptr;
}

bool VersusListManager::Validate() const {
    bool valid = true;
    std::vector<std::string> ids;
    std::vector<int> numbers;
    const std::string& holder = Object().Name();
    for (const auto& stage : singlePlayerVersus) {
        if (std::ranges::find(ids, stage->id) != ids.end()) {
            Log::Error("Duplicated single player versus id: '{}' {}", stage->id, holder);
            valid = false;
        } else {
            ids.push_back(stage->id);
        }
        if (std::ranges::find(numbers, stage->stageNumber) != numbers.end()) {
            Log::Error("Duplicated single player versus stage number: '{}' {}", stage->stageNumber, holder);
            valid = false;
        } else {
            numbers.push_back(stage->stageNumber);
        }
    }
    // Repeats were left out above, so once sorted, a run from 1 has its last number equal to its
    // count. Stages 1, 2, 4 give 4 against 3, a gap.
    std::ranges::sort(numbers);
    if (!numbers.empty()) {
        if (numbers.front() != 1) {
            Log::Error("The FIRST single player versus stage number isn't 1");
            valid = false;
        }
        if (numbers.back() != static_cast<int>(numbers.size())) {
            Log::Error("There are GAPS in the single player versus stage number sequence");
            valid = false;
        }
    }
    // The ids gathered from the stages are still in the list, so a match that reuses a stage's id
    // is reported too.
    for (const auto& match : multiPlayerVersus) {
        if (std::ranges::find(ids, match->id) != ids.end()) {
            Log::Error("Duplicated multi player versus id: '{}' {}", match->id, holder);
            valid = false;
        } else {
            ids.push_back(match->id);
        }
    }
    return valid;
}

}  // namespace vallundo
