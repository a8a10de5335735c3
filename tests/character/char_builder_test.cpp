/*
 * Checks the building of riders, ghosts and menu figures from the shop's selection, and the
 * lookups that CharHelper offers for the player. CharBuilder takes the template names and skins
 * from the shop's current items or from a ghost's description, puts the parts on an avatar and
 * gives them their materials. Several tests change a shop item or a template before a build, and
 * so steer the builder through that shared data rather than through arguments. Much of the rest
 * concerns sharing: which figures wear the same material, and which must have a copy that others
 * cannot change. The CharHelper tests cover the answers before, during and after the player's
 * life.
 */
#include "character/char_builder.h"

#include "avatar/action_code.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_state_machine.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_dummy.h"
#include "challenges/ghosts/ghost_avatar.h"
#include "challenges/ghosts/ghost_avatar_description.h"
#include "character/accessory_manager.h"
#include "character/avatar_parts.h"
#include "character/char_helper.h"
#include "character/effects/player_avatar_effects.h"
#include "character/ragdoll/avatar_ragdoll.h"
#include "engine/animation/animator_graph.h"
#include "engine/physics/character_controller.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "shop/catalog/item_info.h"
#include "shop/shop.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

class CharBuilderTest : public EngineTest {
protected:
    CharBuilderTest() {
        SceneObject& managers = CreateObject("Characters");
        // The object stays inactive until both components are on it, so the accessory manager and
        // the builder's settings are in place when it is switched on.
        managers.SetActive(false);
        managers.AddComponent<AccessoryManager>();
        // The callback fills in the shaders as part of adding the component, before the builder
        // can be used.
        builder = &managers.AddComponent<CharBuilder>([](CharBuilder& added) {
            added.shaderParameters = {{Shader::Load("Character"), Shader::Load("CharacterGore"), Quality::LOW}};
            added.fallbackShader = Shader::Load("Character");
        });
        managers.SetActive(true);
    }

    // The path is followed step by step from the component's own object, and null comes back if a
    // step is missing. FindDeep is used where the depth is unknown.
    static Transform* Below(const Component& component, std::string_view path) {
        return component.GetTransform().Find(path);
    }

    CharBuilder* builder = nullptr;
};

TEST_F(CharBuilderTest, BuildsTheRiderWithHisGearInPlace) {
    // Null asks for a new avatar; handing over an existing one, as the later tests do, rebuilds
    // that one.
    PlayerAvatar* player = builder->BuildPlayer(nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Object().Name(), "Player");
    EXPECT_EQ(player->Object().Tag(), "Player");
    EXPECT_EQ(player->Object().Layer(), *LayerNamed("Player"));

    const Transform* body = Below(*player, "Body");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->LocalPosition().y, -0.9f);
    const Transform* head = body->Find("Character1_Reference/Character1_Hips/Character1_Spine/Character1_Head/Head");
    ASSERT_NE(head, nullptr) << "the head sits on the head bone";
    const Transform* board = body->FindDeep("Snowboard");
    ASSERT_NE(board, nullptr);
    // The board hangs on a foot bone and not on the body's root, so it follows the foot's
    // animation.
    EXPECT_EQ(board->Parent()->Object().Name(), "Character1_RightFoot");
    EXPECT_EQ(player->avatarSnowboardTransform.Get(), board);
    EXPECT_NE(board->Find("fxContainer"), nullptr) << "the effects ride under the board";
    ASSERT_TRUE(player->fxContainer);
    EXPECT_EQ(player->fxContainer->avatar.Get(), player);

    ASSERT_TRUE(player->FlyingHangingTransform);
    EXPECT_EQ(player->FlyingHangingTransform->Parent(), &player->GetTransform());
    ASSERT_TRUE(player->shadow);
    EXPECT_EQ(player->shadow->Parent(), &body->Object());
    EXPECT_TRUE(player->avatarDeadTransformToFollow) << "the ragdoll's spine";
    const Transform* ragdoll = Below(*player, "Ragdoll");
    // The ragdoll must be found directly under the avatar, beside the body, and switched off while
    // the rider is alive.
    ASSERT_NE(ragdoll, nullptr) << "the ragdoll leaves the body for the avatar";
    EXPECT_FALSE(ragdoll->Object().ActiveSelf());

    // Every part wears the one character material, with the rider's own texture.
    const std::shared_ptr<Material> material = player->playerMaterial;
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Name, "Character Material");
    EXPECT_EQ(material->MainTexture()->Name, "Pimo");
    // The pointers are compared, so the face has to share the very same material and not an equal
    // copy.
    EXPECT_EQ(head->Find("Face")->Object().GetComponent<Renderer>()->SharedMaterial(), material);

    // Once built, the layout components and the bind points go.
    RunFrames(1);
    // A frame has passed since the build, which gives deferred removal time to happen. The body
    // and head pointers taken before it remain usable, because their objects stay and merely lose
    // components and bind points.
    EXPECT_EQ(body->Object().GetComponent<AvatarBody>(), nullptr);
    EXPECT_EQ(head->Object().GetComponent<AvatarHead>(), nullptr);
    EXPECT_EQ(body->FindDeep("SnowboardBindPoint"), nullptr);
    EXPECT_EQ(head->Find("HatBindPoint"), nullptr);
}

