/*
 * Builds a shader program from a common prelude and the shader's own file, and sends it the values
 * shared by all materials. The constructor links first and looks up the uniforms only if that
 * worked. Declarations writes the property uniforms into the source, and FindLocations finds them
 * again under the same names, leaving one slot per property for Device to fill. Use then makes the
 * program current and resends the globals only when their version has changed.
 */
#include "engine/render/gl/program.h"

#include <GLES3/gl3.h>

#include "engine/base/log.h"
#include "engine/render/gl/shader_globals.h"
#include "engine/render/shader.h"
#include "engine/resources/resources.h"

namespace vallundo {
namespace {

constexpr int LONGEST_DRIVER_MESSAGE = 2048;
constexpr std::string_view TILING_SUFFIX = "Tiling";

/// The shader's defines, and a uniform for each of its properties.
std::string Declarations(const Shader& shader) {
    std::string text;
    for (const std::string& define : shader.GetSettings().Defines) {
        text += fmt::format("#define {}\n", define);
    }
    for (const ShaderProperty& property : shader.Properties()) {
        switch (property.Type) {
            case ShaderProperty::Kind::Float:
                text += fmt::format("uniform float {};\n", property.Name);
                break;
            case ShaderProperty::Kind::Vector:
                text += fmt::format("uniform vec4 {};\n", property.Name);
                break;
            case ShaderProperty::Kind::Texture:
                text += fmt::format("uniform sampler2D {0};\nuniform vec4 {0}{1};\n", property.Name, TILING_SUFFIX);
                break;
        }
    }
    return text;
}

Status AttachStage(GLuint program, GLenum stage, std::string_view code) {
    // The version has to be the first line of the source. The define tells the stages apart, as
    // both are compiled from the same code.
    const std::string source = fmt::format("#version 300 es\n#define {}\nprecision highp float;\n{}",
                                           stage == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT", code);
    const char* text = source.c_str();
    const GLuint compiled = glCreateShader(stage);
    glShaderSource(compiled, 1, &text, nullptr);
    glCompileShader(compiled);

    GLint succeeded = GL_FALSE;
    // Filled with zeros, so it reads as an empty string if the driver writes nothing. A longer
    // message is cut to fit.
    std::array<char, LONGEST_DRIVER_MESSAGE> message{};
    glGetShaderiv(compiled, GL_COMPILE_STATUS, &succeeded);
    glGetShaderInfoLog(compiled, Count(message), nullptr, message.data());
    glAttachShader(program, compiled);
    glDeleteShader(compiled);  // It lasts as long as the program.
    return succeeded == GL_TRUE ? Status() : Failure{message.data()};
}

}  // namespace

// A failure is logged and leaves the program not usable and without slots; nothing is thrown.
Program::Program(const Shader& shader) {
    if (const Status status = Link(shader); !status) {
        Log::Error("Shaders/{}.glsl, as '{}': {}", shader.GetSettings().Program, shader.Name(), status.Error().Message);
        return;
    }
    FindLocations(shader);
    usable = true;
}

Status Program::Link(const Shader& shader) {
    // The driver's object is made before the files are read, so even a failed build holds one of
    // the present context.
    const GLuint program = object.Name();
    const Result<std::string> prelude = Resources::ReadText("Shaders/prelude", ".glsl");
    const Result<std::string> body = Resources::ReadText("Shaders/" + shader.GetSettings().Program, ".glsl");
    if (!prelude || !body) {
        return prelude ? body.Error() : prelude.Error();
    }
    // The line directive starts the count again, so the driver's messages give line numbers in the
    // shader's own file, not in the joined text.
    const std::string code = fmt::format("{}{}\n#line 1\n{}", Declarations(shader), *prelude, *body);
    for (const GLenum stage : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}) {
        if (Status status = AttachStage(program, stage, code); !status) {
            return status;
        }
    }
    glLinkProgram(program);

    GLint succeeded = GL_FALSE;
    std::array<char, LONGEST_DRIVER_MESSAGE> message{};
    glGetProgramiv(program, GL_LINK_STATUS, &succeeded);
    glGetProgramInfoLog(program, Count(message), nullptr, message.data());
    return succeeded == GL_TRUE ? Status() : Failure{message.data()};
}

void Program::FindLocations(const Shader& shader) {
    const GLuint program = object.Name();
    // Answers -1 for a uniform that the linked program does not use. OpenGL ignores a value sent
    // to -1, so the callers need no check.
    const auto find = [program](const std::string& name) { return glGetUniformLocation(program, name.c_str()); };
    locations = {
        .ToClip = find("uToClip"),
        .Eye = find("uEye"),
        .Origin = find("uOrigin"),
        .ToSun = find("uToSun"),
        .SunColor = find("uSunColor"),
        .AmbientLight = find("uAmbientLight"),
        .HazeColor = find("uHazeColor"),
        .HazeRamp = find("uHazeRamp"),
        .PointLightCount = find("uPointLightCount"),
        .PointLights = find("uPointLights"),
        .PointLightColors = find("uPointLightColors"),
    };

    // glUniform1i writes to the program in use, so this one has to be current before the samplers
    // get their units.
    glUseProgram(program);
    int nextUnit = 0;
    for (const ShaderProperty& property : shader.Properties()) {
        // Each property gets a slot, even one the program does not use, because Device matches
        // slots to properties by index.
        Slot& slot = slots.emplace_back();
        const int location = find(property.Name);
        if (property.Type != ShaderProperty::Kind::Texture) {
            slot.Value = location;
            continue;
        }
        slot.Value = find(property.Name + std::string(TILING_SUFFIX));
        // Only samplers the program uses take a unit. Of three textures with the second unused,
        // the first gets unit 0 and the third unit 1.
        if (location >= 0) {
            slot.TextureUnit = nextUnit++;
            glUniform1i(location, slot.TextureUnit);
        }
    }
}

void Program::Use(const ShaderGlobals& globals, unsigned globalsVersion) {
    glUseProgram(object.Name());
    // Uniforms stay with their program, so an unchanged version needs nothing sent. The program is
    // made current before this test, since the caller sets its property uniforms next.
    if (sentGlobals == globalsVersion) {
        return;
    }
    sentGlobals = globalsVersion;
    glUniformMatrix4fv(locations.ToClip, 1, GL_FALSE, &globals.ToClip[0].x);
    glUniform4fv(locations.Eye, 1, &globals.Eye.x);
    glUniform4fv(locations.Origin, 1, &globals.Origin.x);
    glUniform3fv(locations.ToSun, 1, &globals.ToSun.x);
    glUniform3fv(locations.SunColor, 1, &globals.SunColor.x);
    glUniform3fv(locations.AmbientLight, 1, &globals.AmbientLight.x);
    glUniform3fv(locations.HazeColor, 1, &globals.HazeColor.x);
    glUniform2fv(locations.HazeRamp, 1, &globals.HazeRamp.x);
    glUniform1i(locations.PointLightCount, globals.PointLightCount);
    // Both arrays are sent at full length whatever PointLightCount says, so they have to hold
    // MAX_POINT_LIGHTS entries.
    glUniform4fv(locations.PointLights, Light::MAX_POINT_LIGHTS, &globals.PointLights[0].x);
    glUniform3fv(locations.PointLightColors, Light::MAX_POINT_LIGHTS, &globals.PointLightColors[0].x);
}

}  // namespace vallundo
