#include "engine/runtime/window.h"

#include <SDL.h>

#include <dlfcn.h>
#include <link.h>
#include <algorithm>
#include <vector>

#include "engine/base/allocations.h"
#include "engine/input/devices.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"

namespace vallundo {
namespace {

constexpr int SMALLEST_WIDTH = 320;
constexpr int SMALLEST_HEIGHT = 240;

bool ShowsNothing(std::string_view videoDriver) {
    return videoDriver == "offscreen" || videoDriver == "dummy" || videoDriver == "evdev";
}

Status StartVideo(const WindowOptions& options) {
    // RawInput makes the pointer from a finger itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (options.Offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    const bool driverWasChosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Fail("There is no usable display ({}). Start the game from a desktop, or set DISPLAY.", SDL_GetError());
    }
    // Finding no display, SDL falls back to one that nobody sees.
    if (!driverWasChosen && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        return Fail("There is no usable display. Start the game from a desktop, or set DISPLAY.");
    }
    return {};
}

SDL_Window* MakeWindow(const WindowOptions& options) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Fullscreen && !options.Offscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    return SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                            options.Height, flags);
}

#if defined(__SANITIZE_ADDRESS__)
// The graphics driver keeps some bookkeeping until it is unloaded, and SDL unloads it at the end. The leak check runs
// after that, finds blocks that nothing loaded points to any more, and cannot name their code. Pinning every library
// that is loaded at the end keeps what the driver holds reachable, and leaves our own leaks to be found.
int PinLibrary(dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

void PinLoadedLibraries() {
    dl_iterate_phdr(PinLibrary, nullptr);
}
#else
void PinLoadedLibraries() {}
#endif

/// A missing picture leaves the desktop's own icon, with the error that the load logs.
void SetIcon(SDL_Window* window, const std::string& path) {
    const std::shared_ptr<Texture> icon = path.empty() ? nullptr : Texture::Load(path);
    if (!icon) {
        return;
    }
    // SDL wants the top row first; ours is the bottom.
    std::vector<Color32> rows(icon->Pixels().size());
    const auto width = static_cast<std::size_t>(icon->Width());
    for (int y = 0; y < icon->Height(); ++y) {
        const auto source = icon->Pixels().subspan(static_cast<std::size_t>(y) * width, width);
        std::ranges::copy(source, rows.begin() + static_cast<std::ptrdiff_t>((icon->Height() - 1 - y) * width));
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), icon->Width(), icon->Height(), 32,
                                                              icon->Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

}  // namespace

struct Window::Backend {
    ~Backend() {
        PinLoadedLibraries();
        devices.reset();
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::optional<Devices> devices;
    bool offscreen = false;
    bool fullscreen = false;   ///< What the window shows, which follows Application::IsFullscreen.
    bool pointerShown = true;  ///< Likewise, of Application::IsPointerShown.
    int windowedWidth = 0;     ///< The window's size before it last filled the screen; 0 before it did.
    int windowedHeight = 0;
};

Window::Window() : backend(std::make_unique<Backend>()) {}

Window::~Window() = default;

Result<std::unique_ptr<Window>> Window::Open(const WindowOptions& options) {
    std::unique_ptr<Window> opened(new Window);
    if (const Status status = StartVideo(options); !status) {
        return status.Error();
    }
    Backend& backend = *opened->backend;
    backend.offscreen = options.Offscreen;
    backend.fullscreen = options.Fullscreen && !options.Offscreen;
    Application::SetFullscreen(backend.fullscreen);
    backend.window = MakeWindow(options);
    backend.context = backend.window != nullptr ? SDL_GL_CreateContext(backend.window) : nullptr;
    if (backend.context == nullptr) {
        return Fail("The game needs OpenGL ES 3.0 ({}). Install your graphics driver, or Mesa's (libgl1-mesa-dri).",
                    SDL_GetError());
    }
    if (!options.Offscreen) {
        SDL_SetWindowMinimumSize(backend.window, SMALLEST_WIDTH, SMALLEST_HEIGHT);
        SetIcon(backend.window, options.Icon);
        SDL_GL_SetSwapInterval(1);
        backend.devices.emplace(*backend.window);
    }
    opened->ReportSize();
    return opened;
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (backend->devices) {
            backend->devices->Handle(event);
        }
        const int change = event.type == SDL_WINDOWEVENT ? event.window.event : int{SDL_WINDOWEVENT_NONE};
        if (event.type == SDL_QUIT) {
            Application::Quit();
        } else if (change == SDL_WINDOWEVENT_SIZE_CHANGED) {
            ReportSize();
        } else if (change == SDL_WINDOWEVENT_FOCUS_GAINED || change == SDL_WINDOWEVENT_FOCUS_LOST) {
            FocusChanged.Raise(change == SDL_WINDOWEVENT_FOCUS_GAINED);
        } else if (change == SDL_WINDOWEVENT_MINIMIZED || event.type == SDL_APP_WILLENTERBACKGROUND) {
            PauseChanged.Raise(true);
        } else if (change == SDL_WINDOWEVENT_EXPOSED || event.type == SDL_APP_DIDENTERFOREGROUND) {
            PauseChanged.Raise(false);
        }
    }
    // Both do nothing when nothing changes.
    Application::KeepsScreenAwake() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    FollowFullscreen();
    FollowPointer();
}

void Window::FollowPointer() {
    if (backend->offscreen || backend->pointerShown == Application::IsPointerShown()) {
        return;
    }
    backend->pointerShown = Application::IsPointerShown();
    SDL_ShowCursor(backend->pointerShown ? SDL_ENABLE : SDL_DISABLE);
}

void Window::FollowFullscreen() {
    if (backend->offscreen || backend->fullscreen == Application::IsFullscreen()) {
        return;
    }
    backend->fullscreen = Application::IsFullscreen();
    if (backend->fullscreen) {
        SDL_GetWindowSize(backend->window, &backend->windowedWidth, &backend->windowedHeight);
    }
    SDL_SetWindowFullscreen(backend->window, backend->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!backend->fullscreen && backend->windowedWidth > 0) {
        // Back to the size it had. Left to itself, the window may keep the screen's size in its own account while
        // it shows its old one, and nothing tells of a change: the picture stays laid out for the screen, cut off.
        SDL_SetWindowSize(backend->window, backend->windowedWidth, backend->windowedHeight);
    }
    ReportSize();
}

void Window::Present() {
    const UncountedAllocations driversOwn;
    SDL_GL_SwapWindow(backend->window);
}

void Window::ReportSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(backend->window, &width, &height);
    Screen::SetWindowSize(width, height);
}

}  // namespace vallundo
