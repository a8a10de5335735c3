/*
 * Builds a bar from three child pieces and turns a value into their placing: the middle is scaled
 * and shifted, and the end cap is moved to its right end. A value set at once goes straight to
 * RefreshMesh, while an eased one is moved on by Tick, which redraws through the same method.
 * Colour blends also run in Tick and end in SetColor, which keeps the colour it applied as the
 * start of the next step. CreateMesh has to fill `segments` before colouring or redrawing can have
 * an effect.
 */
#include "gui3d/controls/gui3d_progress_bar.h"

#include "engine/base/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_layout.h"
#include "gui3d/gui3d_panel.h"
#include "gui3d/gui3d_skin.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DProgressBar);

void GUI3DProgressBar::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Group", Group);
    fields.Add("SkinName", SkinName);
    fields.Add("NoAlphaMiddleSegment", NoAlphaMiddleSegment);
    fields.Add("ReferenceScreenWidth", ReferenceScreenWidth);
    fields.Add("ReferenceScreenHeight", ReferenceScreenHeight);
    fields.Add("AutoAdjustPosition", AutoAdjustPosition);
    fields.Add("AutoAdjustScale", AutoAdjustScale);
    fields.Add("ObjectSize", ObjectSize);
    fields.Add("StartSegmentTexName", StartSegmentTexName);
    fields.Add("MiddleSegmentTexName", MiddleSegmentTexName);
    fields.Add("EndSegmentTexName", EndSegmentTexName);
    fields.Add("Skin", Skin);
    fields.Add("Segments", segments);
    fields.Add("Easing", Easing);
    fields.Add("EasingSpeed", EasingSpeed);
    fields.Add("Color", Color);
    fields.Add("DuplicateMaterial", DuplicateMaterial);
    fields.Add("BlendColorSpeed", BlendColorSpeed);
    fields.Add("TouchAreaScaleFactor", TouchAreaScaleFactor);
    // Stored too, so that a screen's bar is drawn at its starting value before anything sets it.
    fields.Add("Progress", progress);
}

void GUI3DProgressBar::OnCreated() {
    // Both floats must start at the stored value. Left at 0, with Easing stored as true, they
    // would make the first Tick take 0 for a target already reached and empty the bar.
    lastProgress = progress;
    currentProgress = static_cast<float>(progress);
    targetProgress = currentProgress;
    // Built here rather than kept with the scene: a bar draws nothing without its pieces.
    if (!cleanTextures) {
        CreateMesh(false);
    }
}

void GUI3DProgressBar::SetPanel(GUI3DPanel* newPanel) {
    panel = newPanel;
}

bool GUI3DProgressBar::HasPieces() const {
    // All three or nothing: callers index and dereference the pieces after this test without
    // checking them again.
    return segments.size() == 3 && segments[0] && segments[1] && segments[2];
}

GUI3DObject& GUI3DProgressBar::MakePiece(std::string_view name, std::string_view picture, bool mirrored, Vec2 size,
                                         bool noAlpha, bool authoring) {
    SceneObject& object = CreateObject(name, &GetTransform());
    object.SetTag(Object().Tag());
    object.SetLayer(Object().Layer());
    GUI3DObject& piece = object.AddComponent<GUI3DObject>([&](GUI3DObject& made) {
        made.OverrideSkin = true;
        made.CreateOwnMesh = true;
        made.DuplicateMaterial = DuplicateMaterial;
        made.SetTexturesCleaned(cleanTextures);
        made.TextureName = picture;
        made.InvertHorizontalUV = mirrored;
        made.ObjectSize = size;
        made.NoAlphaMaterial = noAlpha;
    });
    piece.CreateMesh(authoring);
    return piece;
}

