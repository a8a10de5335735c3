// Long runs of random input, and the watchers that fail them: a bot that works the keys, the pad and the pointer as
// a careless player would, from a seed of its own, and the guard that checks that no avatar holds a number that is
// not one, that the rider never hangs in one action or one place, that no run goes on under a menu, and that some
// screen always offers a way on.

#include <deque>

#include "avatar/avatar.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "drive/on_screen.h"
#include "engine/base/time.h"
#include "engine/input/raw_input.h"
#include "engine/math/random.h"
#include "engine/runtime/application.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_interactive_object.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_transition_manager.h"

namespace vallundo {
namespace {

constexpr float FRAME_SECONDS = 1.0f / Driver::FRAMES_PER_SECOND;

/// The controls that can be clicked at this moment, and where they are shown.
struct ShownControl {
    const GUI3DInteractiveObject* control;
    Vec2 place;
};

std::vector<ShownControl> ShownControls() {
    std::vector<ShownControl> shown;
    for (const GUI3DInteractiveObject* control : FindComponents<GUI3DInteractiveObject>()) {
        if (!control->CheckEventsEnabled() || !control->IsEnabled() || !control->IsClickable()) {
            continue;
        }
        if (const std::optional<Vec2> place = ShownAt(control->Object())) {
            shown.push_back({control, *place});
        }
    }
    return shown;
}

/// The last presses of the bot and changes of the game, by frame, for a finding's report: they tell how it came to
/// pass, and where to look in a script that plays it again.
class Happenings {
public:
    void Note(std::string what) {
        lines.emplace_back(Time::FrameCount(), std::move(what));
        if (lines.size() > KEPT) {
            lines.pop_front();
        }
    }

    std::string Text() const {
        std::string text;
        for (const auto& [frame, what] : lines) {
            text += fmt::format("\n  frame {}: {}", frame, what);
        }
        return text;
    }

    void Clear() { lines.clear(); }

private:
    static constexpr std::size_t KEPT = 60;
    std::deque<std::pair<int, std::string>> lines;
};

Happenings happenings;

const PlayerAvatar* Player() {
    return CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
}

/// Alive in a run that is not paused.
bool Riding(const PlayerAvatar* player) {
    return player != nullptr && player->Alive() && Scenes::CurrentName() == "InGame" && Time::TimeScale() > 0.0f;
}

std::string CurrentScreen() {
    const GUI3DTransitionManager* transitions = FindComponent<GUI3DTransitionManager>();
    return transitions != nullptr ? transitions->CurrentState() : "-";
}

/// Where the bot leans: a ride stays mostly on the riding controls and seldom pauses; a tour of the menus pauses
/// often, to reach the screens that a run hides.
enum class Leaning { Ride, Menus };

/// Presses and releases at random. Every press is held for some frames and then let go, so that nothing stays held
/// for ever; clicks go mostly to the controls that are shown, or a random player would take hours to find a button.
class Monkey final : public Referable {
public:
    void Start(std::uint64_t seed, Leaning leaning) {
        Stop();
        random = RandomSource(seed);
        how = leaning;
    }

    void Stop() {
        for (Held& held : keys) {
            RawInput::SetKey(held.key, false);
        }
        for (Held& held : buttons) {
            RawInput::SetPadButton(held.button, false);
        }
        keys.clear();
        buttons.clear();
        RawInput::SetStick(Axis::Horizontal, 0.0f);
        RawInput::SetStick(Axis::Vertical, 0.0f);
        RawInput::SetMouseButton(MouseButton::Left, false);
        mouseFrames = 0;
    }

    void Play() {
        const bool riding = Riding(Player());
        CountRide(riding);
        Release(keys, [](const Held& held) { RawInput::SetKey(held.key, false); });
        Release(buttons, [](const Held& held) { RawInput::SetPadButton(held.button, false); });
        const bool mayPause = !riding || how == Leaning::Menus || random.Value() < 0.05f;
        if (random.Value() < (riding ? 0.08f : 0.03f)) {
            PressKey(riding, mayPause);
        }
        if (random.Value() < 0.03f) {
            const PadButton button = mayPause ? Pick(PAD_BUTTONS) : Pick(RIDING_BUTTONS);
            RawInput::SetPadConnected(true);
            RawInput::SetPadButton(button, true);
            buttons.push_back({Key::Other, button, random.Range(1, 30)});
            happenings.Note(fmt::format("pad {} for {} frames", NameOf(button), buttons.back().frames));
            ++presses;
        }
        if (random.Value() < (riding ? 0.05f : 0.01f)) {
            RawInput::SetPadConnected(true);
            const bool centred = random.Value() < 0.3f;
            RawInput::SetStick(Axis::Horizontal, centred ? 0.0f : random.Range(-1.0f, 1.0f));
            RawInput::SetStick(Axis::Vertical, centred ? 0.0f : random.Range(-1.0f, 1.0f));
        }
        WorkPointer(riding);
    }

