#pragma once

#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/result.h"
#include "engine/data/json.h"

namespace vallundo {

class Component;
class SceneObject;

/// Builds the objects of one scene or template file under a staged root, so that no callback runs. All objects and
/// components are made first and their fields are read afterwards, so a reference may point anywhere in the file.
class ObjectReader {
public:
    /// Failures name the object and the field, but not the file.
    static Status ReadTemplate(const Json& json, SceneObject& root);
    /// The scene's objects become children of `holder`.
    static Status ReadScene(const Json& json, SceneObject& holder);

    /// Walks a path of names, "..", and "**/Name" from an object. Null when it leads nowhere.
    static SceneObject* Follow(SceneObject* from, std::string_view path);
    /// From a name or a number.
    static Result<int> ReadLayer(const Json& json);

private:
    struct PendingFields {
        Ref<Component> Target;
        Json Values;
    };

    explicit ObjectReader(SceneObject& fileRoot) : root(fileRoot) {}

    Status ReadNewObject(const Json& json, SceneObject& object);
    Status ReadObject(const Json& json, SceneObject& object);
    Status ReadProperty(std::string_view key, const Json& value, SceneObject& object);
    Status ReadComponent(std::string_view key, const Json& json, SceneObject& object);
    Status ReadOverrides(const Json& json, SceneObject& object);
    Status ReadChildren(const Json& json, SceneObject& parent);
    Status ReadFields();

    SceneObject& root;
    std::vector<PendingFields> pendingFields;
};

}  // namespace vallundo
