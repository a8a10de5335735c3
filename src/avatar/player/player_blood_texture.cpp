/*
 * Makes the rider bleed by copying rectangles of a full-blood texture into a mask that his
 * material shows. Initialize prepares the mask and the map of sections still unbled; BleedMember
 * takes sections from that map, and ActivateRect copies their pixels into a working buffer.
 * Nothing is visible until Flush moves the buffer into the texture, which Tick does when something
 * has changed. The map belongs to one rider, but the mask and both buffers are shared by all, so
 * clearing them clears the blood for everyone who shows the mask.
 */
#include "avatar/player/player_blood_texture.h"

#include <array>

#include "avatar/player/player_avatar.h"
#include "core/config_params.h"
#include "engine/base/log.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerBloodTexture);

namespace {

constexpr std::string_view BLOOD_PROPERTY = "_BloodTex";
/// Green with no alpha: the material shows no blood where the mask has none.
constexpr Color32 NO_BLOOD{0, 255, 0, 0};

using Section = PlayerBloodTexture::BloodSection;

// clang-format off
const std::array<Section, 45> SECTIONS{{
    {695, 46, 268, 232, "Head"}, {368, 7, 240, 185, "Head"}, {373, 415, 295, 131, "Head"}, {472, 343, 84, 75, "Head"},
    {331, 203, 167, 143, "Head"}, {512, 208, 171, 144, "Head"}, {677, 283, 280, 260, "Head"},
    {72, 300, 265, 236, "Head"}, {70, 53, 265, 236, "Head"}, {0, 63, 68, 384, "Head_Back"},
    {965, 103, 59, 338, "Head_Back"}, {0, 530, 1024, 175, "Spine_Head"}, {0, 1024, 610, 120, "Hips_Spine"},
    {0, 1135, 305, 250, "Hips_RightUpLeg"}, {305, 1135, 305, 250, "Hips_LeftUpLeg"},
    {305, 1385, 305, 175, "LeftUpLeg"}, {0, 1385, 305, 175, "RightUpLeg"}, {305, 1550, 305, 135, "LeftUpLeg_LeftLeg"},
    {0, 1550, 305, 135, "RightUpLeg_RightLeg"}, {305, 1685, 305, 165, "LeftLeg"}, {0, 1685, 305, 165, "RightLeg"},
    {305, 1840, 305, 150, "LeftLeg"}, {0, 1840, 305, 150, "RightLeg"}, {615, 1030, 410, 330, "LeftLeg"},
    {680, 1360, 350, 175, "LeftLeg"}, {610, 1540, 410, 330, "RightLeg"}, {675, 1875, 350, 175, "RightLeg"},
    {1024, 310, 1024, 35, "Hips_Spine"}, {1680, 0, 370, 315, "Spine"}, {1180, 0, 305, 310, "Spine"},
    {1490, 150, 180, 145, "Spine"}, {1024, 160, 150, 150, "Spine"}, {1024, 0, 150, 160, "Spine_LeftArm"},
    {1500, 0, 175, 145, "Spine_RightArm"}, {1390, 350, 290, 185, "Spine_Head"}, {1687, 350, 361, 40, "Spine_RightArm"},
    {1687, 390, 361, 96, "RightArm"}, {1687, 480, 361, 55, "RightArm_RightForeArm"},
    {1024, 350, 362, 41, "Spine_LeftArm"}, {1024, 385, 361, 110, "LeftArm"}, {1024, 488, 361, 50, "LeftArm_LeftForeArm"},
    {1580, 538, 391, 135, "LeftArm_LeftForeArm"}, {1580, 663, 364, 360, "LeftForeArm"},
    {1100, 538, 391, 135, "RightArm_RightForeArm"}, {1100, 663, 364, 360, "RightForeArm"},
}};
// clang-format on

/// What every rider shares for the life of the process: the mask, and the pixels it is made from.
struct SharedMask {
    std::shared_ptr<Texture> blittedBlood;  ///< The mask that the material shows.
    // The blood shown so far: ActivateRect writes here, and Flush copies the whole of it to the
    // mask.
    std::vector<Color32> dstPixels;
    // The full-blood texture's pixels, matched to dstPixels index by index.
    std::vector<Color32> sourcePixels;
};

SharedMask& Shared() {
    static SharedMask mask;
    return mask;
}

// An underscore marks the joint names in SECTIONS, such as Hips_Spine, which BleedMember treats
// differently from single members. A new table name with one gets the joint's behaviour.
bool IsJoint(std::string_view member) {
    return member.find('_') != std::string_view::npos;
}

void SetMask(Material& material, std::shared_ptr<Texture> mask) {
    if (material.HasProperty(BLOOD_PROPERTY)) {
        material.SetTexture(BLOOD_PROPERTY, std::move(mask));
    }
}

}  // namespace