    int Presses() const { return presses; }

    /// Seconds of the game's clock spent riding, and the stretches of riding between pauses, deaths and menus: how
    /// much of a soak was a run.
    float RiddenSeconds() const { return riddenSeconds; }
    int RideStretches() const { return rideStretches; }

private:
    struct Held {
        Key key = Key::Other;
        PadButton button = PadButton::South;
        int frames = 0;
    };

    void CountRide(bool riding) {
        if (riding) {
            riddenSeconds += FRAME_SECONDS * Time::TimeScale();
        }
        rideStretches += riding && !wasRiding ? 1 : 0;
        wasRiding = riding;
    }

    template <class Let>
    static void Release(std::vector<Held>& list, Let let) {
        for (Held& held : list) {
            if (--held.frames <= 0) {
                let(held);
            }
        }
        std::erase_if(list, [](const Held& held) { return held.frames <= 0; });
    }

    void PressKey(bool riding, bool mayPause) {
        Key key = Pick(RIDING_KEYS);
        const float other = random.Value();
        if (other < 0.1f) {
            key = static_cast<Key>(random.Range(0, static_cast<int>(Key::Count)));
        } else if (!riding && how == Leaning::Ride && other < 0.5f) {
            // Return plays, resumes, rides again and answers a popup's default: a ride finds its way back to the
            // snow, as a player who came to ride would.
            key = Key::Return;
        } else if (mayPause && other < 0.6f) {
            key = Key::Escape;
        } else if (!riding && other < 0.8f) {
            key = Pick(MENU_KEYS);
        }
        RawInput::SetKey(key, true);
        keys.push_back({key, PadButton::South, random.Range(1, riding ? 40 : 6)});
        happenings.Note(fmt::format("key {} for {} frames", RawInput::NameOfKey(key), keys.back().frames));
        ++presses;
    }

    /// A press lasts a few frames; a drag moves while it lasts.
    void WorkPointer(bool riding) {
        if (mouseFrames > 0) {
            if (--mouseFrames == 0) {
                RawInput::SetMouseButton(MouseButton::Left, false);
            } else if (dragging) {
                RawInput::MoveMouse(RawInput::ToWindow(RandomPlace()));
            }
            return;
        }
        if (random.Value() >= (riding ? 0.005f : 0.04f)) {
            return;
        }
        const std::vector<ShownControl> shown = ShownControls();
        const bool onControl = !shown.empty() && random.Value() < 0.8f;
        const ShownControl* target = onControl ? &Pick(shown) : nullptr;
        const Vec2 place = target != nullptr ? target->place : RandomPlace();
        RawInput::MoveMouse(RawInput::ToWindow(place));
        RawInput::SetMouseButton(MouseButton::Left, true);
        dragging = !onControl && random.Value() < 0.3f;
        mouseFrames = dragging ? random.Range(5, 30) : random.Range(2, 5);
        happenings.Note(fmt::format("{} at ({:.0f}, {:.0f}){} for {} frames", dragging ? "drag" : "click", place.x,
                                    place.y, target != nullptr ? " on " + target->control->Object().Path() : "",
                                    mouseFrames));
        ++presses;
    }

    template <class List>
    auto Pick(const List& list) -> decltype(list[0]) {
        return list[random.Range(0, static_cast<int>(std::size(list)))];
    }

    Vec2 RandomPlace() {
        return {random.Range(0.0f, static_cast<float>(Screen::Width())),
                random.Range(0.0f, static_cast<float>(Screen::Height()))};
    }

    static constexpr Key RIDING_KEYS[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::A,     Key::D,
                                          Key::W,    Key::S,     Key::X,  Key::Z,    Key::Space, Key::LeftShift};
    static constexpr Key MENU_KEYS[] = {Key::Return, Key::Backspace, Key::Tab, Key::Left,
                                        Key::Right,  Key::Up,        Key::Down};
    static constexpr PadButton RIDING_BUTTONS[] = {PadButton::South, PadButton::East, PadButton::North,
                                                   PadButton::West};
    static constexpr PadButton PAD_BUTTONS[] = {PadButton::South,  PadButton::East,         PadButton::North,
                                                PadButton::West,   PadButton::LeftShoulder, PadButton::RightShoulder,
                                                PadButton::Select, PadButton::Start};

