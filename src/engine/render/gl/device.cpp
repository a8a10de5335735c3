/*
 * Turns draw calls into OpenGL ES calls and uploads materials, textures and meshes when a draw
 * first needs them or finds them changed. A batch begins with SetInstances, which fills one buffer
 * with matrices; each Draw then binds the material, binds the mesh and points the matrix
 * attributes at its first instance. All of it shares one DeviceState, which remembers the bound
 * material so that consecutive calls with the same one skip the binding. Whatever disturbs GL
 * state or the values behind a material has to clear that memory.
 */
#include "engine/render/gl/device.h"

#include <malloc.h>

#include <GLES3/gl3.h>

#include "engine/base/allocations.h"
#include "engine/base/log.h"
#include "engine/render/gl/program.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace vallundo {
namespace {

/// The locations that assets/Shaders/prelude.glsl gives its inputs.
enum Attribute : GLuint { POSITION, NORMAL, UV, COLOR, FIRST_MATRIX_ROW };
// A matrix travels as three rows of four floats, so it takes attributes 4, 5 and 6.
constexpr GLuint MATRIX_ROWS = 3;

constexpr Color32 OPAQUE_WHITE{255, 255, 255, 255};
constexpr float DECAL_SLOPE_OFFSET = -2.0f;
constexpr float DECAL_DEPTH_OFFSET = -4.0f;
/// Five seconds of frames at 60 a second.
constexpr int FRAMES_BETWEEN_TRIMS = 300;

// The layout of the vertex buffer itself: DescribeVertexLayout gives the driver these offsets, so
// the two have to change together.
struct Vertex {
    Vec3 Position;
    Vec3 Normal;
    Vec2 Uv;
    Color32 Tint;
};

using MatrixRows = glm::mat3x4;

struct DeviceState {
    GpuObject instanceBuffer{GpuObject::Kind::Buffer};
    GpuObject repeatingSampler{GpuObject::Kind::Sampler};
    GpuObject clampingSampler{GpuObject::Kind::Sampler};
    Texture white{1, 1, OPAQUE_WHITE};

    ShaderGlobals globals;
    unsigned globalsVersion = 1;
    const Material* boundMaterial = nullptr;  ///< Good only until the next SetInstances: materials change.
    FrameStatistics statistics;
    std::vector<DrawnCall> drawnCalls;  ///< Kept for its memory.

    // Kept between uploads for their memory.
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<MatrixRows> instances;
    std::vector<Color32> texels;
    bool freedLargePicture = false;
    int framesSinceTrim = 0;
};

std::unique_ptr<DeviceState> state;

// With a buffer bound, OpenGL reads its pointer parameters as byte offsets into that buffer.
const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

template <class T>
void FillBuffer(GLenum target, GpuObject& buffer, const std::vector<T>& items, GLenum usage) {
    glBindBuffer(target, buffer.Name());
    const UncountedAllocations driver;
    glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), usage);
}

