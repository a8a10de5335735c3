/*
 * Runs particle systems from emission to drawn quads. UpdateAll steps the systems on the active
 * list, and each one first follows its emitter, then ages, moves and removes old particles, spawns
 * new ones, and last measures their extent. Drawing is a separate pass that reads the particles
 * and changes none of them. World-space particles are stored relative to `anchor`, the emitter's
 * place at the last update, and the others in the emitter's own space, so motion, bounds and
 * drawing each branch on WorldSpace. The flags `emitting`, `stopped` and `fresh` carry the
 * playback state between calls.
 */
#include "engine/particles/particle_system.h"

#include <utility>

#include "engine/scene/active_list.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

/// An emitter that seems faster than this, in metres a second, was put somewhere else.
constexpr float FASTEST_EMITTER = 300.0f;
// Seconds simulated by each warming step. A longest lifetime of 1 s takes about ten of them.
constexpr float PREWARM_STEP = 0.1f;
/// The most picture that one system's particles cover together, in squares as high as the picture. Large puffs near
/// the camera would otherwise each fill the picture several times over, which hides the scene and costs a software
/// renderer whole frames; past it, the largest on the picture shrink, to one size, and the rest keep theirs.
constexpr float MOST_SQUARES_COVERED = 1.0f;
/// Halvings in the search for that size: to a 65,536th of the picture's height.
constexpr int LIMIT_SEARCH_STEPS = 16;

ActiveList<ParticleSystem> systems;

// One factor for a basis that may scale unevenly, so that quads stay square: column lengths 1, 1
// and 4 give 2.
float MeanScale(const Mat3& basis) {
    return (Length(basis[0]) + Length(basis[1]) + Length(basis[2])) / 3.0f;
}

/// Half the width and half the height of a quad.
struct QuadAxes {
    Vec3 right;
    Vec3 up;
};

// Turns both half axes within their own plane. At 90 degrees the right axis becomes `up` and the
// up axis becomes `-right`, a counter-clockwise turn for a viewer who sees `right` to the right.
QuadAxes Turned(Vec3 right, Vec3 up, float degrees) {
    const float cosine = std::cos(degrees * DEG_TO_RAD);
    const float sine = std::sin(degrees * DEG_TO_RAD);
    return {right * cosine + up * sine, up * cosine - right * sine};
}

}  // namespace

// Reads x as the least and y as the most. The field is assigned whatever the status says, so the
// status decides whether its value counts.
Status ReadValue(const Json& json, Spread& field) {
    Vec2 ends;
    Status status = ReadValue(json, ends);
    field = {ends.x, ends.y};
    return status;
}

REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Burst::Describe(Fields& fields) {
    fields.Add("Time", Time);
    fields.Add("Count", Count);
}

void ParticleSystem::Describe(Fields& fields) {
    DynamicRenderer::Describe(fields);
    fields.Add("PlayOnActivate", PlayOnActivate);
    fields.Add("Loop", Loop);
    fields.Add("Prewarm", Prewarm);
    fields.Add("Duration", Duration);
    fields.Add("EmissionEnabled", EmissionEnabled);
    fields.Add("EmissionRate", EmissionRate);
    fields.Add("Bursts", Bursts);
    fields.Add("MaxParticles", MaxParticles);
    fields.Add("Source", Source);
    fields.Add("Radius", Radius);
    fields.Add("ConeAngle", ConeAngle);
    fields.Add("BoxSize", BoxSize);
    fields.Add("StartLifetime", StartLifetime);
    fields.Add("StartSpeed", StartSpeed);
    fields.Add("StartSize", StartSize);
    fields.Add("StartRotation", StartRotation);
    fields.Add("Spin", Spin);
    fields.Add("StartColor", StartColor);
    fields.Add("OtherStartColor", OtherStartColor);
    fields.Add("WorldSpace", WorldSpace);
    fields.Add("InheritVelocity", InheritVelocity);
    fields.Add("Acceleration", Acceleration);
    fields.Add("Drag", Drag);
    fields.Add("SizeOverLife", SizeOverLife);
    fields.Add("ColorOverLife", ColorOverLife);
    fields.Add("Facing", Facing);
    fields.Add("StretchTime", StretchTime);
    fields.Add("FadeNearCamera", FadeNearCamera);
    fields.Add("FadeFarFromCamera", FadeFarFromCamera);
    fields.Add("TextureArea", TextureArea);
    fields.Add("Columns", Columns);
    fields.Add("Rows", Rows);
    fields.Add("AnimateSheet", AnimateSheet);
}