TEST_F(CharBuilderTest, ARebuildKeepsTheAvatarAndRenewsItsParts) {
    PlayerAvatar* player = builder->BuildPlayer(nullptr);
    ASSERT_NE(player, nullptr);
    const Ref<AvatarFlags> flags = player->GetFlags();
    // A Ref turns false when its object is destroyed, so it can be asked after the rebuild, when a
    // plain pointer would dangle.
    const Ref<SceneObject> oldBody = &Below(*player, "Body")->Object();

    EXPECT_EQ(builder->BuildPlayer(player), player);
    EXPECT_FALSE(oldBody);
    EXPECT_EQ(player->GetFlags(), flags.Get());
    ASSERT_NE(Below(*player, "Body"), nullptr);
    // Counting the children catches leftovers that a search by name would miss, such as a second
    // ragdoll or hanging point from the first build.
    EXPECT_EQ(player->GetTransform().Children().size(), 3u) << "a body, its ragdoll and a hanging point, no more";
}

TEST_F(CharBuilderTest, AMissingBodyOrBoardLeavesTheRiderAsHeWas) {
    PlayerAvatar* player = builder->BuildPlayer(nullptr);
    ASSERT_NE(player, nullptr);
    const Ref<SceneObject> body = &Below(*player, "Body")->Object();

    // The item belongs to the shop, so the changed name is what the next build reads, and it must
    // be set back before a later build can succeed.
    Shop::Instance()->GetCurrentCharacter()->Template = "Nobody";
    EXPECT_EQ(builder->BuildPlayer(player), player);
    EXPECT_THAT(TakeErrors(), HasSubstr("Failed to build character"));
    // Destruction may wait for the end of a frame, so the body is checked only after one has run.
    RunFrames(1);
    EXPECT_TRUE(body) << "a failed rebuild throws nothing away";

    // A first build without a board still answers the bare avatar.
    Shop::Instance()->GetCurrentCharacter()->Template = "Pimo";
    Shop::Instance()->GetCurrentSnowboard()->Template = "Nowhere";
    PlayerAvatar* bare = builder->BuildPlayer(nullptr);
    EXPECT_THAT(TakeErrors(), HasSubstr("Failed to build character"));
    // The avatar is made even though its parts fail. Callers therefore get a valid pointer without
    // a Body below it and cannot take the pointer alone as proof of a complete rider.
    ASSERT_NE(bare, nullptr);
    EXPECT_NE(bare, player);
    EXPECT_EQ(Below(*bare, "Body"), nullptr);
}

