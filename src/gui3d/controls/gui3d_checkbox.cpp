/*
 * Runs a two-state box and a group that keeps at most one of its boxes checked. A box builds its
 * four looks once at creation, and changes of state go through SetChecked, which raises the change
 * event and then shows the resting look. The group collects its boxes on its first frame and
 * listens to those that are unchecked; when one becomes checked it asks its own listeners, then
 * either reverts the box or moves the choice to it. The chosen box is left out of the listening
 * until another replaces it.
 */
#include "gui3d/controls/gui3d_checkbox.h"

#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_skin.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DCheckbox);
REGISTER_COMPONENT(GUI3DOption);

void GUI3DCheckbox::Describe(Fields& fields) {
    GUI3DInteractiveObject::Describe(fields);
    fields.Add("StartCheckStatus", StartCheckStatus);
    fields.Add("CanUncheck", CanUncheck);
    fields.Add("UncheckedRollOverStartSegTexture", UncheckedRollOverStartSegTexture);
    fields.Add("UncheckedRollOverTexture", UncheckedRollOverTexture);
    fields.Add("UncheckedRollOverEndSegTexture", UncheckedRollOverEndSegTexture);
    fields.Add("UncheckedRollOverStartSegOffset", UncheckedRollOverStartSegOffset);
    fields.Add("UncheckedRollOverStartSegAtlasSize", UncheckedRollOverStartSegAtlasSize);
    fields.Add("UncheckedRollOverOffset", UncheckedRollOverOffset);
    fields.Add("UncheckedRollOverAtlasSize", UncheckedRollOverAtlasSize);
    fields.Add("UncheckedRollOverEndSegOffset", UncheckedRollOverEndSegOffset);
    fields.Add("UncheckedRollOverEndSegAtlasSize", UncheckedRollOverEndSegAtlasSize);
    fields.Add("CheckedStartSegTexture", CheckedStartSegTexture);
    fields.Add("CheckedTexture", CheckedTexture);
    fields.Add("CheckedEndSegTexture", CheckedEndSegTexture);
    fields.Add("CheckedTextureStartSegOffset", CheckedTextureStartSegOffset);
    fields.Add("CheckedTextureStartSegAtlasSize", CheckedTextureStartSegAtlasSize);
    fields.Add("CheckedTextureOffset", CheckedTextureOffset);
    fields.Add("CheckedTextureAtlasSize", CheckedTextureAtlasSize);
    fields.Add("CheckedTextureEndSegOffset", CheckedTextureEndSegOffset);
    fields.Add("CheckedTextureEndSegAtlasSize", CheckedTextureEndSegAtlasSize);
    fields.Add("CheckedRollOverStartSegTexture", CheckedRollOverStartSegTexture);
    fields.Add("CheckedRollOverTexture", CheckedRollOverTexture);
    fields.Add("CheckedRollOverEndSegTexture", CheckedRollOverEndSegTexture);
    fields.Add("CheckedRollOverStartSegOffset", CheckedRollOverStartSegOffset);
    fields.Add("CheckedRollOverStartSegAtlasSize", CheckedRollOverStartSegAtlasSize);
    fields.Add("CheckedRollOverOffset", CheckedRollOverOffset);
    fields.Add("CheckedRollOverAtlasSize", CheckedRollOverAtlasSize);
    fields.Add("CheckedRollOverEndSegOffset", CheckedRollOverEndSegOffset);
    fields.Add("CheckedRollOverEndSegAtlasSize", CheckedRollOverEndSegAtlasSize);
}

// The names of the unchecked resting look are not among those written here. With no skin, or an
// unknown one, the box keeps its own names.
void GUI3DCheckbox::ApplySkin() {
    if (Skin == GUI3DSkinType::None) {
        return;
    }
    const GUI3DSkin* skin = GUI3DGlobalParameters::Instance().GetSkin(Skin);
    if (skin == nullptr) {
        return;
    }
    UncheckedRollOverStartSegTexture = skin->UncheckedRollOverStartSegTexture;
    UncheckedRollOverTexture = skin->UncheckedRollOverTexture;
    UncheckedRollOverEndSegTexture = skin->UncheckedRollOverEndSegTexture;
    CheckedStartSegTexture = skin->CheckedStartSegTexture;
    CheckedTexture = skin->CheckedTexture;
    CheckedEndSegTexture = skin->CheckedEndSegTexture;
    CheckedRollOverStartSegTexture = skin->CheckedRollOverStartSegTexture;
    CheckedRollOverTexture = skin->CheckedRollOverTexture;
    CheckedRollOverEndSegTexture = skin->CheckedRollOverEndSegTexture;
}

