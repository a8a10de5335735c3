/*
 * Feeds the engine's input to Dear ImGui and draws the library's output with the engine's own
 * device. BeginForms makes the context on first use, passes on the input and opens one window over
 * the whole screen; EndForms closes it and has the draw lists built; Draw turns each list into a
 * mesh and draws it command by command. Texture ids are indexes into one shared list with the font
 * at 0, so a frame's Draw has to come before the next BeginForms, which drops the pictures.
 */
#include "engine/render/overlay_host.h"

#include <imgui.h>

#include <cstring>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/input/input.h"
#include "engine/render/dynamic_renderer.h"
#include "engine/render/gl/device.h"
#include "engine/render/material.h"

namespace vallundo {
namespace {

// The library finds a key through KeyMap and reads its state from KeysDown at the index given
// there. That index is the engine's own key value, so a Key listed here has to fit into KeysDown.
constexpr std::array<std::pair<ImGuiKey, Key>, 13> EDITING_KEYS{{
    {ImGuiKey_Tab, Key::Tab},
    {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},
    {ImGuiKey_DownArrow, Key::Down},
    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},
    {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Enter, Key::Return},
    {ImGuiKey_KeyPadEnter, Key::KeypadEnter},
    {ImGuiKey_Escape, Key::Escape},
    {ImGuiKey_A, Key::A},
}};

// In seconds. The library needs a time step above zero, which a frame measured as 0 would not
// give.
constexpr float SHORTEST_FRAME = 0.001f;

/// The font, then the pictures of this frame.
std::vector<std::shared_ptr<Texture>> textures;

void CreateContext() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps the library from saving window positions to an ini file.
    io.IniFilename = nullptr;
    for (const auto& [theirs, ours] : EDITING_KEYS) {
        io.KeyMap[theirs] = static_cast<int>(ours);
    }
    ImGui::GetStyle().WindowPadding = {0.0f, 0.0f};
    ImGui::GetStyle().FrameRounding = 3.0f;

    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    const auto font = std::make_shared<Texture>(width, height);
    const std::span<std::byte> bytes = std::as_writable_bytes(font->EditPixels());
    std::memcpy(bytes.data(), pixels, bytes.size());
    // The font has to be the first texture in the list, since BeginForms keeps entry 0 and drops
    // the rest.
    io.Fonts->SetTexID(OverlayHost::TextureId(font));
}

void FeedInput(ImGuiIO& io) {
    io.DisplaySize = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    io.DeltaTime = std::max(Time::RealDeltaTime(), SHORTEST_FRAME);
    // The engine counts the mouse from the bottom, the library from the top: on a screen 1080
    // high, 1000 becomes 80.
    io.MousePos = {Input::MousePosition().x, io.DisplaySize.y - Input::MousePosition().y};
    io.MouseDown[0] = Input::IsHeld(MouseButton::Left);
    io.KeyShift = Input::IsHeld(Key::LeftShift);
    io.KeyCtrl = Input::IsHeld(Key::LeftControl);
    for (const auto& [theirs, ours] : EDITING_KEYS) {
        io.KeysDown[static_cast<int>(ours)] = Input::IsHeld(ours);
    }
    io.AddInputCharactersUTF8(std::string(Input::TypedText()).c_str());
}

/// A submesh for each of the list's commands.
Mesh MeshOf(const ImDrawList& list) {
    GeometryBuilder geometry;
    for (const ImDrawVert& vertex : list.VtxBuffer) {
        const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
        geometry.AddVertex({vertex.pos.x, vertex.pos.y, 0.0f}, {vertex.uv.x, vertex.uv.y},
                           ToColor32({color.x, color.y, color.z, color.w}));
    }
    Mesh mesh;
    geometry.MoveInto(mesh);
    for (int i = 0; i < list.CmdBuffer.Size; ++i) {
        // A list's commands share one index buffer, and each takes ElemCount indexes from
        // IdxOffset on. Submesh i has to stay command i, because Draw uses the same number for
        // both.
        const ImDrawIdx* first = list.IdxBuffer.Data + list.CmdBuffer[i].IdxOffset;
        mesh.SetTriangles(std::vector<int>(first, first + list.CmdBuffer[i].ElemCount), i);
    }
    return mesh;
}

}  // namespace

void OverlayHost::BeginForms() {
    if (ImGui::GetCurrentContext() == nullptr) {
        CreateContext();
    }
    // Lets go of the last frame's pictures but not of the font. The context has to exist by now:
    // without it this would make an empty entry 0 and the font would land at 1.
    textures.resize(1);
    FeedInput(ImGui::GetIO());
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    // NoBringToFrontOnFocus keeps a click on this full-screen window from raising it over the
    // others. End is due whatever Begin answers.
    ImGui::Begin("Forms", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
}

void OverlayHost::EndForms() {
    ImGui::End();
    // Completes the draw data; nothing is drawn before Draw.
    ImGui::Render();
}

void OverlayHost::Draw() {
    const ImDrawData* data = ImGui::GetCurrentContext() != nullptr ? ImGui::GetDrawData() : nullptr;
    // Before the first EndForms there is no draw data, and after Reset no context either.
    if (data == nullptr || data->TotalVtxCount == 0) {
        return;
    }
    const Vec2 size(data->DisplaySize.x, data->DisplaySize.y);
    Device::SetGlobals({.ToClip = glm::ortho(0.0f, size.x, size.y, 0.0f)});
    Material material(Shader::Load("Overlay"));
    for (const ImDrawList* list : std::span(data->CmdLists, data->CmdListsCount)) {
        const Mesh mesh = MeshOf(*list);
        for (int i = 0; i < list->CmdBuffer.Size; ++i) {
            const ImDrawCmd& command = list->CmdBuffer[i];
            const Vec2 topLeft = Vec2(command.ClipRect.x, command.ClipRect.y) / size;
            const Vec2 bottomRight = Vec2(command.ClipRect.z, command.ClipRect.w) / size;
            const Vec2 extent = bottomRight - topLeft;
            // The clip rectangle has its y from the top, the area from the bottom. On a screen
            // 1000 high, a clip from 100 to 300 gives an area that starts at 0.7 and is 0.2 high.
            Device::SetClip(Device::AreaOf({topLeft.x, 1.0f - bottomRight.y, extent.x, extent.y}));
            material.SetMainTexture(textures[reinterpret_cast<std::size_t>(command.TextureId)]);
            Device::DrawInPlace(mesh, material, i);
        }
    }
}

void OverlayHost::Reset() {
    if (ImGui::GetCurrentContext() != nullptr) {
        ImGui::DestroyContext();
    }
    // With the list empty, the font of the next context gets index 0 again.
    textures.clear();
}

void* OverlayHost::TextureId(std::shared_ptr<Texture> texture) {
    textures.push_back(std::move(texture));
    return reinterpret_cast<void*>(textures.size() - 1);
}

}  // namespace vallundo
