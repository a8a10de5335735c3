/*
 * Brings the engine's systems up, runs frames until the application quits or one fails, and takes
 * everything down in the destructor. Each turn of the loop waits for the pacer, polls the window,
 * simulates, draws and presents unless paused, then ends the frame. Focus and pause changes arrive
 * through the window's handlers during polling, so components hear of them before that frame is
 * simulated.
 */
#include "engine/runtime/engine.h"

#include <chrono>
#include <thread>

#include "engine/base/log.h"
#include "engine/input/raw_input.h"
#include "engine/math/random.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/stored_prefs.h"
#include "engine/render/graphics.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/world.h"
#include "engine/sound/sound.h"

namespace vallundo {
namespace {

using MachineClock = std::chrono::steady_clock;

/// Calls a method of every component on an active object.
template <class... Args>
void Broadcast(void (Component::*method)(Args...), Args... args) {
    // The list is turned into Refs before the first call because a callback may destroy other
    // components; each Ref is tested when its turn comes. Components made meanwhile are not
    // called.
    const std::vector<Component*> all = FindComponents<Component>();
    for (const Ref<Component>& component : std::vector<Ref<Component>>(all.begin(), all.end())) {
        if (component) {
            (component.Get()->*method)(args...);
        }
    }
}

/// Holds the loop to the target frame rate, and measures the frames.
class FramePacer {
public:
    /// Waits until the next frame is due and answers how long the last one took, in seconds.
    double BeginFrame() {
        if (Application::TargetFrameRate() > 0) {
            // By a running deadline, so that the error of each sleep does not add up.
            const auto period = std::chrono::nanoseconds(std::chrono::seconds(1)) / Application::TargetFrameRate();
            // At 50 frames a second the period is 20 ms: with the deadline at 100 ms and the clock
            // at 112, the next is 120, a sleep of 8 ms. If the clock already reads 135, the
            // deadline moves to 135, so a slow frame is not followed by a burst of hurried ones.
            deadline = std::max(deadline + period, MachineClock::now());
            std::this_thread::sleep_until(deadline);
        }
        const MachineClock::time_point now = MachineClock::now();
        return std::chrono::duration<double>(now - std::exchange(frameStart, now)).count();
    }

private:
    MachineClock::time_point frameStart = MachineClock::now();
    MachineClock::time_point deadline = frameStart;
};

}  // namespace

Result<std::unique_ptr<Engine>> Engine::Start(const EngineOptions& options) {
    if (const Status status = Resources::UseInstalledAssets(); !status) {
        return status.Error();
    }
    if (const Status status = PlatformServices::Start(options.DataFolder, options.SettingsFile); !status) {
        return status.Error();
    }
    // Only into a folder that this copy holds and may change: one kept as it is stays so.
    if (options.LogToDataFolder && DataFolder::IsWritable() &&
        Log::WriteToFile(DataFolder::PathOf(DataFolder::LOG_NAME))) {
        Log::SetPrintedLevel(LogLevel::Warning);
    }
    // From here on a failed return runs the destructor, which stops the platform services again.
    std::unique_ptr<Engine> engine(new Engine);
    Application::SetPlatform(options.PlatformKind);
    Application::SetDeveloper(options.Developer);
    Random() = RandomSource(std::chrono::system_clock::now().time_since_epoch().count());
    // Without rendering this size stands; otherwise Window::Open replaces it with the real
    // drawable size. Latch comes after both.
    Screen::SetWindowSize(options.Display.Width, options.Display.Height);
    if (const Status status = options.Render ? engine->OpenWindow(options.Display) : Status(); !status) {
        return status.Error();
    }
    Screen::Latch();
    return engine;
}

Engine::~Engine() {
    // Components hear of the quit while they still exist, since Reset destroys every object. The
    // window member outlives this body, so Graphics::Stop still has its GL context.
    Broadcast(&Component::OnAppQuit);
    FrameLoop::Reset();
    Log::StopWritingToFile();
    PlatformServices::Stop();
    if (window) {
        Graphics::Stop();
    }
}

Status Engine::OpenWindow(const WindowOptions& options) {
    Result<std::unique_ptr<Window>> opened = Window::Open(options);
    if (!opened) {
        return opened.Error();
    }
    // Stored before Graphics starts, so that the destructor also calls Graphics::Stop when that
    // start fails.
    window = std::move(*opened);
    window->FocusChanged.Add({this, &Engine::SetFocused});
    window->PauseChanged.Add({this, &Engine::SetPaused});
    return Graphics::Start();
}

Status Engine::Run() {
    PlatformServices::GoLive();
    Sound::UseSpeakers();
    FramePacer pacer;
    while (!Application::IsQuitting()) {
        const double seconds = pacer.BeginFrame();
        window->PollEvents();
        if (Status status = FrameLoop::Simulate(seconds); !status) {
            return status;
        }
        if (!paused) {
            Draw();
            window->Present();
        }
        FrameLoop::EndFrame();
    }
    return {};
}

void Engine::Draw() {
    if (window) {
        Graphics::DrawFrame();
    }
}

void Engine::SetFocused(bool isFocused) {
    if (std::exchange(focused, isFocused) == isFocused) {
        return;
    }
    if (!focused) {
        RawInput::ReleaseAll();
    }
    Broadcast(&Component::OnAppFocus, focused);
    StoredPrefs::Save();
}

void Engine::SetPaused(bool isPaused) {
    // The window raises false each time it is exposed; only a real change gets through to the
    // components and the save.
    if (std::exchange(paused, isPaused) != isPaused) {
        Broadcast(&Component::OnAppPause, paused);
        StoredPrefs::Save();
    }
}

}  // namespace vallundo
