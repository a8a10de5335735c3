/*
 * Runs the opening of a box as states that its frame step advances. A tap on the closed box sends
 * the turner to the target angle; once it stands there the lids open, and the first lid found
 * fully open lets the turner go, starts the intros and draws the prize. The next tap runs the
 * "GoNext" transition. The box polls the turner's angle and the lids' states, while those move in
 * their own frame steps, on GUI time and Time::DeltaTime respectively.
 */
#include "screens/after_run/mystery_box.h"

#include <cmath>

#include "character/quality_manager.h"
#include "core/save/player_account.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_slide_transitions.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

REGISTER_COMPONENT(RotateGUI);
REGISTER_COMPONENT(MysteryBoxPart);
REGISTER_COMPONENT(MysteryBox);

namespace {

constexpr std::string_view PROMPT_SHEET = "TapToContinue";

void Intro(GUI3DTransition* transition) {
    if (transition != nullptr) {
        transition->StartIntroTransition(true);
    }
}

}  // namespace

// RotateGUI

void RotateGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Speed", Speed);
    fields.Add("Axis", Axis);
}

void RotateGUI::OnCreated() {
    // Kept because RotateTo overwrites Speed and Turn zeroes it at the target; RotateFree and the
    // next activation restore the pace from here.
    origSpeed = Speed;
}

void RotateGUI::OnActivated() {
    angle = 0.0f;
    toAngle = 0.0f;
    freeRot = true;
    Speed = origSpeed;
}

void RotateGUI::RotateTo(float target, float speed) {
    freeRot = false;
    toAngle = target;
    Speed = speed;
    // The angle stays within 0 to 360, so a target already passed is reached only after a wrap. At
    // 300 degrees with Speed 250 and target 0, 0 < 300 sets the flag; without it Turn would see
    // 300 >= 0 and snap to 0 at once.
    greater = (Speed > 0.0f && toAngle < angle) || (Speed < 0.0f && toAngle > angle);
}

void RotateGUI::RotateFree() {
    freeRot = true;
    Speed = origSpeed;
}

void RotateGUI::Tick() {
    Turn(GUI3DDeltaTime());
}

void RotateGUI::Turn(float seconds) {
    const float before = angle;
    angle += Speed * seconds;
    // A step over either end lands on the opposite end and drops the excess: 350 + 250 * 0.1 = 375
    // becomes 0, not 15.
    if (angle < 0.0f) {
        angle = 360.0f;
    } else if (angle > 360.0f) {
        angle = 0.0f;
    }
    if (!freeRot) {
        if (greater) {
            // Waiting for the wrap that brings the target ahead again.
            if ((Speed > 0.0f && angle < before) || (Speed < 0.0f && angle > before)) {
                greater = false;
            }
        }
        // Checked in the same step as the wrap: a drop from 350 to 0 clears greater, and with
        // target 0 the turn stops right there. The angle takes the target's exact value, which
        // MysteryBox::Tick relies on when it compares the two with !=.
        if (!greater && ((Speed > 0.0f && angle >= toAngle) || (Speed < 0.0f && angle <= toAngle))) {
            Speed = 0.0f;
            angle = toAngle;
        }
    }
    GetTransform().SetLocalRotation(AngleAxis(angle, Axis));
}

// MysteryBoxPart

void MysteryBoxPart::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("RotSpeed", RotSpeed);
    fields.Add("Limit", Limit);
    fields.Add("Axis", Axis);
}

void MysteryBoxPart::OnActivated() {
    Reset();
}

void MysteryBoxPart::Reset() {
    angle = 0.0f;
    GetTransform().SetLocalRotation(Quat{});
    State = States::Closed;
}

void MysteryBoxPart::Open() {
    Reset();
    State = States::Opening;
}

void MysteryBoxPart::Tick() {
    Swing(Time::DeltaTime());
}

void MysteryBoxPart::Swing(float seconds) {
    if (State != States::Opening) {
        return;
    }
    angle += RotSpeed * seconds;
    if (std::abs(angle) >= std::abs(Limit)) {
        // The stop takes its sign from the turn, not from Limit: RotSpeed -100 with Limit 30 ends
        // at -30 after 0.3 seconds, and a last step to -31 is pulled back.
        angle = std::copysign(std::abs(Limit), angle);
        State = States::Opened;
    }
    GetTransform().SetLocalRotation(AngleAxis(angle, Axis));
}

// MysteryBox

void MysteryBox::Reward::Describe(Fields& fields) {
    fields.Add("Type", Type);
    fields.Add("Item", Item);
    fields.Add("Count", Count);
}

void MysteryBox::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("fireworks", fireworks);
    fields.Add("BoxParts", BoxParts);
    fields.Add("StartTransition", StartTransition);
    fields.Add("Transition", Transition);
    fields.Add("ObjectTransition", ObjectTransition);
    fields.Add("NameTransition", NameTransition);
    fields.Add("RewardTransition", RewardTransition);
    fields.Add("NameText", NameText);
    fields.Add("TapToContinue", TapToContinue);
    fields.Add("RotSpeed", RotSpeed);
    fields.Add("TargetAngle", TargetAngle);
    fields.Add("Items", Items);
}

