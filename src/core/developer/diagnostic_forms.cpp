// Overlays that a developer adds to a scene to watch the frame rate and the controls. They show with --developer.

#include <malloc.h>

#include "core/startup/loader.h"
#include "engine/input/raw_input.h"
#include "engine/render/overlay.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace vallundo {

/// Frames a second, the last, shortest and longest frame in milliseconds, and the heap; renewed each second, in red
/// at twice the size near the top right.
class GamePerformance final : public Component {
public:
    void DrawDebugOverlay() override {
        constexpr float SCALE = 2.0f;
        const float middle = static_cast<float>(Screen::Width()) * 0.5f;
        Overlay::BeginScale(SCALE);
        Overlay::Label({middle - 175.0f, 0.0f, 150.0f, 150.0f}, stats, RED);
        Overlay::EndScale();
    }

private:
    static constexpr Color RED{1.0f, 0.0f, 0.0f};

    void Tick() override {
        const float deltaTime = Time::DeltaTime();
        frames += 1;
        if (deltaTime > maxMS || !msInit) {
            maxMS = deltaTime;
        }
        if (deltaTime < minMS || !msInit) {
            minMS = deltaTime;
        }
        msInit = true;

        const double realTime = Time::PreciseRealTime();
        if (realTime - lastRealTime <= 1.0) {
            return;
        }
        fps = TruncateToInt(frames / (realTime - lastRealTime));
        frames = 0;
        lastRealTime = realTime;
        constexpr float MILLISECONDS = 1000.0f;
        stats = fmt::format("FPS: {} | {:02.0f} {:02.0f}/{:02.0f}\nMem: {:02} KB ", fps, deltaTime * MILLISECONDS,
                            minMS * MILLISECONDS, maxMS * MILLISECONDS, mallinfo2().uordblks / 1024);
        minMS = 0.0f;
        maxMS = 0.0f;
        msInit = false;
    }

    int frames = 0;
    double lastRealTime = 0.0;  ///< Real seconds.
    int fps = 0;
    std::string stats;
    float minMS = 0.0f;  ///< Seconds, despite the name.
    float maxMS = 0.0f;  ///< Seconds, despite the name.
    bool msInit = false;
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

/// Bounds for a developer's frame-rate trials, kept with the scene that carries them. The game itself always aims at
/// the start-up's rate, so nothing acts on them.
class FrameRateDestroyer final : public Component {
public:
    bool useInEditor = false;
    int maxFrameRate = 30;  ///< Frames a second.
    int minFrameRate = 10;

    void Describe(Fields& fields) override {
        fields.Add("useInEditor", useInEditor);
        fields.Add("maxFrameRate", maxFrameRate);
        fields.Add("minFrameRate", minFrameRate);
    }
};

/// How often, in frames, a developer's scene would have memory tidied. Memory here goes back as it is freed, so
/// nothing acts on it.
class GCManager final : public Component {
public:
    int FrameFreq = 30;

    void Describe(Fields& fields) override { fields.Add("FrameFreq", FrameFreq); }
};

/// Marks for a developer's scenes: a platform plug-in's trial and a switch for debug output. The desktop build has
/// neither, so they carry nothing and do nothing.
class BlackberryPluginTest final : public Component {};
class ShowDebug final : public Component {};

REGISTER_COMPONENT(GamePerformance);
REGISTER_COMPONENT(TestGamePad);
REGISTER_COMPONENT(PreloaderButtonScript);
REGISTER_COMPONENT(FrameRateDestroyer);
REGISTER_COMPONENT(GCManager);
REGISTER_COMPONENT(BlackberryPluginTest);
REGISTER_COMPONENT(ShowDebug);

}  // namespace vallundo
