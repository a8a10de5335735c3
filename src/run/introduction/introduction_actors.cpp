/*
 * Plays the actors of the introduction's film, driven by named events in their animation clips.
 * Each OnClipEvent maps a name to a method and ignores names it does not know. The hero takes the
 * parts of a figure from CharBuilder on his first frame and hides most of his gear; Jump then
 * brings out the hat, scarf and doors, and Slide trades the doors for the board, so the clip must
 * call them in that order. The hero and Zaruvi reach the same kind of outhouse through their own
 * references, and the camera reaches the name panels as singletons. Sounds still play where a
 * visual reference is missing.
 */
#include "run/introduction/introduction_actors.h"

#include <array>

#include "audio/sound_ids.h"
#include "audio/sound_manager.h"
#include "avatar/player/player_dummy.h"
#include "character/accessory_manager.h"
#include "character/char_builder.h"
#include "engine/animation/animator.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_pop_transitions.h"
#include "gui3d/gui3d_text.h"
#include "run/introduction/outhouse_destruction.h"

namespace vallundo {
namespace {

/// The hero's figure is built at a rider's size and shown at the film's.
constexpr float DUMMY_SCALE = 0.444f;
constexpr std::string_view OUTHOUSE_BOARD = "Outhouse";

// One voice and the bodies that speak with it. Bodies beyond the fifth need a larger array; slots
// left over are empty views. The two `Other` sounds answer for every number that has no field of
// its own.
struct Voice {
    std::string_view name;
    std::array<std::string_view, 5> bodies;
    SndIdInGame ouch1, ouch2, ouchOther, excited1, excitedOther, yell;
};

using enum SndIdInGame;
// A body should stand in one row only, since the search stops at the first match.
constexpr Voice VOICES[] = {
    {"alien",
     {"Alien"},
     SND_AVATAR_ALIEN_OUCH1,
     SND_AVATAR_ALIEN_OUCH2,
     SND_AVATAR_ALIEN_OUCH3,
     SND_AVATAR_ALIEN_EXCITED1,
     SND_AVATAR_ALIEN_EXCITED1,
     SND_AVATAR_ALIEN_YELL},
    {"hero",
     {"Pimo", "ToughGuy", "ProPimo", "Aviator", "WinterPimo"},
     SND_AVATAR_PIMO_OUCH1,
     SND_AVATAR_PIMO_OUCH2,
     SND_AVATAR_PIMO_OUCH2,
     SND_AVATAR_PIMO_EXCITED1,
     SND_AVATAR_PIMO_EXCITED2,
     SND_AVATAR_PIMO_YELL},
    {"heroine",
     {"Nuvia", "NuviaNurse", "NuviaExplorer", "NuviaSpace"},
     SND_AVATAR_NUVIA_OUCH1,
     SND_AVATAR_NUVIA_OUCH2,
     SND_AVATAR_NUVIA_OUCH3,
     SND_AVATAR_NUVIA_EXCITED1,
     SND_AVATAR_NUVIA_EXCITED2,
     SND_AVATAR_NUVIA_YELL},
    {"yeti",
     {"Yeti", "Snowman", "Demon"},
     SND_AVATAR_YETI_OUCH1,
     SND_AVATAR_YETI_OUCH2,
     SND_AVATAR_YETI_OUCH3,
     SND_AVATAR_YETI_EXCITED1,
     SND_AVATAR_YETI_EXCITED1,
     SND_AVATAR_YETI_YELL},
    {"dude",
     {"Hobo", "Chef"},
     SND_AVATAR_DUDE_OUCH1,
     SND_AVATAR_DUDE_OUCH2,
     SND_AVATAR_DUDE_OUCH3,
     SND_AVATAR_DUDE_EXCITED1,
     SND_AVATAR_DUDE_EXCITED1,
     SND_AVATAR_DUDE_YELL},
};

// Returns a pointer into the constant table, so it stays valid for good, or null for a body that
// is not listed.
const Voice* VoiceOf(std::string_view bodyId) {
    for (const Voice& voice : VOICES) {
        for (const std::string_view body : voice.bodies) {
            // "Alien" fills one slot of five and leaves four empty. Without the first test an
            // empty id would match one of those and get the alien's voice.
            if (!body.empty() && body == bodyId) {
                return &voice;
            }
        }
    }
    return nullptr;
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) {
        SetActive(object, active);
    }
}

// A panel without the transition component stays as it is.
void PopFront(Component& panel) {
    if (auto* transition = panel.GetComponent<GUI3DPopFrontTransition>()) {
        transition->StartIntroTransition();
    }
}

}  // namespace

REGISTER_COMPONENT(IntroductionCamera);
REGISTER_COMPONENT(IntroductionPlayer);
REGISTER_COMPONENT(IntroductionZaruvi);
REGISTER_COMPONENT(IntroductionPimoName);
REGISTER_COMPONENT(IntroductionZaruviName);
REGISTER_COMPONENT(IntroductionContainer);

// IntroductionCamera