void GUI3DProgressBar::CreateMesh(bool authoring) {
    for (const Ref<GUI3DObject>& old : segments) {
        if (old) {
            DestroyImmediate(&old->Object());
        }
    }
    segments.clear();
    // A skin that is found overwrites the three texture names on the bar; without one the names
    // already set stand.
    if (Skin != GUI3DSkinType::None) {
        if (const GUI3DSkin* skin = GUI3DGlobalParameters::Instance().GetSkin(Skin)) {
            StartSegmentTexName = skin->StartSegmentTexName;
            MiddleSegmentTexName = skin->MiddleSegmentTexName;
            EndSegmentTexName = skin->EndSegmentTexName;
        }
    }
    const float width = ObjectSize.x;
    // The caps come first because the middle needs their sizes: with a width of 200 and caps 20
    // wide it gets 200 - 20 - 20 = 160. The height is no input here; it is taken from the start
    // cap and written back to ObjectSize.y.
    GUI3DObject& start = MakePiece("StartSegment", StartSegmentTexName, false, Vec2(), false, authoring);
    const bool mirrored = EndSegmentTexName.empty();
    GUI3DObject& end =
        MakePiece("EndSegment", mirrored ? StartSegmentTexName : EndSegmentTexName, mirrored, Vec2(), false, authoring);
    const float startWidth = start.GetObjectSize().x;
    const float endWidth = end.GetObjectSize().x;
    ObjectSize.y = start.GetObjectSize().y;
    // A bar shorter than its two caps gets a middle of negative width, drawn turned round under the caps that
    // overlap; the end cap's place at every value follows from it as for any other bar.
    const float middleWidth = width - startWidth - endWidth;
    GUI3DObject& middle = MakePiece("MiddleSegment", MiddleSegmentTexName, false, Vec2(middleWidth, ObjectSize.y),
                                    NoAlphaMiddleSegment, authoring);
    // Each cap is centred on an end of the middle, so that it covers the middle's cut edge; its outer half is the
    // bar's rounded end.
    start.GetTransform().SetLocalPosition({startWidth - width / 2.0f, 0.0f, 0.0f});
    end.GetTransform().SetLocalPosition({width / 2.0f - endWidth, 0.0f, 0.0f});
    middle.GetTransform().SetLocalPosition({-middleWidth / 2.0f, 0.0f, 0.0f});
    // The order start, end, middle is relied on by index in RefreshMesh and in the slider. The
    // list must be filled before the two calls below, which would otherwise find no pieces to work
    // on.
    segments = {Ref<GUI3DObject>(&start), Ref<GUI3DObject>(&end), Ref<GUI3DObject>(&middle)};
    SetColor(Color);
    RefreshMesh(static_cast<float>(progress));
}

void GUI3DProgressBar::RefreshMesh(float value) {
    // The caps are never scaled and would still show at 0, so the pieces are switched off as a
    // whole instead.
    const bool shown = value != 0.0f;
    for (const Ref<GUI3DObject>& piece : segments) {
        if (piece && piece->Object().ActiveSelf() != shown) {
            piece->Object().SetActive(shown);
        }
    }
    if (!HasPieces()) {
        return;
    }
    GUI3DObject& end = *segments[1];
    GUI3DObject& middle = *segments[2];
    // Reads the member as well as the argument, so `progress` has to be updated before the call:
    // while it is 0 the middle gets no width, whatever `value` is.
    const float fraction = progress >= 1 ? value / 100.0f : 0.0f;
    const float middleWidth = middle.GetObjectSize().x;
    // The middle shrinks towards its left end, which stays under the start cap; the end cap rides its right end.
    Transform& middleTransform = middle.GetTransform();
    const Vec3 scale = middleTransform.LocalScale();
    middleTransform.SetLocalScale({fraction, scale.y, scale.z});
    const Vec3 place = middleTransform.LocalPosition();
    // Moves the centre left by half of what the scaling takes off, which keeps the left end in
    // place. For a middle of 160 at value 50, the scale is 0.5, the centre -160 * 0.5 / 2 = -40,
    // the left end -80 as at the full value, and the end cap stands at -40 + 0.5 * 160 / 2 = 0.
    const float middleX = -middleWidth * (1.0f - value / 100.0f) / 2.0f;
    middleTransform.SetLocalPosition({middleX, place.y, place.z});
    end.GetTransform().SetLocalPosition({middleX + fraction * middleWidth / 2.0f, place.y, place.z});
    lastProgress = static_cast<int>(value);
}

void GUI3DProgressBar::SetProgress(int value) {
    progress = value;
    // Ends a running eased change: with the present and target values equal and Easing off, the
    // next Tick has nothing left to move.
    currentProgress = static_cast<float>(value);
    targetProgress = currentProgress;
    Easing = false;
    if (value != lastProgress) {
        RefreshMesh(static_cast<float>(value));
    }
}

void GUI3DProgressBar::SetProgressWithEasing(int value) {
    // Taken from the whole number in `progress`, so a call during an eased change goes on from the
    // drawn value and drops its fraction. Nothing is redrawn until the next Tick.
    currentProgress = static_cast<float>(progress);
    targetProgress = static_cast<float>(value);
    Easing = true;
}

void GUI3DProgressBar::SetColor(vallundo::Color color) {
    if (!HasPieces()) {
        return;
    }
    for (const Ref<GUI3DObject>& piece : segments) {
        MeshRenderer* renderer = piece->GetRenderer();
        if (renderer == nullptr) {
            continue;
        }
        for (const std::shared_ptr<Material>& material : renderer->SharedMaterials()) {
            if (material) {
                material->SetMainColor(color);
            }
        }
    }
    // Reached only when the pieces exist. The public `Color` field is not touched, so the next
    // CreateMesh goes back to that one.
    currentColor = color;
}

void GUI3DProgressBar::BlendToColor(vallundo::Color color) {
    blendToColor = color;
    blendColorTimer = 0.0f;
    blendColor = true;
}

