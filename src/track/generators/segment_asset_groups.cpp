/*
 * Holds the endless run's segments by difficulty and flavour, and makes the weighted choices among
 * them. A location's percentages decide which flavours are loaded at Init and which one GetFlavor
 * rolls. The chosen difficulty's group then picks a segment of that flavour by the probability
 * that was worked out when the folder was loaded. The statistics look only at segments already in
 * memory, so they depend on what was loaded before.
 */
#include "track/generators/segment_asset_groups.h"

#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "run/difficulty_progression.h"
#include "track/segments/random_pick.h"
#include "track/segments/segments_loader.h"

namespace vallundo {
namespace {

/// In the order in which a roll is tried against them.
constexpr FlavorType FLAVORS[] = {FlavorType::Cliff, FlavorType::Flat, FlavorType::Cave};

// A sequence with no item set list weighs 0, while one whose list is empty still weighs 1.
// Segments of other kinds weigh 1.
int WeightOf(const Segment& segment) {
    const auto* sequence = dynamic_cast<const SegmentSequence*>(&segment);
    if (sequence == nullptr) {
        return 1;
    }
    return sequence->itemsSets ? std::max(1, Count(*sequence->itemsSets)) : 0;
}

void WeighSegments(const Segments& segments) {
    int total = 0;
    for (const std::shared_ptr<Segment>& segment : segments) {
        total += WeightOf(*segment);
    }
    // Without any weight the probabilities stay as they were, which also avoids a division by
    // zero.
    if (total == 0) {
        return;
    }
    for (const std::shared_ptr<Segment>& segment : segments) {
        // Weights of 3, 1 and 0 become 0.75, 0.25 and 0.
        segment->probability = static_cast<float>(WeightOf(*segment)) / static_cast<float>(total);
    }
}

}  // namespace

void LocationConfiguration::Describe(Fields& fields) {
    fields.Add("probabilityCliff", probabilityCliff);
    fields.Add("probabilityFlat", probabilityFlat);
    fields.Add("probabilityCave", probabilityCave);
}

int LocationConfiguration::ProbabilityOf(FlavorType flavor) const {
    if (flavor == FlavorType::Cliff) {
        return probabilityCliff;
    }
    // Whatever is neither Cliff nor Flat gets the cave's chance.
    return flavor == FlavorType::Flat ? probabilityFlat : probabilityCave;
}

FlavorType LocationConfiguration::GetFlavor(RandomGenerator& rnd) const {
    // The cap keeps the roll below 100, so percentages that add up to 100 leave nothing to the
    // fallback.
    int roll = std::min(rnd.Range(0, 100), 99);
    for (const FlavorType flavor : FLAVORS) {
        // With Cliff 30, Flat 50 and Cave 20, a roll of 85 drops to 55 after Cliff and to 5 after
        // Flat, and so lands in Cave.
        if (roll < ProbabilityOf(flavor)) {
            return flavor;
        }
        roll -= ProbabilityOf(flavor);
    }
    return FlavorType::Flat;
}

void LocationsConfiguration::Describe(Fields& fields) {
    fields.Add("configurationFrozenLane", configurationFrozenLane);
    fields.Add("configurationIcyCaves", configurationIcyCaves);
    fields.Add("configurationDangerCliffs", configurationDangerCliffs);
}

// The pointer leads into this object, so it must not outlive it.
const LocationConfiguration* LocationsConfiguration::GetConfiguration(LocationType location) const {
    switch (location) {
        case LocationType::FrozenLane:
            return &configurationFrozenLane;
        case LocationType::IcyCaves:
            return &configurationIcyCaves;
        case LocationType::DangerCliffs:
            return &configurationDangerCliffs;
        default:
            return nullptr;
    }
}

void SegmentAssetGroup::Init(const LocationConfiguration& location) {
    for (const FlavorType flavor : FLAVORS) {
        // A flavour without a chance is not loaded here, but it can still be loaded on request, as
        // when GetFlavor falls back to Flat.
        if (location.ProbabilityOf(flavor) > 0) {
            GetAssetsByFlavor(flavor);
        }
    }
}

const Segments* SegmentAssetGroup::GetAssetsByFlavor(FlavorType flavor) {
    const auto loadOnce = [this, flavor](Segments& segments, bool& isLoaded) {
        // A flag marks the load, and not the list's size, so an empty folder is not read again on
        // each request.
        if (!isLoaded) {
            InitFlavor(groupId, flavor, segments);
            isLoaded = true;
        }
        return &segments;
    };
    switch (flavor) {
        case FlavorType::Cliff:
            return loadOnce(cliff, cliffInit);
        case FlavorType::Flat:
            return loadOnce(flat, flatInit);
        case FlavorType::Cave:
            return loadOnce(cave, caveInit);
    }
    return nullptr;
}

void SegmentAssetGroup::InitFlavor(std::string_view groupId, FlavorType flavor, Segments& segments) {
    segments = SegmentsLoader::GetGroup(groupId, NameOf(flavor));
    WeighSegments(segments);
}

std::shared_ptr<Segment> SegmentAssetGroup::GetAssetByFlavor(FlavorType flavor, RandomGenerator& rnd) {
    const Segments* segments = GetAssetsByFlavor(flavor);
    // Returns before the draw, so a flavour without segments uses up no random value.
    if (segments == nullptr || segments->empty()) {
        Log::Warning("Requested asset of flavor {} but no asset was found", NameOf(flavor));
        return nullptr;
    }
    return PickByProbability(rnd.Value(), *segments);
}

// Reads the lists directly and loads nothing; a flavour not yet requested adds nothing to the
// statistics.
void SegmentAssetGroup::AddAvailableSegmentsStats(SegmentsStats& stats) const {
    for (const Segments* segments : {&cliff, &flat, &cave}) {
        for (const std::shared_ptr<Segment>& segment : *segments) {
            stats.UpdateStats(*segment);
        }
    }
}

// These are the only keys, and the lookups use at(), which throws for any other difficulty. Each
// group keeps a view of its folder name, not a copy, so the text must outlive it.
SegmentAssetGroups::SegmentAssetGroups()
    : groups{{DifficultyType::Easy, SegmentAssetGroup(SegmentsLoader::GROUP_EASY)},
             {DifficultyType::Normal, SegmentAssetGroup(SegmentsLoader::GROUP_NORMAL)},
             {DifficultyType::Hard, SegmentAssetGroup(SegmentsLoader::GROUP_HARD)},
             {DifficultyType::Nightmare, SegmentAssetGroup(SegmentsLoader::GROUP_NIGHTMARE)},
             {DifficultyType::Rest, SegmentAssetGroup(SegmentsLoader::GROUP_REST)}} {}

void SegmentAssetGroups::Init(const LocationConfiguration& location) {
    for (auto& [difficulty, group] : groups) {
        group.Init(location);
    }
}

SegmentsStats SegmentAssetGroups::GetAvailableSegmentsStats(const DifficultyByDistance& row) const {
    const std::pair<DifficultyType, int> chances[] = {
        {DifficultyType::Easy, row.probabilityEasy}, {DifficultyType::Normal, row.probabilityNormal},
        {DifficultyType::Hard, row.probabilityHard}, {DifficultyType::Nightmare, row.probabilityNightmare},
        {DifficultyType::Rest, row.probabilityRest},
    };
    SegmentsStats stats;
    for (const auto& [difficulty, chance] : chances) {
        // Only whether there is a chance matters, not its size: Easy 70 and Rest 30 count both
        // groups in full.
        if (chance > 0) {
            groups.at(difficulty).AddAvailableSegmentsStats(stats);
        }
    }
    return stats;
}

}  // namespace vallundo