void SetSwitch(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

void SetUpSampler(GpuObject& sampler, GLint wrap) {
    glSamplerParameteri(sampler.Name(), GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler.Name(), GL_TEXTURE_WRAP_T, wrap);
    // Blending two levels as well would double the cost of every texel on a software renderer.
    glSamplerParameteri(sampler.Name(), GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(sampler.Name(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Sets every switch either way, so nothing is left over from the material before. Blended surfaces
// test depth if asked but do not write it, so they do not hide what is drawn after them.
void ApplySettings(const Shader::Settings& settings) {
    const bool opaque = settings.Blending == Blend::Opaque;
    SetSwitch(GL_BLEND, !opaque);
    // The colours are already multiplied by their alpha, hence GL_ONE for the source. A texel of
    // 100 with alpha 128 over 200 gives 100 + 200 * 127 / 255, about 200.
    glBlendFunc(GL_ONE, settings.Blending == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(opaque ? GL_TRUE : GL_FALSE);
    SetSwitch(GL_DEPTH_TEST, settings.DepthTest);
    SetSwitch(GL_CULL_FACE, !settings.TwoSided);
    SetSwitch(GL_POLYGON_OFFSET_FILL, settings.Decal);
}

/// Filtering colours that carry their alpha leaves no dark fringe around a cut-out shape.
Color32 Premultiplied(Color32 color) {
    // Adding 127 rounds to the nearest: 200 at alpha 128 is 25727 / 255, which gives 100. Alpha
    // 255 leaves a part as it was, and alpha 0 makes it 0.
    const auto scale = [color](int part) { return static_cast<std::uint8_t>((part * color.a + 127) / 255); };
    return {scale(color.r), scale(color.g), scale(color.b), color.a};
}

/// Of a picture or of one of its mip levels, in texels.
struct Extent {
    int width = 0;
    int height = 0;
};

Color32 Average(Color32 a, Color32 b, Color32 c, Color32 d) {
    // Adding 2 rounds to the nearest, with halves going up: 0, 0, 1, 1 gives 4 / 4 = 1. Plain
    // division would darken each level a little more.
    const auto mean = [](int w, int x, int y, int z) { return static_cast<std::uint8_t>((w + x + y + z + 2) / 4); };
    return {mean(a.r, b.r, c.r, d.r), mean(a.g, b.g, c.g, d.g), mean(a.b, b.b, c.b, d.b), mean(a.a, b.a, c.a, d.a)};
}

/// The next mip level, each texel the mean of four, over the start of the same texels: every texel is read before
/// it is written over, since a level's texel i comes from the one above at 2i or further on.
Extent HalvedInPlace(Extent size, std::span<Color32> texels) {
    const Extent half{std::max(size.width / 2, 1), std::max(size.height / 2, 1)};
    // The clamping matters once a side is down to 1. For a level 4 wide and 1 high, row 2 * y + 1
    // falls back to row 0, so each new texel is the mean of two texels counted twice.
    const auto at = [&](int x, int y) {
        return texels[static_cast<std::size_t>(std::min(y, size.height - 1) * size.width +
                                               std::min(x, size.width - 1))];
    };
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const Color32 mean =
                Average(at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1));
            texels[static_cast<std::size_t>(y * half.width + x)] = mean;
        }
    }
    return half;
}

/// Into the texture bound at the moment, with all its mip levels. It premultiplies the texels and makes the levels
/// where they lie. The driver's own making of the levels costs a software renderer milliseconds even for a small
/// picture, which a picture that changes in the ride would pay in a frame.
void UploadPremultiplied(int width, int height, std::span<Color32> texels) {
    // This has to come before the halving, or transparent texels would bring their hidden colour
    // into the means.
    std::ranges::transform(texels, texels.begin(), Premultiplied);
    Extent size{width, height};
    for (int level = 0;; ++level) {
        {
            const UncountedAllocations driver;
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texels.data());
        }
        // The minifying filter uses mip levels, so the texture is complete only with every level
        // down to 1 by 1. A picture of 8 by 2 is sent as 8x2, 4x1, 2x1 and 1x1.
        if (size.width == 1 && size.height == 1) {
            return;
        }
        size = HalvedInPlace(size, texels);
    }
}

void Interleave(const Mesh& mesh, std::vector<Vertex>& vertices) {
    const std::size_t count = mesh.Vertices().size();
    const bool hasNormals = mesh.Normals().size() >= count;
    const bool hasUvs = mesh.Uvs().size() >= count;
    const bool hasColors = mesh.Colors().size() >= count;
    vertices.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        vertices[i] = {mesh.Vertices()[i], hasNormals ? mesh.Normals()[i] : ZERO, hasUvs ? mesh.Uvs()[i] : Vec2(),
                       hasColors ? mesh.Colors()[i] : OPAQUE_WHITE};
    }
}

// Needs the mesh's vertex array and vertex buffer bound, since the vertex array records both the
// offsets and the buffer they refer to. The matrix attributes are only enabled here;
// PointAtInstance says where they read.
void DescribeVertexLayout() {
    constexpr GLsizei STRIDE = sizeof(Vertex);
    glVertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, STRIDE, BufferOffset(offsetof(Vertex, Position)));
    glVertexAttribPointer(NORMAL, 3, GL_FLOAT, GL_FALSE, STRIDE, BufferOffset(offsetof(Vertex, Normal)));
    glVertexAttribPointer(UV, 2, GL_FLOAT, GL_FALSE, STRIDE, BufferOffset(offsetof(Vertex, Uv)));
    // Normalized, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, STRIDE, BufferOffset(offsetof(Vertex, Tint)));
    for (GLuint attribute = 0; attribute < FIRST_MATRIX_ROW + MATRIX_ROWS; ++attribute) {
        glEnableVertexAttribArray(attribute);
        // Divisor 1 moves an attribute on once per instance, and 0 once per vertex.
        glVertexAttribDivisor(attribute, attribute >= FIRST_MATRIX_ROW ? 1 : 0);
    }
}

