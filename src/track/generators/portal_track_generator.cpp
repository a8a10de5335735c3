/*
 * Builds one treasure cave as a small state machine that advances by one stage each time the base
 * class asks for a segment. InitAssets fills the four groups that the picks draw from, so it has
 * to run before the first request. OnInit then sets the length of the cave, and
 * SelectSegmentGenerator counts it down to the end segment and finally to null.
 */
#include "track/generators/portal_track_generator.h"

#include "engine/base/log.h"
#include "engine/math/random.h"
#include "engine/scene/fields.h"
#include "shop/shop.h"
#include "track/segments/segments_loader.h"

namespace vallundo {
namespace {

constexpr int MAX_CURVES = 1;
constexpr float CURVE_PROBABILITY = 0.25f;
constexpr int TREASURE_UPGRADE_ID = 107;
constexpr float DEFAULT_REPETITIONS = 4.0f;

int MaxRepetitions() {
    return TruncateToInt(Shop::Instance()->GetItemUpgradeVal(TREASURE_UPGRADE_ID, DEFAULT_REPETITIONS));
}

std::shared_ptr<Segment> Pick(const Segments& segments, std::string_view subGroup) {
    // An empty group costs its stage: the caller has already moved its state on, so the next
    // request tries the following one.
    if (segments.empty()) {
        Log::Error("There is no segment in '{}/{}'", SegmentsLoader::GROUP_TREASURE, subGroup);
        return nullptr;
    }
    return segments[Random().Range(0, Count(segments))];
}

}  // namespace

REGISTER_COMPONENT(PortalTrackGenerator);

void PortalTrackGenerator::Describe(Fields& fields) {
    fields.Add("randomOffset", randomOffset);
}

void PortalTrackGenerator::InitAssets() {
    segmentsStart = SegmentsLoader::GetGroup(SegmentsLoader::GROUP_TREASURE, SegmentsLoader::SUBGROUP_START);
    segmentsMiddle = SegmentsLoader::GetGroup(SegmentsLoader::GROUP_TREASURE, SegmentsLoader::SUBGROUP_MIDDLE);
    segmentsCurve = SegmentsLoader::GetGroup(SegmentsLoader::GROUP_TREASURE, SegmentsLoader::SUBGROUP_CURVE);
    segmentsEnd = SegmentsLoader::GetGroup(SegmentsLoader::GROUP_TREASURE, SegmentsLoader::SUBGROUP_END);
}

void PortalTrackGenerator::OnInit() {
    // With an upgrade value of 4 and an offset of 2, the draw is -2 to 1, which gives 2 to 5
    // middles.
    first = true;
    // Never below none, so that every cave has its way out.
    repetitions = std::max(0, MaxRepetitions() + Random().Range(-randomOffset, randomOffset));
    curves = 0;
}

bool PortalTrackGenerator::ShouldCreateItem(const ItemReference&, ItemType itemType, const TrackChunk&) {
    return itemType != ItemType::Warp && itemType != ItemType::Portal;
}

std::shared_ptr<Segment> PortalTrackGenerator::SelectSegmentGenerator() {
    if (first) {
        first = false;
        return Pick(segmentsStart, SegmentsLoader::SUBGROUP_START);
    }
    if (repetitions > 0) {
        --repetitions;
        // A curve uses up one of the repetitions, so it replaces a middle and does not lengthen
        // the cave.
        if (!segmentsCurve.empty() && curves < MAX_CURVES && Random().Value() < CURVE_PROBABILITY) {
            ++curves;
            return Pick(segmentsCurve, SegmentsLoader::SUBGROUP_CURVE);
        }
        return Pick(segmentsMiddle, SegmentsLoader::SUBGROUP_MIDDLE);
    }
    if (repetitions == 0) {
        // Moves past 0 so that the end is given out once; later requests fall through to null.
        repetitions = -1;
        return Pick(segmentsEnd, SegmentsLoader::SUBGROUP_END);
    }
    return nullptr;
}

}  // namespace vallundo