// Visits this object and the active ones below it, and takes every particle system on them without
// asking whether the component itself is enabled. Being const, it still hands out systems that can
// be changed.
template <class Function>
void ParticleSystem::ForEachSystem(Function function) const {
    Object().VisitDeep(Search::ActiveOnly, [&function](const SceneObject& object) {
        for (Component* component : object.Components()) {
            if (auto* system = dynamic_cast<ParticleSystem*>(component)) {
                function(*system);
            }
        }
        return true;
    });
}

void ParticleSystem::Play() {
    ForEachSystem([](ParticleSystem& system) { system.Start(); });
}

// Setting `stopped` makes IsPlaying false at once, even with particles in flight. A cycle that
// runs out by itself leaves it unset, so IsPlaying then holds until the last particle is gone.
void ParticleSystem::Stop() {
    ForEachSystem([](ParticleSystem& system) {
        system.emitting = false;
        system.stopped = true;
    });
}

// Emission and pending requests are untouched, so a playing system fills up again.
void ParticleSystem::Clear() {
    ForEachSystem([](ParticleSystem& system) { system.particles.clear(); });
}

// Only counts; Step does the spawning. The pending count alone makes HasWork true, which is why
// this works on a system that isn't playing. Unlike Play, it leaves the systems below alone.
void ParticleSystem::Emit(int count) {
    requested += count;
}

bool ParticleSystem::IsAlive() const {
    bool alive = false;
    ForEachSystem([&alive](const ParticleSystem& system) { alive = alive || system.HasWork(); });
    return alive;
}

// The extent is measured in the space of the particle positions: an offset from `anchor` in world
// space, otherwise a box that the emitter's whole transform must carry.
Bounds ParticleSystem::WorldBounds() const {
    if (WorldSpace) {
        return {extent.Center + Vec3(anchor), extent.Extents};
    }
    return extent.Transformed(GetTransform().LocalToWorld());
}

void ParticleSystem::UpdateAll() {
    // Paused time skips the update altogether, and FollowEmitter may divide by the seconds.
    if (Time::DeltaTime() > 0.0f) {
        systems.ForEach([](ParticleSystem& system) { system.Update(Time::DeltaTime()); });
    }
}

void ParticleSystem::OnCreated() {
    random = RandomSource(Age());
}

void ParticleSystem::OnActivated() {
    DynamicRenderer::OnActivated();
    systems.Add(*this);
    if (PlayOnActivate) {
        Start();
    }
}

// Clearing `emitting` matters for the next activation, because Start ignores a system that is
// still emitting.
void ParticleSystem::OnDeactivated() {
    DynamicRenderer::OnDeactivated();
    systems.Remove(*this);
    particles.clear();
    requested = 0;
    emitting = false;
    stopped = true;
}

// Does nothing while emitting, so repeated calls to Play don't rewind the cycle. `fresh` makes the
// next update ignore how far the emitter has moved and prewarm if asked to.
void ParticleSystem::Start() {
    if (!emitting) {
        emitting = true;
        stopped = false;
        fresh = true;
        time = 0.0f;
    }
}

void ParticleSystem::Update(float seconds) {
    if (!HasWork()) {
        // The anchor isn't kept up to date while idle. Marking the system fresh stops the distance
        // covered meanwhile from being read as one frame's speed.
        fresh = true;
        return;
    }
    // Room for the full cap up front, so that spawning doesn't reallocate. A negative cap would
    // turn into a huge unsigned size here, hence the zero; Spawn then adds nothing.
    particles.reserve(std::max(MaxParticles, 0));
    // Must come before `fresh` is cleared below, since it reads the flag, and before any step,
    // since Spawn uses the velocity it finds.
    FollowEmitter(seconds);
    if (std::exchange(fresh, false) && Prewarm) {
        // Covers the longest lifetime, so that particles of all ages are present in the first
        // picture.
        for (float warmed = 0.0f; warmed < StartLifetime.Most; warmed += PREWARM_STEP) {
            Step(PREWARM_STEP);
        }
    }
    Step(seconds);
    MeasureExtent();
}

