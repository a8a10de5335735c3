#pragma once

#include "engine/physics/collision/collider_proxy.h"

namespace vallundo {

/// The pairs of colliders that are in contact or share a volume. They are gathered during a physics step and told at
/// its end, when a callback can do no harm.
class Touches {
public:
    static Touches& Instance();

    /// `normal` points out of b.
    void NoteContact(ColliderProxy& a, ColliderProxy& b, DVec3 point, DVec3 normal);
    /// The mover's solid made this motion: it enters the volumes on its way, however thin.
    void NotePassage(ColliderProxy& mover, const Convex& solid, DVec3 motion);
    /// Looks which volumes the movers are in, and runs the callbacks for all that began, lasts or ended.
    void FinishStep();
    void Reset() { touches.clear(); }

private:
    enum class Kind { Contact, Volume };
    enum class Phase { Begins, Lasts, Ends };

    /// A collider during one spell of being switched on.
    struct Side {
        Ref<Collider> Target;
        std::uint64_t Presence = 0;

        bool IsPresent() const { return Target && ColliderProxy::Of(*Target).Presence() == Presence; }
    };

    struct Touch {
        Side A;
        Side B;
        Kind What = Kind::Volume;
        Phase When = Phase::Begins;
        bool Seen = true;  ///< In this step.
        Vec3 Point;
        Vec3 Normal;  ///< Out of B.

        bool IsPresent() const { return A.IsPresent() && B.IsPresent(); }
        bool IsAsleep() const;
    };

    /// A new touch counts as seen.
    Touch& FindOrAdd(ColliderProxy& a, ColliderProxy& b, Kind kind);
    void FindVolumes(ColliderProxy& mover);
    void GatherNews();
    static void Tell(const Touch& touch, Collider& own, Collider& other, Vec3 normal);

    std::vector<Touch> touches;
    std::vector<Touch> news;
};

}  // namespace vallundo