void MysteryBox::OnCreated() {
    GUI3DLocalization::Instance().Load("MysteryBox");
    GUI3DLocalization::Instance().Load(PROMPT_SHEET);
    // The turner may sit below the box, so that the box keeps its own tilt while it turns.
    rotateGUI = GetComponent<RotateGUI>();
    if (!rotateGUI) {
        rotateGUI = GetComponentInChildren<RotateGUI>(Search::IncludeInactive);
    }
    Reset();
}

void MysteryBox::OnActivated() {
    Reset();
    Intro(StartTransition.Get());
}

void MysteryBox::OnDeactivated() {
    Reset();
}

void MysteryBox::SetPrompt(std::string_view id) {
    if (!TapToContinue) {
        return;
    }
    const GUI3DLocalization& texts = GUI3DLocalization::Instance();
    // A text under the id plus "-Shield", such as "TapToOpen-Shield", goes first here; an id
    // without one falls through to the common text.
    if (QualityManager::IsNvidiaShield()) {
        const std::string shield = std::string(id) + "-Shield";
        if (const auto text = texts.FindText(PROMPT_SHEET, shield)) {
            TapToContinue->SetText(*text);
            return;
        }
    }
    TapToContinue->SetText(texts.GetText(PROMPT_SHEET, id, "!BAD TEXT!"));
}

// Leaves the turner, the lids and drawn alone: turner and lids reset themselves on activation, and
// Drawn still gives the last prize after the box is deactivated.
void MysteryBox::Reset() {
    State = States::Closed;
    for (Reward& reward : Items) {
        if (reward.Item) {
            reward.Item->Object().SetActive(false);
        }
    }
    SetPrompt("TapToOpen");
    for (GUI3DTransition* transition :
         {static_cast<GUI3DTransition*>(StartTransition.Get()), static_cast<GUI3DTransition*>(Transition.Get()),
          ObjectTransition.Get(), NameTransition.Get(), RewardTransition.Get()}) {
        if (transition != nullptr) {
            transition->Reset();
        }
    }
}

void MysteryBox::Open() {
    if (rotateGUI) {
        rotateGUI->RotateTo(TargetAngle, RotSpeed);
    }
    State = States::Opening;
}

void MysteryBox::Tick() {
    if (State == States::Closed || State == States::Opened) {
        const bool tapped = Input::WasPressed(MouseButton::Left) || GUI3DPadController::CheckPadFire() ||
                            Input::WasPressed(Key::Escape);
        if (!tapped) {
            return;
        }
        if (State == States::Closed) {
            Open();
        } else if (GUI3DManager::IsAvailable()) {
            GUI3DManager::Instance()->ExecuteTransition("GoNext");
        }
        return;
    }
    if (rotateGUI && rotateGUI->Angle() != TargetAngle) {
        return;
    }
    // The first pass opens the closed lids together, later passes skip those still swinging, and
    // the first one found Opened finishes the box without waiting for slower lids.
    for (const Ref<MysteryBoxPart>& part : BoxParts) {
        if (!part) {
            continue;
        }
        if (part->State == MysteryBoxPart::States::Closed) {
            part->Open();
        } else if (part->State == MysteryBoxPart::States::Opened) {
            // Tick no longer reaches this loop once the state is Opened, and the break below ends
            // the current pass, so one opening draws one prize however many lids there are.
            State = States::Opened;
            Intro(Transition.Get());
            if (rotateGUI) {
                rotateGUI->RotateFree();
            }
            Intro(ObjectTransition.Get());
            SelectItem();
            break;
        }
    }
}

void MysteryBox::SelectItem() {
    if (Items.empty()) {
        return;
    }
    // Without a rewards manager drawn is null: nothing is granted or saved, yet the intros,
    // fireworks and prompt below still run.
    drawn = RewardsManager::IsAvailable() ? RewardsManager::Instance()->GetRandomMysteryBoxReward() : nullptr;
    if (drawn) {
        RewardsManager::AddRewardToInventory(*drawn);
        // On disk before the box shows it: the run's end was written before this screen came.
        PlayerAccount::GameData()->SaveNow();
        // The piles count on being listed by rising Count. With piles of 10, 50 and 100, a prize
        // of 50 shows the first two and one of 500 shows all three. Other types show their first
        // entry only.
        for (Reward& reward : Items) {
            if (reward.Type != drawn->Type) {
                continue;
            }
            if (reward.Item) {
                reward.Item->Object().SetActive(true);
            }
            if (drawn->Type != RewardsManager::RewardType::Virezure) {
                break;
            }
            // Skullies: every pile up to the first that holds the prize, so a big prize shows as a heap of piles.
            if (reward.Count == 0 || reward.Count >= drawn->Count) {
                break;
            }
        }
        if (NameText) {
            NameText->SetText(drawn->Name());
        }
    }
    Intro(NameTransition.Get());
    Intro(RewardTransition.Get());
    if (fireworks) {
        fireworks->Stop();
        fireworks->Clear();
        fireworks->Play();
    }
    SetPrompt("TapToContinue");
}

}  // namespace vallundo
