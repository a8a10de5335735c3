/*
 * Builds the real rider with his ragdoll and checks it through death and respawn: the rig itself,
 * the pose it takes over, tearing, blood, stakes and splats. A test chooses the kind of death and
 * the number of tears allowed, enables the ragdoll, and then calls the members directly instead of
 * waiting for the physics to hit them. Disabling the ragdoll must undo it all, so several tests
 * end with that and look again. Gore, the time scale and the impaled state are shared beyond one
 * rider, so they need care between tests.
 */
#include "character/ragdoll/avatar_ragdoll.h"

#include "avatar/avatar_flags.h"
#include "avatar/player/player_avatar.h"
#include "character/accessory_manager.h"
#include "character/char_builder.h"
#include "character/gore/blood_splat.h"
#include "character/ragdoll/avatar_ragdoll_member.h"
#include "core/config_params.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/layers.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "run/pause_manager.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// The real rider, built from the game's templates, with his ragdoll rigged and put away.
class AvatarRagdollTest : public EngineTest {
protected:
    AvatarRagdollTest() {
        SceneObject& managers = CreateObject("Characters");
        // The managers stay off until the shaders are set, so the builder is ready when it becomes
        // active.
        managers.SetActive(false);
        managers.AddComponent<AccessoryManager>();
        CharBuilder& builder = managers.AddComponent<CharBuilder>([](CharBuilder& added) {
            // The single entry is at LOW, so it fits at each quality level and the rider looks the
            // same whatever the setting.
            added.shaderParameters = {{Shader::Load("Character"), Shader::Load("CharacterGore"), Quality::LOW}};
            added.fallbackShader = Shader::Load("Character");
        });
        managers.SetActive(true);
        player = builder.BuildPlayer(nullptr);
        // A failed build leaves both pointers null, which is why the tests first assert that the
        // ragdoll exists.
        ragdoll = player != nullptr ? player->GetComponent<AvatarRagdoll>() : nullptr;
        // With no track under him he would die of the fall at his first step: the tests kill him themselves.
        if (player != nullptr) {
            player->SetEnabled(false);
        }
        RunFrames(1);
    }

    ~AvatarRagdollTest() override {
        // One test turns gore off in the shared configuration, so it is turned on again here, if
        // the configuration still exists.
        if (KX_ConfigParams* config = KX_ConfigParams::Instance()) {
            config->useGore = true;
        }
    }

    // Takes the name without the rig's prefix. The part must exist, because a miss is reported but
    // the result is still dereferenced.
    Transform& Bone(std::string_view part) const {
        Transform* bone = ragdoll->FindRagdollBone(std::string("Character1_") + std::string(part));
        EXPECT_NE(bone, nullptr) << part;
        return *bone;
    }

    AvatarRagdollMember& Member(std::string_view part) const {
        return *Bone(part).Object().GetComponent<AvatarRagdollMember>();
    }

    // The flags come first because enabling the ragdoll acts on them: an explosion tears limbs
    // within that very call. The allowance is the largest number of tears for this death.
    void Die(AvatarDeathType type, int allowance) {
        player->GetFlags()->deathType = type;
        player->GetFlags()->maxDismemberment = allowance;
        ragdoll->EnableRagdoll();
    }

    // Counts the objects that can be seen, so one under a switched-off parent counts as hidden,
    // and so does an empty reference.
    static int Shown(const std::vector<Ref<SceneObject>>& objects) {
        int shown = 0;
        for (const Ref<SceneObject>& object : objects) {
            shown += object && object->ActiveInHierarchy() ? 1 : 0;
        }
        return shown;
    }

    PlayerAvatar* player = nullptr;
    AvatarRagdoll* ragdoll = nullptr;
};

