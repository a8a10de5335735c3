/*
 * Keeps real, game and physics time in one process-wide state. BeginFrame moves real and game time
 * on; repeated calls of BeginStep then let step time catch up, one step per call, until it answers
 * false. From a successful BeginStep to its EndStep, GameTime and DeltaTime answer for the step
 * instead of the frame.
 */
#include "engine/base/time.h"

#include <algorithm>
#include <cmath>

namespace vallundo {
namespace {

constexpr float SHORTEST_PHYSICS_STEP = 0.0001f;
/// Keeps a step that is due exactly at a frame's end from slipping into the next frame by rounding.
constexpr double STEP_TOLERANCE = 1e-6;

struct ClockState {
    // The running totals are doubles because a float near 100000 seconds moves only in jumps of
    // about 0.008.
    double realTime = 0.0;
    double gameTime = 0.0;
    double stepTime = 0.0;
    double sceneLoadTime = 0.0;
    float realDelta = 0.0f;
    float gameDelta = 0.0f;
    float scale = 1.0f;
    float step = Time::DEFAULT_PHYSICS_STEP;
    bool inStep = false;
};

ClockState state;
// Both counts stand outside ClockState, which Reset overwrites as a whole.
int frameCount = 0;
std::int64_t stepCount = 0;

}  // namespace

float Time::GameTime() {
    return static_cast<float>(state.inStep ? state.stepTime : state.gameTime);
}

float Time::DeltaTime() {
    return state.inStep ? state.step : state.gameDelta;
}

float Time::TimeSinceSceneLoad() {
    return static_cast<float>(state.gameTime - state.sceneLoadTime);
}

double Time::PreciseRealTime() {
    return state.realTime;
}

float Time::RealDeltaTime() {
    return state.realDelta;
}

float Time::TimeScale() {
    return state.scale;
}

void Time::SetTimeScale(float scale) {
    state.scale = std::max(0.0f, scale);
}

float Time::PhysicsStep() {
    return state.step;
}

void Time::SetPhysicsStep(float seconds) {
    // The lower bound keeps the divisor in StepFraction above zero and lets BeginStep make
    // progress.
    state.step = std::max(SHORTEST_PHYSICS_STEP, seconds);
}

bool Time::InPhysicsStep() {
    return state.inStep;
}

int Time::FrameCount() {
    return frameCount;
}

std::int64_t Time::StepCount() {
    return stepCount;
}

float Time::StepFraction() {
    return std::clamp(static_cast<float>(state.gameTime - state.stepTime) / state.step, 0.0f, 1.0f);
}

void Time::BeginFrame(double realSeconds) {
    // Only game time is capped: a stall of 0.5 s at scale 2 adds 0.2 s of game time but 0.5 s of
    // real time.
    const double gameSeconds = std::min<double>(realSeconds, LONGEST_FRAME) * state.scale;
    state.realTime += realSeconds;
    state.realDelta = static_cast<float>(realSeconds);
    state.gameTime += gameSeconds;
    state.gameDelta = static_cast<float>(gameSeconds);
    ++frameCount;
}

bool Time::BeginStep() {
    // From time 0 with the default step, a frame of 0.05 s allows the steps ending at 0.02 and
    // 0.04 but not 0.06, and StepFraction then answers 0.5.
    if (state.scale == 0.0f || state.stepTime + state.step > state.gameTime + STEP_TOLERANCE) {
        return false;
    }
    state.stepTime += state.step;
    state.inStep = true;
    ++stepCount;
    return true;
}

void Time::EndStep() {
    state.inStep = false;
}

void Time::AlignToWholeSecond() {
    state.realTime = std::ceil(state.realTime);
    state.gameTime = std::ceil(state.gameTime);
    // Drops any steps still owed, so the next one ends a full step after the aligned time.
    state.stepTime = state.gameTime;
}

void Time::MarkSceneLoad() {
    state.sceneLoadTime = state.gameTime;
}

void Time::Reset() {
    state = {};
}

}  // namespace vallundo