void ParticleSystem::FollowEmitter(float seconds) {
    const DVec3 position = GetTransform().DrawPlacement().Position;
    // Subtracts in double precision and narrows only the small difference. `anchor` takes the new
    // position in the same statement.
    const Vec3 shift = position - std::exchange(anchor, position);
    // The limit scales with the frame: at 1/60 s, a shift of more than 5 m counts as a jump and
    // gives no velocity.
    const bool jumped = fresh || Length(shift) > FASTEST_EMITTER * seconds;
    emitterVelocity = jumped ? ZERO : shift / seconds;
    if (WorldSpace) {
        for (Particle& particle : particles) {
            // Cancels the anchor's move so that the particle stays put in the world. With the
            // anchor going from 10 to 13, an offset of 2 becomes -1, and both mean 12.
            particle.Position -= shift;
        }
    }
}

void ParticleSystem::Step(float seconds) {
    // Velocities are kept in the emitter's space when WorldSpace is off, so the world-axis
    // acceleration has to be turned into it.
    const Vec3 acceleration = WorldSpace ? Acceleration : GetTransform().InverseTransformDirection(Acceleration);
    // Old particles move before new ones are added, because Spawn already advances a newcomer by
    // its own share of the frame.
    for (Particle& particle : particles) {
        Advance(particle, seconds, acceleration);
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });

    if (emitting) {
        AdvanceCycle(seconds);
    }
    // Runs after AdvanceCycle, which adds the bursts that are due to the same count. Requests
    // beyond MaxParticles are used up without effect, not kept for later.
    for (; requested > 0; --requested) {
        Spawn(0.0f);
    }
}

void ParticleSystem::Advance(Particle& particle, float seconds, Vec3 acceleration) const {
    particle.Age += seconds;
    // Dividing, instead of subtracting a share, keeps a positive Drag from reversing the flight
    // however long the step: speed 10 with Drag 1 over 0.1 s becomes 9.09. The position then uses
    // the new velocity.
    particle.Velocity = (particle.Velocity + acceleration * seconds) / (1.0f + Drag * seconds);
    particle.Position += particle.Velocity * seconds;
    particle.Rotation += particle.Spin * seconds;
}

void ParticleSystem::AdvanceCycle(float seconds) {
    const float from = time;
    time += seconds;
    if (EmissionEnabled) {
        for (const Burst& burst : Bursts) {
            // The interval includes its start and excludes its end, so a burst at 0 fires in the
            // first step and one on a step's boundary fires once.
            requested += burst.Time >= from && burst.Time < time ? burst.Count : 0;
        }
        // Spread over the frame, so that a fast emitter leaves a stream and not a row of clumps.
        for (owedByRate += EmissionRate * seconds; owedByRate >= 1.0f; owedByRate -= 1.0f) {
            // The age is how long ago this particle fell due. At 20 a second over 0.1 s with 0.5
            // carried over, 2.5 are owed: the ages are 0.075 and 0.025 s, and 0.5 is carried on. A
            // rate of 0 never gets here, so it is never divided by.
            Spawn(std::min((owedByRate - 1.0f) / EmissionRate, seconds));
        }
    }
    if (time >= Duration) {
        // Starts again from 0 and drops the overshoot; keeping it would step past bursts at the
        // very start of the next cycle.
        time = 0.0f;
        emitting = Loop;
    }
}

// `age` is how many seconds before the end of this step the particle left the emitter. At the cap
// the new particle is dropped and the old ones stay.
void ParticleSystem::Spawn(float age) {
    if (Count(particles) >= MaxParticles) {
        return;
    }
    const Ray start = PickStart();
    Particle& particle = particles.emplace_back();
    particle.Position = start.Origin;
    particle.Velocity = start.Direction * Draw(StartSpeed);
    particle.Lifetime = Draw(StartLifetime);
    particle.Size = Draw(StartSize);
    particle.Rotation = Draw(StartRotation);
    particle.Spin = Draw(Spin);
    // One draw serves the whole colour, so tints lie on the line between the two colours. Without
    // a second colour both ends are the same.
    particle.Tint = Lerp(StartColor, OtherStartColor.value_or(StartColor), random.Value());
    particle.Picture = random.Range(0, Columns * Rows);
    // World-space particles take the emitter's turn and scale once, at birth, and later turns
    // leave them alone. The others get both when drawn. Stepping back by velocity times age puts
    // the start where the emitter was: at 10 m/s and 0.05 s, half a metre behind.
    if (WorldSpace) {
        const Mat3& basis = GetTransform().DrawPlacement().Basis;
        particle.Position = basis * particle.Position - emitterVelocity * age;
        particle.Velocity = basis * particle.Velocity + emitterVelocity * InheritVelocity;
        particle.Size *= MeanScale(basis);
    }
    // Brings the particle up to the end of the step with drag and spin, but without acceleration.
    Advance(particle, age, ZERO);
}

