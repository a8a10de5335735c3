/*
 * Draws controls with ImGui at rectangles given by the caller, inside the window that is open at
 * the time. Place turns a rectangle into ImGui's cursor position and size, and Caption derives a
 * control's identity from it. Begin and end calls must be paired, and `scale` applies to what is
 * drawn between BeginScale and EndScale.
 */
#include "engine/render/overlay.h"

#include <fmt/core.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/render/overlay_host.h"

namespace vallundo {
namespace {

constexpr float MARGIN = 4.0f;  ///< Of a text below the top of its box or row.
constexpr float BOX_ROUNDING = 6.0f;
constexpr ImU32 BOX_COLOR = IM_COL32(20, 33, 61, 225);

/// What BeginScale set; 1 outside it.
float scale = 1.0f;

/// Moves the cursor to the rectangle's corner and answers its size.
ImVec2 Place(Rect rect) {
    ImGui::SetCursorPos({rect.x * scale, rect.y * scale});
    // ImGui takes a size of zero as a wish for its own default, so the smallest size is one pixel.
    return {std::max(rect.width * scale, 1.0f), std::max(rect.height * scale, 1.0f)};
}

/// What follows "###" names a control and is not shown.
std::string Caption(std::string_view text, Rect rect) {
    // Equal texts at different places stay separate controls, and a control whose text changes
    // keeps its state. Two with the same rectangle in one window would count as one.
    return fmt::format("{}###{},{},{},{}", text, rect.x, rect.y, rect.width, rect.height);
}

std::string NameOnly(Rect rect) {
    return Caption({}, rect);
}

/// The top of the open window's next row, kept in that window's own store; 0 at its first use in a frame.
float& NextRowTop() {
    ImGuiStorage& store = *ImGui::GetStateStorage();
    if (store.GetInt(ImGui::GetID("row frame")) != ImGui::GetFrameCount()) {
        store.SetInt(ImGui::GetID("row frame"), ImGui::GetFrameCount());
        store.SetFloat(ImGui::GetID("row top"), 0.0f);
    }
    // The reference holds only until a new key is stored, which can move the store's entries.
    return *store.GetFloatRef(ImGui::GetID("row top"));
}

void BeginChild(Rect rect, ImGuiWindowFlags flags) {
    ImGui::BeginChild(NameOnly(rect).c_str(), Place(rect), false, flags);
}

}  // namespace

void Overlay::Box(Rect rect, std::string_view title) {
    const ImVec2 size = Place(rect);
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    ImDrawList& list = *ImGui::GetWindowDrawList();
    list.AddRectFilled(corner, {corner.x + size.x, corner.y + size.y}, BOX_COLOR, BOX_ROUNDING);

    const std::string text(title);
    // A text of 80 in a box of 200 starts at 60; one wider than the box sticks out equally on both
    // sides.
    const float indent = (size.x - ImGui::CalcTextSize(text.c_str()).x) / 2.0f;
    list.AddText({corner.x + indent, corner.y + MARGIN}, IM_COL32_WHITE, text.c_str());
}

void Overlay::Label(Rect rect, std::string_view text) {
    Place({rect.x, rect.y + MARGIN, rect.width, rect.height});
    ImGui::PushTextWrapPos(rect.XMax() * scale);
    ImGui::TextUnformatted(std::string(text).c_str());
    ImGui::PopTextWrapPos();
}

void Overlay::Label(Rect rect, std::string_view text, const Color& color) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color.r, color.g, color.b, color.a));
    Label(rect, text);
    ImGui::PopStyleColor();
}

float Overlay::TextWidth(std::string_view text) {
    // Divided back into the caller's units: 100 pixels at scale 2 are 50.
    return ImGui::CalcTextSize(std::string(text).c_str()).x / scale;
}

// The font scale belongs to the open window, so call EndScale in the same one. Do not nest the
// pairs: EndScale goes back to 1, not to the scale before.
void Overlay::BeginScale(float newScale) {
    scale = newScale;
    ImGui::SetWindowFontScale(scale);
}

void Overlay::EndScale() {
    scale = 1.0f;
    ImGui::SetWindowFontScale(scale);
}

bool Overlay::Button(Rect rect, std::string_view text, float fontSize) {
    if (fontSize > 0.0f) {
        // Relative to the font's own size: 26 with a font of 13 doubles it. The scale is put back
        // after the button.
        ImGui::SetWindowFontScale(scale * fontSize / ImGui::GetFont()->FontSize);
    }
    const bool clicked = ImGui::Button(Caption(text, rect).c_str(), Place(rect));
    ImGui::SetWindowFontScale(scale);
    return clicked;
}

bool Overlay::Toggle(Rect rect, bool& value, std::string_view text) {
    Place(rect);
    return ImGui::Checkbox(Caption(text, rect).c_str(), &value);
}

bool Overlay::TextField(Rect rect, std::string& text) {
    ImGui::SetNextItemWidth(Place(rect).x);
    return ImGui::InputText(NameOnly(rect).c_str(), &text);
}

bool Overlay::TextArea(Rect rect, std::string& text) {
    return ImGui::InputTextMultiline(NameOnly(rect).c_str(), &text, Place(rect));
}

void Overlay::Picture(Rect rect, std::shared_ptr<Texture> texture, Rect uv) {
    if (texture) {
        // ImGui wants the upper left corner first, and v = 1 is the texture's top, so the whole
        // picture is passed as (0, 1) and (1, 0).
        ImGui::Image(OverlayHost::TextureId(std::move(texture)), Place(rect), {uv.x, uv.YMax()}, {uv.XMax(), uv.y});
    }
}

void Overlay::BeginArea(Rect rect) {
    BeginChild(rect, ImGuiWindowFlags_NoScrollbar);
}

void Overlay::EndArea() {
    ImGui::EndChild();
}

void Overlay::BeginScrollView(Rect rect, Vec2 contentSize) {
    // Applies to the next window begun, so it must come before BeginChild.
    ImGui::SetNextWindowContentSize({contentSize.x, contentSize.y});
    BeginChild(rect, ImGuiWindowFlags_HorizontalScrollbar);
}

void Overlay::EndScrollView() {
    ImGui::EndChild();
}

void Overlay::ModalWindow(Rect rect, std::string_view title, const std::function<void()>& drawContent) {
    // A window over the whole screen that stays in front takes every click from what lies under it.
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(screen);
    ImGui::SetNextWindowBgAlpha(0.5f);
    ImGui::Begin(NameOnly(rect).c_str(), nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    Box(rect, title);
    BeginArea(rect);
    // Set after BeginArea, as each window has a store of its own; the rows then start below the
    // title.
    NextRowTop() = ROW_HEIGHT;
    drawContent();
    EndArea();
    ImGui::End();
}

Rect Overlay::NextRow(float height) {
    float& top = NextRowTop();
    const Rect row{ROW_MARGIN, top + ROW_MARGIN, ImGui::GetWindowContentRegionMax().x - 2.0f * ROW_MARGIN, height};
    // The next row is placed from this one's lower edge, one margin further down.
    top = row.YMax();
    return row;
}

}  // namespace vallundo
