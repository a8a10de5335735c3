// The commands that look at the track: a camera that flies down it, segments laid on demand for the pilot to ride,
// and the location of the run.

#include <deque>
#include <filesystem>
#include <set>

#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "core/decor/sprite.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "items/item_ids.h"
#include "items/item_type.h"
#include "items/pickups/item_pickup.h"
#include "run/level_start_preferences.h"
#include "screens/hud/portal_collected_coins_gui.h"
#include "shop/shop.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/editing/track_debugger.h"
#include "track/generators/track_generator.h"
#include "track/segments/segments_loader.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

// Turns script words into actions that run later against the live scene, and publishes fields that
// read the outcome back. A flight puts its own rider on the track manager, so the track is built
// around a moving point instead of the player. Served segments wait in a queue that a replacement
// track generator empties as it is asked for more track. The flyer, that generator and the death
// counter are components made by the first command that needs them and kept in references here.
// Fields that read the flyer or the chunk below give null while there is none.
constexpr float CAMERA_BEHIND = 9.0f;
constexpr float CAMERA_ABOVE = 4.5f;
constexpr float LOOK_AHEAD = 30.0f;
constexpr float EYE_HEIGHT = 1.0f;  ///< Of the point that flies, above the floor.

/// Flies down the middle of the track at a steady speed, and takes the main camera with it.
class FlyingTrackRider final : public TrackRider {
public:
    float Speed = 30.0f;  ///< Metres a second.

    // Raised along the waypoint's own normal instead of the world's up, so the point keeps its
    // metre above the floor where the track tilts.
    Vec3 Position() const override { return below.waypoint.position + below.waypoint.Normal() * EYE_HEIGHT; }
    const TrackChunkHitInfo& ChunkBelow() const override { return below; }
    // Looks for the track under the given position and keeps what it finds; the rotation and the
    // flag are ignored. It needs a current path. A result without a chunk leaves Tick idle.
    void MoveTo(Vec3 position, Quat, bool) override {
        const TrackPath* path = TrackManager::Instance()->CurrentPath();
        below = path->GetChunkBelowInfo(position, DOWN, FORWARD, EYE_HEIGHT);
    }

    float Flown() const { return flown; }
    /// Of every chunk flown over, in order: the same for the same track.
    std::uint32_t Route() const { return route; }
    /// Joints between live chunks whose ends did not meet.
    int Seams() const { return seams; }
    int MostChunks() const { return mostChunks; }
    /// The least track that lay built ahead; 0 before the first step.
    float LeastAhead() const { return leastAhead; }

private:
    // Moves by distance along the track, looked up from the present chunk, so the flight follows
    // bends and keeps its speed through them.
    void Tick() override {
        const TrackPath* path = TrackManager::Instance()->CurrentPath();
        // Until MoveTo has found a chunk there is no place to step from.
        if (path == nullptr || !below.chunk) {
            return;
        }
        // At 30 metres a second, a frame of 0.02 s makes a step of 0.6 m.
        const float step = Speed * Time::DeltaTime();
        const TrackChunkHitInfo ahead =
            path->GetChunkAheadInfo(below.chunk.get(), below.waypoint.trackDistanceAbsolute, step);
        // The place stays as it was, so the next tick tries again from the same spot, and the wait
        // adds nothing to the distance flown.
        if (!ahead.chunk) {
            return;  // The track has not been built so far yet.
        }
        flown += step;
        // A chunk is hashed once, on entering it, and not on each tick spent above it; otherwise
        // the frame rate would change the result.
        if (ahead.chunk != below.chunk) {
            for (const char letter : ahead.chunk->debugInfo.GetUniqueId()) {
                // The order of letters counts: from 17, 'A' (65) gives 17 * 31 + 65 = 592, then
                // 'B' (66) gives 18418. Overflow simply wraps, as the number is unsigned, and the
                // cast gives the same value whether or not plain char is signed.
                route = route * 31u + static_cast<unsigned char>(letter);
            }
        }
        below = ahead;
        // The hit is moved to the waypoint itself, so whoever reads ChunkBelow sees a rider on the
        // middle line.
        below.hitPoint = below.waypoint.position;
        below.hitNormal = below.waypoint.Normal();
        // The camera and the checks both read the place just reached, so they come after it is
        // stored.
        PlaceCamera(*path);
        CheckPath(*path);
    }

