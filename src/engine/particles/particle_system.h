#pragma once

#include <optional>

#include "engine/base/enum_names.h"
#include "engine/math/curve.h"
#include "engine/math/random.h"
#include "engine/render/dynamic_renderer.h"

namespace vallundo {

class Json;
class Status;

/// A value that each particle draws between two ends. In files: a number, or [least, most].
struct Spread {
    Spread(float value = 0.0f) : Least(value), Most(value) {}
    Spread(float least, float most) : Least(least), Most(most) {}

    float Least;
    float Most;
};

Status ReadValue(const Json& json, Spread& field);

/// Where particles start, and which way they fly.
enum class EmitterShape {
    Cone,        ///< From a disc of Radius, within ConeAngle of +z.
    Sphere,      ///< From inside Radius, outward.
    Hemisphere,  ///< The same on the side of +z.
    Ring,        ///< From the circle of Radius about z, outward.
    Box,         ///< From inside BoxSize, along +z.
};
ENUM_NAMES(EmitterShape, {Cone, "Cone"}, {Sphere, "Sphere"}, {Hemisphere, "Hemisphere"}, {Ring, "Ring"}, {Box, "Box"});

enum class ParticleFacing {
    Camera,
    Stretched,  ///< Toward the camera, with the picture's top leading along the flight.
    Emitter,    ///< Flat in the emitter's xy plane.
};
ENUM_NAMES(ParticleFacing, {Camera, "Camera"}, {Stretched, "Stretched"}, {Emitter, "Emitter"});

/// Emits, moves and draws small pictures, on game time. The emitter's scale applies to where they start, how fast and
/// how large they are. Switching the object off clears and stops it. Play, Stop, Clear and IsAlive include the systems
/// on the objects below.
class ParticleSystem final : public DynamicRenderer {
public:
    struct Burst {
        float Time = 0.0f;  ///< Seconds into each cycle.
        int Count = 0;

        void Describe(Fields& fields);
    };

    bool PlayOnActivate = true;
    bool Loop = true;
    bool Prewarm = false;   ///< Starts as if it had played for a lifetime.
    float Duration = 1.0f;  ///< Seconds of one cycle.
    bool EmissionEnabled = true;
    float EmissionRate = 0.0f;  ///< Particles a second.
    std::vector<Burst> Bursts;
    int MaxParticles = 100;

    EmitterShape Source = EmitterShape::Cone;
    float Radius = 0.0f;
    float ConeAngle = 25.0f;  ///< Degrees.
    Vec3 BoxSize = ONE;

    Spread StartLifetime = 1.0f;  ///< Seconds.
    Spread StartSpeed = 5.0f;     ///< Metres a second.
    Spread StartSize = 1.0f;      ///< Metres across.
    Spread StartRotation;         ///< Degrees.
    Spread Spin;                  ///< Degrees a second.
    Color StartColor = Color::WHITE;
    std::optional<Color> OtherStartColor;  ///< Each particle draws between the two.

    bool WorldSpace = true;        ///< False carries the particles along with the emitter.
    float InheritVelocity = 0.0f;  ///< In world space: the share of the emitter's velocity that a particle takes.
    Vec3 Acceleration;             ///< Along the world's axes: gravity, wind.
    float Drag = 0.0f;             ///< The share of its speed that a particle loses in a second, roughly.

    Curve SizeOverLife;      ///< A factor along 0..1 of the lifetime; none is 1.
    Gradient ColorOverLife;  ///< Multiplies the start colour.
    ParticleFacing Facing = ParticleFacing::Camera;
    float StretchTime = 0.05f;    ///< A stretched particle is longer by what it flies in these seconds.
    float FadeNearCamera = 0.0f;  ///< Metres within which particles shrink away, so that none fills the screen.
    /// Metres from which on particles are left out, for those too small to see so far off; over the last quarter
    /// before it they shrink away. 0 draws them at every distance.
    float FadeFarFromCamera = 0.0f;
    Rect TextureArea = GeometryBuilder::WHOLE_TEXTURE;
    int Columns = 1;  ///< The area as a sheet of pictures, of which each particle draws one.
    int Rows = 1;
    bool AnimateSheet = false;  ///< Runs through the pictures in a lifetime instead.

    void Describe(Fields& fields) override;

    /// Nothing is emitted before the next update, so the caller may still move it and set its fields. A system that is
    /// playing goes on; one on an inactive object starts when that is switched on.
    void Play();
    /// Ends the emission; the particles live out their time.
    void Stop();
    void Clear();
    /// Adds particles at the next update, playing or not.
    void Emit(int count);

    /// Emitting, or run out by itself with particles left.
    bool IsPlaying() const { return emitting || (!stopped && !particles.empty()); }
    bool IsAlive() const;
    int ParticleCount() const { return Count(particles); }
    /// Seconds into the cycle.
    float PlaybackTime() const { return time; }
    void SetPlaybackTime(float seconds) { time = seconds; }

    Bounds WorldBounds() const override;
    static void UpdateAll();

private:
    struct Particle {
        Vec3 Position;  ///< In world space from `anchor`, otherwise in the emitter's own.
        Vec3 Velocity;
        float Age = 0.0f;
        float Lifetime = 0.0f;
        float Size = 0.0f;
        float Rotation = 0.0f;
        float Spin = 0.0f;
        Color Tint;
        int Picture = 0;

        float LifeShare() const { return InverseLerp(0.0f, Lifetime, Age); }
    };

    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void BuildGeometry(const View& view, GeometryBuilder& geometry) override;

    template <class Function>
    void ForEachSystem(Function function) const;
    void Start();
    bool HasWork() const { return emitting || requested > 0 || !particles.empty(); }
    void Update(float seconds);
    void Step(float seconds);
    void FollowEmitter(float seconds);
    void Advance(Particle& particle, float seconds, Vec3 acceleration) const;
    void AdvanceCycle(float seconds);
    void Spawn(float age);
    Ray PickStart();
    float Draw(Spread spread) { return random.Range(spread.Least, spread.Most); }
    void MeasureExtent();
    float SizeOf(const Particle& particle) const;
    /// Half its size as drawn at this depth, in metres, before the system shrinks for the picture.
    float HalfSizeSeen(const Particle& particle, float depth, float scale) const;
    /// In squares as high as the picture, with no particle taller than the share of the picture's height.
    float SquaresCovered(const View& view, Vec3 origin, const Mat3& basis, float scale, float largestShare) const;
    /// The share of the picture's height that no particle may pass so that the system covers no more than its limit;
    /// none while it covers less.
    std::optional<float> LargestShareOfPicture(const View& view, Vec3 origin, const Mat3& basis, float scale) const;
    Rect PictureOf(const Particle& particle) const;

    std::vector<Particle> particles;
    RandomSource random;
    DVec3 anchor;  ///< Where the emitter was at the last update. Keeps positions small, and so exact.
    Vec3 emitterVelocity;
    Bounds extent;  ///< Of the particles, in the space of their positions.
    float time = 0.0f;
    float owedByRate = 0.0f;
    int requested = 0;
    bool emitting = false;
    bool stopped = true;
    bool fresh = true;  ///< Not updated since it was started.
};

}  // namespace vallundo