void IntroductionCamera::OnClipEvent(std::string_view name, int value) {
    if (name == "ShowPlayerName") {
        ShowPlayerName();
    } else if (name == "ShowZaruviName") {
        ShowZaruviName();
    } else if (name == "PlayAbyss") {
        PlayAbyss();
    } else if (name == "PlayPenguin") {
        PlayPenguin(value);
    }
}

void IntroductionCamera::ShowPlayerName() {
    if (IntroductionPimoName::IsAvailable()) {
        IntroductionPimoName::Instance()->Show();
    }
}

void IntroductionCamera::ShowZaruviName() {
    if (IntroductionZaruviName::IsAvailable()) {
        IntroductionZaruviName::Instance()->Show();
    }
}

void IntroductionCamera::PlayAbyss() {
    SoundManager::PlayFx(SND_DEAD_FALL_INTO_ABYSS);
}

void IntroductionCamera::PlayPenguin(int which) {
    // 1 gives the first call and any other number the second.
    SoundManager::PlayFx(which == 1 ? SND_PENGUIN_IDLE1 : SND_PENGUIN_IDLE2);
}

// IntroductionPlayer

void IntroductionPlayer::Describe(Fields& fields) {
    fields.Add("door", door);
    fields.Add("door2", door2);
    fields.Add("outhouse", outhouse);
}

void IntroductionPlayer::OnFirstFrame() {
    // Without the builder the part references stay null, and the later events skip those parts.
    if (!CharBuilder::IsAvailable()) {
        return;
    }
    PlayerDummy& dummy = *CharBuilder::Instance()->BuildIntroductionPlayer(false);
    if (dummy.body) {
        Transform& moved = dummy.body->GetTransform();
        // The scale is read before the move and written back after it, so the new parent does not
        // decide it: a local scale of 1 ends as 0.444.
        const Vec3 scale = moved.LocalScale() * DUMMY_SCALE;
        moved.SetParent(&GetTransform(), KeepPose::Local);
        moved.SetLocalPose(ZERO, NO_ROTATION);
        moved.SetLocalScale(scale);
    }
    snowboard = dummy.snowboard;
    body = dummy.body;
    head = dummy.head;
    scarf = dummy.scarf;
    hat = dummy.hat;
    hatConflicted = dummy.hatConflicted;
    scarfConflicted = dummy.scarfConflicted;

    // The board appears twice: this copy hangs under the door and is seen whenever the door is,
    // while the original stays hidden until Slide. The copy is switched on itself, so that only
    // the door's state decides whether it shows.
    Transform* offset = door ? door->GetTransform().Find("SnowboardOffset") : nullptr;
    if (offset != nullptr && snowboard) {
        SceneObject& copy = Instantiate(*snowboard, offset);
        copy.GetTransform().SetLocalPose(ZERO, NO_ROTATION);
        copy.GetTransform().SetLocalScale(ONE);
        copy.SetActive(true);
    }
    // The subtext has to be handed over now, since the figure that holds it is destroyed just
    // below.
    if (IntroductionPimoName::IsAvailable()) {
        IntroductionPimoName::Instance()->SetSubtext(dummy.playerNameSubtext);
    }
    // The parts are taken; the figure's own object goes.
    vallundo::Destroy(&dummy.Object());

    // The film opens bareheaded: the parts that conflict with hat and scarf are on while those two
    // are off. Jump reverses this.
    SetAllActive(hatConflicted, true);
    SetAllActive(scarfConflicted, true);
    if (Animator* face = head ? head->GetComponent<Animator>() : nullptr) {
        face->SetBool("terror", true);
        // The film's face of terror is always the first one, not a random pick of the run's.
        face->SetFloat("randomTerror", 0.0f);
    }
    SetActive(door, false);
    SetActive(hat, false);
    SetActive(scarf, false);
    SetActive(door2, false);
    SetActive(snowboard, false);
}

void IntroductionPlayer::OnClipEvent(std::string_view name, int value) {
    if (name == "ShowPlayerDestruction") {
        ShowPlayerDestruction();
    } else if (name == "Jump") {
        Jump();
    } else if (name == "Look") {
        Look();
    } else if (name == "Slide") {
        Slide();
    } else if (name == "PlayOuch") {
        PlayOuch(value);
    } else if (name == "PlayExcited") {
        PlayExcited(value);
    } else if (name == "PlayYell") {
        PlayYell();
    }
}

// Does nothing for a missing body or one without an Animator, so callers need not check.
void IntroductionPlayer::SetBodyBool(std::string_view name, bool value) const {
    if (Animator* animator = body ? body->GetComponent<Animator>() : nullptr) {
        animator->SetBool(name, value);
    }
}

// Empty when there is no AccessoryManager, which VoiceOf turns into no voice.
std::string IntroductionPlayer::SelectedBody() const {
    return AccessoryManager::IsAvailable()
               ? AccessoryManager::Instance()->GetSelectedAccessoryUnskinned(AccessoryManager::BODY_KEY)
               : std::string();
}