    // Takes the measurements of the flight after each successful step; they only gather, and
    // nothing here stops the flight when a joint is bad.
    void CheckPath(const TrackPath& path) {
        constexpr float MISMATCH = 0.01f;
        mostChunks = std::max(mostChunks, path.ChunksAliveCount());
        const float aheadNow = path.GetLastChunkTrackDistanceToPlayer(below);
        // Zero stands for no reading yet. Without that case the minimum would stay at its initial
        // 0; with it, readings of 60, 45 and 52 leave 45.
        leastAhead = leastAhead == 0.0f ? aheadNow : std::min(leastAhead, aheadNow);
        const TrackChunk* last = nullptr;
        for (const TrackChunkBehavior* behavior : path.ChunksAlive()) {
            const TrackChunk& chunk = *behavior->Chunk();
            // A joint is known by the id of its later chunk, so it is tested once although both
            // chunks live through many ticks. The null test must come first: otherwise the first
            // live chunk would be marked as checked with nothing before it to compare.
            if (last != nullptr && checkedJoints.insert(chunk.id).second) {
                // Waypoints are local to their chunk, so both ends are brought into the world
                // before they are compared. Both lists must hold at least one waypoint.
                const Vec3 end = last->TransformLocalPositionToGlobal(last->interpolatedWaypoints.back().position);
                const Vec3 start = chunk.TransformLocalPositionToGlobal(chunk.interpolatedWaypoints.front().position);
                // A joint adds one at most, for a gap or for a break in the numbering. Ends 0.02
                // apart count, and so do ids 7 and 9 side by side, even if their ends meet.
                seams += Distance(end, start) > MISMATCH || chunk.id != last->id + 1;
            }
            last = &chunk;
        }
    }

    // Finds both the eye and the point looked at by distance along the track, so the view swings
    // into a bend with the flight instead of cutting across it.
    void PlaceCamera(const TrackPath& path) const {
        Camera* camera = Camera::Main();
        if (camera == nullptr) {
            return;
        }
        const float into = below.waypoint.trackDistanceAbsolute;
        const TrackChunkHitInfo behind = path.GetChunkBehindInfo(below.chunk.get(), into, CAMERA_BEHIND);
        const TrackChunkHitInfo target = path.GetChunkAheadInfo(below.chunk.get(), into, LOOK_AHEAD);
        // With no track 9 m back, as near the start, the eye hangs right above the flyer.
        const Vec3 eye = (behind.chunk ? behind.waypoint.position : below.waypoint.position) + UP * CAMERA_ABOVE;
        // With no track built 30 m ahead, the camera looks straight on from the flyer along the
        // waypoint's direction, so there is still a target away from the eye.
        const Vec3 look = target.chunk ? target.waypoint.position : Position() + below.waypoint.Forward() * LOOK_AHEAD;
        camera->GetTransform().SetPose(eye, LookRotation(look - eye));
    }

    // The flyer's whole notion of where it is: MoveTo sets it, Tick advances it, and the camera,
    // the checks and the track's readers start from it.
    TrackChunkHitInfo below;
    float flown = 0.0f;
    std::uint32_t route = 17u;
    int seams = 0;
    int mostChunks = 0;
    float leastAhead = 0.0f;
    // Ids of the later chunk of each joint already tested. It lasts as long as the flyer, so a
    // joint is never counted twice in one flight.
    std::set<int> checkedJoints;
};

Ref<FlyingTrackRider> flyer;
// Taken when the flyer is made. A later change of speed leaves it alone, so the count still runs
// from the start of the flight.
int warningsBeforeFlight = 0;

