#pragma once

#include <string>
#include <vector>

#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_interactive_object.h"
#include "gui3d/gui3d_skin.h"

namespace vallundo {

class GUI3DPopFrontTransition;
class GUI3DPadController;
class GUI3DTransitionManager;
class GUI3DText;
class Renderer;

/// Clicks on every release of the control on its object, with the click of the scene's sound table.
class ButtonSound final : public ReleaseBehaviour<GUI3DInteractiveObject> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// Pops with the pop of the scene's sound table whenever the pop on its object plays its intro.
class PopFrontSound final : public Component {
public:
    Ref<GUI3DPopFrontTransition> transition;  ///< Unset: the one on the same object.

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTransitionStart(const GUI3DOnTransitionStartEvent& event);
    void PlayIfIntro();
};

/// Switches the pad navigation off in the states where the run is ridden, and on in every other.
class PadControllerEnabler final : public Component {
public:
    Ref<GUI3DPadController> padController;  ///< Unset: the one on the same object.

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnStateChanged(const std::string& state);
};

/// Dims the scene behind the menus: full brightness in the states where the run is played, a fifth of it in every
/// other, and never during the tutorial.
class ScreenDarkenManager final : public Component {
public:
    Ref<GUI3DTransitionManager> transMgr;  ///< Unset: the one on the same object.

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnStateChanged(const std::string& state);
};

/// Places an element or a text beside a text whose length changes, on its left or its right. There is no scene editor
/// to preview it in, so it has no editor hook: it places its items as the game runs.
class AlignWithText final : public Component {
public:
    enum class Align { Left = 0, Right = 1 };

    Ref<GUI3DText> AlignedText;
    Ref<GUI3DObject> GuiObject;
    Ref<GUI3DText> Text;  ///< The text to stand beside.
    Align Aligned = Align::Left;
    float DistanceFromText = -25.0f;
    bool UpdateRegularly = false;  ///< Every frame; otherwise whenever the text changes.

    void Describe(Fields& fields) override;
    /// The x at which the items stand.
    float GetAlignPos() const;

private:
    void OnFirstFrame() override;
    void Tick() override;
    void Place();

    std::string lastText;
};
ENUM_NAMES(AlignWithText::Align, {Left, "Left"}, {Right, "Right"});

/// Gives a plain renderer the texture of an atlas of the interface.
class AtlasTextureAssigner final : public Component {
public:
    Ref<Renderer> rendererToAssign;
    std::string atlasName;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;

    bool assigned = false;
};

/// Puts a device's own wording on the text on its object.
class TextPerPlatform final : public Component {
public:
    std::string XML = "TapToContinue";  ///< The sheet; empty takes the text's own.
    std::string DefaultId = "TapToContinue";
    std::string OuyaId = "TapToContinue-Ouya";
    std::string ShieldId = "TapToContinue-Shield";
    Ref<GUI3DText> text;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
};

/// Cycles the element on its object through skins, FPS a second of game time. At an FPS of 0 or less it keeps its
/// first skin.
class AnimatedIcon final : public Component {
public:
    std::vector<GUI3DSkinType> Skins;
    float FPS = 1.0f;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;

    Ref<GUI3DObject> guiObject;
    float timerFPS = 1.0f;
    float timer = 1.0f;
    int currentFrame = 0;
};

/// Lets an object stay on in the scene's authoring without showing in play.
class GUIEnablerEditor final : public Component {
public:
    bool enabledInEditor = false;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
};

/// A developer aid: listens to the releases of its button and does nothing with them.
class Test final : public ReleaseBehaviour<GUI3DButton> {
private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// A developer aid that marks an object and does nothing.
class AccelFactorSelectorDebug final : public Component {};

}  // namespace vallundo
