#pragma once

#include <array>
#include <optional>
#include <variant>

#include "engine/math/vector.h"

// Exact questions between simple solids. All is in doubles: 30 km out, a float has steps of 2 mm.

namespace vallundo {

using DMat3 = glm::dmat3;

/// All within a radius of a line segment: a capsule, or a sphere when the ends coincide.
struct Round {
    DVec3 From;
    DVec3 To;
    double Radius = 0.0;

    DVec3 Center() const { return (From + To) * 0.5; }
    Round Moved(DVec3 offset) const { return {From + offset, To + offset, Radius}; }
};

struct OrientedBox {
    DVec3 Center;
    DMat3 Axes;     ///< A rotation.
    DVec3 Extents;  ///< Half the size along each axis.
};

struct Triangle {
    std::array<DVec3, 3> Corners;
    DVec3 Normal;  ///< Out of the front, unit length.

    /// How far the point is in front of the triangle's plane.
    double HeightOf(DVec3 point) const { return glm::dot(point - Corners[0], Normal); }
};

using Convex = std::variant<Round, OrientedBox, Triangle>;

/// A box along the world's axes that moves in a straight line: what the trees of boxes are searched with.
struct Probe {
    DVec3 Center;
    DVec3 Extents;
    DVec3 Motion;

    static Probe Around(const Convex& solid, DVec3 motion = {}, double margin = 0.0);
    static Probe FromMinMax(DVec3 min, DVec3 max) { return {(min + max) * 0.5, (max - min) * 0.5, {}}; }

    DVec3 Min() const { return Center - Extents; }
    DVec3 Max() const { return Center + Extents; }
    /// Whether it meets that box anywhere on its way.
    bool Meets(DVec3 min, DVec3 max) const;
};

/// How a round stands to an obstacle.
struct Separation {
    double Gap = 0.0;  ///< Negative when they overlap.
    DVec3 Normal;      ///< Out of the obstacle, toward the round.
    DVec3 Point;       ///< The nearest point of the obstacle.
};

struct Impact {
    double Fraction = 0.0;  ///< Of the motion.
    Separation At;
};

struct Interval {
    double Min = 0.0;
    double Max = 0.0;
};

/// The solid's shadow on a line through the origin.
Interval ShadowOn(const Convex& solid, DVec3 unitAxis);

Separation Separate(const Round& round, const Convex& obstacle);

/// Whether the motion closes the gap, rounding errors aside.
bool Approaches(DVec3 motion, const Separation& separation);

/// Where the moving round first comes within `margin` of the obstacle while approaching it. `start` is how the two
/// stand before the motion.
std::optional<Impact> Sweep(const Round& round, DVec3 motion, const Convex& obstacle, const Separation& start,
                            double margin = 0.0);

/// Whether the two touch at any point of the first one's motion.
bool SolidsTouch(const Convex& mover, DVec3 motion, const Convex& other);

/// Whether a round meets the obstacle on an edge or a corner, not on a face.
bool IsOnEdge(const Convex& obstacle, const Separation& separation);

}  // namespace vallundo