/// Lays the segments that a script asks for, in turn, each once as designed and once mirrored where it may be; and
/// plain straight track while it has none. Every item of theirs is made, traps too, but portals, which would take the
/// rider off the served track into a cave, unless the script asks for them.
class ServingTrackGenerator final : public TrackGenerator {
public:
    /// Starts the segment that it wraps with a seed that mirrors it, or one that does not.
    class Serving final : public Segment {
    public:
        // The wrapper takes over the id of the segment inside, so that it goes by the same name.
        Serving(std::shared_ptr<Segment> segment, bool mirrored, bool portals)
            : inner(std::move(segment)), flipped(mirrored), withPortals(portals) {
            id = inner->id;
        }
        bool WithPortals() const { return withPortals; }
        bool HasNextChunk() const override { return inner->HasNextChunk(); }
        std::shared_ptr<TrackChunk> GetNextChunk() override { return inner->GetNextChunk(); }

    private:
        // Tries seeds 1, 2, 3 and so on until the first chunk comes out on the wanted side. If
        // seeds 1 and 2 give it plain and 3 gives it mirrored, a mirrored serving starts with 3.
        // The search ends only if some seed gives that side, so a mirrored serving must wrap a
        // segment that can be mirrored.
        void OnInit() override {
            for (int seed = 1;; ++seed) {
                inner->Init(seed);
                // A segment with no chunk at all has no side to test and is accepted with the
                // first seed.
                if (!HasNextChunk() || inner->GetNextChunk()->debugInfo.flipped == flipped) {
                    // The test above has drawn the first chunk. Starting again with the same seed
                    // brings it back, so the track gets the segment from its beginning.
                    inner->Init(seed);
                    return;
                }
            }
        }

        std::shared_ptr<Segment> inner;
        bool flipped;
        bool withPortals;
    };

    // The serve command adds at the back and SelectSegmentGenerator takes from the front, so
    // segments are laid in the order they were asked for.
    std::deque<std::shared_ptr<Segment>> queue;

private:
    // Anything but a portal passes. A portal needs a chunk whose segment is a Serving made with
    // portals; on filler track the cast gives null, and the portal is refused.
    bool ShouldCreateItem(const ItemReference&, ItemType itemType, const TrackChunk& chunk) override {
        const auto* serving = dynamic_cast<const Serving*>(chunk.segment.get());
        return itemType != ItemType::Portal || (serving != nullptr && serving->WithPortals());
    }

    std::shared_ptr<Segment> SelectSegmentGenerator() override {
        constexpr float FILLER_LENGTH = 100.0f;
        // Filler is handed out 100 m at a time, so a segment served meanwhile comes after the
        // straight already given, at the generator's next request.
        if (queue.empty()) {
            const std::shared_ptr<Segment> filler = SegmentSequence::GenerateStraightSegment(FILLER_LENGTH, nullptr);
            filler->id = "straight";
            return filler;
        }
        const std::shared_ptr<Segment> next = queue.front();
        queue.pop_front();
        return next;
    }
};

/// Counts the player's deaths.
class DeathCounter final : public Component {
public:
    int Deaths = 0;

private:
    // Counts the change from alive to dead, not the ticks spent dead: alive, dead, dead, alive,
    // dead makes two. A tick without a character counts as alive.
    void Tick() override {
        const bool dead = CharHelper::Available() && IsDeathState(CharHelper::GetAvatarState());
        Deaths += dead && !wasDead;
        wasDead = dead;
    }

    bool wasDead = false;
};

Ref<ServingTrackGenerator> server;
// Made together with the serving generator, so the count of deaths is null until the first serve,
// and earlier deaths are not in it.
Ref<DeathCounter> deathCounter;

