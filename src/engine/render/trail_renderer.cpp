/*
 * Records where the object has been as timed points and draws them as a ribbon turned towards the
 * view. LateTick drops old points and adds or moves the newest, and BuildGeometry makes two
 * vertices for each point, joining each pair to the one before.
 */
#include "engine/render/trail_renderer.h"

#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Add("Lifetime", Lifetime);
    fields.Add("StartWidth", StartWidth);
    fields.Add("EndWidth", EndWidth);
    fields.Add("MinSpacing", MinSpacing);
    fields.Add("Colors", Colors);
    fields.Add("Emitting", Emitting);
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds box{points.empty() ? GetTransform().Position() : points.front().Position, ZERO};
    for (const Point& point : points) {
        box.Encapsulate(point.Position);
    }
    // Half the greater width on every axis covers the ribbon's edges whichever way it is turned.
    box.Extents += std::max(StartWidth, EndWidth) / 2.0f;
    return box;
}

void TrailRenderer::OnActivated() {
    Renderer::OnActivated();
    Clear();
}

void TrailRenderer::LateTick() {
    const float now = Time::GameTime();
    // Comes before the check of Emitting, so that a trail that has stopped still fades away.
    std::erase_if(points, [&](const Point& point) { return now - point.Time > Lifetime; });
    if (!Emitting) {
        return;
    }
    const std::size_t count = points.size();
    // The last point moves with the object until it is MinSpacing from the one before; then it
    // stays and a new one takes over. The first two are added at once, a fixed end and a follower.
    if (count < 2 || Distance(points[count - 1].Position, points[count - 2].Position) >= MinSpacing) {
        points.emplace_back();
    }
    points.back() = {GetTransform().DrawPosition(), now};
}

void TrailRenderer::BuildGeometry(const View& view, GeometryBuilder& geometry) {
    const int last = Count(points) - 1;
    for (int i = 0; i <= last; ++i) {
        const float faded = InverseLerp(0.0f, Lifetime, Time::GameTime() - points[i].Time);
        const Vec3 position = view.Relative(points[i].Position);
        const Vec3 along = points[std::min(i + 1, last)].Position - points[std::max(i - 1, 0)].Position;
        // In perspective the eye is the origin of relative positions, so the position is itself
        // the line of sight.
        const Vec3 sight = view.Orthographic ? view.Forward : position;
        const Vec3 side = Normalized(Cross(along, sight)) * (Lerp(StartWidth, EndWidth, faded) / 2.0f);
        const Color32 color = ToColor32(Colors.Evaluate(faded));
        const int left = geometry.AddVertex(position - side, {faded, 0.0f}, color);
        const int right = geometry.AddVertex(position + side, {faded, 1.0f}, color);
        if (i > 0) {
            geometry.AddTriangle(left - 2, left, right);
            geometry.AddTriangle(left - 2, right, right - 2);
        }
    }
}

}  // namespace vallundo
