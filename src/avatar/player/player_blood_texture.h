#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Material;
class PlayerAvatar;
class Texture;

/// Blood that shows on the rider's body bit by bit. The character material reads a mask from "_BloodTex": it starts
/// clear, and each time a member bleeds one of its rectangles (or, at a joint, all of them at once) is copied into
/// it from the full-blood texture. Without gore, or on a body that cannot bleed, the mask is one pixel of no blood.
class PlayerBloodTexture final : public Component {
public:
    /// A rectangle of the body's texture, from its top left, in units of a 2048 square.
    struct BloodSection {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        std::string name;  ///< A member, or the joint between two ("Spine_Head").
    };

    static constexpr int SECTION_UNITS = 2048;

    std::shared_ptr<Texture> bloodTexture;  ///< The full-blood texture.

    void Describe(Fields& fields) override;

    /// Also after the body is rebuilt.
    void Initialize(PlayerAvatar& player);
    /// Every member can bleed again, on a clear mask.
    void Reset();

    /// A member bleeds one more of its rectangles; a joint all that are left.
    void BleedMember(const std::string& member);
    void ActivateSection(const BloodSection& section);
    /// Pixels of the mask from its bottom left; held to the mask.
    void ActivateRect(int x, int y, int w, int h, bool flushNow);
    void Flush();
    /// A developer's look at the whole of it.
    void TestAllSections();

    bool CanBleed() const { return canBleed; }
    /// Rectangles of the member that have not bled yet.
    int SectionsLeft(const std::string& member) const;
    /// The mask that the material shows; shared by every rider.
    static const std::shared_ptr<Texture>& Mask();

private:
    void Tick() override;

    void BuildMemberMap();
    PlayerAvatar* CurrentPlayer() const;

    std::shared_ptr<Material> playerMaterial;
    std::map<std::string, std::vector<BloodSection>, std::less<>> coordinateMap;
    bool dirty = false;
    bool canBleed = false;
    Ref<PlayerAvatar> player;
};

}  // namespace vallundo
