/*
 * Keeps one shared set of values, filled in two layers: Load puts in the shipped ones, then
 * Override lays the user's file over them entry by entry. Get and Set work on the result.
 */
#include "engine/platform/settings.h"

#include "engine/base/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/web_request.h"
#include "engine/resources/resources.h"

namespace vallundo {
namespace {

Json values;

Status Override(std::string_view text) {
    const Result<Json> given = Json::Parse(text);
    if (!given) {
        return given.Error();
    }
    if (!given->IsObject()) {
        return Fail("it must be one object, {{\"name\": \"value\", ...}}");
    }
    for (const auto& [name, value] : given->Members()) {
        // The shipped values must be in place by now, as they are the list of known names; a
        // misspelt one stops the load.
        if (values.Find(name) == nullptr) {
            return Fail("there is no setting \"{}\"; assets/settings.json lists them", name);
        }
        if (!value.IsString()) {
            return Fail("\"{}\" must be a text in quotes", name);
        }
        // An address is told by the ending of its name, and an empty one passes.
        if (name.ends_with("Address") && !value.AsString().empty() && !IsWebAddress(value.AsString())) {
            return Fail("\"{}\" must start with http:// or https://", name);
        }
        values.Set(name, value);
    }
    return {};
}

}  // namespace

const std::string& Settings::Get(std::string_view name) {
    if (values.Find(name) == nullptr) {
        Log::Error("There is no setting '{}'", name);
    }
    return values[name].AsString();
}

void Settings::Set(std::string_view name, std::string_view value) {
    values.Set(name, value);
}

Status Settings::Load(const std::string& file) {
    const Result<Json> shipped = Resources::ReadJson("settings");
    if (!shipped) {
        return shipped.Error();
    }
    values = *shipped;

    const std::string path = file.empty() ? DataFolder::PathOf("settings.json") : file;
    // Only the default file may be absent; one named by the caller goes on to ReadFile, which
    // reports it.
    if (file.empty() && !FileExists(path)) {
        return {};
    }
    const Result<std::string> text = ReadFile(path);
    if (!text) {
        return text.Error();
    }
    const Status status = Override(*text);
    // Override knows no path, so it is put in front here.
    return status ? status : Fail("{}: {}", path, status.Error().Message);
}

}  // namespace vallundo