TEST_F(CharBuilderTest, AScarfIsTiedOnAndItsSkinWornOnce) {
    constexpr int CANDY_SCARF = 4301;
    const std::shared_ptr<GearInfo> scarf = Shop::Instance()->GetCurrentScarf();
    ASSERT_TRUE(scarf) << "the first session wears the scarf";
    // The name carries a skin after the underscore: the model is still called Scarf, and Tiger
    // names the texture that its material gets.
    scarf->Template = "Scarf_Tiger";
    PlayerAvatar* player = builder->BuildPlayer(nullptr);
    ASSERT_NE(player, nullptr);
    const Transform* knot = Below(*player, "Body")->FindDeep("Scarf");
    ASSERT_NE(knot, nullptr);
    EXPECT_EQ(knot->Parent()->Object().Name(), "Character1_Spine");
    const std::shared_ptr<Material> worn = knot->Find("ScarfMesh")->Object().GetComponent<Renderer>()->SharedMaterial();
    EXPECT_EQ(worn->MainTexture()->Name, "Tiger");

    // A material is reskinned only once, and sources share their copy.
    CharBuilder::RecursiveReskin(knot->Object().GetTransform(), Texture::Load("Character/Skin/Candy"), false);
    // The second reskin asks for Candy, yet the scarf already wears a reskinned copy, so both the
    // material and its texture must stay as they were.
    EXPECT_EQ(knot->Find("ScarfMesh")->Object().GetComponent<Renderer>()->SharedMaterial(), worn);
    EXPECT_EQ(worn->MainTexture()->Name, "Tiger");

    // A ghost in the same scarf with another skin wears its own copy and leaves the rider's alone.
    GhostAvatarDescription description;
    description.characterId = Shop::Instance()->GetCurrentCharacter()->Id;
    description.snowboard = Shop::Instance()->GetCurrentSnowboard()->Id;
    // The ghost gets its scarf by item ID and not from the rider's selection, which still says
    // Tiger.
    description.scarf = CANDY_SCARF;
    GhostAvatar* ghost = builder->BuildGhost(description);
    ASSERT_NE(ghost, nullptr);
    const Transform* ghostKnot = Below(*ghost, "Body")->FindDeep("Scarf");
    ASSERT_NE(ghostKnot, nullptr);
    const Renderer& ghostScarf = *ghostKnot->Find("ScarfMesh")->Object().GetComponent<Renderer>();
    EXPECT_EQ(ghostScarf.SharedMaterial()->MainTexture()->Name, "Candy");
    // Were the copy shared by model alone, the ghost's Candy would have shown up on the rider as
    // well.
    EXPECT_EQ(worn->MainTexture()->Name, "Tiger");
}