// Gives a start and a direction in the emitter's own space; Spawn applies speed and, in world
// space, the basis.
Ray ParticleSystem::PickStart() {
    switch (Source) {
        case EmitterShape::Cone: {
            const Vec2 spot = random.InsideUnitCircle();
            // The tilt grows with the distance from the middle and leans outward: a spot halfway
            // out along x with ConeAngle 25 flies 12.5 degrees toward +x. The spread stays even
            // when Radius is 0.
            const Vec3 direction = AngleAxis(Length(spot) * ConeAngle, {-spot.y, spot.x, 0.0f}) * FORWARD;
            return {Vec3(spot * Radius, 0.0f), direction};
        }
        case EmitterShape::Sphere:
        case EmitterShape::Hemisphere: {
            Vec3 spot = random.InsideUnitSphere();
            // Folds the back half onto the front, which keeps the spots evenly spread.
            spot.z = Source == EmitterShape::Hemisphere ? std::abs(spot.z) : spot.z;
            return {spot * Radius, Normalized(spot)};
        }
        case EmitterShape::Ring: {
            const Vec3 direction = AngleAxis(random.Range(0.0f, 360.0f), FORWARD) * RIGHT;
            return {direction * Radius, direction};
        }
        case EmitterShape::Box:
            break;
    }
    const Vec3 corner{random.Value(), random.Value(), random.Value()};
    return {(corner - 0.5f) * BoxSize, FORWARD};
}

void ParticleSystem::MeasureExtent() {
    // Starts from a real particle, since starting from zero would stretch the box to the origin.
    // With no particles it is a point.
    Vec3 min = particles.empty() ? ZERO : particles.front().Position;
    Vec3 max = min;
    for (const Particle& particle : particles) {
        // The whole size, not half: a square's corner lies 0.71 of its side from the centre, so
        // this holds at any rotation.
        const float reach = SizeOf(particle);
        min = glm::min(min, particle.Position - reach);
        max = glm::max(max, particle.Position + reach);
    }
    extent = Bounds::FromMinMax(min, max);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return SizeOverLife.IsEmpty() ? particle.Size : particle.Size * SizeOverLife.Evaluate(particle.LifeShare());
}

Rect ParticleSystem::PictureOf(const Particle& particle) const {
    const int columns = std::max(Columns, 1);
    const int rows = std::max(Rows, 1);
    const int played = TruncateToInt(particle.LifeShare() * static_cast<float>(columns * rows));
    // The bound catches a life share of 1, which would give one picture too many, and a drawn
    // index outside the sheet. On a 4 by 2 sheet, a share of 0.7 gives 5.6 and so picture 5.
    const int index = std::min(AnimateSheet ? played : particle.Picture, columns * rows - 1);
    const Vec2 size = Vec2(TextureArea.width, TextureArea.height) / Vec2(columns, rows);
    // Pictures count from the left of the row with the highest y. On a 4 by 2 sheet, picture 0 is
    // at column 0, row 1, and picture 5 at column 1, row 0.
    const Vec2 corner = Vec2(index % columns, rows - 1 - index / columns) * size;
    return {TextureArea.x + corner.x, TextureArea.y + corner.y, size.x, size.y};
}

float ParticleSystem::HalfSizeSeen(const Particle& particle, float depth, float scale) const {
    constexpr float FAR_FADE_SHARE = 0.25f;
    float half = 0.5f * SizeOf(particle) * scale;
    if (FadeNearCamera > 0.0f) {
        half *= Clamp01(depth / FadeNearCamera);
    }
    if (FadeFarFromCamera > 0.0f) {
        // With a limit of 100 m the factor is 1 up to 75 m, 0.4 at 90 m and 0 from 100 m on.
        half *= Clamp01((FadeFarFromCamera - depth) / (FAR_FADE_SHARE * FadeFarFromCamera));
    }
    return half;
}