TEST_F(AvatarRagdollTest, RigsFifteenBodiesFourteenJointsAndTenMembers) {
    ASSERT_NE(ragdoll, nullptr);
    const SceneObject& root = ragdoll->avatarRagdollSkeletonRootTransform->Object();
    float mass = 0.0f;
    // The ragdoll is put away at this point, so a search that skipped inactive objects would find
    // nothing.
    const std::vector<RigidBody*> bodies = root.GetComponentsInChildren<RigidBody>(Search::IncludeInactive);
    int boneBodies = 0;
    for (const RigidBody* body : bodies) {
        // The board on the foot has a body of its own, which the prefix keeps out of the count and
        // the mass.
        if (body->Object().Name().starts_with("Character1_")) {
            mass += body->Mass();
            ++boneBodies;
        }
    }
    EXPECT_EQ(boneBodies, 15);
    EXPECT_FLOAT_EQ(mass, 19.0f);
    // One fewer than the bodies: each bone is joined to the one above it, except the first, which
    // has none.
    EXPECT_EQ(root.GetComponentsInChildren<CharacterJoint>(Search::IncludeInactive).size(), 14u);
    const std::vector<AvatarRagdollMember*>& members = ragdoll->Members();
    EXPECT_EQ(members.size(), 10u);
    EXPECT_TRUE(Member("Spine").stretchableBlood);
    EXPECT_TRUE(Member("Head").stretchableBlood);
    EXPECT_FALSE(Member("LeftArm").stretchableBlood);

    // Signed measures once gave both forearm boxes a negative size.
    for (std::string_view forearm : {"LeftForeArm", "RightForeArm"}) {
        const auto* box = Bone(forearm).Find("Collider")->Object().GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << forearm;
        EXPECT_GT(box->Size().x, 0.0f) << forearm;
        EXPECT_GT(box->Size().y, 0.0f) << forearm;
        EXPECT_GT(box->Size().z, 0.0f) << forearm;
    }
    // Knees fold back only; the feet keep the rig's reversed rows, which the joint's layout sorts.
    const auto* knee = Bone("LeftLeg").Object().GetComponent<CharacterJoint>();
    EXPECT_FLOAT_EQ(knee->LowTwistLimit, -80.0f);
    EXPECT_FLOAT_EQ(knee->HighTwistLimit, 0.0f);
    const auto* foot = Bone("RightFoot").Object().GetComponent<CharacterJoint>();
    EXPECT_FLOAT_EQ(foot->LowTwistLimit, 10.0f);
    EXPECT_FLOAT_EQ(foot->HighTwistLimit, 5.0f);

    ASSERT_TRUE(ragdoll->avatarRagdollSnowboardTransform);
    EXPECT_EQ(ragdoll->avatarRagdollSnowboardTransform->Parent(), &Bone("RightFoot"));
    EXPECT_NE(ragdoll->avatarRagdollSnowboardTransform->Object().GetComponent<RigidBody>(), nullptr);
    EXPECT_EQ(player->avatarSnowboardTransform->Object().GetComponentInChildren<Collider>(Search::IncludeInactive),
              nullptr)
        << "only the ragdoll's board collides";
    EXPECT_NE(Bone("Spine").Find("Scarf"), nullptr);
    EXPECT_NE(Bone("Head").Find("Collider")->Object().GetComponent<SphereCollider>(), nullptr);
}

TEST_F(AvatarRagdollTest, TakesTheRidingPoseWithTheBoardOnItsFoot) {
    ASSERT_NE(ragdoll, nullptr);
    Die(AvatarDeathType::Cut, 1);
    EXPECT_TRUE(ragdoll->IsLive());
    // A death also speeds up the game's clock, and the respawn has to set it back to 1.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.35f);
    EXPECT_FALSE(player->avatarSceneObject->ActiveSelf());
    // The board is posed after the bones, so it sits where the animated board does, not dragged off the foot.
    const Vec3 riding = player->avatarSnowboardTransform->Position();
    EXPECT_LT(Length(ragdoll->avatarRagdollSnowboardTransform->Position() - riding), 1e-3f);
    const Transform* animatedFoot = player->avatarSnowboardTransform->Parent();
    // Measured against the animated foot that carries the board, so the bones and the board are
    // both shown to match the riding pose.
    EXPECT_LT(Length(Bone("RightFoot").Position() - animatedFoot->Position()), 1e-3f);
}

