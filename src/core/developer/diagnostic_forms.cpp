// Overlays that a developer adds to a scene to watch the frame rate and the controls. They show with --developer.

#include <malloc.h>

#include "core/startup/loader.h"
#include "engine/input/raw_input.h"
#include "engine/render/overlay.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace vallundo {

/// Frames a second, the last, shortest and longest frame in milliseconds, and the heap; renewed each second.
class GamePerformance final : public Component {
public:
    void DrawDebugOverlay() override {
        const float middle = static_cast<float>(Screen::Width()) * 0.5f;
        Overlay::Label({middle - 175.0f, 0.0f, 300.0f, 150.0f}, stats);
    }

private:
    void Tick() override {
        constexpr float MILLISECONDS = 1000.0f;
        const float frameMS = Time::DeltaTime() * MILLISECONDS;
        minMS = frames == 0 ? frameMS : std::min(minMS, frameMS);
        maxMS = frames == 0 ? frameMS : std::max(maxMS, frameMS);
        ++frames;

        const double elapsed = Time::PreciseRealTime() - lastRealTime;
        if (elapsed <= 1.0) {
            return;
        }
        stats = fmt::format("FPS: {} | {:02.0f} {:02.0f}/{:02.0f}\nMem: {:02} KB ", TruncateToInt(frames / elapsed),
                            frameMS, minMS, maxMS, mallinfo2().uordblks / 1024);
        frames = 0;
        lastRealTime = Time::PreciseRealTime();
    }

    std::string stats;
    double lastRealTime = 0.0;
    int frames = 0;
    float minMS = 0.0f;
    float maxMS = 0.0f;
};

/// Lists the keys, pad buttons and axes as they are worked.
class TestGamePad final : public Component {
public:
    void DrawDebugOverlay() override {
        for (int code = 0; code < static_cast<int>(Key::Count); ++code) {
            const auto key = static_cast<Key>(code);
            NoteIf(Input::WasPressed(key), RawInput::NameOfKey(key));
        }
        for (const auto& [button, name] : EnumNameTable(PadButton{})) {
            NoteIf(Input::WasPressed(button), name);
        }
        NoteIf(Input::AxisValue(Axis::Horizontal) != 0.0f, "Horizontal");
        NoteIf(Input::AxisValue(Axis::Vertical) != 0.0f, "Vertical");

        Overlay::TextArea({10.0f, 10.0f, 800.0f, 480.0f}, str);
        if (Overlay::Button({10.0f, 500.0f, 150.0f, 75.0f}, "Clear")) {
            str.clear();
        }
    }

private:
    void NoteIf(bool worked, std::string_view name) {
        if (worked) {
            str.append(name).append("\n");
        }
    }

    std::string str;
};

/// Holds the game back until a button is pressed: time to attach a profiler. Once the game has started, as in the
/// developer scene, the button goes on to the menu, since a second start-up would make its managers twice.
class PreloaderButtonScript final : public Component {
public:
    void DrawDebugOverlay() override {
        if (Overlay::Button({0.0f, 0.0f, 400.0f, 400.0f}, "Start Game")) {
            const bool started = FindComponent<Loader>() != nullptr;
            Scenes::Load(started ? Loader::GetMainMenuLevelName() : std::string_view("Startup"));
        }
    }
};

REGISTER_COMPONENT(GamePerformance);
REGISTER_COMPONENT(TestGamePad);
REGISTER_COMPONENT(PreloaderButtonScript);

}  // namespace vallundo