void PlayerBloodTexture::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("bloodTexture", bloodTexture);
}

// Null until a rider who can bleed has been initialized.
const std::shared_ptr<Texture>& PlayerBloodTexture::Mask() {
    return Shared().blittedBlood;
}

// Before Initialize has stored the player, the one on the same object is used, so that Reset can
// work without it.
PlayerAvatar* PlayerBloodTexture::CurrentPlayer() const {
    return player ? player.Get() : GetComponent<PlayerAvatar>();
}

void PlayerBloodTexture::Initialize(PlayerAvatar& avatar) {
    player = &avatar;
    const bool bodyBleeds = ConfigParams::Instance()->useGore && avatar.canBleed;
    if (bodyBleeds && !bloodTexture) {
        // Without the full-blood texture there is nothing to bleed with.
        Log::Error("Blood texture not found");
    }
    if (bodyBleeds && bloodTexture) {
        // Set up already, unless the body was rebuilt with a material of its own, which needs the mask too.
        if (playerMaterial && playerMaterial == avatar.playerMaterial && canBleed) {
            return;
        }
        // From here on everything starts afresh: the buffer is blanked and all sections become
        // available again. The early return above is what keeps a repeated call from wiping the
        // blood in the middle of a run.
        canBleed = true;
        playerMaterial = avatar.playerMaterial;
        SharedMask& shared = Shared();
        const std::size_t size = static_cast<std::size_t>(bloodTexture->Width() * bloodTexture->Height());
        // A new texture is made only when the size differs; otherwise materials that already show
        // the mask keep the same one.
        if (!shared.blittedBlood || shared.blittedBlood->Width() != bloodTexture->Width() ||
            shared.blittedBlood->Height() != bloodTexture->Height()) {
            shared.blittedBlood = std::make_shared<Texture>(bloodTexture->Width(), bloodTexture->Height());
            shared.blittedBlood->Name = "BloodMask";
        }
        shared.sourcePixels.assign(bloodTexture->Pixels().begin(), bloodTexture->Pixels().end());
        shared.dstPixels.assign(size, Color32{});
        BuildMemberMap();
        // Uploads the blank buffer before the material gets the mask, so that no blood from an
        // earlier use appears.
        Flush();
        if (playerMaterial) {
            SetMask(*playerMaterial, shared.blittedBlood);
        }
        return;
    }
    canBleed = false;
    playerMaterial = avatar.playerMaterial;
    if (playerMaterial) {
        // The material still needs a mask when nothing may bleed, so it gets a single pixel of its
        // own and the shared one stays untouched.
        SetMask(*playerMaterial, std::make_shared<Texture>(1, 1, NO_BLOOD));
    }
}

void PlayerBloodTexture::BuildMemberMap() {
    coordinateMap.clear();
    const int width = bloodTexture->Width();
    const int height = bloodTexture->Height();
    for (const Section& section : SECTIONS) {
        // Copies, scaled to this texture's pixels, so that the table itself is never scaled twice.
        Section scaled = section;
        // Multiplies before dividing, so that rounding comes only at the end. On a texture half as
        // wide as SECTION_UNITS, an x of 695 becomes 347.
        scaled.x = section.x * width / SECTION_UNITS;
        scaled.y = section.y * height / SECTION_UNITS;
        scaled.w = section.w * width / SECTION_UNITS;
        scaled.h = section.h * height / SECTION_UNITS;
        coordinateMap[section.name].push_back(scaled);
    }
}

void PlayerBloodTexture::Reset() {
    PlayerAvatar* avatar = CurrentPlayer();
    // Compared with what Initialize would choose, so that gore switched off between runs clears the mask, and a body
    // that cannot bleed is not set up again at every reset.
    if (avatar != nullptr && canBleed != (ConfigParams::Instance()->useGore && avatar->canBleed && bloodTexture)) {
        Initialize(*avatar);
    }
    // The map may still be full from a time when the rider could bleed, so canBleed has to be
    // tested as well.
    if (coordinateMap.empty() || !canBleed) {
        return;
    }
    // Brings back the sections that BleedMember has used up; the buffer is blanked along with it
    // so that map and mask agree.
    BuildMemberMap();
    std::ranges::fill(Shared().dstPixels, Color32{});
    Flush();
}

