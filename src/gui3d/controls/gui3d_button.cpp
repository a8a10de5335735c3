/*
 * Builds sets of texture coordinates for the looks of a control and swaps them on a button's mesh
 * as pointer events arrive. RefreshUVs turns atlas names and stored rectangles into four sets; the
 * event methods then pick one of them, or scale the object when the state has no picture. Those
 * choices rest on CheckEvents, the roll-over flag and the scale kept at creation. A release first
 * restores the look, then lets the base class handle it, and only afterwards turns to popups and
 * transitions. The checkbox builds its looks with BuildLookUVs too.
 */
#include "gui3d/controls/gui3d_button.h"

#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_layout.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_skin.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DButton);
REGISTER_COMPONENT(GUI3DScrollbar);

namespace {

void Append(std::vector<Vec2>& uvs, const std::array<Vec2, 4>& quad) {
    uvs.insert(uvs.end(), quad.begin(), quad.end());
}

/// The atlas's rectangle for a name; the stored one stands when the name is empty.
void LookUp(const std::string& name, Vec2& offset, Vec2& size) {
    if (name.empty()) {
        return;
    }
    // Element 0 is the offset and element 1 the size; both replace what the caller passed in, so a
    // stored rectangle counts only while its name is empty.
    const std::array<Vec2, 2> rectangle = GUI3DGlobalParameters::Instance().GetUV(name);
    offset = rectangle[0];
    size = rectangle[1];
}

}  // namespace

// The look is taken by value, so rectangles found here never reach the element's own fields. The
// middle piece is appended even without a name, so the result holds at least four coordinates.
std::vector<Vec2> BuildLookUVs(const GUI3DObject& element, GUI3DLook look, GUI3DEndCopy endCopy) {
    // A name is what brings in a start or end piece: a rectangle stored without a name adds no
    // coordinates for it.
    const bool hasStart = !look.Start.empty();
    const bool hasEnd = !look.End.empty();
    LookUp(look.Start, look.StartOffset, look.StartSize);
    LookUp(look.Middle, look.MiddleOffset, look.MiddleSize);
    if (hasStart && endCopy == GUI3DEndCopy::Unchanged) {
        look.EndOffset = look.StartOffset;
        look.EndSize = look.StartSize;
    } else if (hasStart && endCopy == GUI3DEndCopy::Mirrored) {
        look.EndOffset = {look.StartOffset.x + look.StartSize.x, look.StartOffset.y};
        look.EndSize = {-look.StartSize.x, look.StartSize.y};
    }
    LookUp(look.End, look.EndOffset, look.EndSize);

    std::vector<Vec2> uvs;
    uvs.reserve(hasStart ? 12 : hasEnd ? 8 : 4);
    std::array<Vec2, 4> start{};
    if (hasStart) {
        start = element.GetUV(look.StartOffset, look.StartSize);
        Append(uvs, start);
    }
    Append(uvs, element.GetUV(look.MiddleOffset, look.MiddleSize));
    // With start corners a, b, c, d the fallback appends b, a, d, c, swapping the corners within
    // each pair. With neither a start nor an end name, the middle stands alone.
    if (hasEnd) {
        Append(uvs, element.GetUV(look.EndOffset, look.EndSize));
    } else if (hasStart) {
        // The start picture, turned round.
        Append(uvs, {start[1], start[0], start[3], start[2]});
    }
    return uvs;
}

