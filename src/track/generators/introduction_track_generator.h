#pragma once

#include "track/generators/track_generator.h"

namespace vallundo {

/// Lays the first chunk of the introduction's segment, and hands the path on to the next generator.
class IntroductionTrackGenerator final : public TrackGenerator {
public:
    std::string IntroductionSegmentID;

    void Describe(Fields& fields) override;
    /// Null when the file is missing.
    const std::shared_ptr<Segment>& IntroductionSegment() const { return introductionSegment; }

private:
    void OnCreated() override;
    std::shared_ptr<Segment> SelectSegmentGenerator() override;

    std::shared_ptr<Segment> introductionSegment;
};

}  // namespace vallundo