TEST_F(CharBuilderTest, AHatSitsOnItsBindPointAndHidesWhatItWouldCut) {
    // The tag alone does not make an item wearable gear, so the first one that really is a
    // GearInfo is equipped. The assertion after the loop catches a catalog without one.
    for (const std::shared_ptr<ItemInfo>& item : Shop::Instance()->GetItemsByTag("Hat")) {
        if (std::dynamic_pointer_cast<GearInfo>(item)) {
            Shop::Instance()->Equip(*item);
            break;
        }
    }
    ASSERT_TRUE(Shop::Instance()->GetCurrentHat());
    PlayerAvatar* player = builder->BuildPlayer(nullptr);
    ASSERT_NE(player, nullptr);
    const Transform* head = Below(*player, "Body")->FindDeep("Head");
    // The worn hat keeps the name of its template, which is how it is found under the head.
    const Transform* worn = head->FindDeep(Shop::Instance()->GetCurrentHat()->Template);
    ASSERT_NE(worn, nullptr);
    // The bind point supplies the place, but the hat is hung on the neck. It has to be, since the
    // bind points are removed after a build.
    EXPECT_EQ(worn->Parent(), head->Find("Neck")) << "it moves with the neck";
    EXPECT_NEAR(worn->LocalPosition().y, 0.46f, 1e-4f) << "the head's hat bind point";
    // The head's own headwear is switched off rather than removed, so it is still found by name.
    EXPECT_FALSE(head->Find("Headwear")->Object().ActiveSelf());

    // A ghost in the same hat wears a material of its own, which the lighting of the rider's leaves alone.
    GhostAvatarDescription description;
    description.characterId = Shop::Instance()->GetCurrentCharacter()->Id;
    description.snowboard = Shop::Instance()->GetCurrentSnowboard()->Id;
    description.hat = Shop::Instance()->GetCurrentHat()->Id;
    GhostAvatar* ghost = builder->BuildGhost(description);
    ASSERT_NE(ghost, nullptr);
    // The ghost's hat comes from the same template and so has the same name; the search starts at
    // the ghost's body to keep the two apart.
    const Transform* ghostsHat = Below(*ghost, "Body")->FindDeep(worn->Object().Name());
    ASSERT_NE(ghostsHat, nullptr);
    const auto material = [](const Transform& hat) {
        return hat.Object().GetComponentInChildren<Renderer>()->SharedMaterial();
    };
    // The pointers must differ, since a shared material would carry a change for one figure over
    // to the other.
    EXPECT_NE(material(*ghostsHat), material(*worn));
}

TEST_F(CharBuilderTest, TheMenuFigureIsAlwaysPimoHatlessOnTheOuthouseWhileTheFilmsHeroWearsTheSelectedGear) {
    // A hat is equipped first so that the menu figure's bare head below follows from the menu's
    // rule and not from an empty selection.
    for (const std::shared_ptr<ItemInfo>& item : Shop::Instance()->GetItemsByTag("Hat")) {
        if (std::dynamic_pointer_cast<GearInfo>(item)) {
            Shop::Instance()->Equip(*item);
            break;
        }
    }
    builder->introBodyController = AnimatorGraph::Load("Animators/IntroductionBody");
    builder->mainMenuBodyController = builder->introBodyController;
    PlayerDummy& hero = *builder->BuildIntroductionPlayer(false);
    EXPECT_EQ(hero.Object().Name(), "Dummy Player");
    EXPECT_TRUE(hero.hat && hero.head && hero.snowboard && hero.scarf);
    ASSERT_TRUE(hero.body);
    // No frame has run since the build, so the ragdoll must be gone at once and not by the end of
    // the frame.
    EXPECT_EQ(hero.body->GetTransform().FindDeep("Ragdoll"), nullptr) << "a figure cannot fall, from its first frame";

    // A board that the menu does not show cannot stop its figure.
    Shop::Instance()->GetCurrentSnowboard()->Template = "Nowhere";
    // The film's hero does wear the selected board, so its missing template makes his build fail:
    // the dummy is still returned, but without a body.
    EXPECT_FALSE(builder->BuildIntroductionPlayer(false)->body);
    EXPECT_THAT(TakeErrors(), HasSubstr("Failed to build dummy character"));
    // The selected board is still the unusable one here, so the figure's board has to come from
    // elsewhere than the selection.
    const PlayerDummy& figure = *builder->BuildMainMenuPlayer(true, false);
    EXPECT_TRUE(figure.snowboard && figure.head && figure.scarf);
    EXPECT_FALSE(figure.hat);
    // Built before any rider, the shared material comes with a clean blood texture.
    const Renderer* skin = figure.body->GetTransform().FindDeep("BodyMesh")->Object().GetComponent<Renderer>();
    const std::shared_ptr<Texture> blood = skin->SharedMaterial()->GetTexture("_BloodTex");
    ASSERT_TRUE(blood);
    // The texture is a single pixel wide, so it holds no pattern of its own until a rider's blood
    // is drawn.
    EXPECT_EQ(blood->Width(), 1);

    // A loose head shares the figures' material, or wears a copy of it when asked.
    const auto headMaterial = [this](bool cloneMaterial) {
        // The last argument decides about the material: false keeps the one that the figures
        // share, true gives the head its own.
        const AvatarHead* head = builder->BuildPlayerHead(nullptr, nullptr, true, cloneMaterial);
        return head->Object().GetComponentInChildren<Renderer>()->SharedMaterial();
    };
    EXPECT_EQ(headMaterial(false), skin->SharedMaterial());
    EXPECT_NE(headMaterial(true), skin->SharedMaterial());
}