void GUI3DButton::Describe(Fields& fields) {
    GUI3DInteractiveObject::Describe(fields);
    fields.Add("StartSegRollOverTexture", StartSegRollOverTexture);
    fields.Add("RollOverTexture", RollOverTexture);
    fields.Add("EndSegRollOverTexture", EndSegRollOverTexture);
    fields.Add("RollOverTextureOffset", RollOverTextureOffset);
    fields.Add("RollOverTextureAtlasSize", RollOverTextureAtlasSize);
    fields.Add("StartSegRollOverTextureOffset", StartSegRollOverTextureOffset);
    fields.Add("StartSegRollOverTextureAtlasSize", StartSegRollOverTextureAtlasSize);
    fields.Add("EndSegRollOverTextureOffset", EndSegRollOverTextureOffset);
    fields.Add("EndSegRollOverTextureAtlasSize", EndSegRollOverTextureAtlasSize);
    fields.Add("StartSegPressedTexture", StartSegPressedTexture);
    fields.Add("PressedTexture", PressedTexture);
    fields.Add("EndSegPressedTexture", EndSegPressedTexture);
    fields.Add("StartSegDisabledTexture", StartSegDisabledTexture);
    fields.Add("DisabledTexture", DisabledTexture);
    fields.Add("EndSegDisabledTexture", EndSegDisabledTexture);
    fields.Add("RollOverScale", RollOverScale);
    fields.Add("PressScale", PressScale);
    fields.Add("CloseAllPopupsAndExecute", CloseAllPopupsAndExecute);
    fields.Add("ClosePopup", ClosePopup);
    fields.Add("PressedTextureOffset", PressedTextureOffset);
    fields.Add("PressedTextureAtlasSize", PressedTextureAtlasSize);
    fields.Add("StartSegPressedTextureOffset", StartSegPressedTextureOffset);
    fields.Add("StartSegPressedTextureAtlasSize", StartSegPressedTextureAtlasSize);
    fields.Add("EndSegPressedTextureOffset", EndSegPressedTextureOffset);
    fields.Add("EndSegPressedTextureAtlasSize", EndSegPressedTextureAtlasSize);
    fields.Add("DisabledTextureOffset", DisabledTextureOffset);
    fields.Add("DisabledTextureAtlasSize", DisabledTextureAtlasSize);
    fields.Add("StartSegDisabledTextureOffset", StartSegDisabledTextureOffset);
    fields.Add("StartSegDisabledTextureAtlasSize", StartSegDisabledTextureAtlasSize);
    fields.Add("EndSegDisabledTextureOffset", EndSegDisabledTextureOffset);
    fields.Add("EndSegDisabledTextureAtlasSize", EndSegDisabledTextureAtlasSize);
    fields.Add("TopLeftDragLimit", TopLeftDragLimit);
    fields.Add("BottomRightDragLimit", BottomRightDragLimit);
    // The key differs from the member because IsBackButton is already the name of the method, and
    // C++ does not let the two share it.
    fields.Add("IsBackButton", IsBackButtonFlag);
    fields.Add("ShowBackButton", ShowBackButton);
    fields.Add("ExcuteTransition", ExcuteTransition);
}

bool GUI3DButton::HasMesh() const {
    return GetMesh() != nullptr;
}

// The set is remembered even when there is no mesh to put it on, so CurrentUV reports the look
// last asked for.
void GUI3DButton::ShowLook(const std::vector<Vec2>& uvs) {
    if (HasMesh()) {
        ApplyUVs(uvs);
    }
    currentUV = uvs;
}

// Only the name of the middle piece decides whether there is a disabled picture; a start or end
// name alone leaves the normal look. Roll-over and press are tested the same way.
void GUI3DButton::ShowRestingLook() {
    ShowLook(!CheckEvents && !DisabledTexture.empty() ? disabledUV : normalUV);
}

// With no skin, or one the global parameters do not know, the names set on the button stay in
// force.
void GUI3DButton::ApplySkin() {
    if (Skin == GUI3DSkinType::None) {
        return;
    }
    const GUI3DSkin* skin = GUI3DGlobalParameters::Instance().GetSkin(Skin);
    if (skin == nullptr) {
        return;
    }
    // All twelve names are overwritten, empty ones included, so a skin without a pressed picture
    // takes the button's own away and presses scale the object instead. The stored rectangles are
    // not touched.
    StartSegmentTexName = skin->StartSegmentTexName;
    TextureName = skin->TextureName;
    EndSegmentTexName = skin->EndSegmentTexName;
    StartSegRollOverTexture = skin->StartSegRollOverTexture;
    RollOverTexture = skin->RollOverTexture;
    EndSegRollOverTexture = skin->EndSegRollOverTexture;
    StartSegPressedTexture = skin->StartSegPressedTexture;
    PressedTexture = skin->PressedTexture;
    EndSegPressedTexture = skin->EndSegPressedTexture;
    StartSegDisabledTexture = skin->StartSegDisabledTexture;
    DisabledTexture = skin->DisabledTexture;
    EndSegDisabledTexture = skin->EndSegDisabledTexture;
}