TEST_F(AvatarRagdollTest, TearsTheTrunkAndThighsThatHaveNoParentMember) {
    ASSERT_NE(ragdoll, nullptr);
    // Exactly as many tears as the three parts below need, so that a fourth has to fail.
    Die(AvatarDeathType::Cut, 3);
    for (std::string_view part : {"Spine", "LeftUpLeg", "LeftForeArm"}) {
        AvatarRagdollMember& member = Member(part);
        member.Dismember();
        EXPECT_EQ(member.Joint(), nullptr) << part;
        // Gore shows on both sides even for the spine, which has no parent member to carry the
        // other stump.
        EXPECT_EQ(Shown(member.Gore()), 2) << part << ": a stump on each side of the cut";
    }
    EXPECT_EQ(Member("Spine").ParentMember(), nullptr);
    EXPECT_EQ(ragdoll->DismemberCount(), 3);
    // The arm is whole and could be torn, so only the spent allowance can hold it.
    Member("RightArm").Dismember();
    EXPECT_NE(Member("RightArm").Joint(), nullptr) << "the allowance is spent";

    // At the respawn every joint is back with its limits, and no stump shows.
    ragdoll->DisableRagdoll();
    // One frame for the respawn to finish before the joints are looked at.
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(ragdoll->avatarRagdollSceneObject->ActiveSelf());
    for (AvatarRagdollMember* member : ragdoll->Members()) {
        ASSERT_NE(member->Joint(), nullptr) << member->Object().Name();
        EXPECT_EQ(Shown(member->Gore()), 0) << member->Object().Name();
    }
    // This thigh was torn above, so its joint is a new one, and the 70 shows that it was given its
    // old limits and not defaults.
    EXPECT_FLOAT_EQ(Member("LeftUpLeg").Joint()->HighTwistLimit, 70.0f);
}

TEST_F(AvatarRagdollTest, WithGoreOffNothingTearsOrBleeds) {
    ASSERT_NE(ragdoll, nullptr);
    KX_ConfigParams::Instance()->useGore = false;
    // An explosion with five tears allowed is the bloodiest case here, so nothing but the gore
    // switch can prevent the tearing.
    Die(AvatarDeathType::Explode, 5);
    EXPECT_TRUE(ragdoll->IsLive());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.35f) << "he still tumbles";
    for (AvatarRagdollMember* member : ragdoll->Members()) {
        member->Dismember();
        member->HurtMember();
        EXPECT_NE(member->Joint(), nullptr);
        EXPECT_EQ(Shown(member->Gore()), 0);
        EXPECT_EQ(Shown(member->ArticulationBlood()), 0);
    }
}

TEST_F(AvatarRagdollTest, AnExplosionTearsNoMoreThanTheAllowance) {
    ASSERT_NE(ragdoll, nullptr);
    Die(AvatarDeathType::Explode, 2);
    // An upper bound only, since the explosion may tear fewer than it is allowed.
    EXPECT_LE(ragdoll->DismemberCount(), 2);
    int torn = 0;
    for (const AvatarRagdollMember* member : ragdoll->Members()) {
        // A torn member has lost its joint, so counting the missing ones checks the ragdoll's own
        // counter.
        torn += member->Joint() == nullptr ? 1 : 0;
    }
    EXPECT_EQ(torn, ragdoll->DismemberCount());
    ragdoll->DisableRagdoll();
    // Three tears are allowed, so it is the kind of death that stops them. That each joint is
    // there also shows that the limbs lost to the explosion came back.
    Die(AvatarDeathType::Electrocuted, 3);
    for (AvatarRagdollMember* member : ragdoll->Members()) {
        member->Dismember();
        EXPECT_NE(member->Joint(), nullptr) << "an electrocution never tears";
    }
}