float ParticleSystem::SquaresCovered(const View& view, Vec3 origin, const Mat3& basis, float scale,
                                     float largestShare) const {
    float squares = 0.0f;
    for (const Particle& particle : particles) {
        const float depth = Dot(origin + basis * particle.Position, view.Forward);
        const float pictureHalfHeight = view.HalfHeightAt(depth);
        if (pictureHalfHeight > 0.0f) {
            // Half a metre where the picture's half height is 2 m is a share of 0.25 and adds
            // 0.0625 squares. Overlaps and parts outside the picture count in full.
            squares += Square(std::min(HalfSizeSeen(particle, depth, scale) / pictureHalfHeight, largestShare));
        }
    }
    return squares;
}

std::optional<float> ParticleSystem::LargestShareOfPicture(const View& view, Vec3 origin, const Mat3& basis,
                                                           float scale) const {
    const auto covered = [&](float largestShare) { return SquaresCovered(view, origin, basis, scale, largestShare); };
    // An infinite share means no cap, so this measures the system as it is.
    if (covered(INFINITY) <= MOST_SQUARES_COVERED) {
        return std::nullopt;
    }
    // A single particle at the limit covers its square, so the limit lies below the root of the most.
    float fits = 0.0f;
    float tooLarge = std::sqrt(MOST_SQUARES_COVERED);
    for (int step = 0; step < LIMIT_SEARCH_STEPS; ++step) {
        const float middle = (fits + tooLarge) / 2.0f;
        // `fits` only ever takes shares that passed this test, so the result stays within the
        // limit. Four particles that each fill the picture settle at 0.5, as 4 * 0.5 * 0.5 is 1.
        if (covered(middle) <= MOST_SQUARES_COVERED) {
            fits = middle;
        } else {
            tooLarge = middle;
        }
    }
    return fits;
}

void ParticleSystem::BuildGeometry(const View& view, GeometryBuilder& geometry) {
    const Placement& emitter = GetTransform().DrawPlacement();
    // Everything below is relative to the camera.
    const Vec3 origin = (WorldSpace ? anchor : emitter.Position) - view.Position;
    // The identity, because Spawn has already applied the emitter's basis; applying it again would
    // turn and scale twice.
    const Mat3 basis = WorldSpace ? Mat3() : emitter.Basis;
    const float scale = MeanScale(basis);
    const std::optional<float> largestShare = LargestShareOfPicture(view, origin, basis, scale);
    for (const Particle& particle : particles) {
        const Vec3 center = origin + basis * particle.Position;
        const float depth = Dot(center, view.Forward);
        float half = HalfSizeSeen(particle, depth, scale);
        if (largestShare) {
            // Turns the share into metres at this depth: 0.5 where the half height is 3 m allows
            // 1.5 m.
            half = std::min(half, *largestShare * view.HalfHeightAt(std::max(depth, 0.0f)));
        }
        if (half <= 0.0f) {
            continue;
        }
        QuadAxes axes;
        if (Facing == ParticleFacing::Stretched) {
            const Vec3 flight = basis * particle.Velocity;
            // Positions are relative to the camera, so `-center` points back at it. An
            // orthographic view has one direction for all particles.
            const Vec3 toCamera = view.Orthographic ? -view.Forward : -center;
            // Width lies across both the flight and the line of sight. Length grows by half the
            // stretch at each end, so 10 m/s and 0.05 s add 0.5 m in all. A particle without
            // velocity gets zero axes, and Rotation plays no part here.
            axes = {Normalized(Cross(toCamera, flight)) * half,
                    Normalized(flight) * half + flight * (0.5f * StretchTime)};
        } else if (Facing == ParticleFacing::Emitter) {
            // Normalized because `half` already holds the scale.
            axes = Turned(Normalized(emitter.Basis[0]) * half, Normalized(emitter.Basis[1]) * half, particle.Rotation);
        } else {
            axes = Turned(view.Right * half, view.Up * half, particle.Rotation);
        }
        const Color color = particle.Tint * ColorOverLife.Evaluate(particle.LifeShare());
        geometry.AddQuad(center, axes.right, axes.up, ToColor32(color), PictureOf(particle));
    }
}

}  // namespace vallundo