    RandomSource random;
    Leaning how = Leaning::Ride;
    std::vector<Held> keys;
    std::vector<Held> buttons;
    int mouseFrames = 0;
    bool dragging = false;
    int presses = 0;
    float riddenSeconds = 0.0f;
    int rideStretches = 0;
    bool wasRiding = false;
};

bool IsFinite(Quat rotation) {
    return std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
           std::isfinite(rotation.w);
}

/// Actions that a rider may rightly keep for as long as he likes: riding on, and what comes after the end, once the
/// run's screen, or the tutorial's, has given way to another.
bool MayLast(ActionCode action) {
    switch (action) {
        case ActionCode::SLIDING:
        case ActionCode::SNOWBALL_SLIDING:
        case ActionCode::SNOWMOBILE_SLIDING:
        case ActionCode::WAITING_VERSUS_START:
        case ActionCode::MOB_FINISHED:
        case ActionCode::VERSUS_FINISHED:
        case ActionCode::NONE:
            return true;
        case ActionCode::DEAD:
        case ActionCode::DEAD_BY_FALL:
        case ActionCode::DEAD_BY_LAVA:
        case ActionCode::DEAD_BY_ACID:
            return CurrentScreen() != "Hud" && CurrentScreen() != "TutorialHud";
        default:
            return false;
    }
}

/// Each frame, before the bot plays: reports to the driver what should never last.
class Watcher final : public Referable {
public:
    void Start(Driver& running, float seconds) {
        driver = &running;
        patience = seconds;
        lastAction = ActionCode::NONE;
        sameAction = stillFor = noWayFor = changingFor = runsUnderFor = 0.0f;
        stillAt = {};
        lastNoted.clear();
        happenings.Clear();
    }

    void Look() {
        NoteChanges();
        LookAtAvatars();
        LookAtRider();
        LookForWayOn();
        LookAtClock();
    }

private:
    /// Changes of scene, screen, popup, action and clock.
    void NoteChanges() {
        const PlayerAvatar* player = Player();
        const GUI3DPopupManager* popups =
            FindComponent<GUI3DPopupManager>() != nullptr ? GUI3DPopupManager::Instance() : nullptr;
        const std::string now = fmt::format("{} {} popup {} {} clock {}", Scenes::CurrentName(), CurrentScreen(),
                                            popups != nullptr ? popups->CurrentPopupName() : "-",
                                            player != nullptr && player->GetStateMachine() != nullptr
                                                ? NameOf(player->GetStateMachine()->GetCurrentState())
                                                : "-",
                                            Time::TimeScale());
        if (now != lastNoted) {
            happenings.Note(now);
            lastNoted = now;
        }
    }

    void Report(std::string finding) { driver->Report(finding + happenings.Text()); }

    void LookAtAvatars() {
        for (const Avatar* avatar : FindComponents<Avatar>()) {
            if (!avatar->Object().ActiveInHierarchy()) {
                continue;
            }
            const Transform& transform = avatar->GetTransform();
            const AvatarPhysics* physics = avatar->GetPhysics();
            const bool finite = IsFinite(transform.Position()) && IsFinite(transform.Rotation()) &&
                                (physics == nullptr || IsFinite(physics->velocity));
            if (!finite) {
                Report(fmt::format("{} holds a number that is not one: at {}, moving {}", avatar->Object().Path(),
                                   ToText(transform.Position()), physics != nullptr ? ToText(physics->velocity) : "-"));
            }
        }
    }

    void LookAtRider() {
        const PlayerAvatar* player = Player();
        const float passed = FRAME_SECONDS * Time::TimeScale();
        if (player == nullptr || player->GetStateMachine() == nullptr) {
            sameAction = stillFor = 0.0f;
            return;
        }
        const ActionCode action = player->GetStateMachine()->GetCurrentState();
        sameAction = action == lastAction ? sameAction + passed : 0.0f;
        lastAction = action;
        if (!MayLast(action) && sameAction > patience) {
            Report(fmt::format("the rider has been {} for {:.0f} s, on the screen {}", NameOf(action), sameAction,
                               CurrentScreen()));
        }

        const Vec3 position = player->GetTransform().Position();
        const bool moved = Length(position - stillAt) > STILL_DISTANCE;
        stillFor = moved || !Riding(player) || action == ActionCode::WAITING_VERSUS_START ? 0.0f : stillFor + passed;
        stillAt = moved ? position : stillAt;
        if (stillFor > patience) {
            Report(
                fmt::format("the rider has stood at {} for {:.0f} s, {}", ToText(position), stillFor, NameOf(action)));
        }
    }

