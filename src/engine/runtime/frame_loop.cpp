/*
 * Steps the whole engine through one frame in a fixed order, and resets it. Simulate first opens
 * the frame for time, sound, input and graphics, then loads a pending scene, and only then runs
 * the component steps, so they see the new scene and this frame's input.
 */
#include "engine/runtime/frame_loop.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/base/state_reset.h"
#include "engine/input/raw_input.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform_services.h"
#include "engine/render/graphics.h"
#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"
#include "engine/sound/sound.h"

namespace vallundo {

Status FrameLoop::Simulate(double realSeconds) {
    Time::BeginFrame(realSeconds);
    Sound::BeginFrame(realSeconds);
    RawInput::Sample();
    PlatformServices::Update();
    Graphics::BeginFrame();
    if (Status status = Scenes::RunPendingLoad(); !status) {
        return status;
    }
    Scheduler::BeginFrame();
    RunPhysicsSteps();
    Scheduler::RunStep(StepKind::Frame);
    Scheduler::RunDueCalls();
    Animator::UpdateAll();
    ClipPlayer::UpdateAll();
    ParticleSystem::UpdateAll();
    // Late steps follow the animation and particle updates, so they can build on what those set
    // this frame, and precede Graphics::Update.
    Scheduler::RunStep(StepKind::Late);
    Graphics::Update();
    Sound::Submit();
    return {};
}

void FrameLoop::RunPhysicsSteps() {
    // One frame may run no physics step, or several.
    while (Time::BeginStep()) {
        Scheduler::RunStep(StepKind::Physics);
        Physics::Step(Time::PhysicsStep());
        RawInput::EndPhysicsStep();
        Time::EndStep();
    }
}

void FrameLoop::EndFrame() {
    World::CollectDestroyed();
}

void FrameLoop::Reset() {
    // The world goes first, so components being torn down still find the other systems as they
    // were.
    World::Clear();
    Physics::Reset();
    StateReset::RunAll();
    Graphics::Reset();
    Sound::Reset();
    Scenes::Reset();
    Scheduler::Reset();
    RawInput::Reset();
    Time::Reset();
    Application::Reset();
    Random() = RandomSource();
}

}  // namespace vallundo
