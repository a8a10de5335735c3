#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace vallundo {

class SceneObject;

/// Trees of objects that are loaded once, never become active, and are there to be read and instantiated.
/// A template is a .json file (docs/content.md) or a file that an importer knows, such as a model.
class Templates {
public:
    /// Builds the file's objects under `root`, which is staged, so no callback runs.
    using Importer = Status (*)(std::string_view path, SceneObject& root);

    /// Null when there is no such template; null and a logged error when it is faulty.
    static SceneObject* Find(std::string_view path);
    /// A failure names the file, the object and the field.
    static Result<SceneObject*> Load(std::string_view path);
    static bool Exists(std::string_view path);

    /// Answers true, to initialise a static.
    static bool RegisterImporter(std::string_view extension, Importer importer);
};

}  // namespace vallundo