    /// A run goes on only under the screens of the ride, or while it is left; a menu over it pauses it, or the rider
    /// rides and dies unseen, and the screens that should follow his death never come.
    void LookAtClock() {
        const std::string screen = CurrentScreen();
        const bool rideScreen =
            screen.starts_with("Loading_") || std::ranges::find(RIDE_SCREENS, screen) != std::end(RIDE_SCREENS);
        runsUnderFor = Riding(Player()) && !rideScreen ? runsUnderFor + FRAME_SECONDS : 0.0f;
        if (runsUnderFor > RUNS_UNDER_MENU_SECONDS) {
            Report(fmt::format("the run has gone on under the screen {} for {:.0f} s", screen, runsUnderFor));
        }
    }

    /// A way on: a control to click, a rider who rides, or a screen on its way to the next.
    void LookForWayOn() {
        const GUI3DTransitionManager* transitions = FindComponent<GUI3DTransitionManager>();
        const bool changing = transitions != nullptr && transitions->ExecutingTransition();
        const bool wayOn = changing || Riding(Player()) || !ShownControls().empty();
        noWayFor = wayOn ? 0.0f : noWayFor + FRAME_SECONDS;
        if (noWayFor > patience) {
            Report(fmt::format("{} has offered no way on for {:.0f} s, on the screen {}", Scenes::CurrentName(),
                               noWayFor, CurrentScreen()));
        }
        // The screens take no input while they change, so a change that never ends leaves every control dead.
        changingFor = changing ? changingFor + FRAME_SECONDS : 0.0f;
        if (changingFor > patience) {
            Report(fmt::format("{} has been changing screens for {:.0f} s, from the screen {}", Scenes::CurrentName(),
                               changingFor, CurrentScreen()));
        }
    }

    static std::string ToText(Vec3 vector) { return fmt::format("({}, {}, {})", vector.x, vector.y, vector.z); }

    static constexpr float STILL_DISTANCE = 2.0f;  ///< Metres that count as moving on.
    static constexpr float RUNS_UNDER_MENU_SECONDS = 5.0f;
    static constexpr std::string_view RIDE_SCREENS[] = {"Hud", "NoHud", "IntroHud", "TutorialHud", "LifeLost", "-"};
    Driver* driver = nullptr;
    float patience = 30.0f;  ///< Seconds of the game's time.
    ActionCode lastAction = ActionCode::NONE;
    float sameAction = 0.0f;
    Vec3 stillAt{};
    float stillFor = 0.0f;
    float noWayFor = 0.0f;
    float changingFor = 0.0f;
    float runsUnderFor = 0.0f;
    std::string lastNoted;
};

Monkey monkey;
Watcher watcher;

Action ParseRandom(Arguments& arguments) {
    const bool on = arguments.Switch();
    const int seed = on ? arguments.Integer() : 0;
    const bool menus = on && !arguments.IsEmpty() && arguments.OneOf({"ride", "menus"}) == "menus";
    return [on, seed, menus](Driver& driver) {
        const Handler<> play{&monkey, &Monkey::Play};
        driver.BeforeFrame.Remove(play);
        monkey.Stop();
        if (on) {
            monkey.Start(static_cast<std::uint64_t>(seed), menus ? Leaning::Menus : Leaning::Ride);
            driver.BeforeFrame.Add(play);
        }
        return Status();
    };
}

Action ParseGuard(Arguments& arguments) {
    const bool on = arguments.Switch();
    const float seconds = on ? arguments.NumberOr(30.0f) : 0.0f;
    return [on, seconds](Driver& driver) {
        const Handler<> look{&watcher, &Watcher::Look};
        driver.BeforeFrame.Remove(look);
        if (on) {
            watcher.Start(driver, seconds);
            driver.BeforeFrame.Add(look);
        }
        return Status();
    };
}

const bool COMMANDS_ADDED = AddCommands({
    {"random", "on SEED [ride|menus]|off: random keys, pad and clicks from that seed; menus pauses runs often",
     ParseRandom},
    {"guard",
     "on [SECONDS]|off: fail on a number that is not one in an avatar, on a run going on under a menu, and, past "
     "that many seconds (30), on a rider held in one action or one place, or on no way on",
     ParseGuard},
});

const bool FIELDS_ADDED = AddStateFields({
    {"random_presses", [] { return Json(monkey.Presses()); }},
    {"random_ridden_s", [] { return Json(monkey.RiddenSeconds()); }},
    {"random_ride_stretches", [] { return Json(monkey.RideStretches()); }},
    {"ways_on", [] { return Json(static_cast<int>(ShownControls().size())); }},
});

}  // namespace
}  // namespace vallundo