void GUI3DCheckbox::ShowLook(const std::vector<Vec2>& uvs) {
    if (GetMesh() != nullptr) {
        ApplyUVs(uvs);
    }
    // Kept even without a mesh, so the current set matches the look last asked for.
    currentUV = uvs;
}

void GUI3DCheckbox::OnCreated() {
    GUI3DInteractiveObject::OnCreated();
    // Must come before the looks are built, because they take their names from what the skin
    // writes.
    ApplySkin();
    uncheckedNormalUV = BuildLookUVs(
        *this,
        {StartSegmentTexName, TextureName, EndSegmentTexName, StartSegmentTexOffset, StartSegmentTexAtlasSize,
         TextureOffset, TextureAtlasSize, EndSegmentTexOffset, EndSegmentTexAtlasSize},
        GUI3DEndCopy::Unchanged);
    checkedNormalUV = BuildLookUVs(*this,
                                   {CheckedStartSegTexture, CheckedTexture, CheckedEndSegTexture,
                                    CheckedTextureStartSegOffset, CheckedTextureStartSegAtlasSize, CheckedTextureOffset,
                                    CheckedTextureAtlasSize, CheckedTextureEndSegOffset, CheckedTextureEndSegAtlasSize},
                                   GUI3DEndCopy::Unchanged);
    uncheckedRollOverUV =
        BuildLookUVs(*this,
                     {UncheckedRollOverStartSegTexture, UncheckedRollOverTexture, UncheckedRollOverEndSegTexture,
                      UncheckedRollOverStartSegOffset, UncheckedRollOverStartSegAtlasSize, UncheckedRollOverOffset,
                      UncheckedRollOverAtlasSize, UncheckedRollOverEndSegOffset, UncheckedRollOverEndSegAtlasSize},
                     GUI3DEndCopy::Unchanged);
    checkedRollOverUV =
        BuildLookUVs(*this,
                     {CheckedRollOverStartSegTexture, CheckedRollOverTexture, CheckedRollOverEndSegTexture,
                      CheckedRollOverStartSegOffset, CheckedRollOverStartSegAtlasSize, CheckedRollOverOffset,
                      CheckedRollOverAtlasSize, CheckedRollOverEndSegOffset, CheckedRollOverEndSegAtlasSize},
                     GUI3DEndCopy::Unchanged);
    // Shown first because SetChecked returns without showing a look when the start status equals
    // the present state.
    ShowLook(uncheckedNormalUV);
    // A start status that differs from the present state raises the change event already here, for
    // handlers added by then.
    SetChecked(StartCheckStatus);
}

void GUI3DCheckbox::OnFirstFrame() {
    GUI3DInteractiveObject::OnFirstFrame();
    ShowLook(NormalLook());
}

// Asking for the present state does nothing and raises no event, so callers may uncheck a box
// without testing it first.
void GUI3DCheckbox::SetChecked(bool checked) {
    if (checked == check) {
        return;
    }
    // Stored before the event goes out, so a handler that reads the box sees the new state, and
    // one that calls SetChecked with the old value really reverts it.
    check = checked;
    if (!CheckboxChangeEvent.IsEmpty()) {
        onCheckboxChangeEvent.Target = this;
        onCheckboxChangeEvent.Checked = checked;
        CheckboxChangeEvent.Raise(onCheckboxChangeEvent);
    }
    // The look is asked for after the handlers have run, so a box reverted by one of them does not
    // end with the look of the state it was refused.
    ShowLook(NormalLook());
}

void GUI3DCheckbox::OnMouseIn() {
    GUI3DInteractiveObject::OnMouseIn();
    // The name of the middle piece decides; without a roll-over picture for the present state, the
    // look on show stays.
    const std::string& name = check ? CheckedRollOverTexture : UncheckedRollOverTexture;
    if (!name.empty()) {
        ShowLook(check ? checkedRollOverUV : uncheckedRollOverUV);
    }
}

void GUI3DCheckbox::OnMouseOut() {
    GUI3DInteractiveObject::OnMouseOut();
    ShowLook(NormalLook());
}