int PlayerBloodTexture::SectionsLeft(const std::string& member) const {
    const auto found = coordinateMap.find(member);
    // An unknown name gives 0, just as a member with no sections left does.
    return found != coordinateMap.end() ? static_cast<int>(found->second.size()) : 0;
}

void PlayerBloodTexture::BleedMember(const std::string& member) {
    if (!canBleed) {
        return;
    }
    const auto found = coordinateMap.find(member);
    if (found == coordinateMap.end() || found->second.empty()) {
        return;
    }
    std::vector<Section>& left = found->second;
    // A joint bleeds all at once: both Head_Back sections appear at the first hit, and later hits
    // find none. A single member loses one random section a hit, so Head, with nine in the table,
    // takes nine hits to cover.
    if (IsJoint(member)) {
        for (const Section& section : left) {
            ActivateSection(section);
        }
        left.clear();
        return;
    }
    const auto pick = static_cast<std::size_t>(Random().Range(0, static_cast<int>(left.size())));
    // Must come before the erase, which invalidates the reference to this section.
    ActivateSection(left[pick]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
}

void PlayerBloodTexture::ActivateSection(const BloodSection& section) {
    // The table counts rows from the top, the pixels from the bottom.
    const int sourceHeight = bloodTexture ? bloodTexture->Height() : 0;
    // Subtracting the height as well gives the section's lowest row. With a texture 2048 high, y
    // 46 and h 232 start at row 2048 - 46 - 232 = 1770.
    ActivateRect(section.x, sourceHeight - section.y - section.h, section.w, section.h, false);
}

void PlayerBloodTexture::ActivateRect(int x, int y, int w, int h, bool flushNow) {
    SharedMask& shared = Shared();
    if (!shared.blittedBlood) {
        return;
    }
    const int width = shared.blittedBlood->Width();
    const int height = shared.blittedBlood->Height();
    // The position is clamped before the extent, which is then limited to the space left. In a
    // mask 1024 wide, x 965 with w 100 is cut to 59, so a row's copy cannot run on into the next
    // row.
    y = Clamp(y, 0, height);
    h = Clamp(h, 0, height - y);
    x = Clamp(x, 0, width);
    w = Clamp(w, 0, width - x);
    // The same index is used in both buffers, so nothing is copied unless they are equally long.
    if (shared.sourcePixels.size() == shared.dstPixels.size()) {
        for (int row = y; row < y + h; ++row) {
            const auto start = static_cast<std::ptrdiff_t>(row * width + x);
            std::copy_n(shared.sourcePixels.begin() + start, w, shared.dstPixels.begin() + start);
        }
    }
    if (flushNow) {
        Flush();
    } else {
        // Left for Tick, so that several sections bled in one frame cost a single upload.
        dirty = true;
    }
}

void PlayerBloodTexture::Flush() {
    SharedMask& shared = Shared();
    if (!shared.blittedBlood) {
        return;
    }
    const std::span<Color32> pixels = shared.blittedBlood->EditPixels();
    // A mask of another size is left as it is, since the copy would not fit it.
    if (pixels.size() == shared.dstPixels.size()) {
        std::ranges::copy(shared.dstPixels, pixels.begin());
    }
    dirty = false;
}

void PlayerBloodTexture::TestAllSections() {
    for (const Section& section : SECTIONS) {
        // Works on the table instead of coordinateMap, so the sections still open to BleedMember
        // are not used up.
        Section scaled = section;
        if (bloodTexture) {
            scaled.x = section.x * bloodTexture->Width() / SECTION_UNITS;
            scaled.y = section.y * bloodTexture->Height() / SECTION_UNITS;
            scaled.w = section.w * bloodTexture->Width() / SECTION_UNITS;
            scaled.h = section.h * bloodTexture->Height() / SECTION_UNITS;
        }
        ActivateSection(scaled);
    }
    // Flushes at once instead of waiting for Tick, which uploads only while canBleed is set.
    Flush();
}

void PlayerBloodTexture::Tick() {
    if (dirty && canBleed) {
        Flush();
    }
}

}  // namespace vallundo