// The words are read at once, but the segment is loaded only when the action runs; a wrong name
// therefore fails there and not while the script is parsed.
Action ParseServe(Arguments& arguments) {
    const std::string path = arguments.Word();
    const bool portals = !arguments.IsEmpty() && arguments.OneOf({"portals"}) == "portals";
    return [path, portals](Driver&) {
        const std::filesystem::path name(path);
        // The last part is the id, the first the group, and whatever lies between the subgroup:
        // "A/B/c" gives A, B and c, "A/B/C/d" gives the subgroup "B/C", and "A/c" leaves it empty.
        const std::string folder = name.parent_path().string();
        const std::size_t slash = folder.find('/');
        const std::string group = folder.substr(0, slash);
        const std::string subGroup = slash == std::string::npos ? "" : folder.substr(slash + 1);
        const std::string id = name.filename().string();
        const auto load = [&] { return SegmentsLoader::GetSegment(group, subGroup, id); };
        const std::shared_ptr<Segment> segment = load();
        TrackManager* track = TrackManager::Instance();
        // Tested before anything is made or queued, so a failed serve leaves the track's generator
        // as it was.
        if (!segment || track == nullptr) {
            return Status(Fail("there is no segment '{}', or no track", path));
        }
        // The track is switched over once, by the first serve; later ones only lengthen the queue.
        if (!server) {
            SceneObject& object = CreateObject("Serving");
            server = &object.AddComponent<ServingTrackGenerator>();
            deathCounter = &object.AddComponent<DeathCounter>();
            track->SwitchToTrackGenerator(*server);
        }
        const auto* sequence = dynamic_cast<const SegmentSequence*>(segment.get());
        server->queue.push_back(std::make_shared<ServingTrackGenerator::Serving>(segment, false, portals));
        // A segment that is no sequence, or a sequence not marked flippable, is laid once only.
        // This test also keeps Serving from searching for a mirrored seed where none may exist.
        if (sequence != nullptr && sequence->flippable) {
            // The loader is asked again instead of sharing the first pointer, since each wrapper
            // seeds and draws from the segment it holds.
            server->queue.push_back(std::make_shared<ServingTrackGenerator::Serving>(load(), true, portals));
        }
        return Status();
    };
}

// The first call makes the flyer and prepares the track. While that flyer exists, further calls
// change its speed and nothing else: a seed given then has no effect.
Action ParseFly(Arguments& arguments) {
    const float speed = arguments.Number();
    const std::optional<int> seed = arguments.IsEmpty() ? std::nullopt : std::optional(arguments.Integer());
    return [speed, seed](Driver& driver) {
        TrackManager* track = TrackManager::Instance();
        if (track == nullptr) {
            return Status(Fail("this scene has no track"));
        }
        if (!flyer) {
            warningsBeforeFlight = driver.WarningCount();
            flyer = &CreateObject("Flyer").AddComponent<FlyingTrackRider>();
            track->Rider = flyer.Get();
            // The rider stays behind, out of the run: the track streams for the flight alone, and nothing kills
            // him or puts him back on it.
            if (PlayerAvatar* player = CharHelper::GetAvatar()) {
                player->Object().SetActive(false);
            }
            // A missing path is built here, because the lines below use it without a test. A seed
            // forces a fresh start even if there is a path already.
            if (track->CurrentPath() == nullptr || seed) {
                track->Reset();
            }
            // Done after the reset, so that the seed reaches the generator of the path to be
            // flown; the generator is then reset to begin from it.
            if (seed) {
                track->CurrentPath()->Generator().SetRandomSeed(*seed);
                track->CurrentPath()->Generator().Reset(0);
            }
            track->SetupPlayerPosition();
            // From the start of the opening straight, so that the first chunk of the run comes into view.
            const ChunkPtr first = track->CurrentPath()->GetFirstChunk();
            flyer->MoveTo(first->TransformLocalPositionToGlobal(first->FirstWaypoint().position), NO_ROTATION, true);
        }
        flyer->Speed = speed;
        return Status();
    };
}

// Compares the driver's count with the one kept at take-off: 3 then and 5 now fails with 2. Before
// any flight the kept count is 0, so every warning so far counts.
Action ParseQuietFlight(Arguments&) {
    return [](Driver& driver) {
        const int warnings = driver.WarningCount() - warningsBeforeFlight;
        return warnings == 0 ? Status() : Fail("the log has had {} warnings since the flight began", warnings);
    };
}

