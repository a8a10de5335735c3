/*
 * Reads shaders and their properties from JSON and hands them out through a cache by name. Load
 * calls Read on the file, which first turns each member of "properties" into a ShaderProperty by
 * the form of its value, and then reads the rest as the shader's settings. An error gains context
 * on its way up: the property's name, then the file's path.
 */
#include "engine/render/shader.h"

#include "engine/render/asset_cache.h"
#include "engine/render/gl/program.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

AssetCache<Shader> loaded;

struct TextureUse {
    std::shared_ptr<Texture> Picture;
    Vec2 Scale{1.0f};
    Vec2 Offset;

    void Describe(Fields& fields) {
        fields.Add("texture", Picture);
        fields.Add("scale", Scale);
        fields.Add("offset", Offset);
    }
};

std::string PathOf(std::string_view name) {
    return fmt::format("Shaders/{}", name);
}

// A string is read as a colour. Numbers fill the vector from x on, over a base of 0, 0, 0, 1, so
// [3, 4] gives 3, 4, 0, 1.
Status ReadVector(const Json& json, Vec4& vector) {
    if (json.IsString()) {
        Color color;
        const Status status = ReadValue(json, color);
        vector = {color.r, color.g, color.b, color.a};
        return status;
    }
    const Json::Array& numbers = json.Items();
    if (numbers.size() < 2 || numbers.size() > 4 || !std::ranges::all_of(numbers, &Json::IsNumber)) {
        return Fail("a colour or two to four numbers are expected");
    }
    vector = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < Count(numbers); ++i) {
        vector[i] = numbers[i].AsFloat();
    }
    return {};
}

Status ReadTexture(const Json& json, ShaderProperty& property) {
    TextureUse use;
    // A bare path or null is wrapped as {"texture": ...}, so that both forms go through the same
    // record.
    const Status status = ReadRecord(json.IsObject() ? json : Json(Json::Object{{"texture", json}}), use);
    property.Picture = use.Picture;
    property.Value = Vec4(use.Scale, use.Offset);
    return status;
}

}  // namespace

// The form of the value decides the type: a number is a Float, a list or a string with a leading
// '#' is a Vector, and what is left is a Texture. A texture path therefore cannot start with '#'.
Result<ShaderProperty> ShaderProperty::Read(std::string_view name, const Json& json) {
    ShaderProperty property{.Name = std::string(name)};
    Status status;
    if (json.IsNumber()) {
        property.Value.x = json.AsFloat();
    } else if (json.IsArray() || json.AsString().starts_with('#')) {
        property.Type = Kind::Vector;
        status = ReadVector(json, property.Value);
    } else {
        property.Type = Kind::Texture;
        status = ReadTexture(json, property);
    }
    if (!status) {
        return Fail("{}: {}", name, status.Error().Message);
    }
    return property;
}

void Shader::Settings::Describe(Fields& fields) {
    fields.Add("program", Program);
    fields.Add("defines", Defines);
    fields.Add("blend", Blending);
    fields.Add("order", Order);
    fields.Add("twoSided", TwoSided);
    fields.Add("depthTest", DepthTest);
    fields.Add("decal", Decal);
    fields.Add("clampsTextures", ClampsTextures);
}

// Defined here, where Program is a complete type, as the unique_ptr to it requires.
Shader::Shader() = default;
Shader::~Shader() = default;

bool Shader::Exists(std::string_view name) {
    return Resources::Exists(PathOf(name), ".json");
}

std::shared_ptr<Shader> Shader::Load(std::string_view name) {
    return loaded.Get(name, &Read);
}

// Shaders still held elsewhere live on, so a later Load of the same name gives a different object
// from theirs.
void Shader::ForgetLoaded() {
    loaded.Clear();
}

Result<std::shared_ptr<Shader>> Shader::Read(std::string_view name) {
    Result<Json> json = Resources::ReadJson(PathOf(name));
    if (!json) {
        return json.Error();
    }
    const auto shader = std::make_shared<Shader>();
    shader->name = name;
    // Set before the settings are read, so that a "program" in the file replaces it.
    shader->settings.Program = name;
    for (const Json::Member& member : (*json)["properties"].Members()) {
        const Result<ShaderProperty> property = ShaderProperty::Read(member.Key, member.Value);
        if (!property) {
            return Fail("{}.json: {}", PathOf(name), property.Error().Message);
        }
        shader->properties.push_back(*property);
    }
    // Settings::Describe does not know this member, which has been dealt with above.
    json->Remove("properties");
    if (const Status status = ReadRecord(*json, shader->settings); !status) {
        return Fail("{}.json: {}", PathOf(name), status.Error().Message);
    }
    return shader;
}

// The first match wins. The pointer leads into the shader's own list, so it must not outlive the
// shader.
const ShaderProperty* Shader::FindProperty(std::string_view propertyName) const {
    const auto found = std::ranges::find(properties, propertyName, &ShaderProperty::Name);
    return found != properties.end() ? &*found : nullptr;
}

}  // namespace vallundo
