/*
 * Shows one cell of a texture atlas on a quad and steps through cells over time. Sprite builds the
 * quad once, when it is created, and after that a change of frame only rewrites its texture
 * coordinates. It also gathers the animations on its object by name and enables one at a time; the
 * enabled one calls back into SetFrame from its own Tick.
 */
#include "core/decor/sprite.h"

#include "engine/base/log.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(Sprite);
REGISTER_COMPONENT(SpriteAnimation);

void Sprite::Describe(Fields& fields) {
    fields.Add("ImageMaterial", ImageMaterial);
    fields.Add("TextureOffset", TextureOffset);
    fields.Add("TextureFrameSize", TextureFrameSize);
    fields.Add("ObjectSize", ObjectSize);
    fields.Add("InvertHorizontalUV", InvertHorizontalUV);
    fields.Add("InvertVerticalUV", InvertVerticalUV);
    fields.Add("InvertHorizontalUVRnd", InvertHorizontalUVRnd);
    fields.Add("InvertVerticalUVRnd", InvertVerticalUVRnd);
    fields.Add("CurrentFrame", CurrentFrame);
    fields.Add("TotalFrames", TotalFrames);
    fields.Add("PlayOnStart", PlayOnStart);
}

// The order matters: the coin tosses come before CreateMesh, whose GetUV reads the flags, and
// SetFrame needs the mesh and the frames per row that CreateMesh leaves behind.
void Sprite::OnCreated() {
    if (InvertHorizontalUVRnd) {
        InvertHorizontalUV = Random().Value() >= 0.5f;
    }
    if (InvertVerticalUVRnd) {
        InvertVerticalUV = Random().Value() >= 0.5f;
    }
    CreateMesh();
    for (SpriteAnimation* animation : Object().GetComponents<SpriteAnimation>()) {
        // With two animations of one name the first is kept. The second is logged and, like the
        // rest, disabled, so that it does not play unasked.
        if (!animations.emplace(animation->Name, animation).second) {
            Log::Error("Animation name {} already exists!!", animation->Name);
        }
        animation->SetEnabled(false);
    }
    if (PlayOnStart.empty()) {
        SetFrame(CurrentFrame);
    } else {
        PlayAnimation(PlayOnStart);
    }
}

// The engine has no editing view, so neither its automatic size nor its redraw of a changed frame has a place here:
// a sprite takes the size its scene gives it.
void Sprite::CreateMesh() {
    if (!ImageMaterial) {
        ImageMaterial = std::make_shared<Material>(Shader::Load("GUI/AlphaSelfIllum"));
    }
    textureAtlas = ImageMaterial->MainTexture();
    // Without an atlas framesPerWidth stays 0, which makes SetFrame return before it divides by
    // it.
    if (textureAtlas) {
        uv = GetUV(TextureOffset, TextureFrameSize);
        // A 512 by 256 atlas with frames of 64 by 64 gives 8 across and 4 down, so 32 in all.
        // Truncation drops a cell that fits only in part: 500 pixels across hold 7.
        const Vec2 frames = AtlasSize() / OrWholeAtlas(TextureFrameSize);
        framesPerWidth = TruncateToInt(frames.x);
        if (TotalFrames == 0) {
            TotalFrames = framesPerWidth * TruncateToInt(frames.y);
        }
    }

    const Vec2 half = ObjectSize * 0.5f;
    mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::array{Vec3(-half.x, half.y, 0.0f), Vec3(half.x, half.y, 0.0f), Vec3(-half.x, -half.y, 0.0f),
                                 Vec3(half.x, -half.y, 0.0f)});
    // Both triangles share the edge from top right to bottom left and wind the same way. The
    // indices rely on the vertex order above, which must match the order of GetUV.
    mesh->SetTriangles(std::array{0, 1, 2, 2, 1, 3});
    mesh->SetUvs(uv);
    mesh->RecalculateNormals();

    MeshRenderer* existing = GetComponent<MeshRenderer>();
    MeshRenderer& renderer = existing != nullptr ? *existing : Object().AddComponent<MeshRenderer>();
    renderer.SetSharedMesh(mesh);
    renderer.SetSharedMaterial(ImageMaterial);
}

Vec2 Sprite::AtlasSize() const {
    return {static_cast<float>(textureAtlas->Width()), static_cast<float>(textureAtlas->Height())};
}

Vec2 Sprite::OrWholeAtlas(Vec2 frameSize) const {
    return {frameSize.x != 0.0f ? frameSize.x : AtlasSize().x, frameSize.y != 0.0f ? frameSize.y : AtlasSize().y};
}

