/*
 * Small components that react to GUI events and state changes, or lay out and dress GUI objects.
 * Some listen: they play a sound on a button release or an intro, and switch the pad controller or
 * the scene's brightness when the transition manager names a new state. The others set up texts,
 * textures and icons, once or on every tick. Many look for their partner on their own object when
 * the field was left empty, and do nothing if there is none.
 */
#include "gui3d/controls/gui3d_behaviours.h"

#include <limits>

#include "audio/sound_ids.h"
#include "audio/sound_manager.h"
#include "character/lighting/lighting_manager.h"
#include "character/quality_manager.h"
#include "engine/base/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_atlas.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_pop_transitions.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition_manager.h"
#include "items/weather/weather_manager.h"
#include "run/tutorial/tutorial_step.h"
#include "run/tutorial/tutorial_track_generator.h"
#include "track/track_manager.h"

namespace vallundo {

REGISTER_COMPONENT(ButtonSound);
REGISTER_COMPONENT(PopFrontSound);
REGISTER_COMPONENT(PadControllerEnabler);
REGISTER_COMPONENT(ScreenDarkenManager);
REGISTER_COMPONENT(AlignWithText);
REGISTER_COMPONENT(AtlasTextureAssigner);
REGISTER_COMPONENT(TextPerPlatform);
REGISTER_COMPONENT(AnimatedIcon);
REGISTER_COMPONENT(GUIEnablerEditor);
REGISTER_COMPONENT(Test);
REGISTER_COMPONENT(AccelFactorSelectorDebug);

void ButtonSound::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {
    // Click sounds have separate ids for the game and the menu, so the active list decides which
    // is valid. With neither list active the button is silent.
    if (SoundManager::IsSoundListActive("SoundListInGame")) {
        SoundManager::PlayGui(SndIdInGame::SND_CLICK);
    } else if (SoundManager::IsSoundListActive("SoundListMenu")) {
        SoundManager::PlayGui(SndIdMenu::SND_MENU_CLICK);
    }
}

void PopFrontSound::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("transition", transition);
}

void PopFrontSound::OnActivated() {
    if (!transition) {
        transition = GetComponent<GUI3DPopFrontTransition>();
    }
    if (!transition) {
        return;
    }
    transition->TransitionStartEvent.Add({this, &PopFrontSound::OnTransitionStart});
    // The transition may already be in its intro by now, in which case its start event could have
    // passed before this listener was added.
    PlayIfIntro();
}

void PopFrontSound::OnDeactivated() {
    if (transition) {
        transition->TransitionStartEvent.Remove({this, &PopFrontSound::OnTransitionStart});
    }
}

void PopFrontSound::OnTransitionStart(const GUI3DOnTransitionStartEvent& /*event*/) {
    PlayIfIntro();
}

void PopFrontSound::PlayIfIntro() {
    // The start event also arrives for states other than the intro, and those stay silent.
    if (!transition || transition->CurrentState != GUI3DTransition::States::Intro || !SoundManager::IsAvailable()) {
        return;
    }
    if (SoundManager::IsSoundListActive("SoundListInGame")) {
        SoundManager::PlayGui(SndIdInGame::SND_POP_IN);
    } else if (SoundManager::IsSoundListActive("SoundListMenu")) {
        SoundManager::PlayGui(SndIdMenu::SND_MENU_POP_IN);
    }
}

void PadControllerEnabler::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("padController", padController);
}

void PadControllerEnabler::OnCreated() {
    if (!padController) {
        padController = GetComponent<GUI3DPadController>();
    }
    GUI3DManager* manager = GUI3DManager::Instance();
    GUI3DTransitionManager* transitions = manager != nullptr ? manager->TransitionManager() : nullptr;
    if (transitions != nullptr) {
        transitions->OnChangeState.Add({this, &PadControllerEnabler::OnStateChanged});
    }
}

void PadControllerEnabler::OnStateChanged(const std::string& state) {
    if (!padController) {
        return;
    }
    // The offer to ride on keeps the keys: its buttons are the only answers a player at the keyboard has, and the
    // ring shows which of them Return takes.
    const bool played = state == "Hud" || state == "IntroHud" || state == "TutorialHud";
    // Any state not listed above switches the controller on, so a new screen shown during play has
    // to be added to the list.
    padController->SetEnabled(!played);
}

void ScreenDarkenManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("transMgr", transMgr);
}

void ScreenDarkenManager::OnActivated() {
    if (!transMgr) {
        transMgr = GetComponent<GUI3DTransitionManager>();
    }
    if (transMgr) {
        transMgr->OnChangeState.Add({this, &ScreenDarkenManager::OnStateChanged});
    }
}