Action ParseLocation(Arguments& arguments) {
    const std::string name = arguments.OneOf({"FrozenLane", "IcyCaves", "DangerCliffs"});
    const std::string difficulty =
        arguments.IsEmpty() ? std::string("Easy") : arguments.OneOf({"Easy", "Normal", "Hard", "Nightmare"});
    // The words are turned into enumerators when the action is built, and the results are used
    // without a test, so each name offered above must match an enumerator exactly.
    return [location = *ParseEnum<LocationType>(name), level = *ParseEnum<DifficultyType>(difficulty)](Driver&) {
        if (!Shop::IsAvailable()) {
            return Status(Fail("the shop, which keeps the location, has not started yet"));
        }
        LevelStartPreferences::SelectLocation(location, level);
        return Status();
    };
}

Action ParseTrackDebugger(Arguments& arguments) {
    const bool on = arguments.OneOf({"on", "off"}) == "on";
    return [on](Driver&) {
        TrackDebugger* debugger = FindComponent<TrackDebugger>();
        if (debugger == nullptr) {
            return Status(Fail("the scene has no track debugger"));
        }
        debugger->drawItemColliders = on;
        debugger->drawTriggers = on;
        debugger->drawUnknownCollidersUsingBounds = on;
        return Status();
    };
}

// Asks whether the manager is there before fetching it, and gives null, not 0, when there is no
// track to count on.
Json LiveChunks() {
    const TrackManager* track = TrackManager::IsAvailable() ? TrackManager::Instance() : nullptr;
    return track != nullptr && track->CurrentPath() != nullptr ? Json(track->CurrentPath()->ChunksAliveCount())
                                                               : Json();
}

Json Flown() {
    return flyer ? Json(flyer->Flown()) : Json();
}

/// Null without a flyer.
template <class Reading>
Json OfFlyer(Reading read) {
    return flyer ? Json(read(*flyer)) : Json();
}

/// Under the flyer, or else under whoever the track follows.
const TrackChunk* ChunkBelow() {
    if (flyer) {
        return flyer->ChunkBelow().chunk.get();
    }
    const TrackManager* track = TrackManager::IsAvailable() ? TrackManager::Instance() : nullptr;
    return track != nullptr && track->Rider && track->Rider->IsPresent() ? track->Rider->ChunkBelow().chunk.get()
                                                                         : nullptr;
}

Json SegmentBelow() {
    const TrackChunk* chunk = ChunkBelow();
    return chunk != nullptr ? Json(chunk->debugInfo.segmentId) : Json();
}

/// Metres from the start of the current path to the rider, by the chunk below him.
Json AlongPath() {
    // Reads the player himself, never the flyer, unlike the fields that go through ChunkBelow.
    const PlayerAvatar* player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    return player != nullptr && player->LastChunkBelowHitInfo().chunk
               ? Json(player->LastChunkBelowHitInfo().pathDistanceAbsolute)
               : Json();
}

/// Items on the chunk below, in sight, that pass the test.
template <class Test>
Json CountBelow(Test passes) {
    const TrackChunk* chunk = ChunkBelow();
    const TrackPath* path = TrackManager::IsAvailable() ? TrackManager::Instance()->CurrentPath() : nullptr;
    if (chunk == nullptr || path == nullptr) {
        return Json();
    }
    int count = 0;
    for (const TrackChunkBehavior* behavior : path->ChunksAlive()) {
        // Items hang on the behavior and not on the chunk, so the live behaviors are searched for
        // the one that owns this very chunk.
        if (behavior->Chunk().get() != chunk) {
            continue;
        }
        for (const Item* item : behavior->Items()) {
            // The test runs last, so it is never given an empty slot or a hidden item.
            count += item != nullptr && item->Object().ActiveInHierarchy() && passes(*item) ? 1 : 0;
        }
    }
    return Json(count);
}

