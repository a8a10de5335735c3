/*
 * Gives the path a single segment, loaded by its configured ID when the component is created, and
 * names its successor in the same request.
 */
#include "track/generators/introduction_track_generator.h"

#include "engine/scene/fields.h"
#include "track/segments/segments_loader.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(IntroductionTrackGenerator);

void IntroductionTrackGenerator::Describe(Fields& fields) {
    fields.Add("IntroductionSegmentID", IntroductionSegmentID);
}

void IntroductionTrackGenerator::OnCreated() {
    introductionSegment = SegmentsLoader::GetSegment(SegmentsLoader::GROUP_INTRO, "", IntroductionSegmentID);
}

std::shared_ptr<Segment> IntroductionTrackGenerator::SelectSegmentGenerator() {
    TrackManager& track = *TrackManager::Instance();
    // The switch comes on the very first request, so whatever follows this segment's first chunk
    // is asked of the next generator.
    track.SwitchToTrackGenerator(track.GetNextTrackGenerator());
    return introductionSegment;
}

}  // namespace vallundo
