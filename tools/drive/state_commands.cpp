// The commands that let the game run and look at it.

#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/base/text.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

// Used by `until` when no time is given; `expect` falls back to 0 instead.
constexpr float DEFAULT_PATIENCE_SECONDS = 30.0f;

/// What `mark` noted of each field.
std::map<std::string_view, Json> marks;

// Flushed line by line, so that a reader at the other end of a pipe has the answer before the next
// command runs.
void PrintLine(const Json& json) {
    fmt::print("{}\n", json.ToText());
    std::fflush(stdout);
}

// A string gives its bare characters, so that it can equal a word of the script; other values give
// their JSON text.
std::string PlainText(const Json& value) {
    return value.IsString() ? value.AsString() : value.ToText();
}

// An unknown name rejects the arguments and gives null, which the actions built from it do not
// check, so such an action must not be run. Otherwise the pointer goes into the list of
// AllStateFields and is kept until the action runs, so the list must not move its elements in
// between.
const StateField* TakeField(Arguments& arguments) {
    const std::string name = arguments.Word();
    const auto field = std::ranges::find(AllStateFields(), name, &StateField::Name);
    if (field == AllStateFields().end()) {
        arguments.Reject(Fail("the state has no field '{}'", name));
        return nullptr;
    }
    return &*field;
}

/// FIELD OP VALUE. The value "mark", or "mark+5", stands for what `mark` noted of the field.
class Condition {
public:
    explicit Condition(Arguments& arguments)
        : field(TakeField(arguments)),
          operation(arguments.OneOf({"==", "!=", "<", "<=", ">", ">="})),
          wanted(arguments.Word()) {}

    // Reads the field and works out the goal afresh on each call, so the answer can change from
    // frame to frame.
    bool Holds() const {
        const Json value = field->Read();
        const std::string goal = Goal();
        const std::optional<float> number = ParseFloat(goal);
        // Unless both sides are numbers they are compared as text, where order has no meaning:
        // "==" or "!=" can hold, while "<" and its kin are false.
        if (!value.IsNumber() || !number) {
            return operation == (PlainText(value) == goal ? "==" : "!=");
        }
        if (value.AsFloat() == *number) {
            return operation == "==" || operation == "<=" || operation == ">=";
        }
        // The sides differ here, so the first character decides: 3 against 5 gives '<', which both
        // "<" and "<=" start with. "==" starts with neither sign and fails.
        return operation == "!=" || operation.starts_with(value.AsFloat() < *number ? '<' : '>');
    }

    // Reads the field again. No frame runs between the last check in RunWhile and this call, so
    // the message shows the value that decided it.
    Failure Complaint() const {
        return Fail("wanted {} {} {}, but it is {}", field->Name, operation, Goal(), PlainText(field->Read()));
    }

private:
    // Resolved when the condition is checked, not when it is parsed, so a `mark` earlier in the
    // same script counts. If the field was never marked, the word stands as it is written.
    std::string Goal() const {
        constexpr std::string_view MARK = "mark";
        if (!wanted.starts_with(MARK) || !marks.contains(field->Name)) {
            return wanted;
        }
        const Json& marked = marks[field->Name];
        const std::optional<float> offset = ParseFloat(wanted.substr(MARK.size()));
        // With an offset the sum becomes text that Holds parses back: 100 noted and an offset of 5
        // give "105.000000". A bare "mark" has no offset and gives the noted value itself, which
        // may be text.
        return offset ? std::to_string(marked.AsNumber() + *offset) : PlainText(marked);
    }

    // The constructor's initialisers run in the order of these declarations, and each takes the
    // next word, so the order must stay field, operation, value.
    const StateField* field;
    std::string operation;
    std::string wanted;
};

/// Runs frames while the condition is as `expected` says, for at most that long. Answers whether it stayed so.
Result<bool> RunWhile(Driver& driver, const Condition& condition, bool expected, float seconds) {
    // The check comes before the frame: a span of n frames is checked n + 1 times, and 0 seconds
    // means one check with no frame run. A change seen at the last check still gives false.
    for (int frames = RoundToInt(seconds * Driver::FRAMES_PER_SECOND); condition.Holds() == expected; --frames) {
        if (frames <= 0) {
            return true;
        }
        if (const Status status = driver.RunFrames(1); !status) {
            return status.Error();
        }
    }
    return false;
}

// Arguments are taken while parsing, here in the capture; the lambda holds just the values and
// does its work when the driver runs it.
Action ParseWait(Arguments& arguments) {
    return [seconds = arguments.Number()](Driver& driver) { return driver.RunSeconds(seconds); };
}

Action ParseUntil(Arguments& arguments) {
    const Condition condition(arguments);
    return [condition, seconds = arguments.NumberOr(DEFAULT_PATIENCE_SECONDS)](Driver& driver) -> Status {
        // True means that time ran out with the condition still false.
        const Result<bool> neverHeld = RunWhile(driver, condition, false, seconds);
        if (!neverHeld) {
            return neverHeld.Error();
        }
        return *neverHeld ? condition.Complaint() : Status();
    };
}