/// Items of that id on the chunk below, in sight and not taken.
Json ItemsBelow(std::string_view itemId) {
    return CountBelow([itemId](const Item& item) {
        const auto* pickup = dynamic_cast<const ItemPickup*>(&item);
        // An item that is no pickup cannot be taken, so its id alone decides.
        return item.itemId == itemId && (pickup == nullptr || !pickup->Collected());
    });
}

/// Glints on the chunk below that twinkle.
Json SparklesBelow() {
    return CountBelow([](const Item& item) {
        const Sprite* sprite = item.GetComponent<Sprite>();
        return sprite != nullptr && sprite->IsPlayingAnimation();
    });
}

Json FlippedBelow() {
    const TrackChunk* chunk = ChunkBelow();
    return chunk != nullptr ? Json(chunk->debugInfo.flipped) : Json();
}

// Nothing reads the constant: it is there so that its initializer registers the commands during
// static initialization, without a call from elsewhere.
const bool COMMANDS_ADDED = AddCommands({
    {"fly", "SPEED: a camera flies down the track at so many metres a second, and the track streams around it",
     ParseFly},
    {"location", "FrozenLane|IcyCaves|DangerCliffs [Easy|Normal|Hard|Nightmare]: where the next run goes, and how hard",
     ParseLocation},
    {"quiet-flight", ": assert that the log has had no warning since the flight began", ParseQuietFlight},
    {"serve",
     "GROUP/FLAVOUR/ID [portals]: lay that segment next, with all its items (its portals too when asked), and once "
     "more mirrored if it may be; then straight track until the next is served",
     ParseServe},
    {"track-debugger", "on|off: with --developer, the items' colliders are drawn: triggers green, solids red",
     ParseTrackDebugger},
});

const bool FIELDS_ADDED = AddStateFields({
    {"chunks", LiveChunks},
    {"flown", Flown},
    {"segment", SegmentBelow},
    {"flipped", FlippedBelow},
    {"chunk_number",
     [] {
         const TrackChunk* chunk = ChunkBelow();
         return chunk != nullptr ? Json(chunk->debugInfo.chunkNumber) : Json();
     }},
    {"skullies_below", [] { return ItemsBelow(ItemIds::ITEM_ID_SKULLY); }},
    {"lamps_below", [] { return ItemsBelow(ItemIds::ITEM_ID_CAVE_LIGHT); }},
    {"sparkles_below", SparklesBelow},
    {"along", AlongPath},
    {"in_cave", [] { return TrackManager::IsAvailable() ? Json(TrackManager::Instance()->InsidePortal()) : Json(); }},
    {"cave_skullies",
     [] {
         const AvatarFlags* flags = CharHelper::IsAvailable() ? CharHelper::GetAvatarFlags() : nullptr;
         return flags != nullptr ? Json(flags->collectedCoinsPortal) : Json();
     }},
    {"cave_counter",
     [] {
         // What the counter on screen shows, while cave_skullies reads the avatar's own tally; the
         // two can be compared to see whether the display keeps up.
         return PortalCollectedCoinsGUI::IsAvailable() ? Json(PortalCollectedCoinsGUI::Instance()->Shown()) : Json();
     }},
    {"location", [] { return Json(NameOf(LevelStartPreferences::Location())); }},
    {"difficulty", [] { return Json(NameOf(LevelStartPreferences::Difficulty())); }},
    {"deaths", [] { return deathCounter ? Json(deathCounter->Deaths) : Json(); }},
    {"route",
     [] { return OfFlyer([](const FlyingTrackRider& rider) { return fmt::format("{:08x}", rider.Route()); }); }},
    {"seams", [] { return OfFlyer([](const FlyingTrackRider& rider) { return rider.Seams(); }); }},
    {"most_chunks", [] { return OfFlyer([](const FlyingTrackRider& rider) { return rider.MostChunks(); }); }},
    {"least_ahead", [] { return OfFlyer([](const FlyingTrackRider& rider) { return rider.LeastAhead(); }); }},
});

}  // namespace
}  // namespace vallundo
