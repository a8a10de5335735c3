#include "items/air/path_recorder_behavior.h"

#include "engine/input/raw_input.h"
#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// The run scene in developer mode, with its recorder set before its first frame.
class PathRecorderTest : public EngineTest {
protected:
    ~PathRecorderTest() override { Application::SetDeveloper(false); }

    PathRecorderBehavior& StartRun(bool recordFromStart) {
        Application::SetDeveloper(true);
        WriteAsset("Run/Introduction.json", R"({"name": "Introduction", "active": false})");
        EXPECT_TRUE(Scenes::LoadNow("InGame"));
        PathRecorderBehavior& recorder = *PathRecorderBehavior::Instance();
        recorder.recordFromStart = recordFromStart;
        return recorder;
    }
};

TEST_F(PathRecorderTest, ItRecordsTheRideOnlyWhenSetToRecordFromTheStart) {
    for (const bool recordFromStart : {true, false}) {
        SCOPED_TRACE(recordFromStart);
        const PathRecorderBehavior& recorder = StartRun(recordFromStart);
        RunSeconds(1.0);
        // No key of its own starts it.
        RawInput::SetKey(Key::P, true);
        RunFrames(2);
        RawInput::SetKey(Key::P, false);
        RunSeconds(2.0);
        TakeErrors();  // Loaded straight, the scene has no game mode, which the track reports.
        if (recordFromStart) {
            EXPECT_GT(recorder.RecordedLength(), 30.0f);
        } else {
            EXPECT_EQ(recorder.RecordedLength(), 0.0f);
        }
    }
}

}  // namespace
}  // namespace vallundo
