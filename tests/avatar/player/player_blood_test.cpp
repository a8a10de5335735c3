/*
 * Tests how blood is painted on the player, by counting the pixels of the shared mask that are not
 * fully transparent. Each call to bleed a member uses up some of its sections, and a reset of the
 * player clears the mask and gives the sections back. The gore setting decides at the reset
 * whether the material shows that mask or an empty texture.
 */
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_blood_texture.h"
#include "core/config_params.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class PlayerBloodTest : public EngineTest {
protected:
    PlayerBloodTest() {
        player = Spawn(R"({"template": "Character/Player_Base"})").GetComponent<PlayerAvatar>();
        // The material is assigned before Initialize, because that is when the blood mask is bound
        // to it.
        player->playerMaterial = std::make_shared<Material>(Shader::Load("CharacterGore"));
        player->Initialize();
        player->SetEnabled(false);
        blood = player->Blood();
    }

    static int BloodyPixels() {
        // The mask is static, so this counts the blood of all members together and not of one.
        return static_cast<int>(
            std::ranges::count_if(PlayerBloodTexture::Mask()->Pixels(), [](Color32 pixel) { return pixel.a > 0; }));
    }

    PlayerAvatar* player = nullptr;
    PlayerBloodTexture* blood = nullptr;
};

TEST_F(PlayerBloodTest, AMemberBleedsARectangleAtATimeAJointAllAtOnceUntilTheReset) {
    ASSERT_TRUE(blood->CanBleed());
    EXPECT_EQ(player->playerMaterial->GetTexture("_BloodTex"), PlayerBloodTexture::Mask());
    EXPECT_EQ(BloodyPixels(), 0);

    int before = 0;
    // The head starts with nine sections and each call paints one, so the count must grow nine
    // times. The tenth call below finds none left and changes nothing.
    for (int call = 0; call < 9; ++call) {
        blood->BleedMember("Head");
        RunFrames();
        EXPECT_GT(BloodyPixels(), before) << "call " << call;
        before = BloodyPixels();
    }
    blood->BleedMember("Head");
    RunFrames();
    EXPECT_EQ(BloodyPixels(), before) << "the head has no rectangle left";

    blood->BleedMember("Head_Back");
    // The joint has two sections, and a single call uses up both.
    EXPECT_EQ(blood->SectionsLeft("Head_Back"), 0);

    player->Reset(true, true);
    RunFrames();
    EXPECT_EQ(BloodyPixels(), 0);
    EXPECT_EQ(blood->SectionsLeft("Head"), 9);
    EXPECT_EQ(blood->SectionsLeft("Head_Back"), 2);
}

TEST_F(PlayerBloodTest, WithoutGoreTheMaterialShowsNoBloodAndNothingBleeds) {
    ConfigParams::Instance()->useGore = false;
    // The texture is exchanged during the reset, so the setting has to change before it.
    player->Reset(true, true);
    EXPECT_FALSE(blood->CanBleed());
    const std::shared_ptr<Texture> none = player->playerMaterial->GetTexture("_BloodTex");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Width(), 1);
    EXPECT_EQ(none->Pixel(0, 0).a, 0);
    blood->BleedMember("Head");
    RunFrames();
    EXPECT_EQ(BloodyPixels(), 0);
    ConfigParams::Instance()->useGore = true;
}

}  // namespace
}  // namespace vallundo
