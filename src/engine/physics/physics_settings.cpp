/*
 * Loads the physics settings on first use and hands out the same constant object from then on.
 * Gravity and friction are read straight into the settings, while layer names are first collected
 * as text and then turned into masks. A failure is logged, and whatever was read before it stays
 * in force.
 */
#include "engine/physics/physics_settings.h"

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

struct SettingsFile {
    // A reference, so reading the record fills the caller's settings directly.
    PhysicsSettings& Settings;
    std::map<std::string, std::vector<std::string>> Meets;
    std::vector<std::string> Unqueried;

    void Describe(Fields& fields) {
        fields.Add("Gravity", Settings.Gravity);
        fields.Add("Friction", Settings.Friction);
        fields.Add("Meets", Meets);
        fields.Add("Unqueried", Unqueried);
    }
};

Status ReadSettings(PhysicsSettings& settings) {
    const Result<Json> json = Resources::ReadJson("physics");
    if (!json) {
        return json.Error();
    }
    SettingsFile file{settings, {}, {}};
    if (Status status = ReadRecord(*json, file); !status) {
        return status;
    }
    for (const auto& [name, partners] : file.Meets) {
        for (const std::string& partner : partners) {
            const std::optional<int> a = LayerNamed(name);
            const std::optional<int> b = LayerNamed(partner);
            if (!a || !b) {
                // If the first name was found, the partner must be the unknown one.
                return Fail("there is no layer '{}'", a ? partner : name);
            }
            // Meeting is mutual, so one mention is enough: if A lists B, each gains the other's
            // bit. Repeats change nothing.
            settings.LayersMet[*a] |= MaskOf(*b);
            settings.LayersMet[*b] |= MaskOf(*a);
        }
    }
    for (const std::string& name : file.Unqueried) {
        const std::optional<int> layer = LayerNamed(name);
        if (!layer) {
            return Fail("there is no layer '{}'", name);
        }
        settings.Unqueried |= MaskOf(*layer);
    }
    return {};
}

PhysicsSettings LoadSettings() {
    PhysicsSettings settings;
    if (const Status status = ReadSettings(settings); !status) {
        Log::Error("physics.json: {}", status.Error().Message);
    }
    return settings;
}

}  // namespace

const PhysicsSettings& PhysicsSettings::Get() {
    // Initialized once, at the first call; later edits to the file are not seen by this process.
    static const PhysicsSettings SETTINGS = LoadSettings();
    return SETTINGS;
}

}  // namespace vallundo