TEST_F(AvatarRagdollTest, WhilePausedAnElectrocutedBodyStaysStill) {
    ASSERT_NE(ragdoll, nullptr);
    PauseManager& pause = CreateObject("Pause").AddComponent<PauseManager>();
    Die(AvatarDeathType::Electrocuted, 0);
    // The seizure has to be running before the pause, or the unchanged speed below would prove
    // nothing.
    RunFrames(2);
    ASSERT_TRUE(ragdoll->SeizureActive());
    pause.SetPause(true);
    const RigidBody& spine = *Bone("Spine").Object().GetComponent<RigidBody>();
    // Taken after the pause has begun, so each later change would have to come from a kick during
    // it.
    const Vec3 before = spine.Velocity();
    RunFrames(300);
    EXPECT_EQ(spine.Velocity(), before) << "no kick piles up while the game stands still";
    // Ends the pause again, so that it does not last beyond this test.
    pause.SetPause(false);
}

TEST_F(AvatarRagdollTest, AHurtShowsTheJointBloodButNotTheStump) {
    ASSERT_NE(ragdoll, nullptr);
    Die(AvatarDeathType::Cut, 1);
    AvatarRagdollMember& arm = Member("LeftForeArm");
    arm.HurtMember();
    ASSERT_FALSE(arm.ArticulationBlood().empty());
    const SceneObject& sprinkle = *arm.ArticulationBlood().front();
    // The sprinkle hangs under the stump, so the stump has to be active for it to show. That is
    // why the stump is hidden through its renderer and not by switching it off.
    EXPECT_TRUE(sprinkle.ActiveInHierarchy());
    const SceneObject& stump = *sprinkle.Parent();
    if (const Renderer* piece = stump.GetComponent<Renderer>()) {
        EXPECT_FALSE(piece->Enabled()) << "the stump's own piece stays hidden until a tear";
    }
    for (const Transform* child : stump.GetTransform().Children()) {
        if (child->Object().Name() == "BloodSpurr") {
            EXPECT_FALSE(child->Object().ActiveSelf()) << "no spurt without a cut";
        }
    }
    // A tear afterwards shows the whole stump.
    arm.Dismember();
    if (const Renderer* piece = stump.GetComponent<Renderer>()) {
        EXPECT_TRUE(piece->Enabled());
    }
}

TEST_F(AvatarRagdollTest, LeavingAVolumeWithoutAnItemIsHarmless) {
    ASSERT_NE(ragdoll, nullptr);
    Die(AvatarDeathType::Cut, 1);
    SceneObject& volume = CreateObject("Volume");
    // A bare box without an item or a tag, such as a body may leave at any time. The member must
    // not rely on finding an item on it.
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    Member("Head").OnVolumeExit(box);
    EXPECT_TRUE(ragdoll->IsLive());
}

