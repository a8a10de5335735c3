#pragma once

#include <map>
#include <string_view>

#include "engine/base/enum_names.h"
#include "run/run_types.h"
#include "track/segments/segment.h"
#include "track/segments/segments_stats.h"

namespace vallundo {

class Fields;
struct DifficultyByDistance;

/// The kinds of country. Their names are the folders of each difficulty's segments.
enum class FlavorType { Cliff = 0, Flat = 1, Cave = 3 };
ENUM_NAMES(FlavorType, {Cliff, "Cliff"}, {Flat, "Flat"}, {Cave, "Cave"});

/// The percent chance of each flavour in one location. What is left to 100 is Flat.
struct LocationConfiguration {
    int probabilityCliff = 0;
    int probabilityFlat = 0;
    int probabilityCave = 0;

    void Describe(Fields& fields);
    int ProbabilityOf(FlavorType flavor) const;
    FlavorType GetFlavor(RandomGenerator& rnd) const;
};

struct LocationsConfiguration {
    LocationConfiguration configurationFrozenLane;
    LocationConfiguration configurationIcyCaves;
    LocationConfiguration configurationDangerCliffs;

    void Describe(Fields& fields);
    /// Null for no location.
    const LocationConfiguration* GetConfiguration(LocationType location) const;
};

/// The segments of one difficulty. A segment's weight is the number of its item sets.
class SegmentAssetGroup {
public:
    explicit SegmentAssetGroup(std::string_view folder) : groupId(folder) {}

    /// Loads the flavours that the location has.
    void Init(const LocationConfiguration& location);
    /// Null, and a warning, when the flavour has no segments.
    std::shared_ptr<Segment> GetAssetByFlavor(FlavorType flavor, RandomGenerator& rnd);
    void AddAvailableSegmentsStats(SegmentsStats& stats) const;

private:
    /// Loaded on the first request; null for a flavour that has no folder.
    const Segments* GetAssetsByFlavor(FlavorType flavor);
    /// Loads the flavour's folder and weighs its segments.
    static void InitFlavor(std::string_view groupId, FlavorType flavor, Segments& segments);

    std::string_view groupId;
    Segments cliff;
    Segments flat;
    Segments cave;
    bool cliffInit = false;
    bool flatInit = false;
    bool caveInit = false;
};

/// The segments of the endless run.
class SegmentAssetGroups {
public:
    SegmentAssetGroups();

    void Init(const LocationConfiguration& location);
    SegmentAssetGroup& GetAssetGroupByDificulty(DifficultyType difficulty) { return groups.at(difficulty); }
    /// Over what is loaded of the difficulties that the row gives a chance.
    SegmentsStats GetAvailableSegmentsStats(const DifficultyByDistance& row) const;

private:
    std::map<DifficultyType, SegmentAssetGroup> groups;
};

}  // namespace vallundo
