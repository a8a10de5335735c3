#pragma once

#include <vector>

#include "challenges/ghosts/ghost_recorded_position.h"
#include "core/singleton.h"

namespace vallundo {

class PlayerAvatar;

/// Records the player's race for a match: a sample each physics step while the race clock runs, but only every fifth
/// while the flags stay the same. It stops at the death or the finish line.
class GhostRecorder final : public ComponentSingleton<GhostRecorder> {
public:
    static constexpr int MAX_SKIPPED_FRAMES = 4;

    /// Records in every mode, so that tools can make the stages' ghosts.
    static void RecordInEveryMode(bool on);

    void Reset();
    const std::vector<GhostRecordedPosition>& RecordedPositions() const { return recordingPositions; }
    bool Recording() const { return recording; }
    /// One step of the recording.
    void RecordPosition();

protected:
    void Initialize() override;
    void PhysicsTick() override;

private:
    Ref<PlayerAvatar> player;
    std::vector<GhostRecordedPosition> recordingPositions;
    bool recording = false;
    float startRecordingTime = 0.0f;
    int skippedFrames = 0;
    bool stopRecording = false;
};

}  // namespace vallundo