Action ParseExpect(Arguments& arguments) {
    const Condition condition(arguments);
    // Without a time the field is checked once, in the present frame.
    return [condition, seconds = arguments.NumberOr(0.0f)](Driver& driver) -> Status {
        const Result<bool> alwaysHeld = RunWhile(driver, condition, true, seconds);
        if (!alwaysHeld) {
            return alwaysHeld.Error();
        }
        return *alwaysHeld ? Status() : condition.Complaint();
    };
}

Action ParseMark(Arguments& arguments) {
    return [field = TakeField(arguments)](Driver&) {
        // A second mark of the same field replaces the first.
        marks[field->Name] = field->Read();
        return Status();
    };
}

Action ParseState(Arguments& arguments) {
    std::vector<const StateField*> fields;
    while (!arguments.IsEmpty()) {
        fields.push_back(TakeField(arguments));
    }
    if (fields.empty()) {
        for (const StateField& field : AllStateFields()) {
            fields.push_back(&field);
        }
    }
    return [fields](Driver&) {
        Json state;
        for (const StateField* field : fields) {
            state.Set(field->Name, field->Read());
        }
        PrintLine(state);
        return Status();
    };
}

Action ParseStats(Arguments&) {
    return [](Driver& driver) {
        PrintLine(driver.Stats().Report());
        return Status();
    };
}

Action ParseShot(Arguments& arguments) {
    return [file = arguments.Word()](Driver& driver) -> Status {
        // Counts as success, so a script with pictures also runs without rendering. The notice
        // goes to stderr, apart from the JSON lines on stdout.
        if (!driver.GetEngine().Renders()) {
            fmt::print(stderr, "{} is not taken, because of --no-render\n", file);
            return {};
        }
        driver.GetEngine().Draw();
        // "{size}" in the name becomes the picture's size, so that one script can shoot at several sizes.
        std::string name = file;
        if (const std::size_t at = name.find("{size}"); at != std::string::npos) {
            // 6 is the length of "{size}", and the first occurrence alone is replaced:
            // "a-{size}.png" at 1280 by 720 becomes "a-1280x720.png".
            name.replace(at, 6, fmt::format("{}x{}", Screen::Width(), Screen::Height()));
        }
        return Graphics::SavePicture(name);
    };
}

Action ParseDraw(Arguments& arguments) {
    return [on = arguments.Switch()](Driver& driver) {
        driver.SetDrawingAllowed(on);
        return Status();
    };
}

Action ParseAllowError(Arguments& arguments) {
    return [text = arguments.Word()](Driver& driver) {
        driver.AnnounceError(text);
        return Status();
    };
}

Action ParseAllowWarning(Arguments& arguments) {
    return [text = arguments.Word()](Driver& driver) {
        driver.AnnounceWarning(text);
        return Status();
    };
}

Action ParseNoWarnings(Arguments&) {
    return [](Driver& driver) {
        return driver.WarningCount() == 0 ? Status() : Fail("the log has {} warnings", driver.WarningCount());
    };
}

Action ParseLoad(Arguments& arguments) {
    return [scene = arguments.Word()](Driver& driver) {
        Scenes::Load(scene);
        return driver.RunFrames(1);
    };
}

// The constant exists for its initialiser, which registers the commands during static
// initialisation.
const bool COMMANDS_ADDED = AddCommands({
    {"wait", "SECONDS: let the game run", ParseWait},
    {"until", "FIELD OP VALUE [SECONDS]: wait for a field of the state", ParseUntil},
    {"expect", "FIELD OP VALUE [SECONDS]: assert a field, now and for that long", ParseExpect},
    {"mark", "FIELD: note its value, for the VALUE 'mark' or 'mark+N'", ParseMark},
    {"state", "[FIELD...]: print the state, or those fields of it", ParseState},
    {"stats", ": print what the frames since the last stats cost", ParseStats},
    {"shot", "FILE.png: draw this frame and save it; {size} in the name becomes its size", ParseShot},
    {"draw", "on|off: leave a stretch before stats undrawn", ParseDraw},
    {"allow-error", "TEXT: announce errors in the log that hold this text", ParseAllowError},
    {"allow-warning", "TEXT: warnings in the log that hold this text are not counted by no-warnings",
     ParseAllowWarning},
    {"no-warnings", ": assert that the log has had no warning", ParseNoWarnings},
    {"load", "SCENE: go straight to a scene", ParseLoad},
});

const bool FIELDS_ADDED = AddStateFields({
    {"scene", [] { return Json(Scenes::CurrentName()); }},
    {"objects", [] { return Json(World::ObjectCount()); }},
    {"time", [] { return Json(Time::GameTime()); }},
    {"time_scale", [] { return Json(Time::TimeScale()); }},
    {"quitting", [] { return Json(Application::IsQuitting()); }},
});

}  // namespace
}  // namespace vallundo