// OpenGL ES 3.0 has no draw call that takes a first instance, so the matrix attributes are moved
// instead. A matrix takes 48 bytes: for instance 2, row 1 starts at 2 * 48 + 16 = 112. The
// pointers go into the bound vertex array, so the mesh has to be bound first.
void PointAtInstance(int first) {
    glBindBuffer(GL_ARRAY_BUFFER, state->instanceBuffer.Name());
    for (GLuint row = 0; row < MATRIX_ROWS; ++row) {
        const std::size_t offset = first * sizeof(MatrixRows) + row * sizeof(Vec4);
        glVertexAttribPointer(FIRST_MATRIX_ROW + row, 4, GL_FLOAT, GL_FALSE, sizeof(MatrixRows), BufferOffset(offset));
    }
}

}  // namespace

Status Device::Start() {
    constexpr GLint NEEDED_VERSION = 3;
    GLint version = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &version);
    if (version < NEEDED_VERSION) {
        return Fail("OpenGL ES 3.0 is needed, and this machine's graphics driver does not offer it");
    }
    // Starting again counts as a new context: all earlier GpuObjects turn empty, and resources are
    // uploaded anew when next drawn. A driver that is too old fails above, before the present
    // state is touched.
    Stop();
    state = std::make_unique<DeviceState>();
    SetUpSampler(state->repeatingSampler, GL_REPEAT);
    SetUpSampler(state->clampingSampler, GL_CLAMP_TO_EDGE);
    glDisable(GL_DITHER);
    // Lets a surface at exactly the depth already stored pass the test.
    glDepthFunc(GL_LEQUAL);
    // Negative offsets pull a decal towards the viewer, so it wins against the surface it lies on.
    // They take effect only where ApplySettings turns the offset on.
    glPolygonOffset(DECAL_SLOPE_OFFSET, DECAL_DEPTH_OFFSET);
    return {};
}

void Device::Stop() {
    // The state goes first, while its objects still count as existing and their destructors delete
    // them. After ForgetContext they would be skipped.
    state.reset();
    GpuObject::ForgetContext();
}

bool Device::IsStarted() {
    return state != nullptr;
}

std::string Device::Name() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

void Device::BeginFrame() {
    state->statistics = {};
    state->drawnCalls.clear();
    // A picture decoded for its upload leaves a hole in the heap that smaller allocations would scatter into, and
    // what the driver frees in a ride stays with the process, between blocks still in use, until it is handed back.
    if (std::exchange(state->freedLargePicture, false) || ++state->framesSinceTrim >= FRAMES_BETWEEN_TRIMS) {
        malloc_trim(0);
        state->framesSinceTrim = 0;
    }
}

FrameStatistics Device::Statistics() {
    return state->statistics;
}

// The span points into a list that Draw adds to and BeginFrame empties, so it is good only until
// the next of either.
std::span<const DrawnCall> Device::DrawnCalls() {
    return state->drawnCalls;
}

void Device::Finish() {
    glFinish();
}

