#pragma once

#include "engine/math/color.h"
#include "engine/render/shader.h"

namespace vallundo {

/// A shader with values for its properties. Hold it by std::shared_ptr: a change shows on all that share it.
///
/// A property that was never set has the shader's default. One that the shader lacks may be set all the same, and
/// shows after a swap to a shader that has it. Only the first setting of a property allocates.
class Material {
public:
    /// By name: "Lit" is assets/Materials/Lit.json.
    static bool Exists(std::string_view name);
    /// The same object for the same name, also in later scenes. Null, with a logged error, when missing or damaged.
    static std::shared_ptr<Material> Load(std::string_view name);
    /// So that the next Load reads the file again.
    static void ForgetLoaded();

    /// Without a shader it draws nothing.
    explicit Material(std::shared_ptr<Shader> materialShader) : shader(std::move(materialShader)) {}
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    std::string Name;
    int Order = 0;  ///< Added to the shader's.

    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    void SetShader(std::shared_ptr<Shader> newShader) { shader = std::move(newShader); }

    /// Whether the shader has it.
    bool HasProperty(std::string_view name) const;

    /// Zero when neither the material nor its shader has it.
    float GetFloat(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    void SetColor(std::string_view name, Color value);

    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    /// The texture is read at uv * scale + offset.
    Vec2 TextureScale(std::string_view name) const;
    Vec2 TextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vec2 scale);
    void SetTextureOffset(std::string_view name, Vec2 offset);

    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color color) { SetColor("_Color", color); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    /// The material's own value, else the shader's default, else null.
    const ShaderProperty* FindProperty(std::string_view name) const;

private:
    static Result<std::shared_ptr<Material>> Read(std::string_view name);
    ShaderProperty& Edit(std::string_view name, ShaderProperty::Kind kind);

    std::shared_ptr<Shader> shader;
    std::vector<ShaderProperty> values;
};

}  // namespace vallundo
