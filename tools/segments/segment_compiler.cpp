/*
 * Turns the parsed lines of one source into a segment, in two phases divided by the laying of the
 * course. Lines that shape the track gather as stretches until the first line that places
 * something; then the shape is closed, and items, rails, lighting and generators go onto its
 * chunks. Blocks and patterns recurse through Run and RunLine with a scope of variables. After the
 * source has run, the chunks are dressed, then given start positions clear of obstacles, and
 * copied into the segment last. Nothing is reset between sources, so one compiler serves one
 * source.
 */
#include "segments/segment_compiler.h"

#include <cctype>

namespace vallundo {
namespace {

// Counts levels of nested lines, so repeats and picks use it up as well as patterns.
constexpr int MAX_DEPTH = 32;
// Metres lost per metre of length: a stretch of 50 m drops 6 m unless its line says otherwise.
constexpr float DEFAULT_GRADIENT = 0.12f;
constexpr float MIN_RUN_SEGMENT_LENGTH = 200.0f;
constexpr float MAX_RUN_SEGMENT_LENGTH = 600.0f;

constexpr float START_INTO_CHUNK = 14.0f;  ///< Leaves the camera room behind the rider.
constexpr float START_PAST_GAP = 4.0f;
constexpr float START_LANES[] = {0.0f, -0.35f, 0.35f, -0.65f, 0.65f};  ///< Of the half width.
constexpr float START_CLEAR_AHEAD[] = {45.0f, 25.0f, 10.0f};           ///< The first that can be had.
constexpr float START_CLEAR_AROUND = 4.5f;

// The same name gives the same seed, so a segment's random choices repeat from build to build.
// Overflow just wraps, as the type is unsigned. "ab" gives 97 * 131 + 98 = 12805.
std::uint64_t SeedOf(std::string_view text) {
    std::uint64_t seed = 0;
    for (const unsigned char letter : text) {
        seed = seed * 131 + letter;
    }
    return seed;
}

// The innermost folder decides if it is named after a style; otherwise the outermost one picks the
// fallback. "Treasure/Hall/x" is a Hall, "Treasure/x" a Cave and "Introduction/x" Flat. The name
// must not be empty, since its first part is read.
Style StyleOfFolder(const std::filesystem::path& name) {
    const Style fallback = *name.begin() == "Treasure" ? Style::Cave : Style::Flat;
    return ParseEnum<Style>(name.parent_path().filename().string()).value_or(fallback);
}

// Compares the whole folder, so a segment in a folder below one of these does not count.
bool MustBeOneChunk(const std::filesystem::path& name) {
    const std::filesystem::path folder = name.parent_path();
    return folder == "Introduction" || folder == "VersusTrack/Start" || folder == "VersusTrack/End";
}

}  // namespace

// Keeps a reference to the library, which must outlive the compiler, but copies the shared
// patterns, so that those a source defines stay its own. The dice are seeded from the name, which
// therefore has to be declared before them.
SegmentCompiler::SegmentCompiler(const SegmentLibrary& segmentLibrary, const std::filesystem::path& segmentName)
    : library(segmentLibrary), name(segmentName), patterns(library.SharedPatterns), dice(SeedOf(name.string())) {
    nextStretch.Look = StyleOfFolder(name);
}

// The patterns point into `source`, so it must stay in place until this returns.
Result<std::shared_ptr<SegmentSequence>> SegmentCompiler::Compile(const std::vector<Line>& source) {
    Variables scope;
    if (const Status status = Run(source, scope); !status) {
        return status.Error();
    }
    // The order matters. LayCourse does nothing if a line has laid the course already, but a
    // source of bare stretches gets it here. Dress needs the course, and PlaceStarts must come
    // after Dress, because dressing can add obstacles.
    for (const auto step : {&SegmentCompiler::LayCourse, &SegmentCompiler::Dress, &SegmentCompiler::PlaceStarts}) {
        if (const Status status = (this->*step)(); !status) {
            return status.Error();
        }
    }
    // Copies come last, so that they carry the generators, lighting and start positions set on the
    // course's chunks.
    for (const Course::Piece& piece : course->Pieces()) {
        segment->chunks.push_back(piece.Chunk->CloneConfiguration());
    }
    segment->universalItemSet = sets.front();
    segment->itemsSets.emplace(sets.begin() + 1, sets.end());
    if (segment->itemsSets->empty()) {
        segment->itemsSets->emplace_back();  // The item pools count only what comes with a set.
    }
    return segment;
}

Status SegmentCompiler::Run(const std::vector<Line>& lines, Variables& scope) {
    for (const Line& line : lines) {
        // The depth grows here and shrinks again before the status is looked at, so it stays
        // balanced on failure too. Lines that follow one another share a level; only a line inside
        // a block or a pattern's body goes deeper.
        Status status = ++depth <= MAX_DEPTH ? RunLine(line, scope) : Fail("{}: a pattern uses itself", line.Place);
        --depth;
        if (!status) {
            return status;
        }
    }
    return {};
}

Status SegmentCompiler::RunLine(const Line& line, Variables& scope) {
    // These leave the course unlaid, so they may stand among the stretches.
    static const std::map<std::string_view, Command> SETTINGS = {
        {"style", &SegmentCompiler::SetStyle},          {"chunk", &SegmentCompiler::StartChunk},
        {"flippable", &SegmentCompiler::MakeFlippable}, {"keep-traps", &SegmentCompiler::KeepTraps},
        {"bare", &SegmentCompiler::MakeBare},           {"set", &SegmentCompiler::StartSet},
    };
    // These need the course. A name found in neither table, and not handled before them, is taken
    // for an item's id.
    static const std::map<std::string_view, Command> PLACEMENTS = {{"start", &SegmentCompiler::SetStart},
                                                                   {"rail", &SegmentCompiler::AddRail},
                                                                   {"lighting", &SegmentCompiler::AddLighting}};
    // The reader gets a copy of the scope, so what is added to it here stays out of the caller's
    // variables.
    LineReader reader(line, scope, dice);
    // An insert leaves existing keys alone, so a variable of the scope hides a label of the same
    // name.
    reader.Scope().insert(labels.begin(), labels.end());

    if (line.Name == "pattern") {
        // A later pattern of the same name replaces the earlier one, even a shared one, from this
        // line on.
        patterns[std::string(reader.NextWord("a name"))] = &line;
        // The words after the name are the parameters and the options their defaults, which
        // RunPattern reads, so Finish would wrongly complain of them. It is asked only when the
        // name is missing.
        return line.Words.empty() ? reader.Finish() : Status();
    }
    if (line.Name == "repeat") {
        return RunRepeat(reader);
    }
    if (line.Name == "pick") {
        return RunPick(reader);
    }
    // Looked up before the commands below, so a pattern may take the name of a command or an item
    // and stand in for it.
    if (const auto pattern = patterns.find(line.Name); pattern != patterns.end()) {
        return RunPattern(*pattern->second, reader);
    }

    if (line.Name == "let") {
        for (const auto& [key, text] : reader.OptionsStartingWith("")) {
            // Written to both scopes: the caller's for the lines that follow, the reader's so that
            // later options of this line can use it. In `let a=2 b=a`, b is 2.
            scope[key] = reader.Scope()[key] = reader.ValueOf(text);
        }
    } else if (const std::optional<Ground> floor = ParseEnum<Ground>(line.Name)) {
        AddStretch(*floor, reader);
    } else if (SETTINGS.contains(line.Name)) {
        (this->*SETTINGS.at(line.Name))(reader);
    } else if (Status laid = LayCourse(); !laid) {
        return laid;
    } else if (line.Name == "generate") {
        return RunGenerate(reader);
    } else {
        (this->*(PLACEMENTS.contains(line.Name) ? PLACEMENTS.at(line.Name) : &SegmentCompiler::AddItems))(reader);
    }
    return reader.Finish();
}

// Runs the body once per pass; a count of zero or less runs nothing and is no fault.
Status SegmentCompiler::RunRepeat(LineReader& line) {
    const int count = RoundToInt(line.NextNumber("a count"));
    Status status = line.Finish();
    for (int i = 0; i < count && status; ++i) {
        // A fresh copy for each pass, so a `let` in the body does not reach the next one.
        Variables scope = line.Scope();
        scope["i"] = static_cast<float>(i);
        // Runs from 0 at the first pass to 1 at the last: with five passes, the third has i = 2
        // and t = 0.5.
        scope["t"] = InverseLerp(0.0f, static_cast<float>(count - 1), static_cast<float>(i));
        scope["alt"] = i % 2 == 0 ? 1.0f : -1.0f;
        status = Run(line.Source().Body, scope);
    }
    return status;
}

// Lets the body add its items to the current set as usual, then cuts them off the end and puts one
// selector in their place. The alternatives stay among the obstacles, so start lanes are kept
// clear of whichever is chosen.
Status SegmentCompiler::RunPick(LineReader& line) {
    const std::size_t setCount = sets.size();
    const std::size_t before = sets.back().items.size();
    if (Status status = Run(line.Source().Body, line.Scope()); !status) {
        return status;
    }
    // Taken only after the body has run, since a `set` in it could move the sets in memory. A body
    // that added nothing must fail here, because the first alternative is read below.
    SegmentItemReferences& items = sets.back().items;
    if (sets.size() != setCount || items.size() == before) {
        return Fail("{}: a pick holds items, and nothing else", line.Source().Place);
    }
    const auto selector = std::make_shared<SegmentItemReferenceSelector>();
    selector->items.assign(items.begin() + static_cast<std::ptrdiff_t>(before), items.end());
    selector->chunkNumber = selector->items.front()->chunkNumber;
    for (const auto& alternative : selector->items) {
        if (alternative->chunkNumber != selector->chunkNumber ||
            alternative->Type() == SegmentItemReferenceType::Selector) {
            line.Reject("a pick holds plain items and rails that all stand on one chunk");
        }
    }
    items.resize(before);
    items.push_back(selector);
    return line.Finish();
}

// Words are matched by position and options by key. The body sees these parameters and the labels,
// but none of the caller's variables.
Status SegmentCompiler::RunPattern(const Line& pattern, LineReader& call) {
    LineReader defaults(pattern, {}, dice);
    Variables& scope = defaults.Scope();
    for (std::size_t i = 1; i < pattern.Words.size(); ++i) {
        scope[pattern.Words[i]] = call.ValueOf(call.NextWord(fmt::format("its '{}'", pattern.Words[i])));
    }
    // A given option is worked out in the caller's scope, a default in the pattern's own as filled
    // so far. With defaults `width=2 half=width`, a call with `width=3` gets a half of 3.
    for (const auto& [key, fallback] : pattern.Options) {
        const std::optional<std::string_view> given = call.OptionText(key);
        scope[key] = given ? call.ValueOf(*given) : defaults.ValueOf(fallback);
    }
    if (Status status = call.Finish(); !status) {
        return status;
    }
    const Status status = Run(pattern.Body, scope);
    // Each level of patterns adds its own line, so the message reads as a trace from the fault
    // outwards.
    return status ? status : Fail("{}\n  used at {}", status.Error().Message, call.Source().Place);
}

Status SegmentCompiler::RunGenerate(LineReader& line) {
    const ItemIdCheck harmlessItem = [this](std::string_view word, LineReader& reader) {
        const std::string id = ItemIdOf(word, reader);
        const auto known = library.Items.find(id);
        if (known != library.Items.end() && known->second) {
            // Its places are known only once the track is laid, so no start lane could be kept clear of it.
            reader.Reject(fmt::format("a generator lays only what is in no rider's way, and '{}' is", id));
        }
        return id;
    };
    const std::string kind(line.NextWord("a kind of generator"));
    const Result<std::shared_ptr<ItemGenerator>> generator = ReadGenerator(kind, line, harmlessItem, dice);
    if (!generator) {
        return generator.Error();
    }
    // The generator has read its words by now, so the next one is the distance where the chunks
    // begin.
    for (const Course::Piece& piece : ChunksOf(line)) {
        if (piece.Chunk->itemGenerator) {
            line.Reject(
                fmt::format("the chunk from {} m has a generator already; 'generate random' lets one of "
                            "several work",
                            piece.Marks.front()));
        } else if (const std::optional<std::string> misfit = MisfitOf(**generator, piece)) {
            line.Reject(*misfit);
        }
        // The chunks share one generator. A rejected chunk gets it too, which does no harm, as
        // Finish then fails the whole compilation.
        piece.Chunk->itemGenerator = *generator;
    }
    return line.Finish();
}

// Width, depth, height and style carry over to the stretches that follow; turn, drop, slope, bank,
// shade and camera hold for this one alone.
void SegmentCompiler::AddStretch(Ground floor, LineReader& line) {
    if (course) {
        line.Reject("the shape comes before the items");
    }
    nextStretch.Width = line.Option("width").value_or(nextStretch.Width);
    nextStretch.Depth = line.Option("depth").value_or(nextStretch.Depth);
    nextStretch.Height = line.Option("height").value_or(nextStretch.Height);

    Stretch& stretch = stretches.emplace_back(nextStretch);
    // Cleared after the copy above, so that a `chunk` line marks just the next stretch.
    nextStretch.StartsChunk = false;
    stretch.Place = line.Source().Place;
    stretch.Floor = floor;
    stretch.Length = line.NextNumber("a length");
    stretch.Turn = line.Option("turn").value_or(0.0f);
    // Water lies level. Its `drop` is not asked for, so Finish turns the option down instead of
    // ignoring it.
    stretch.Drop = floor == Ground::Water ? 0.0f : line.Option("drop").value_or(stretch.Length * DEFAULT_GRADIENT);
    stretch.Slope = line.Option("slope");
    stretch.Bank = line.Option("bank").value_or(0.0f);
    stretch.LevelCamera = line.Flag("level-camera");
    if (const std::optional<std::string_view> text = line.OptionText("shade")) {
        const std::optional<Color> shade = Color::Parse(*text);
        stretch.Shade = ToColor32(shade.value_or(Color::WHITE));
        if (!shade) {
            line.Reject("a shade is #RRGGBB");
        }
    }
    if (const std::optional<std::string_view> label = line.OptionText("as")) {
        // Must come before the length grows. After 100 m of track, a stretch of 40 m with
        // `as=ramp` sets ramp to 100 and ramp.end to 140.
        labels[std::string(*label)] = length;
        labels[fmt::format("{}.end", *label)] = length + stretch.Length;
    }
    length += stretch.Length;
    labels["length"] = length;
}

void SegmentCompiler::SetStyle(LineReader& line) {
    const std::optional<Style> style = ParseEnum<Style>(line.NextWord("a style"));
    if (!style) {
        line.Reject("the styles are Flat, Cave, Cliff and Hall");
    }
    nextStretch.Look = style.value_or(nextStretch.Look);
}

void SegmentCompiler::SetStart(LineReader& line) {
    const Course::Section section = course->SectionAt(line.NextNumber("a distance along the track"));
    const Vec3 ground = course->GroundAt(section, line.NextNumber("an offset across the track"));
    // Keyed by chunk, so a second `start` on the same chunk replaces the first, and PlaceStarts
    // looks for no lane there.
    starts[section.ChunkNumber] = ground + section.Waypoint.Normal() * line.Option("up").value_or(0.0f);
}

// Lets a pattern take an item as a parameter: a word that names a variable holding text becomes
// that text. A variable that holds a number is passed over, and the word itself is the id.
std::string SegmentCompiler::ItemIdOf(std::string_view word, LineReader& line) const {
    const auto variable = line.Scope().find(word);
    const std::string* held = variable != line.Scope().end() ? std::get_if<std::string>(&variable->second) : nullptr;
    const std::string id = held != nullptr ? *held : std::string(word);
    if (!library.Items.contains(id)) {
        line.Reject(fmt::format("'{}' is no command, no pattern and no template under assets/Items/", id));
    }
    return id;
}

void SegmentCompiler::AddRail(LineReader& line) {
    Keep(ReadRail(ItemIdOf(line.NextWord("an item id"), line), line, *course));
}

// The line's name is the item, and it too may be a variable that holds an id.
void SegmentCompiler::AddItems(LineReader& line) {
    for (const PlacedItem& item : ReadItems(ItemIdOf(line.Source().Name, line), line, *course)) {
        Keep(item);
    }
}

void SegmentCompiler::AddLighting(LineReader& line) {
    const std::shared_ptr<WaypointModifierCaveLighting> lighting = ReadLighting(line);
    for (const Course::Piece& piece : ChunksOf(line)) {
        if (piece.Look != Style::Cave) {
            line.Reject(fmt::format("lighting is for the walls of a cave, and the chunk from {} m is {}",
                                    piece.Marks.front(), NameOf(piece.Look)));
        } else if (piece.Chunk->waypointModifier) {
            line.Reject(fmt::format("the chunk from {} m is lit already", piece.Marks.front()));
        }
        piece.Chunk->waypointModifier = lighting;
    }
}

// Without `to`, this is the one chunk at the distance given. The pieces are copies, but they point
// to the course's own chunks, so changes made through them last.
std::vector<Course::Piece> SegmentCompiler::ChunksOf(LineReader& line) {
    const float from = line.NextNumber("a distance along the track");
    const float to = line.Option("to").value_or(from);
    if (from < 0.0f || to < from || to > course->Length()) {
        line.Reject(fmt::format("{} m to {} m is not a stretch of the segment, which is {} m long", from, to,
                                course->Length()));
        // The caller's loop then has nothing to do, and its Finish reports the fault.
        return {};
    }
    const std::vector<Course::Piece>& pieces = course->Pieces();
    // The end is exclusive, hence the 1: from chunk 2 to chunk 4 gives 2, 3 and 4.
    return {pieces.begin() + course->SectionAt(from).ChunkNumber,
            pieces.begin() + course->SectionAt(to).ChunkNumber + 1};
}

// Obstacles are gathered over all the sets together, so a start is clear whichever set is in use.
void SegmentCompiler::Keep(const PlacedItem& item) {
    sets.back().items.push_back(item.Reference);
    const auto known = library.Items.find(item.Reference->itemId);
    if (known != library.Items.end() && known->second && !item.Reference->disableColliders) {
        obstacles.push_back(item);
    }
}

// Once this has succeeded, AddStretch takes no more stretches, since the course would not contain
// them.
Status SegmentCompiler::LayCourse() {
    if (course) {
        return {};
    }
    if (Status status = CheckLength(); !status) {
        return status;
    }
    const Result<Course> laid = Course::Lay(stretches, MustBeOneChunk(name));
    if (!laid) {
        return laid.Error();
    }
    course = *laid;
    return {};
}

Status SegmentCompiler::CheckLength() const {
    if (stretches.empty()) {
        return Fail("{}: the shape comes first, and there is none", name.string());
    }
    const bool isOfEndlessRun = std::isdigit(static_cast<unsigned char>(name.string().front())) != 0;
    // A name that begins with a digit belongs to the endless run. Both limits are allowed lengths.
    if (isOfEndlessRun && (length < MIN_RUN_SEGMENT_LENGTH || length > MAX_RUN_SEGMENT_LENGTH)) {
        return Fail("{}: the segment is {} m long; one of the endless run is {} to {} m", stretches.back().Place,
                    length, MIN_RUN_SEGMENT_LENGTH, MAX_RUN_SEGMENT_LENGTH);
    }
    return {};
}

/// Runs the pattern "Cliff.track", "Flat.gap" and so on for each chunk, into the universal set.
Status SegmentCompiler::Dress() {
    // Items go to the last set, so the universal one is put there while the patterns run, and put
    // back afterwards. With a single set, both swaps do nothing.
    std::swap(sets.front(), sets.back());
    for (const Course::Piece& piece : course->Pieces()) {
        const auto pattern = patterns.find(fmt::format("{}.{}", NameOf(piece.Look), NameOf(piece.Floor)));
        if (!dressed || pattern == patterns.end()) {
            continue;
        }
        // A dressing pattern gets no call line, just the two ends of its chunk as variables.
        Variables scope = {{"from", piece.Marks.front()}, {"to", piece.Marks.back()}};
        if (const Status status = Run(pattern->second->Body, scope); !status) {
            return Fail("{}\n  dressing {}", status.Error().Message, name.string());
        }
    }
    std::swap(sets.front(), sets.back());
    return {};
}

/// Along and across.
std::optional<Vec2> SegmentCompiler::FindClearStart(const Course::Piece& piece) const {
    const float middle = (piece.Marks.front() + piece.Marks.back()) * 0.5f;
    // A short track chunk starts at its middle: one of 20 m at 10 m, one of 100 m at 14 m. Any
    // other floor cannot be stood on, so the start lies past its end.
    const float along = piece.Floor == Ground::Track ? std::min(piece.Marks.front() + START_INTO_CHUNK, middle)
                                                     : piece.Marks.back() + START_PAST_GAP;
    const float halfWidth = course->SectionAt(along).Waypoint.halfWidth;
    // A long clear view counts for more than a central lane: the lanes are tried from the centre
    // outwards at 45 m before 25 m is accepted. With a half width of 10 and an obstacle in the
    // centre 20 m ahead, lanes 0 and ±3.5 are within 4.5 m of it, so the start goes to -6.5.
    for (const float clearAhead : START_CLEAR_AHEAD) {
        for (const float lane : START_LANES) {
            const auto isInTheWay = [&](const PlacedItem& item) {
                return item.Along > along - START_CLEAR_AROUND && item.Along < along + clearAhead &&
                       std::abs(item.Across - lane * halfWidth) < START_CLEAR_AROUND;
            };
            if (std::ranges::none_of(obstacles, isInTheWay)) {
                return Vec2(along, lane * halfWidth);
            }
        }
    }
    return std::nullopt;
}

Status SegmentCompiler::PlaceStarts() {
    for (int number = 0; number < Count(course->Pieces()); ++number) {
        const Course::Piece& piece = course->Pieces()[number];
        if (!starts.contains(number)) {
            // Just for chunks without a `start` of their own. One that has neither that nor a
            // clear lane fails the segment.
            const std::optional<Vec2> start = FindClearStart(piece);
            if (!start) {
                return Fail("{}: the chunk from {} m has no clear lane to start again in; clear one, or give a 'start'",
                            name.string(), piece.Marks.front());
            }
            starts[number] = course->GroundAt(course->SectionAt(start->x), start->y);
        }
        // Starts are held in the segment's space, but a chunk stores its own in local space.
        piece.Chunk->startPosition.position = piece.Chunk->TransformGlobalPositionToLocal(starts[number]);
    }
    return {};
}

}  // namespace vallundo