TEST_F(CharBuilderTest, AGhostGetsARagdollOfItsOwnAndItsSnowSpray) {
    GhostAvatarDescription description;
    description.characterId = Shop::Instance()->GetCurrentCharacter()->Id;
    description.snowboard = Shop::Instance()->GetCurrentSnowboard()->Id;
    GhostAvatar* ghost = builder->BuildGhost(description);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->Object().Layer(), *LayerNamed("Ghost"));
    ASSERT_TRUE(ghost->fxContainer);
    EXPECT_EQ(ghost->fxContainer->avatar.Get(), ghost);
    const AvatarRagdoll* ragdoll = ghost->GetComponent<AvatarRagdoll>();
    ASSERT_TRUE(ragdoll && ragdoll->avatarRagdollSceneObject && ragdoll->avatarRagdollSkeletonRootTransform);
    // The layers differ on purpose: the avatar is on Ghost while its ragdoll's bones are on
    // Ragdoll, so the two can collide with different things.
    const Transform* hips = ragdoll->avatarRagdollSkeletonRootTransform->FindDeep("Character1_Hips");
    EXPECT_EQ(hips->Object().Layer(), *LayerNamed("Ragdoll")) << "it falls on the track";
    EXPECT_FALSE(ragdoll->avatarRagdollSceneObject->ActiveSelf());

    // A ghost of no known character comes bare, with no body to fall as, and both the look and the build say so.
    description.characterId = Shop::Instance()->GetCurrentSnowboard()->Id;
    // The description now carries a board's ID where a character's belongs. The ID exists in the
    // shop, which makes this a case of the wrong kind of item and not of an unknown number.
    GhostAvatar* bare = builder->BuildGhost(description);
    ASSERT_NE(bare, nullptr);
    EXPECT_NE(bare, ghost);
    EXPECT_TRUE(bare->GetTransform().Children().empty());
    EXPECT_FALSE(bare->GetComponent<AvatarRagdoll>()->avatarRagdollSceneObject);
    // Taking the errors also empties them, so the text is kept in a variable and searched twice.
    const std::string errors = TakeErrors();
    EXPECT_THAT(errors, HasSubstr("The ghost's base template is missing"));
    EXPECT_THAT(errors, HasSubstr("Failed to build character"));
}

TEST_F(CharBuilderTest, AGhostsGearWearsItsSkinOrElseItsItemsBaseTexture) {
    struct Case {
        std::string_view gear;
        int id;
        bool hasTemplate;
        std::string_view skin;  // empty: none
    };
    // The first two rows show the order of choice: a skin part in the item gives Candy, and
    // without one the item's base texture, Basic, is used. A hat without a skin part has no such
    // fallback and keeps its template with no skin at all.
    const Case cases[] = {
        {"a board without a skin part", 4000, true, "Basic"},
        {"a scarf with a skin part", 4301, true, "Candy"},
        {"a hat, for which there is no base texture", 4200, true, ""},
        {"a character's id, which names no gear", Shop::Instance()->GetCurrentCharacter()->Id, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gear);
        GhostAvatarDescription description;
        description.characterId = Shop::Instance()->GetCurrentCharacter()->Id;
        // The same ID goes into all three slots, and the item's tag below picks the slot to look
        // at. This lets one loop cover every kind of gear.
        description.snowboard = c.id;
        description.scarf = c.id;
        description.hat = c.id;
        const CharacterCustomization look = builder->GetGhostCharacterCustomization(description);
        const std::shared_ptr<GearInfo> gear = std::dynamic_pointer_cast<GearInfo>(Shop::Instance()->GetItem(c.id));
        // A character is no GearInfo, so the cast gives null and the tag is empty. The choice
        // below then falls through to the hat's slot, which must hold neither template nor skin.
        const std::string tag = gear ? gear->Tag : "";
        SceneObject* const gearTemplate = tag == "Snowboard" ? look.snowboardTemplate
                                          : tag == "Scarf"   ? look.scarfTemplate
                                                             : look.hatTemplate;
        const std::shared_ptr<Texture> skin = tag == "Snowboard" ? look.snowboardSkin
                                              : tag == "Scarf"   ? look.scarfSkin
                                                                 : look.hatSkin;
        EXPECT_EQ(gearTemplate != nullptr, c.hasTemplate);
        EXPECT_EQ(skin ? skin->Name : "", c.skin);
    }
}