void ScreenDarkenManager::OnStateChanged(const std::string& state) {
    constexpr float DIMMED = 0.2f;
    constexpr float SECONDS = 0.1f;
    const TrackManager* track = TrackManager::IsAvailable() ? TrackManager::Instance() : nullptr;
    float brightness = 1.0f;
    bool brightnessOnly = false;
    // In the tutorial a narrator card that is up keeps the scene dimmed: the first lesson's card comes up before
    // the lessons' screen has shown, and this change would light the scene under it.
    const TutorialTrackGenerator* tutorial =
        track != nullptr && track->TutorialActive() ? TutorialTrackGenerator::Instance() : nullptr;
    const TutorialStep* step = tutorial != nullptr ? tutorial->GetCurrentTutorialStep() : nullptr;
    // This applies in the tutorial only, as `step` is null otherwise. With no card waiting, the
    // tutorial keeps full brightness in every state.
    if (step != nullptr && step->WaitingTexts()) {
        brightness = TutorialStep::SCREEN_BRIGHTNESS;
    }
    // Outside the tutorial the state's name alone decides: "Hud" gives 1.0 and a name not listed
    // gives 0.2. "NoHud" counts as played here, though PadControllerEnabler leaves the controller
    // on for it.
    if (track == nullptr || !track->TutorialActive()) {
        const bool played = state == "Hud" || state == "TutorialHud" || state == "IntroHud" || state == "NoHud";
        brightness = played ? 1.0f : DIMMED;
        const WeatherManager* weather = WeatherManager::IsAvailable() ? WeatherManager::Instance() : nullptr;
        // True when no weather is active; in the tutorial it stays false.
        brightnessOnly = weather == nullptr || weather->ActiveWeather() == nullptr;
    }
    if (LightingManager::IsAvailable()) {
        LightingManager::Instance()->SetBrightness(brightness, SECONDS, brightnessOnly);
    }
}

void AlignWithText::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("AlignedText", AlignedText);
    fields.Add("GuiObject", GuiObject);
    fields.Add("Text", Text);
    fields.Add("Aligned", Aligned);
    fields.Add("DistanceFromText", DistanceFromText);
    fields.Add("UpdateRegularly", UpdateRegularly);
}

// Works out the x for the item beside the text, from where the text's justification puts its
// edges. For a centred text at x 10 with width 8, an item of width 4 and a distance of 1, the left
// gives 10 - 4 - 2 + 1 = 5 and the right 10 + 4 + 2 + 1 = 17. The distance is added on both sides,
// so a positive one moves the item right, towards the text when it stands on the left.
float AlignWithText::GetAlignPos() const {
    if (!Text || (!GuiObject && !AlignedText)) {
        return 0.0f;
    }
    const float tx = Text->GetTransform().LocalPosition().x;
    const float tw = Text->TextWidth;
    // With both items set, GuiObject's width counts, though Place moves both.
    const float w = GuiObject ? GuiObject->ObjectSize.x * GuiObject->GetTransform().LocalScale().x
                              : AlignedText->TextBoxWidth * AlignedText->GetTransform().LocalScale().x;
    const float d = DistanceFromText;
    switch (Text->Justify) {
        case GUI3DTextJustify::JustifyNone:
        case GUI3DTextJustify::JustifyLeft:
            // A left-justified text starts at its own x, so its right edge is at tx + tw. The
            // item's half width is counted on the left only.
            return Aligned == Align::Left ? tx - w / 2.0f + d : tx + tw + d;
        case GUI3DTextJustify::JustifyRight:
            // A right-justified text ends at its own x, and the item's width plays no part.
            return Aligned == Align::Left ? tx - tw + d : tx + d;
        case GUI3DTextJustify::JustifyCenter:
            return Aligned == Align::Left ? tx - tw / 2.0f - w / 2.0f + d : tx + tw / 2.0f + w / 2.0f + d;
        case GUI3DTextJustify::JustifyExpand:
            return 0.0f;
    }
    return 0.0f;
}

// Gives both items the same x and keeps y and z. If both are set, AlignedText also takes over
// GuiObject's y and z. Without a text, or with an expanded one, GetAlignPos answers 0 and the
// items go to x 0.
void AlignWithText::Place() {
    const float x = GetAlignPos();
    const Transform* keep = GuiObject     ? &GuiObject->GetTransform()
                            : AlignedText ? &AlignedText->GetTransform()
                                          : nullptr;
    if (keep == nullptr) {
        return;
    }
    const Vec3 place = keep->LocalPosition();
    for (Transform* item :
         {GuiObject ? &GuiObject->GetTransform() : nullptr, AlignedText ? &AlignedText->GetTransform() : nullptr}) {
        if (item != nullptr) {
            item->SetLocalPosition({x, place.y, place.z});
        }
    }
}