TEST_F(AvatarRagdollTest, AStakeHoldsTheTrunkOnlyOnceAndASpearTearsALimb) {
    ASSERT_NE(ragdoll, nullptr);
    Die(AvatarDeathType::Impale, 1);
    // Makes what a member looks for on contact: the tag, the damage layer, a body that physics
    // does not move, and a trigger collider.
    const auto weapon = [this](std::string_view tag) -> SceneObject& {
        SceneObject& thing = CreateObject(tag);
        thing.SetTag(tag);
        thing.SetLayer(*LayerNamed("Damage"));
        thing.AddComponent<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
        thing.AddComponent<BoxCollider>([](BoxCollider& box) { box.SetTrigger(true); });
        return thing;
    };
    SceneObject& spear = weapon("Spear");
    // The contact is reported by hand, so the result does not depend on a physics step. The tear
    // takes the only one allowed.
    Member("LeftForeArm").OnVolumeEnter(*spear.GetComponent<Collider>());
    EXPECT_EQ(Member("LeftForeArm").Joint(), nullptr) << "a spear through a limb tears it off";
    // A spear does not count as holding the body, so a stake can still catch it afterwards.
    EXPECT_FALSE(AvatarRagdollMember::Impaled());

    SceneObject& stake = weapon("Stake");
    Member("LeftArm").OnVolumeEnter(*stake.GetComponent<Collider>());
    EXPECT_EQ(Member("LeftArm").StakeJoint(), nullptr) << "a stake holds only the trunk or the head";
    Member("Head").OnVolumeEnter(*stake.GetComponent<Collider>());
    ASSERT_NE(Member("Head").StakeJoint(), nullptr);
    EXPECT_TRUE(AvatarRagdollMember::Impaled());
    // The stake went through the head, yet the spine's collider changes too: the whole body stops
    // colliding and not just the part that was hit.
    EXPECT_TRUE(Member("Spine").MemberCollider().GetComponent<Collider>()->IsTrigger())
        << "a staked body hangs without touching the floor";
    // The spine could be staked by itself, as part of the trunk, so only the stake already in the
    // head can prevent it.
    Member("Spine").OnVolumeEnter(*weapon("Stake").GetComponent<Collider>());
    EXPECT_EQ(Member("Spine").StakeJoint(), nullptr) << "one stake at a time";

    ragdoll->DisableRagdoll();
    RunFrames(1);
    // The state is static and would otherwise carry over to the next death, where no stake could
    // hold.
    EXPECT_FALSE(AvatarRagdollMember::Impaled());
    EXPECT_EQ(Member("Head").StakeJoint(), nullptr);
}

TEST_F(AvatarRagdollTest, OverAnAbyssNoSplatIsTaken) {
    ASSERT_NE(ragdoll, nullptr);
    SceneObject& pools = CreateObject("Pools");
    // Both pools get their template and size while they are off, so they are complete when they
    // become active.
    pools.SetActive(false);
    auto& plain = pools.AddComponent<BloodSplatPool>();
    plain.Template = Templates::Find("Character/Gore/BloodSplat")->GetComponent<BloodSplat>();
    plain.poolSize = 4;
    auto& trails = pools.AddComponent<StretchableBloodSplatPool>();
    trails.Template = Templates::Find("Character/Gore/StretchableBloodSplat")->GetComponent<StretchableBloodSplat>();
    trails.poolSize = 4;
    pools.SetActive(true);
    Die(AvatarDeathType::Cut, 1);
    // Counts the splats in use over the whole scene, so one taken by mistake and left anywhere
    // would be noticed too.
    const auto handedOut = [] {
        int active = 0;
        for (const BloodSplat* splat : FindComponents<BloodSplat>()) {
            active += splat->Object().ActiveInHierarchy() ? 1 : 0;
        }
        return active;
    };

    AvatarRagdollMember& spine = Member("Spine");
    // No floor exists yet, so the search downwards finds nothing.
    spine.InitializeSplat(1.0f);
    EXPECT_EQ(handedOut(), 0) << "nothing below: no splat is taken, so no old stain jumps here";
    EXPECT_EQ(spine.Splat(), nullptr);

    SceneObject& floor = CreateObject("Floor");
    // The floor is put on the chunk layer, like the track, so that the search for ground can find
    // it.
    floor.SetLayer(*LayerNamed("Chunk"));
    floor.GetTransform().SetPosition(spine.GetTransform().Position() + DOWN * 3.0f);
    floor.AddComponent<BoxCollider>([](BoxCollider& box) { box.SetSize(Vec3(20.0f, 1.0f, 20.0f)); });
    spine.InitializeSplat(1.0f);
    EXPECT_EQ(handedOut(), 1) << "a trail: the first stain of the death went to the abyss";
    ASSERT_NE(spine.Splat(), nullptr);
    // The box is 1 thick, so its top is 0.5 above its middle. The stain lies another 0.05 higher,
    // just clear of the surface.
    EXPECT_NEAR(spine.Splat()->GetTransform().Position().y, floor.GetTransform().Position().y + 0.55f, 1e-3f);
}

}  // namespace
}  // namespace vallundo