TEST_F(CharBuilderTest, AGhostIsShownTaggedAndReadyWhateverItsTemplatesLeftOff) {
    GhostAvatarDescription description;
    description.characterId = Shop::Instance()->GetCurrentCharacter()->Id;
    description.snowboard = Shop::Instance()->GetCurrentSnowboard()->Id;
    // A body whose mesh is switched off and a base whose controller is slimmer than the rider's.
    const AvatarBody& bodyTemplate =
        *builder->GetGhostCharacterCustomization(description).bodyTemplate->GetComponent<AvatarBody>();
    SceneObject& meshTemplate = bodyTemplate.bodyMesh->Object();
    Renderer& meshRenderer = *meshTemplate.GetComponent<Renderer>();
    CharacterController& controllerTemplate =
        *CharBuilder::TemplateAt("Character/Ghost_Base")->GetComponent<CharacterController>();
    // The templates are shared with later builds, so their settings are saved before they are
    // changed.
    const bool rendered = meshRenderer.Enabled();
    const bool active = meshTemplate.ActiveSelf();
    const float radius = controllerTemplate.Radius();
    meshRenderer.SetEnabled(false);
    meshTemplate.SetActive(false);
    controllerTemplate.SetRadius(0.4f);
    GhostAvatar* ghost = builder->BuildGhost(description);
    // The settings go back right after the build and before the assertion, which would leave the
    // test on failure and keep the templates altered for those that follow.
    meshRenderer.SetEnabled(rendered);
    meshTemplate.SetActive(active);
    controllerTemplate.SetRadius(radius);
    ASSERT_NE(ghost, nullptr);
    const Transform* mesh = Below(*ghost, "Body")->FindDeep(meshTemplate.Name());
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->Object().ActiveSelf());
    // Both switches are checked, since a mesh stays unseen if either its object or its renderer is
    // off.
    EXPECT_TRUE(mesh->Object().GetComponent<Renderer>()->Enabled());
    EXPECT_FLOAT_EQ(ghost->GetComponent<CharacterController>()->Radius(), 0.4f) << "the base's controller is kept";
    EXPECT_EQ(ghost->Object().Tag(), "NPC");
    EXPECT_EQ(ghost->Object().Layer(), *LayerNamed("Ghost")) << "yet it meets none of the rider's things";
    // Ready from the build: its machine rides, its ragdoll knows its members; the race's set-up does it again.
    ASSERT_EQ(ghost->GetStateMachine()->GetCurrentState(), ActionCode::SLIDING);
    const AvatarRagdoll& ragdoll = *ghost->GetComponent<AvatarRagdoll>();
    // The count is taken before the second set-up; if the set-up added to the list instead of
    // starting afresh, the members would be registered twice.
    const std::size_t members = ragdoll.Members().size();
    EXPECT_GT(members, 0u);
    ghost->InitGhostAvatar(description, nullptr);
    EXPECT_EQ(ragdoll.Members().size(), members);
    EXPECT_EQ(ghost->GetStateMachine()->GetCurrentState(), ActionCode::SLIDING);
    EXPECT_FALSE(ragdoll.avatarRagdollSceneObject->ActiveSelf());

    // A builder asked before its scene has started it loads its fixed templates itself.
    SceneObject& later = CreateObject("Later");
    // The object is never switched on, so the builder has to do its work without having been
    // started.
    later.SetActive(false);
    CharBuilder& unstarted =
        later.AddComponent<CharBuilder>([](CharBuilder& added) { added.fallbackShader = Shader::Load("Character"); });
    GhostAvatar* early = unstarted.BuildGhost(description);
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(early->fxContainer) << "the effects' template";
    EXPECT_NE(Below(*early, "Body")->Find("Shadow"), nullptr) << "the shadow's template";
}