// The skin goes first because the looks are built from the names it writes. Without a mesh the
// sets are still rebuilt, but the current one stays as it was.
void GUI3DButton::RefreshUVs() {
    ApplySkin();
    // The braces fill GUI3DLook by position: three names, then offset and size for start, middle
    // and end. Swapping two of the vectors would still compile and show the wrong part of the
    // atlas.
    normalUV = BuildLookUVs(
        *this,
        {StartSegmentTexName, TextureName, EndSegmentTexName, StartSegmentTexOffset, StartSegmentTexAtlasSize,
         TextureOffset, TextureAtlasSize, EndSegmentTexOffset, EndSegmentTexAtlasSize},
        GUI3DEndCopy::Unchanged);
    rollOverUV = BuildLookUVs(*this,
                              {StartSegRollOverTexture, RollOverTexture, EndSegRollOverTexture,
                               StartSegRollOverTextureOffset, StartSegRollOverTextureAtlasSize, RollOverTextureOffset,
                               RollOverTextureAtlasSize, EndSegRollOverTextureOffset, EndSegRollOverTextureAtlasSize},
                              GUI3DEndCopy::Mirrored);
    pressedUV = BuildLookUVs(*this,
                             {StartSegPressedTexture, PressedTexture, EndSegPressedTexture,
                              StartSegPressedTextureOffset, StartSegPressedTextureAtlasSize, PressedTextureOffset,
                              PressedTextureAtlasSize, EndSegPressedTextureOffset, EndSegPressedTextureAtlasSize},
                             GUI3DEndCopy::Mirrored);
    disabledUV = BuildLookUVs(*this,
                              {StartSegDisabledTexture, DisabledTexture, EndSegDisabledTexture,
                               StartSegDisabledTextureOffset, StartSegDisabledTextureAtlasSize, DisabledTextureOffset,
                               DisabledTextureAtlasSize, EndSegDisabledTextureOffset, EndSegDisabledTextureAtlasSize},
                              GUI3DEndCopy::Mirrored);
    if (HasMesh()) {
        ShowLook(normalUV);
    }
}

// The skin must be stored before RefreshUVs, which reads it through ApplySkin. With a mesh the
// button ends on its normal look, until the next event picks another.
void GUI3DButton::RefreshMaterial(GUI3DSkinType skin) {
    Skin = skin;
    RefreshUVs();
    if (HasMesh() && !currentUV.empty()) {
        ApplyUVs(currentUV);
    }
}

// The flag is set first because the resting look is chosen from it.
void GUI3DButton::SetEnable(bool enable) {
    CheckEvents = enable;
    ShowRestingLook();
}

void GUI3DButton::OnCreated() {
    GUI3DInteractiveObject::OnCreated();
    // Roll-over and press both multiply this scale, not the present one, so they do not build up.
    // With a creation scale of 2 and the default factors, roll-over gives 2.2 and a press after it
    // 1.8, not 1.98.
    originalScale = GetTransform().LocalScale();
    // In the other cases nothing is built here, and the four sets stay empty until RefreshUVs is
    // called.
    if (CreateOwnMesh && IsObjectVisible()) {
        RefreshUVs();
    }
    // RefreshUVs leaves the normal look showing; this moves a button created with its events off
    // to the disabled one, if it has a picture.
    ShowRestingLook();
}

void GUI3DButton::OnMouseIn() {
    GUI3DInteractiveObject::OnMouseIn();
    // OnRelease reads this to tell whether the pointer is still over the button.
    rolledOver = true;
    if (HasMesh() && !RollOverTexture.empty()) {
        ShowLook(rollOverUV);
    } else {
        GetTransform().SetLocalScale(originalScale * RollOverScale);
    }
}

// Restores both look and scale without asking which of them the roll-over or press had changed, so
// leaving in the middle of a press also ends at rest.
void GUI3DButton::OnMouseOut() {
    GUI3DInteractiveObject::OnMouseOut();
    rolledOver = false;
    ShowRestingLook();
    GetTransform().SetLocalScale(originalScale);
}

// The visual change comes before the base class handles the press.
void GUI3DButton::OnPress(Vec3 position) {
    if (HasMesh() && !PressedTexture.empty()) {
        ShowLook(pressedUV);
    } else {
        GetTransform().SetLocalScale(originalScale * PressScale);
    }
    GUI3DInteractiveObject::OnPress(position);
}

