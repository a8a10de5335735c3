/*
 * Loads template trees on demand and keeps each root by its path, so that later requests share one
 * tree. Load looks among the loaded roots, picks an importer by the file that exists, lets it
 * build below a staged root, and stores that root only on success. Find wraps Load for callers
 * that want a null and a log entry in place of an error.
 */
#include "engine/scene/templates.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/resources/resources.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

struct FileKind {
    std::string_view extension;
    Templates::Importer importer;
};

Status ImportJson(std::string_view path, SceneObject& root) {
    const Result<Json> json = Resources::ReadJson(path);
    if (!json) {
        return json.Error();
    }
    const Status status = ObjectReader::ReadTemplate(*json, root);
    return status ? status : Fail("{}.json: {}", path, status.Error().Message);
}

// Made on first use, so RegisterImporter works from the initialiser of a static in another file,
// whatever order those run in.
std::vector<FileKind>& FileKinds() {
    static std::vector<FileKind> kinds{{".json", &ImportJson}};
    return kinds;
}

const FileKind* KindOf(std::string_view path) {
    for (const FileKind& kind : FileKinds()) {
        // The first kind with a matching file wins, so JSON goes before the importers registered
        // later.
        if (Resources::Exists(path, kind.extension)) {
            return &kind;
        }
    }
    return nullptr;
}

TextMap<Ref<SceneObject>> loaded;
std::vector<std::string_view> pathsBeingLoaded;

SceneObject* FindLoaded(std::string_view path) {
    const auto found = loaded.find(path);
    // A Ref that has come up null counts as not loaded, and Load then builds the tree again and
    // replaces the entry.
    return found != loaded.end() ? found->second.Get() : nullptr;
}

}  // namespace

SceneObject* Templates::Find(std::string_view path) {
    if (!Exists(path)) {
        return nullptr;
    }
    const Result<SceneObject*> result = Load(path);
    if (!result) {
        Log::Error("{}", result.Error().Message);
        return nullptr;
    }
    return *result;
}

Result<SceneObject*> Templates::Load(std::string_view path) {
    if (SceneObject* root = FindLoaded(path)) {
        return root;
    }
    const FileKind* kind = KindOf(path);
    if (kind == nullptr) {
        return Fail("there is no template '{}'", path);
    }
    // `loaded` is filled only after the import, so it cannot catch a path that is asked for during
    // its own import. If a holds b and b holds a, the second request for a ends here and not in
    // endless recursion.
    if (std::ranges::count(pathsBeingLoaded, path) > 0) {
        return Fail("the template '{}' leads back to itself", path);
    }

    SceneObject& root = World::CreateStaged(Split(path, '/').back());
    pathsBeingLoaded.push_back(path);
    const Status status = kind->importer(path, root);
    pathsBeingLoaded.pop_back();
    if (!status) {
        World::Discard(root);
        return status.Error();
    }
    loaded[std::string(path)] = &root;
    return &root;
}

bool Templates::Exists(std::string_view path) {
    return FindLoaded(path) != nullptr || KindOf(path) != nullptr;
}

bool Templates::RegisterImporter(std::string_view extension, Importer importer) {
    FileKinds().push_back({extension, importer});
    return true;
}

}  // namespace vallundo