void GUI3DProgressBar::BlinkToColor(vallundo::Color color) {
    // Only the first of overlapping blinks stores the colour to return to; a second one would
    // store a half-blended colour.
    if (!blinkToColor) {
        originalColor = currentColor;
    }
    blinkToColor = true;
    BlendToColor(color);
}

void GUI3DProgressBar::Tick() {
    const float step = Time::DeltaTime();
    if (Easing) {
        const float move = EasingSpeed * step;
        // A step that would pass the target lands on it and ends the easing. When the target
        // equals the start, the else branch does this on its first step.
        if (currentProgress < targetProgress) {
            currentProgress += move;
            if (currentProgress >= targetProgress) {
                currentProgress = targetProgress;
                Easing = false;
            }
        } else {
            currentProgress -= move;
            if (currentProgress <= targetProgress) {
                currentProgress = targetProgress;
                Easing = false;
            }
        }
        // The fraction stays in `currentProgress` and only the whole part is drawn: from 0, at a
        // speed of 100 and steps of 0.016 s, the float goes 1.6, 3.2, 4.8 and the bar shows 1, 3,
        // 4.
        progress = static_cast<int>(currentProgress);
        RefreshMesh(static_cast<float>(progress));
    }
    if (blendColor) {
        blendColorTimer += BlendColorSpeed * step;
        const float t = Clamp01(blendColorTimer);
        // SetColor writes `currentColor`, so each step blends from the previous result and not
        // from the first colour. With t at 0.5 and then 0.75, the share covered is 0.5 and then
        // 0.5 + 0.5 * 0.75 = 0.875.
        SetColor(currentColor + (blendToColor - currentColor) * t);
        if (blendColorTimer >= 1.0f) {
            blendColorTimer = 0.0f;
            blendColor = false;
            // The flag is cleared before the way back begins, so that the second blend ends
            // without starting a third.
            if (blinkToColor) {
                blinkToColor = false;
                BlendToColor(originalColor);
            }
        }
    }
}

void GUI3DProgressBar::SetVisible(bool show) {
    if (show == visible) {
        return;
    }
    visible = show;
    Object().SetActive(show);
}

Vec3 GUI3DProgressBar::Position() const {
    Vec3 position = GetTransform().LocalPosition();
    if (!AutoAdjustPosition) {
        return position;
    }
    // The casts keep the fraction of the division. A screen of 1600 by 900 against a reference of
    // 800 by 600 gives factors 2 and 1.5; a local (100, 40) then becomes (200, 60) for Stretch,
    // (200, 80) for the Max mode and (150, 60) for Min and Average.
    const float xFactor = static_cast<float>(Screen::Width()) / static_cast<float>(ReferenceScreenWidth);
    const float yFactor = static_cast<float>(Screen::Height()) / static_cast<float>(ReferenceScreenHeight);
    switch (AutoAdjustScale) {
        case GUI3DAdjustScale::Stretch:
            position.x *= xFactor;
            position.y *= yFactor;
            break;
        case GUI3DAdjustScale::StretchHorizontal:
            position.x *= xFactor;
            break;
        case GUI3DAdjustScale::StretchVertical:
            position.y *= yFactor;
            break;
        case GUI3DAdjustScale::StretchMaxToFitAspect:
            position.x *= xFactor;
            position.y *= xFactor;
            break;
        case GUI3DAdjustScale::StretchMinToFitAspect:
        case GUI3DAdjustScale::StretchAverageToFitAspect:
            position.x *= yFactor;
            position.y *= yFactor;
            break;
        case GUI3DAdjustScale::None:
            break;
    }
    return position;
}

Vec3 GUI3DProgressBar::Size() const {
    const Vec3 scale = GetTransform().LocalScale();
    Vec3 size{scale.x * ObjectSize.x, scale.y * ObjectSize.y, scale.z};
    if (AutoAdjustScale != GUI3DAdjustScale::None &&
        !GUI3DIsReferenceScreen(ReferenceScreenWidth, ReferenceScreenHeight)) {
        const Vec2 factors = GUI3DScaleFactors(AutoAdjustScale, ReferenceScreenWidth, ReferenceScreenHeight);
        size.x *= factors.x;
        size.y *= factors.y;
    }
    // The touch factor enlarges the reported size, not the drawn pieces; the slider divides it out
    // again.
    return size * TouchAreaScaleFactor;
}

void GUI3DProgressBar::CleanTextures() {
    cleanTextures = true;
    // Inactive objects are searched too, because RefreshMesh switches the pieces off at 0. The
    // search takes in the GUI3DObjects below the bar, not just those in `segments`.
    for (GUI3DObject* piece : GetComponentsInChildren<GUI3DObject>(Search::IncludeInactive)) {
        DestroyImmediate(&piece->Object());
    }
    segments.clear();
}

void GUI3DProgressBar::ShowTextures() {
    // Cleared before the rebuild, as MakePiece hands the flag on to each piece.
    cleanTextures = false;
    CreateMesh(true);
}

}  // namespace vallundo
