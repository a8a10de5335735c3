#pragma once

#include <array>

#include "engine/base/enum_names.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Material;
class Mesh;
class SpriteAnimation;
class Texture;

/// One frame of a texture atlas on a quad of its own making. Frames run left to right, then down.
class Sprite final : public Component {
public:
    std::shared_ptr<Material> ImageMaterial;  ///< Its main texture is the atlas.
    Vec2 TextureOffset;                       ///< Pixels from the atlas's top left to that of frame 0.
    Vec2 TextureFrameSize;                    ///< Pixels; 0 is the atlas's whole width or height.
    Vec2 ObjectSize;                          ///< The quad's, in local units.
    bool InvertHorizontalUV = false;
    bool InvertVerticalUV = false;
    bool InvertHorizontalUVRnd = false;  ///< These two toss a coin for the two above.
    bool InvertVerticalUVRnd = false;
    int CurrentFrame = 0;
    int TotalFrames = 0;      ///< 0 for as many as the atlas holds.
    std::string PlayOnStart;  ///< The name of a SpriteAnimation on this object.

    void Describe(Fields& fields) override;

    /// A frame that there is not is ignored.
    void SetFrame(int frame);
    /// Top left, top right, bottom left, bottom right of a part of the atlas, given in pixels. Without an atlas, the
    /// quad's present coordinates.
    std::array<Vec2, 4> GetUV(Vec2 offset, Vec2 frameSize) const;

    /// An unknown name is ignored.
    void PlayAnimation(std::string_view name);
    void StopCurrentAnimation();
    bool IsPlayingAnimation() const;

private:
    void OnCreated() override;
    void CreateMesh();
    Vec2 AtlasSize() const;
    Vec2 OrWholeAtlas(Vec2 frameSize) const;

    std::shared_ptr<Texture> textureAtlas;
    std::shared_ptr<Mesh> mesh;
    int framesPerWidth = 0;
    std::array<Vec2, 4> uv{};  ///< The quad's corners, in the order of GetUV.
    TextMap<Ref<SpriteAnimation>> animations;
    Ref<SpriteAnimation> currentAnimation;
};

/// Steps the Sprite on its object through frames, at most one in each of the game's. It plays while it is enabled.
class SpriteAnimation final : public Component {
public:
    enum class LoopType { None, Loop, PingPong };

    std::string Name = "Animation";
    int FromFrame = 0;  ///< Unless both are 0, these two fill Frames; they may count down.
    int ToFrame = 0;
    std::vector<int> Frames;
    int FPS = 30;
    LoopType Loop = LoopType::None;

    void Describe(Fields& fields) override;

    bool IsPlaying() const { return Enabled(); }

private:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;
    /// After a step off either end of Frames.
    void WrapAround();

    Ref<Sprite> sprite;
    float lastTime = 0.0f;
    int currentId = 0;  ///< In Frames.
    int factor = 1;     ///< -1 on the way back.
};

ENUM_NAMES(SpriteAnimation::LoopType, {None, "None"}, {Loop, "Loop"}, {PingPong, "PingPong"});

}  // namespace vallundo
