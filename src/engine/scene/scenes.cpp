#include "engine/scene/scenes.h"

#include <malloc.h>

#include <utility>

#include "engine/resources/resources.h"
#include "engine/runtime/application.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

namespace vallundo {
namespace {

/// By count and not by time, so that a load takes the same number of frames on every machine. The frames a scene
/// takes to load move the physics steps of every scene after it against their frames: raising the count keeps the
/// main menu, with its shop, at four frames.
constexpr int TEMPLATES_PER_FRAME = 16;
/// A load frees much of what the scene before it held, scattered between what the new one keeps. Once the new one
/// has made its objects and drawn its first frames, the pages that hold nothing go back to the system.
constexpr int FRAMES_TO_SETTLE = 10;

struct Request {
    std::string name;
    std::vector<std::string> templatesToRead;
    std::shared_ptr<SceneLoad> progress;
};

std::optional<Request> request;
std::string currentName;
int framesUntilSettled = 0;

void CountDownToSettled() {
    if (framesUntilSettled > 0 && --framesUntilSettled == 0) {
        malloc_trim(0);
    }
}

std::string PathOf(std::string_view sceneName) {
    return fmt::format("Scenes/{}", sceneName);
}

void GatherTemplatePaths(const Json& json, std::vector<std::string>& paths) {
    if (json.AsString().starts_with('@')) {
        paths.push_back(json.AsString().substr(1));
    }
    for (const Json& item : json.Items()) {
        GatherTemplatePaths(item, paths);
    }
    for (const auto& [key, member] : json.Members()) {
        if (key == "template") {
            paths.push_back(member.AsString());
        }
        GatherTemplatePaths(member, paths);
    }
}

/// The scene's objects, below a staged holder.
Result<SceneObject*> ReadScene(std::string_view name) {
    const Result<Json> json = Resources::ReadJson(PathOf(name));
    if (!json) {
        return json.Error();
    }
    SceneObject& holder = World::CreateStaged("");
    if (const Status status = ObjectReader::ReadScene(*json, holder); !status) {
        World::Discard(holder);
        return Fail("{}.json: {}", PathOf(name), status.Error().Message);
    }
    return &holder;
}

}  // namespace

void Scenes::Load(std::string_view name) {
    request = Request{std::string(name), {}, std::make_shared<SceneLoad>()};
}

std::shared_ptr<const SceneLoad> Scenes::LoadInBackground(std::string_view name) {
    Load(name);
    // A fault in any of these files is reported when the scene itself is read.
    if (const Result<Json> json = Resources::ReadJson(PathOf(name))) {
        GatherTemplatePaths(*json, request->templatesToRead);
    }
    return request->progress;
}

Status Scenes::LoadNow(std::string_view name) {
    const Result<SceneObject*> holder = ReadScene(name);
    if (!holder) {
        return holder.Error();
    }
    World::UnloadScene();
    currentName = name;
    Time::MarkSceneLoad();
    Screen::Latch();
    Switching().Raise();

    std::vector<SceneObject*> roots;
    for (Transform* child : (*holder)->GetTransform().Children()) {
        roots.push_back(&child->Object());
    }
    World::Release(roots);
    World::Discard(**holder);
    framesUntilSettled = FRAMES_TO_SETTLE;
    return {};
}

Status Scenes::Check(std::string_view name) {
    const Result<SceneObject*> holder = ReadScene(name);
    if (!holder) {
        return holder.Error();
    }
    World::Discard(**holder);
    return {};
}

const std::string& Scenes::CurrentName() {
    return currentName;
}

HandlerList<>& Scenes::Switching() {
    static HandlerList<> handlers;
    return handlers;
}

Status Scenes::RunPendingLoad() {
    if (!request) {
        CountDownToSettled();
        return {};
    }
    std::vector<std::string>& paths = request->templatesToRead;
    if (!paths.empty()) {
        for (int i = 0; i < TEMPLATES_PER_FRAME && !paths.empty(); ++i) {
            static_cast<void>(Templates::Load(paths.back()));
            paths.pop_back();
        }
        return {};
    }
    const Request due = *std::exchange(request, std::nullopt);
    Status status = LoadNow(due.name);
    due.progress->IsDone = static_cast<bool>(status);
    return status;
}

void Scenes::Reset() {
    request.reset();
    currentName.clear();
    framesUntilSettled = 0;
}

}  // namespace vallundo