void GUI3DCheckbox::OnClick(Vec3 position) {
    GUI3DInteractiveObject::OnClick(position);
    // A box that cannot be unchecked reacts only while unchecked, so a second click on a group's
    // chosen box changes nothing. SetChecked itself ignores CanUncheck, which is how the group can
    // still clear it.
    if (CanUncheck) {
        SetChecked(!check);
    } else if (!check) {
        SetChecked(true);
    }
}

void GUI3DOption::Describe(Fields& fields) {
    GUI3DObject::Describe(fields);
    fields.Add("CancelChange", CancelChange);
}

void GUI3DOption::OnCreated() {
    GUI3DObject::OnCreated();
}

void GUI3DOption::OnFirstFrame() {
    GUI3DObject::OnFirstFrame();
    // Here rather than at creation: the boxes below are created after the group and take their start state then.
    // The start state is no choice: at creation nothing would hear of it, so screens that listen from their
    // activation, a frame earlier, are not told of it either.
    checkboxes.clear();
    // Boxes that are inactive on this frame are not collected, so the group neither clears them
    // nor listens to them.
    for (GUI3DCheckbox* checkbox : GetComponentsInChildren<GUI3DCheckbox>(Search::ActiveOnly)) {
        checkboxes.emplace_back(checkbox);
    }
    // The first checked box becomes the choice and later ones are cleared. With A unchecked, B
    // checked and C checked, B is kept and C is unchecked. If none is checked, the group starts
    // without a choice.
    for (const Ref<GUI3DCheckbox>& checkbox : checkboxes) {
        if (checkbox->Checked() && !activeCheckbox) {
            activeCheckbox = checkbox;
        } else {
            checkbox->SetChecked(false);
        }
    }
    // A second pass, so that the group does not hear the unchecking done in the first. The chosen
    // box gets no handler, as it cannot become checked again before it has been replaced.
    for (const Ref<GUI3DCheckbox>& checkbox : checkboxes) {
        checkbox->CanUncheck = false;
        if (!checkbox->Checked()) {
            checkbox->CheckboxChangeEvent.Add({this, &GUI3DOption::OnMemberChecked});
        }
    }
}

void GUI3DOption::OnOptionChanged(GUI3DCheckbox& checkbox) {
    if (OptionChangedEvent.IsEmpty()) {
        return;
    }
    onOptionChangedEvent.Target = this;
    onOptionChangedEvent.ActiveCheckbox = &checkbox;
    // Reads the choice still in force, so this has to be called before OnMemberChecked stores the
    // new one. It is empty when nothing was chosen before.
    onOptionChangedEvent.LastActiveCheckbox = activeCheckbox;
    OptionChangedEvent.Raise(onOptionChangedEvent);
}

// Moves the choice to a box that has just become checked. With A chosen and B clicked, listeners
// hear of B as active and A as last; then A is unchecked and listened to again, and B is stored
// and no longer listened to.
void GUI3DOption::OnMemberChecked(const GUI3DOnCheckboxChangeEvent& event) {
    auto* clicked = dynamic_cast<GUI3DCheckbox*>(event.Target.Get());
    // Events for unchecking stop here. The group causes one itself when it reverts a box, and
    // without this test that would count as a new choice.
    if (clicked == nullptr || !event.Checked) {
        return;
    }
    // Cleared before the listeners run, so a refusal of an earlier change does not carry over to
    // this one.
    CancelChange = false;
    OnOptionChanged(*clicked);
    if (CancelChange) {
        // The previous choice stays: the clicked member goes back to unchecked, still listened to.
        clicked->SetChecked(false);
        return;
    }
    if (clicked == activeCheckbox.Get()) {
        return;
    }
    if (GUI3DCheckbox* previous = activeCheckbox.Get()) {
        // Unchecked before its handler is added back, so this change does not return to the group.
        // On a first choice there is no previous box and the step is skipped.
        previous->SetChecked(false);
        previous->CheckboxChangeEvent.Add({this, &GUI3DOption::OnMemberChecked});
    }
    activeCheckbox = clicked;
    // The handler is built anew from the same object and method as the one added, and that pair is
    // what identifies it for removal.
    clicked->CheckboxChangeEvent.Remove({this, &GUI3DOption::OnMemberChecked});
}

}  // namespace vallundo
