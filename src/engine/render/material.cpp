/*
 * Builds materials from JSON files and looks their properties up in two layers: a value set on the
 * material itself comes first, the shader's default second. The getters end in FindProperty. The
 * setters go through Edit, which gives the material an entry of its own before anything changes,
 * so the defaults of a shared shader stay untouched.
 */
#include "engine/render/material.h"

#include "engine/render/asset_cache.h"
#include "engine/resources/resources.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

using Kind = ShaderProperty::Kind;

// Scale in x and y, offset in z and w: uv * 1 + 0 leaves the coordinates as they are.
constexpr Vec4 PLAIN_TILING{1.0f, 1.0f, 0.0f, 0.0f};

AssetCache<Material> loaded;

/// A material's file, its properties aside.
struct MaterialHead {
    std::shared_ptr<Shader> UsedShader;
    int Order = 0;

    void Describe(Fields& fields) {
        fields.Require("shader", UsedShader);
        fields.Add("order", Order);
    }
};

std::string PathOf(std::string_view name) {
    return fmt::format("Materials/{}", name);
}

// A value must match a property of the shader in name and kind, so a misspelt name in a file is an
// error. The setters make no such demand.
Result<ShaderProperty> ReadProperty(const Json::Member& member, const Shader& shader) {
    Result<ShaderProperty> property = ShaderProperty::Read(member.Key, member.Value);
    const ShaderProperty* declared = shader.FindProperty(member.Key);
    if (property && (declared == nullptr || declared->Type != property->Type)) {
        return Fail("the shader '{}' has no property '{}' of that kind", shader.Name(), member.Key);
    }
    return property;
}

Vec4 TilingOf(const ShaderProperty* property) {
    return property != nullptr ? property->Value : PLAIN_TILING;
}

}  // namespace

bool Material::Exists(std::string_view name) {
    return Resources::Exists(PathOf(name), ".json");
}

std::shared_ptr<Material> Material::Load(std::string_view name) {
    return loaded.Get(name, &Read);
}

void Material::ForgetLoaded() {
    loaded.Clear();
}

Result<std::shared_ptr<Material>> Material::Read(std::string_view name) {
    Result<Json> json = Resources::ReadJson(PathOf(name));
    if (!json) {
        return json.Error();
    }
    // Taken out before the record is read, since they can be checked only once the shader is
    // known.
    const Json properties = (*json)["properties"];
    json->Remove("properties");
    MaterialHead head;
    if (const Status status = ReadRecord(*json, head); !status) {
        return Fail("{}.json: {}", PathOf(name), status.Error().Message);
    }

    const auto material = std::make_shared<Material>(head.UsedShader);
    material->Name = name;
    material->Order = head.Order;
    for (const Json::Member& member : properties.Members()) {
        const Result<ShaderProperty> property = ReadProperty(member, *head.UsedShader);
        if (!property) {
            return Fail("{}.json: {}", PathOf(name), property.Error().Message);
        }
        material->values.push_back(*property);
    }
    return material;
}

// Asks the shader alone: a value set for a property that the shader lacks gives false here, though
// GetVector returns it.
bool Material::HasProperty(std::string_view name) const {
    return shader && shader->FindProperty(name) != nullptr;
}

// The pointer may lead into `values`, so it holds only until a setter adds an entry there.
const ShaderProperty* Material::FindProperty(std::string_view name) const {
    if (const auto found = std::ranges::find(values, name, &ShaderProperty::Name); found != values.end()) {
        return &*found;
    }
    return shader ? shader->FindProperty(name) : nullptr;
}

// A copied default keeps the parts that the caller does not set: a new picture keeps the shader's
// tiling. `kind` counts only when neither the material nor its shader has the property. The
// reference holds until the next entry is added.
ShaderProperty& Material::Edit(std::string_view name, Kind kind) {
    if (const auto found = std::ranges::find(values, name, &ShaderProperty::Name); found != values.end()) {
        return *found;
    }
    if (const ShaderProperty* fallback = FindProperty(name)) {
        return values.emplace_back(*fallback);
    }
    // A zero scale would read one point of the texture for the whole surface, so a texture starts
    // with plain tiling.
    return values.emplace_back(ShaderProperty{std::string(name), kind, kind == Kind::Texture ? PLAIN_TILING : Vec4()});
}

float Material::GetFloat(std::string_view name) const {
    return GetVector(name).x;
}

Vec4 Material::GetVector(std::string_view name) const {
    const ShaderProperty* property = FindProperty(name);
    return property != nullptr ? property->Value : Vec4();
}

Color Material::GetColor(std::string_view name) const {
    const Vec4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

void Material::SetFloat(std::string_view name, float value) {
    Edit(name, Kind::Float).Value.x = value;
}

void Material::SetVector(std::string_view name, Vec4 value) {
    Edit(name, Kind::Vector).Value = value;
}

void Material::SetColor(std::string_view name, Color value) {
    SetVector(name, {value.r, value.g, value.b, value.a});
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const ShaderProperty* property = FindProperty(name);
    return property != nullptr ? property->Picture : nullptr;
}

// Null is a value too: it hides the shader's default picture.
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Edit(name, Kind::Texture).Picture = std::move(texture);
}

Vec2 Material::TextureScale(std::string_view name) const {
    return TilingOf(FindProperty(name));
}

Vec2 Material::TextureOffset(std::string_view name) const {
    const Vec4 tiling = TilingOf(FindProperty(name));
    return {tiling.z, tiling.w};
}

// The tiling is written whole, so the offset is read first and put back: scale (2, 2) with offset
// (0.5, 0) is stored as (2, 2, 0.5, 0).
void Material::SetTextureScale(std::string_view name, Vec2 scale) {
    const Vec4 tiling(scale, TextureOffset(name));
    Edit(name, Kind::Texture).Value = tiling;
}

void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    const Vec4 tiling(TextureScale(name), offset);
    Edit(name, Kind::Texture).Value = tiling;
}

}  // namespace vallundo