void AlignWithText::OnFirstFrame() {
    Place();
    if (Text) {
        lastText = Text->Text;
    }
    if (!UpdateRegularly) {
        // One placement is enough, so the component turns itself off. The text was noted before,
        // so if it is enabled again, Tick moves the items only once the text differs.
        SetEnabled(false);
    }
}

void AlignWithText::Tick() {
    if (!Text) {
        return;
    }
    if (UpdateRegularly || Text->Text != lastText) {
        Place();
    }
    lastText = Text->Text;
}

void AtlasTextureAssigner::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("rendererToAssign", rendererToAssign);
    fields.Add("atlasName", atlasName);
}

// Succeeds at most once. Until the atlas, its texture and the material are all there, `assigned`
// stays false and the next activation tries again.
void AtlasTextureAssigner::OnActivated() {
    if (assigned || !rendererToAssign) {
        return;
    }
    GUI3DAtlas* atlas = GUI3DGlobalParameters::Instance().GetAtlas(atlasName);
    if (atlas == nullptr) {
        return;
    }
    if (!atlas->Texture) {
        atlas->LoadTexture();
    }
    // Loading can leave the texture empty, so it is tested again before use.
    if (!atlas->Texture) {
        return;
    }
    if (const std::shared_ptr<Material> material = rendererToAssign->OwnMaterial(0)) {
        material->SetMainTexture(atlas->Texture);
        assigned = true;
    }
}

void TextPerPlatform::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("XML", XML);
    fields.Add("DefaultId", DefaultId);
    fields.Add("OuyaId", OuyaId);
    fields.Add("ShieldId", ShieldId);
    fields.Add("text", text);
}

void TextPerPlatform::OnCreated() {
    GUI3DLocalization& localization = GUI3DLocalization::Instance();
    if (!XML.empty()) {
        localization.Load(XML);
    }
    if (!text) {
        text = GetComponent<GUI3DText>();
    }
    if (!text) {
        return;
    }
    if (XML.empty()) {
        // Without a file of its own, the component borrows the one its text uses. It has to be
        // loaded before the lookup below.
        XML = text->UseCustomXML ? text->CustomXML : text->LocaleXML;
        localization.Load(XML);
    }
    // The default wording is always set first; a Shield then replaces it if it has wording of its
    // own.
    text->SetText(localization.GetText(XML, DefaultId, "!BAD_TEXT!"));
    if (QualityManager::IsNvidiaShield()) {
        // A record without a text leaves the default wording.
        const std::string_view shield = localization.GetText(XML, ShieldId, "!BAD_TEXT!");
        if (!shield.empty()) {
            text->SetText(shield);
        }
    }
}

void AnimatedIcon::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Skins", Skins);
    fields.Add("FPS", FPS);
}

void AnimatedIcon::OnCreated() {
    // No rate is no frame: at 0 or less the timer never runs out, where a negative one would step every frame.
    timerFPS = FPS > 0.0f ? 1.0f / FPS : std::numeric_limits<float>::infinity();
    timer = timerFPS;
}

void AnimatedIcon::OnActivated() {
    if (!guiObject) {
        guiObject = GetComponent<GUI3DObject>();
    }
    // Each activation starts again from the first skin, but the timer runs on from where it stood,
    // so that skin may show for less than a full period.
    currentFrame = 0;
    if (guiObject && !Skins.empty()) {
        guiObject->RefreshMaterial(Skins.front());
    }
}

void AnimatedIcon::Tick() {
    if (!guiObject || Skins.empty()) {
        return;
    }
    timer -= Time::DeltaTime();
    if (timer > 0.0f) {
        return;
    }
    // The timer starts afresh and drops any overrun, so a tick moves on by one skin at most: at an
    // FPS of 60 with 30 ticks a second, the icon changes 30 times a second.
    timer = timerFPS;
    // Wraps to the first skin after the last: with 3 skins the frames run 0, 1, 2, 0.
    currentFrame = (currentFrame + 1) % static_cast<int>(Skins.size());
    guiObject->RefreshMaterial(Skins[static_cast<std::size_t>(currentFrame)]);
}

void GUIEnablerEditor::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("enabledInEditor", enabledInEditor);
}

void GUIEnablerEditor::OnCreated() {
    // The flag works in reverse here: an object marked as enabled in the editor is switched off
    // when it is created, and an unmarked one is switched on.
    Object().SetActive(!enabledInEditor);
}

void Test::OnRelease(const GUI3DOnReleaseEvent& /*event*/) {}

}  // namespace vallundo