void IntroductionPlayer::ShowPlayerDestruction() {
    if (outhouse) {
        outhouse->DestructByPlayer();
    }
    PlayOuch(1);
    SoundManager::PlayFx(SND_WOOD_DESTROYED);
}

void IntroductionPlayer::Jump() {
    // The conflicting parts go only if there is a hat to replace them. A hero without one keeps
    // them on after the jump, and the same holds for the scarf.
    if (hat) {
        SetAllActive(hatConflicted, false);
    }
    if (scarf) {
        SetAllActive(scarfConflicted, false);
    }
    SetActive(hat, true);
    SetActive(scarf, true);
    SetBodyBool("jump", true);
    SetActive(door, true);
    const std::string board =
        AccessoryManager::IsAvailable()
            ? AccessoryManager::Instance()->GetSelectedAccessoryUnskinned(AccessoryManager::SNOWBOARD_KEY)
            : std::string();
    // An "Outhouse" board leaves door2 hidden.
    if (board != OUTHOUSE_BOARD) {
        SetActive(door2, true);
    }
}

void IntroductionPlayer::Look() {
    // Look and Slide each set their own flag and clear the other's, so the animator never holds
    // both, and the clip may switch between them.
    SetBodyBool("look", true);
    SetBodyBool("slide", false);
}

void IntroductionPlayer::Slide() {
    SetBodyBool("slide", true);
    SetBodyBool("look", false);
    // The doors go in the same call that shows the real board, so the hero does not ride the
    // door's copy and the original at once.
    SetActive(door, false);
    SetActive(door2, false);
    SetActive(snowboard, true);
}

std::string IntroductionPlayer::VoiceSet(std::string_view bodyId) {
    const Voice* voice = VoiceOf(bodyId);
    return voice != nullptr ? std::string(voice->name) : std::string();
}

void IntroductionPlayer::PlayOuch(int which) {
    if (const Voice* voice = VoiceOf(SelectedBody())) {
        // 1 and 2 have their own sounds and the rest share the third field. PlayOuch(3) gives a
        // Yeti OUCH3, but a Pimo OUCH2 again, since the hero's row repeats it.
        SoundManager::PlayFx(which == 1 ? voice->ouch1 : which == 2 ? voice->ouch2 : voice->ouchOther);
    }
}

void IntroductionPlayer::PlayExcited(int which) {
    // The body is looked up at each call, so the voice follows the current selection. A body
    // without a voice stays silent.
    if (const Voice* voice = VoiceOf(SelectedBody())) {
        SoundManager::PlayFx(which == 1 ? voice->excited1 : voice->excitedOther);
    }
}

void IntroductionPlayer::PlayYell() {
    if (const Voice* voice = VoiceOf(SelectedBody())) {
        SoundManager::PlayFx(voice->yell);
    }
}

// IntroductionZaruvi

void IntroductionZaruvi::Describe(Fields& fields) {
    fields.Add("outhouse", outhouse);
    fields.Add("reaper", reaper);
}

void IntroductionZaruvi::OnClipEvent(std::string_view name, int /*value*/) {
    if (name == "ReadyToStrike") {
        ReadyToStrike();
    } else if (name == "ShowZaruviDestruction") {
        ShowZaruviDestruction();
    }
}

// Raises the reaper's `ready` flag, which ShowZaruviDestruction lowers once the blow has landed.
void IntroductionZaruvi::ReadyToStrike() {
    if (reaper) {
        reaper->SetBool("ready", true);
    }
}

void IntroductionZaruvi::ShowZaruviDestruction() {
    if (outhouse) {
        outhouse->DestructByZaruvi();
        if (reaper) {
            reaper->SetBool("ready", false);
        }
    }
    // Outside the test, so the blow is heard even with no outhouse set.
    SoundManager::PlayFx(SND_SMACK_1);
}

// The name panels

void IntroductionPimoName::Describe(Fields& fields) {
    fields.Add("playerText", playerText);
    fields.Add("subText", subText);
}

void IntroductionPimoName::Show() {
    // The name is fetched when the panel opens, unlike the subtext, which is set beforehand.
    // Without the manager the panel still pops up with the text it already has.
    if (playerText && AccessoryManager::IsAvailable()) {
        playerText->SetText(AccessoryManager::Instance()->GetPlayerName());
    }
    PopFront(*this);
}

void IntroductionPimoName::SetSubtext(std::string_view text) {
    if (subText) {
        subText->SetText(text);
    }
}

void IntroductionZaruviName::Show() {
    PopFront(*this);
}

// IntroductionContainer

void IntroductionContainer::Describe(Fields& fields) {
    fields.Add("introductionSegmentTransform", introductionSegmentTransform);
}

// Copies position and rotation at every tick, but not scale. Anything else that moves the root is
// overwritten while the reference is set; once it is empty, the root keeps its last pose.
void IntroductionContainer::Tick() {
    if (introductionSegmentTransform) {
        GetTransform().SetPose(introductionSegmentTransform->Position(), introductionSegmentTransform->Rotation());
    }
}

}  // namespace vallundo