std::array<Vec2, 4> Sprite::GetUV(Vec2 offset, Vec2 frameSize) const {
    if (!textureAtlas) {
        return uv;
    }
    const Vec2 atlas = AtlasSize();
    const Vec2 size = OrWholeAtlas(frameSize);
    // For the 512 by 256 atlas, offset (128, 64) and size 64 by 64 give left 0.25, right 0.375,
    // top 0.75 and bottom 0.5. Inverting swaps a pair, which mirrors the picture and leaves the
    // quad as it is.
    float left = offset.x / atlas.x;
    float right = (offset.x + size.x) / atlas.x;
    if (InvertHorizontalUV) {
        std::swap(left, right);
    }
    // v runs up from the atlas's bottom, the offset down from its top.
    float top = (atlas.y - offset.y) / atlas.y;
    float bottom = (atlas.y - (offset.y + size.y)) / atlas.y;
    if (InvertVerticalUV) {
        std::swap(top, bottom);
    }
    return {Vec2(left, top), Vec2(right, top), Vec2(left, bottom), Vec2(right, bottom)};
}

// A frame below 0 names no cell of the atlas, as one past the last does not.
void Sprite::SetFrame(int frame) {
    if (!textureAtlas || framesPerWidth == 0 || frame < 0 || frame >= TotalFrames) {
        return;
    }
    CurrentFrame = frame;
    // Column and row of the frame: with 8 in a row, frame 10 is column 2, row 1, which is 128
    // pixels right and 64 down from frame 0.
    const Vec2 cell(frame % framesPerWidth, frame / framesPerWidth);
    uv = GetUV(TextureOffset + TextureFrameSize * cell, TextureFrameSize);
    mesh->SetUvs(uv);
}

void Sprite::PlayAnimation(std::string_view name) {
    const auto found = animations.find(name);
    if (found == animations.end() || !found->second) {
        return;
    }
    // Stopping first keeps two animations from driving the quad together, and takes a replay of
    // the current one through off and on.
    StopCurrentAnimation();
    currentAnimation = found->second;
    currentAnimation->SetEnabled(true);
}

void Sprite::StopCurrentAnimation() {
    if (currentAnimation) {
        currentAnimation->SetEnabled(false);
    }
    currentAnimation = nullptr;
}

// A run that ends by itself disables the animation but leaves currentAnimation set, so both are
// checked.
bool Sprite::IsPlayingAnimation() const {
    return currentAnimation && currentAnimation->IsPlaying();
}

void SpriteAnimation::Describe(Fields& fields) {
    fields.Add("Name", Name);
    fields.Add("FromFrame", FromFrame);
    fields.Add("ToFrame", ToFrame);
    fields.Add("Frames", Frames);
    fields.Add("FPS", FPS);
    fields.Add("Loop", Loop);
}

void SpriteAnimation::OnCreated() {
    sprite = GetComponent<Sprite>();
    // With both at 0 the list from the scene stands. Otherwise it is replaced, with both ends
    // included: 3 to 6 gives 3, 4, 5, 6, and 6 to 3 the reverse. Equal ends give a single frame.
    if (FromFrame == 0 && ToFrame == 0) {
        return;
    }
    Frames.clear();
    const int step = ToFrame < FromFrame ? -1 : 1;
    for (int frame = FromFrame; frame != ToFrame + step; frame += step) {
        Frames.push_back(frame);
    }
}

void SpriteAnimation::OnActivated() {
    currentId = 0;
    factor = 1;
}

void SpriteAnimation::Tick() {
    // The test of FPS comes before the division by it. A slow game does not catch up: however much
    // time has passed, one Tick makes one step.
    if (!sprite || Frames.empty() || FPS <= 0 || Time::GameTime() - lastTime < 1.0f / static_cast<float>(FPS)) {
        return;
    }
    lastTime = Time::GameTime();
    // The end is noticed one interval after the last frame was set, so that frame gets its full
    // time before the animation stops or wraps.
    if (currentId < 0 || currentId >= Count(Frames)) {
        if (Loop == LoopType::None) {
            SetEnabled(false);
            return;
        }
        WrapAround();
    }
    sprite->SetFrame(Frames[currentId]);
    currentId += factor;
}

void SpriteAnimation::WrapAround() {
    if (Loop == LoopType::Loop) {
        currentId = 0;
        return;
    }
    factor = -factor;
    // The step has already gone one past the end, so going back two skips a repeat of the end
    // frame. With 3 frames currentId is 3, becomes 1, and the run is 0, 1, 2, 1, 0, 1. The clamp
    // keeps a list of one frame at 0.
    currentId = Clamp(currentId + 2 * factor, 0, Count(Frames) - 1);
}

}  // namespace vallundo