Screen::Area Device::AreaOf(Rect shareOfPicture) {
    const Screen::Area picture = Screen::PictureInWindow();
    // The edges are rounded, not the sizes, so neighbouring areas meet without gap or overlap. In
    // a picture 101 wide, the left half ends and the right half begins at the same rounding of
    // 50.5.
    const int left = RoundToInt(shareOfPicture.x * picture.width);
    const int right = RoundToInt(shareOfPicture.XMax() * picture.width);
    const int bottom = RoundToInt(shareOfPicture.y * picture.height);
    const int top = RoundToInt(shareOfPicture.YMax() * picture.height);
    return {picture.x + left, picture.y + bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

void Device::SetViewport(Screen::Area area) {
    glViewport(area.x, area.y, area.width, area.height);
    SetClip(area);
}

void Device::SetClip(Screen::Area area) {
    const Screen::Area picture = Screen::PictureInWindow();
    const int left = std::max(area.x, picture.x);
    const int bottom = std::max(area.y, picture.y);
    const int right = std::min(area.x + area.width, picture.x + picture.width);
    const int top = std::min(area.y + area.height, picture.y + picture.height);
    glEnable(GL_SCISSOR_TEST);
    // An area wholly outside the picture would give a negative size, which OpenGL refuses; at 0 it
    // clips everything away.
    glScissor(left, bottom, std::max(right - left, 0), std::max(top - bottom, 0));
}

void Device::Clear(std::optional<Color> color) {
    const UncountedAllocations driver;
    GLbitfield buffers = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (color) {
        glClearColor(color->r, color->g, color->b, 1.0f);
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    // glClear obeys the depth mask, which a blended material leaves off. As this changes what
    // ApplySettings had set, the bound material is forgotten below.
    glDepthMask(GL_TRUE);
    glClear(buffers);
    state->boundMaterial = nullptr;
}

void Device::ClearBars() {
    // Clearing obeys the scissor too, so it has to be off to reach the bars. It stays off until
    // the next SetClip or SetViewport.
    glDisable(GL_SCISSOR_TEST);
    Clear(Color::BLACK);
}

void Device::SetGlobals(const ShaderGlobals& globals) {
    state->globals = globals;
    // The new number tells each program, at its next Use, that its uniforms are out of date.
    // Forgetting the material makes sure that Use is called.
    ++state->globalsVersion;
    state->boundMaterial = nullptr;
}

void Device::SetInstances(std::span<const Mat4> matrices) {
    state->instances.clear();
    for (const Mat4& matrix : matrices) {
        // Transposing turns rows into columns, and the conversion keeps the first three. The row
        // dropped is 0, 0, 0, 1 in any matrix that only moves, turns and scales.
        state->instances.emplace_back(glm::transpose(matrix));
    }
    FillBuffer(GL_ARRAY_BUFFER, state->instanceBuffer, state->instances, GL_STREAM_DRAW);
    state->boundMaterial = nullptr;
}

void Device::Draw(const DrawCall& call) {
    // The order matters: PointAtInstance writes into the vertex array that BindMesh binds, and the
    // submesh ranges are filled in only by the upload in there.
    if (!BindMaterial(*call.Surface)) {
        return;
    }
    BindMesh(*call.Geometry);
    const Mesh::Uploaded::Range range = call.Geometry->uploaded.Submeshes[call.Submesh];
    if (range.Count == 0) {
        return;
    }
    PointAtInstance(call.FirstInstance);
    // Clockwise is the front. A mirroring matrix turns clockwise triangles round, so the front is
    // swapped with it, or culling would remove the wrong side.
    glFrontFace(call.Mirrored ? GL_CCW : GL_CW);
    // 36 indices drawn at 3 instances count as 12 * 3 = 36 triangles.
    const int triangles = range.Count / 3 * call.InstanceCount;
    state->statistics.DrawCalls += 1;
    state->statistics.Triangles += triangles;
    state->drawnCalls.push_back({call.Geometry, call.Surface, call.InstanceCount, triangles});

    const UncountedAllocations driver;
    glDrawElementsInstanced(GL_TRIANGLES, range.Count, GL_UNSIGNED_INT, BufferOffset(range.First * sizeof(int)),
                            call.InstanceCount);
}

void Device::DrawInPlace(const Mesh& mesh, const Material& material, int submesh) {
    if (submesh >= mesh.SubmeshCount()) {
        return;
    }
    const Mat4 identity(1.0f);
    SetInstances({&identity, 1});
    Draw({.Geometry = &mesh, .Submesh = submesh, .Surface = &material});
}

Texture Device::ReadPixels(Screen::Area area) {
    Texture picture(area.width, area.height);
    const std::span<Color32> pixels = picture.EditPixels();
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (Color32& pixel : pixels) {
        pixel.a = OPAQUE_WHITE.a;
    }
    return picture;
}

// A program that failed to build is kept while it is current, so it is not compiled and logged
// again at every draw; the caller gets null.
Program* Device::ProgramOf(const Shader& shader) {
    if (!shader.program || !shader.program->IsCurrent()) {
        shader.program = std::make_unique<Program>(shader);
        state->statistics.ProgramsBuilt += 1;
    }
    return shader.program->IsUsable() ? shader.program.get() : nullptr;
}

// Answers false when there is nothing to draw with, and Draw then skips the call. The material is
// compared by address, so a change to its values goes unseen until the bound one is forgotten.
bool Device::BindMaterial(const Material& material) {
    if (state->boundMaterial == &material) {
        return true;
    }
    const Shader* shader = material.GetShader().get();
    Program* program = shader != nullptr ? ProgramOf(*shader) : nullptr;
    if (program == nullptr) {
        return false;
    }
    program->Use(state->globals, state->globalsVersion);
    ApplySettings(shader->GetSettings());

    GpuObject& sampler = shader->GetSettings().ClampsTextures ? state->clampingSampler : state->repeatingSampler;
    for (std::size_t i = 0; i < shader->Properties().size(); ++i) {
        const ShaderProperty& fallback = shader->Properties()[i];
        // Relies on the material having every property its shader declares. Slots run in the same
        // order as the properties, so one index serves both.
        const ShaderProperty& property = *material.FindProperty(fallback.Name);
        const Program::Slot slot = program->Slots()[i];
        if (fallback.Type == ShaderProperty::Kind::Float) {
            glUniform1f(slot.Value, property.Value.x);
        } else {
            // For a texture property this vector is its tiling; the picture itself goes through
            // the texture unit.
            glUniform4fv(slot.Value, 1, &property.Value.x);
        }
        if (slot.TextureUnit >= 0) {
            // The material's own picture comes first, then the shader's default, then a single
            // white texel.
            const Texture* texture = property.Picture ? property.Picture.get() : fallback.Picture.get();
            BindTexture(texture != nullptr ? *texture : state->white, slot.TextureUnit);
            // A sampler overrides the texture's own filtering and wrapping, so one texture can
            // repeat under one shader and clamp under another.
            glBindSampler(slot.TextureUnit, sampler.Name());
        }
    }
    state->boundMaterial = &material;
    return true;
}

void Device::BindTexture(const Texture& texture, int unit) {
    // Has to be read before Name, which makes the object and so would let an empty texture pass as
    // uploaded.
    const bool stale = texture.changed || !texture.uploaded.Exists();
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture.uploaded.Name());
    if (!stale) {
        return;
    }
    texture.changed = false;
    state->statistics.TexelsUploaded += texture.width * texture.height;
    if (!texture.CanReleasePixels()) {
        // Uploading overwrites the texels it is given, so a texture that keeps its pixels lends a
        // copy.
        state->texels.assign(texture.pixels.begin(), texture.pixels.end());
        UploadPremultiplied(texture.width, texture.height, state->texels);
        return;
    }
    // The driver keeps its own copy, and the file another.
    std::vector<Color32> released = texture.TakePixels();
    UploadPremultiplied(texture.width, texture.height, released);
    constexpr std::size_t LARGE_PICTURE_PIXELS = 256 * 1024;
    // 262144 texels, so a picture of 512 by 512 already counts as large. BeginFrame acts on the
    // flag, by when this vector has been freed.
    state->freedLargePicture = state->freedLargePicture || released.size() >= LARGE_PICTURE_PIXELS;
}

void Device::PrepareTexture(const Texture& texture) {
    BindTexture(texture, 0);
    state->boundMaterial = nullptr;
}

void Device::BindMesh(const Mesh& mesh) {
    Mesh::Uploaded& uploaded = mesh.uploaded;
    // Read before Name, which would make the vertex array.
    const bool isNew = !uploaded.Layout.Exists();
    glBindVertexArray(uploaded.Layout.Name());
    if (!isNew && uploaded.Version == mesh.Version()) {
        return;
    }
    uploaded.Version = mesh.Version();
    state->statistics.VerticesUploaded += mesh.VertexCount();
    Interleave(mesh, state->vertices);
    // A mesh that comes here a second time has changed since its first upload, so the driver is
    // told to expect more changes.
    FillBuffer(GL_ARRAY_BUFFER, uploaded.Vertices, state->vertices, isNew ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    if (isNew) {
        // Once is enough: later uploads refill the same buffer, and the vertex array goes on
        // referring to it.
        DescribeVertexLayout();
    }
    UploadIndices(mesh);
}

// Joins all submeshes into one index buffer and notes the range of each. The vertex array
// remembers the index buffer bound here, so BindMesh has to have bound it.
void Device::UploadIndices(const Mesh& mesh) {
    const auto isInRange = [count = mesh.VertexCount()](int index) { return index >= 0 && index < count; };
    std::vector<int>& indices = state->indices;
    indices.clear();
    mesh.uploaded.Submeshes.clear();
    for (const std::vector<int>& submesh : mesh.submeshes) {
        const int first = Count(indices);
        // One bad index drops its whole submesh, as the driver would otherwise read beyond the
        // vertices. An empty range keeps its place, so submesh numbers still fit: 6 good indices,
        // a bad submesh and 3 good ones give {0, 6}, {6, 0} and {6, 3}.
        if (std::ranges::all_of(submesh, isInRange)) {
            indices.insert(indices.end(), submesh.begin(), submesh.end());
        } else {
            Log::Warning("The mesh '{}' has an index beyond its {} vertices", mesh.Name, mesh.VertexCount());
        }
        mesh.uploaded.Submeshes.push_back({first, Count(indices) - first});
    }
    FillBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.uploaded.Indices, indices, GL_STATIC_DRAW);
}

}  // namespace vallundo
