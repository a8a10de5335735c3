/*
 * Records the player's positions as a chain of points and draws a stretch of it with coin marks.
 * Tick extends the path while the avatar is alive, and DrawDebugShapes walks the same points,
 * measuring the distance afresh from the first one. Outside developer mode, or with recording off,
 * OnFirstFrame disables the component.
 */
#include "items/air/path_recorder_behavior.h"

#include "character/char_helper.h"
#include "engine/render/debug_draw.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

REGISTER_COMPONENT(PathRecorderBehavior);

namespace {

const Color PATH_COLOR{1.0f, 0.5f, 0.0f, 1.0f};
const Color COIN_COLOR{1.0f, 0.85f, 0.0f, 1.0f};
constexpr float COIN_RADIUS = 0.4f;
constexpr float RESTART_JUMP = 50.0f;  ///< Metres in one frame that only a new start moves the rider.

}  // namespace

void PathRecorderBehavior::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("recordFromStart", recordFromStart);
    fields.Add("showingFrom", showingFrom);
    fields.Add("showingTo", showingTo);
    fields.Add("showCoins", showCoins);
    fields.Add("distanceBetweenCoins", distanceBetweenCoins);
    fields.Add("verticalOffset", verticalOffset);
}

void PathRecorderBehavior::OnFirstFrame() {
    if (!Application::IsDeveloper() || !recordFromStart) {
        SetEnabled(false);
    }
}

void PathRecorderBehavior::Tick() {
    if (!CharHelper::GetAvatarAlive()) {
        return;
    }
    const Vec3 position = CharHelper::GetAvatarPosition();
    if (path.empty()) {
        path.push_back(position);
        return;
    }
    const float step = Distance(path.back(), position);
    if (step > RESTART_JUMP) {
        // Put back at a start: a new way down.
        path.assign(1, position);
        recordedLength = 0.0f;
        return;
    }
    // Shorter steps add up, since the last stored point stays put: at 0.4, 0.8 and then 1.2 metres
    // from it, only the third position is stored, and the length grows by 1.2.
    if (step >= RECORD_SPACING) {
        path.push_back(position);
        recordedLength += step;
    }
}

void PathRecorderBehavior::DrawDebugShapes() {
    float along = 0.0f;
    float nextCoin = showingFrom;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec3 from = path[i - 1];
        const Vec3 to = path[i];
        const float length = Distance(from, to);
        // A piece that lies only partly in the range is drawn whole.
        if (along + length >= showingFrom && along <= showingTo) {
            DebugDraw::Line(from, to, PATH_COLOR);
        }
        // Every coin spot that falls on this piece, as far as the drawn stretch goes.
        while (showCoins && distanceBetweenCoins > 0.0f && nextCoin <= std::min(along + length, showingTo)) {
            // The loop needs a positive spacing, or nextCoin would never advance. A piece from 9.5
            // to 10.7 metres holds the coin at 10, at a share of 0.5 / 1.2, about 0.42.
            const float share = length > 0.0f ? (nextCoin - along) / length : 0.0f;
            DebugDraw::Sphere(Lerp(from, to, share) + UP * verticalOffset, COIN_RADIUS, COIN_COLOR);
            nextCoin += distanceBetweenCoins;
        }
        along += length;
    }
}

}  // namespace vallundo
