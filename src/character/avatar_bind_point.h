#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

enum class AvatarAccessoryType { Hat, Scarf, Snowboard, Snowmobile, Jetpack, Bird };
ENUM_NAMES(AvatarAccessoryType, {Hat, "Hat"}, {Scarf, "Scarf"}, {Snowboard, "Snowboard"}, {Snowmobile, "Snowmobile"},
           {Jetpack, "Jetpack"}, {Bird, "Bird"});

/// A spot on a body or head where gear is attached, with one pose for all gear and, where a piece needs it, a pose of
/// its own. The builder reads the pose of what it attaches and then throws the spot away.
class AvatarBindPoint final : public Component {
public:
    enum class AvatarBindPointType { Simple, Complex };

    /// A local pose.
    struct DummyTransform {
        Vec3 localPosition;
        Quat localRotation;
        Vec3 localScale = ONE;

        DummyTransform() = default;
        explicit DummyTransform(const Transform& transform) { Sync(transform); }

        void Describe(Fields& fields);
        /// Takes the transform's present local pose.
        void Sync(const Transform& transform);
    };

    struct KeyValuePair {
        std::string accessoryID;  ///< The accessory's id without skin, which is its template's name.
        std::shared_ptr<DummyTransform> t;

        void Describe(Fields& fields);
    };

    bool locked = true;  ///< Holds the object at the primary pose while that shows.
    AvatarBindPointType type = AvatarBindPointType::Simple;
    AvatarAccessoryType accesoryType = AvatarAccessoryType::Hat;
    std::shared_ptr<DummyTransform> activeTransform;
    std::shared_ptr<DummyTransform> primaryTransform;
    std::vector<KeyValuePair> positionMap;

    void Describe(Fields& fields) override;

    /// The first entry's pose for that id; the primary pose when there is none. Null only without a primary pose.
    std::shared_ptr<DummyTransform> GetTransformByID(std::string_view accessoryID) const;
    /// The id of the entry that holds this very record; "PRIMARY" for any other.
    std::string GetIDByTransform(const std::shared_ptr<DummyTransform>& record) const;
    void SetActiveTransform(std::shared_ptr<DummyTransform> record);
    /// Makes the object's present pose the primary one, and shows it.
    void Initialize();

private:
    /// A pose in the model is the primary pose, unless the template gives one.
    void OnCreated() override;
    void OnFirstFrame() override;
    void Tick() override;
    /// The stored poses as small cyan balls, and a marker at the point: yellow with poses per accessory, else green;
    /// a board's point also shows which way is forward.
    void DrawDebugShapes() override;

    bool ShowsPrimary() const { return activeTransform == primaryTransform; }
};

}  // namespace vallundo