class CharHelperTest : public EngineTest {};

/// In a process that has never seen the run scene.
class CharHelperMenuTest : public EngineTest {
protected:
    CharHelperMenuTest() : EngineTest(false) {}
};

TEST_F(CharHelperMenuTest, AnswersSafelyWithNoHelperAndSaysThatTheSceneLacksIt) {
    EXPECT_EQ(CharHelper::GetAvatar(), nullptr);
    // The message belongs to GetAvatar; taking it here leaves the list empty, so that the check
    // after IsAvailable sees that call alone.
    EXPECT_THAT(TakeErrors(), HasSubstr("Missing Singleton 'CharHelper'"));
    EXPECT_FALSE(CharHelper::IsAvailable());
    EXPECT_EQ(TakeErrors(), "") << "a caller that asks first hears nothing";
}

TEST_F(CharHelperTest, AnswersSafelyWithNoPlayerAround) {
    EXPECT_EQ(CharHelper::GetAvatar(), nullptr);
    EXPECT_EQ(CharHelper::GetAvatarFlags(), nullptr);
    EXPECT_EQ(CharHelper::GetPlayerTransform(), nullptr);
    // Without a player the position falls back to the origin, so callers that must tell the two
    // apart need to ask for availability as well.
    EXPECT_EQ(CharHelper::GetAvatarPosition(), ZERO);
    EXPECT_FALSE(CharHelper::GetAvatarAlive());
    EXPECT_EQ(CharHelper::GetAvatarState(), ActionCode::NONE);
    EXPECT_FALSE(CharHelper::Available());
}

TEST_F(CharHelperTest, BuildsThePlayerAndRemembersWhereHeWas) {
    Spawn(R"({"template": "Run/Characters"})");
    // The first request for the avatar must already find him, with no frame run after the spawn.
    PlayerAvatar* player = CharHelper::GetAvatar();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(CharHelper::Available());
    EXPECT_EQ(CharHelper::GetAvatarFlags(), player->GetFlags());
    EXPECT_EQ(CharHelper::GetPlayerTransform(), &player->GetTransform());

    CharHelper::Instance()->Rebuild();
    // A rebuild renews the parts on the same avatar, so pointers to him stay valid across it.
    EXPECT_EQ(CharHelper::GetAvatar(), player);
    EXPECT_EQ(CharHelper::GetAvatarFlags(), player->GetFlags());

    player->GetTransform().SetPosition({3, 4, 5});
    EXPECT_EQ(CharHelper::GetAvatarPosition(), Vec3(3, 4, 5));
    // No frame runs between the move and the destruction, so the remembered position cannot come
    // from a frame update.
    DestroyImmediate(&player->Object());
    EXPECT_EQ(CharHelper::GetAvatarPosition(), Vec3(3, 4, 5)) << "the last position seen";
    // Once destroyed the player is not built anew on request: the getter goes back to null while
    // his last position remains.
    EXPECT_EQ(CharHelper::GetAvatar(), nullptr);
}

}  // namespace
}  // namespace vallundo
