#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/result.h"
#include "engine/math/vector.h"

namespace vallundo {

class Fields;
class Json;
class Program;
class Texture;

/// A named value that a shader reads and a material sets.
struct ShaderProperty {
    enum class Kind { Float, Vector, Texture };

    /// In a file: a number; a colour or a list of two to four numbers; a texture's path, null for none, or
    /// `{"texture": path, "scale": [x, y], "offset": [x, y]}`.
    static Result<ShaderProperty> Read(std::string_view name, const Json& json);

    std::string Name;
    Kind Type = Kind::Float;
    Vec4 Value;                        ///< A float is x. For a texture, the scale is xy and the offset zw.
    std::shared_ptr<Texture> Picture;  ///< None draws as the shader's default, or else as white.
};

/// How a surface meets what is behind it. All but Opaque are drawn after it, from far to near.
enum class Blend { Opaque, Alpha, Additive };
ENUM_NAMES(Blend, {Opaque, "Opaque"}, {Alpha, "Alpha"}, {Additive, "Additive"});

/// A way of drawing surfaces: assets/Shaders/NAME.json, which docs/content.md describes.
class Shader {
public:
    /// The file's settings.
    struct Settings {
        std::string Program;  ///< The GLSL file in assets/Shaders/; by default that of the shader's own name.
        std::vector<std::string> Defines;
        Blend Blending = Blend::Opaque;
        int Order = 0;  ///< Among the opaque, or among the blended, lower is drawn first.
        bool TwoSided = false;
        bool DepthTest = true;
        bool Decal = false;           ///< Wins over a surface that it lies on.
        bool ClampsTextures = false;  ///< They repeat otherwise.

        void Describe(Fields& fields);
    };

    /// By name: "Lit", "GUI/Text Shader".
    static bool Exists(std::string_view name);
    /// The same object for the same name. Null, with a logged error, when it is missing or damaged.
    static std::shared_ptr<Shader> Load(std::string_view name);
    /// So that the next Load reads the file again.
    static void ForgetLoaded();

    Shader();
    ~Shader();

    const std::string& Name() const { return name; }
    const Settings& GetSettings() const { return settings; }
    /// With their default values.
    const std::vector<ShaderProperty>& Properties() const { return properties; }
    const ShaderProperty* FindProperty(std::string_view propertyName) const;

private:
    friend class Device;

    static Result<std::shared_ptr<Shader>> Read(std::string_view name);

    std::string name;
    Settings settings;
    std::vector<ShaderProperty> properties;
    mutable std::unique_ptr<Program> program;  ///< Compiled when first drawn.
};

}  // namespace vallundo
