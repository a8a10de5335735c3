/*
 * Keeps an attachment point's object and its stored local poses in step, frame by frame. The
 * object's starting pose becomes the primary record unless one is already set, and Tick then
 * either writes that record back to the object or copies the object's pose into the active record.
 * Records are shared pointers told apart by identity, so a change made through activeTransform
 * also shows in primaryTransform or the map entry that holds the same record.
 */
#include "character/avatar_bind_point.h"

#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarBindPoint);

void AvatarBindPoint::DummyTransform::Describe(Fields& fields) {
    fields.Add("localPosition", localPosition);
    fields.Add("localRotation", localRotation);
    fields.Add("localScale", localScale);
}

void AvatarBindPoint::DummyTransform::Sync(const Transform& transform) {
    localPosition = transform.LocalPosition();
    localRotation = transform.LocalRotation();
    localScale = transform.LocalScale();
}

void AvatarBindPoint::KeyValuePair::Describe(Fields& fields) {
    fields.Add("accessoryID", accessoryID);
    fields.Add("t", t);
}

void AvatarBindPoint::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("locked", locked);
    fields.Add("type", type);
    fields.Add("accesoryType", accesoryType);
    fields.Add("activeTransform", activeTransform);
    fields.Add("primaryTransform", primaryTransform);
    fields.Add("positionMap", positionMap);
}

std::shared_ptr<AvatarBindPoint::DummyTransform> AvatarBindPoint::GetTransformByID(std::string_view accessoryID) const {
    for (const KeyValuePair& entry : positionMap) {
        if (entry.accessoryID == accessoryID) {
            return entry.t;
        }
    }
    return primaryTransform;
}

std::string AvatarBindPoint::GetIDByTransform(const std::shared_ptr<DummyTransform>& record) const {
    for (const KeyValuePair& entry : positionMap) {
        if (entry.t == record) {
            return entry.accessoryID;
        }
    }
    return "PRIMARY";
}

void AvatarBindPoint::SetActiveTransform(std::shared_ptr<DummyTransform> record) {
    if (!record) {
        return;
    }
    GetTransform().SetLocalPose(record->localPosition, record->localRotation);
    GetTransform().SetLocalScale(record->localScale);
    // The move comes last because it empties `record`, whose pose is read above. Tick passes
    // primaryTransform by value, so only the copy is emptied.
    activeTransform = std::move(record);
}

void AvatarBindPoint::Initialize() {
    primaryTransform = std::make_shared<DummyTransform>(GetTransform());
    activeTransform = primaryTransform;
}

void AvatarBindPoint::OnCreated() {
    if (!primaryTransform) {
        Initialize();
    }
}

void AvatarBindPoint::OnFirstFrame() {
    if (!activeTransform) {
        Initialize();
    }
}

void AvatarBindPoint::Tick() {
    if (!activeTransform) {
        return;
    }
    // Once the map is empty, a record that came from it belongs to no entry, so the point falls
    // back to the primary one.
    if (!ShowsPrimary() && positionMap.empty()) {
        activeTransform = primaryTransform;
    }
    if (locked && ShowsPrimary()) {
        SetActiveTransform(primaryTransform);
    } else {
        // Here the object drives the record: moved from x = 1 to x = 1.5, it leaves 1.5 in the
        // active pose. This also happens while locked if an accessory's own pose is showing.
        activeTransform->Sync(GetTransform());
    }
}

void AvatarBindPoint::DrawDebugShapes() {
    constexpr Color POSE_COLOR{0.0f, 1.0f, 1.0f, 1.0f};
    constexpr Color MAPPED_COLOR{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    const Transform& point = GetTransform();
    const Transform* parent = point.Parent();
    // Stored poses are relative to the point's parent, not to the point itself; without a parent,
    // local and world positions are the same.
    const auto poseInWorld = [parent](const DummyTransform& pose) {
        return parent != nullptr ? parent->TransformPoint(pose.localPosition) : pose.localPosition;
    };
    if (!positionMap.empty()) {
        if (primaryTransform) {
            DebugDraw::Sphere(poseInWorld(*primaryTransform), 0.025f, POSE_COLOR);
        }
        for (const KeyValuePair& entry : positionMap) {
            if (entry.t) {
                DebugDraw::Sphere(poseInWorld(*entry.t), 0.025f, POSE_COLOR);
            }
        }
    }
    const Color marker = positionMap.empty() ? Color::GREEN : MAPPED_COLOR;
    DebugDraw::Sphere(point.Position(), 0.05f, marker);
    if (accesoryType == AvatarAccessoryType::Snowboard) {
        DebugDraw::Line(point.Position(), point.Position() + point.Forward() * 0.25f, marker);
    }
}

}  // namespace vallundo