void GUI3DButton::OnRelease() {
    // The roll-over look returns only if the pointer is still on the button and there is a picture
    // for it.
    if (!rolledOver || RollOverTexture.empty()) {
        ShowLook(normalUV);
        GetTransform().SetLocalScale(originalScale);
    } else {
        ShowLook(rollOverUV);
    }
    // Cleared on each release, since a flag left from an earlier one would stop this one's actions
    // too.
    CancelActions = false;
    GUI3DInteractiveObject::OnRelease();
    if (CancelActions) {
        return;
    }
    // Looked up after the release handlers, so a popup that one of them opened or closed is taken
    // into account.
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    const bool popupShown = popups != nullptr && popups->CurrentPopup() != nullptr;
    // ClosePopup wins when both popup flags are set: the popup closes and the button's transition
    // does not run.
    if (ClosePopup && popupShown) {
        popups->CloseCurrentPopup(GUI3DPopupResult::Cancel);
        return;
    }
    if (CloseAllPopupsAndExecute && popupShown) {
        const Ref<GUI3DButton> self(this);
        // The transition travels as the close callback, so the popup manager decides when it
        // starts. The name and the GUI manager are tested inside the callback, and so hold for
        // that moment rather than for the release.
        popups->CloseCurrentPopup(
            GUI3DPopupResult::Cancel,
            GUI3DPopupManager::OnCloseCallback(
                this,
                [self](GUI3DPopupResult) {
                    if (self && !self->ExcuteTransition.empty() && GUI3DManager::IsInitialized()) {
                        GUI3DManager::Instance()->ExecuteTransition(
                            self->ExcuteTransition,
                            Handler<bool>(self.Get(), [self](bool done) { self->OnTransitionDone(done); }));
                    }
                }),
            true);
        return;
    }
    // Reached with neither popup flag set, or with no popup on show. An empty name ends the
    // release without a transition.
    if (!ExcuteTransition.empty() && GUI3DManager::IsInitialized()) {
        GUI3DManager::Instance()->ExecuteTransition(ExcuteTransition, {this, &GUI3DButton::OnTransitionDone}, false);
    }
}

// Listeners are told in the same way whatever the result, which is dropped here.
void GUI3DButton::OnTransitionDone(bool /*done*/) {
    OnTransitionExecEnd();
}

// Unlike OnPress, a click without a pressed picture leaves the scale alone.
void GUI3DButton::OnClick(Vec3 position) {
    if (HasMesh() && !PressedTexture.empty()) {
        ShowLook(pressedUV);
    }
    GUI3DInteractiveObject::OnClick(position);
}

// Turns the pointer's movement into local units, keeps the new position within the limits and
// passes on the distance really moved. With a factor of 2, an old x of 380 and a movement of 50, x
// becomes 405, is held at the default limit of 400, and the base class receives 20.
void GUI3DButton::OnDrag(Vec3 relativePosition) {
    Vec2 factors(1.0f);
    if (AutoAdjustScale != GUI3DAdjustScale::None &&
        !GUI3DIsReferenceScreen(ReferenceScreenWidth, ReferenceScreenHeight)) {
        factors = GUI3DScaleFactors(AutoAdjustScale, ReferenceScreenWidth, ReferenceScreenHeight);
    }
    const Vec3 old = GetTransform().LocalPosition();
    float x = relativePosition.x / factors.x + old.x;
    x = std::max(x, TopLeftDragLimit.x);
    x = std::min(x, BottomRightDragLimit.x);
    float y = relativePosition.y / factors.y + old.y;
    // The y axis points up, so the top limit is the largest value and the order of min and max is
    // the reverse of x. If the limits cross, the bottom right one wins on both axes, being applied
    // last.
    y = std::min(y, TopLeftDragLimit.y);
    y = std::max(y, BottomRightDragLimit.y);
    // Depth is neither scaled nor limited.
    const float z = relativePosition.z + old.z;
    GetTransform().SetLocalPosition({x, y, z});
    GUI3DInteractiveObject::OnDrag({x - old.x, y - old.y, relativePosition.z});
}

}  // namespace vallundo
