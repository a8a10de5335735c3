#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"

namespace vallundo {

class Animator;
class GUI3DPopFrontTransition;
class GUI3DText;
class OuthouseDestruction;

/// The film's camera: its clips name the actors and play the sounds around them.
class IntroductionCamera final : public Component {
public:
    void ShowPlayerName();
    void ShowZaruviName();
    void PlayAbyss();
    /// One penguin's call or the other's.
    void PlayPenguin(int which);

private:
    void OnClipEvent(std::string_view name, int value) override;
};

/// The film's hero: a figure in the player's own gear that falls onto the outhouse, bursts out of it on its door and
/// rides off.
class IntroductionPlayer final : public Component {
public:
    Ref<SceneObject> door;   ///< Ridden out of the outhouse; its child "SnowboardOffset" carries a copy of the board.
    Ref<SceneObject> door2;  ///< The other door, shown unless the board is an outhouse door itself.
    Ref<OuthouseDestruction> outhouse;

    void Describe(Fields& fields) override;

    void ShowPlayerDestruction();
    void Jump();
    void Look();
    void Slide();
    void PlayOuch(int which);
    void PlayExcited(int which);
    void PlayYell();

    /// The voice of the selected body; empty for a body with none.
    static std::string VoiceSet(std::string_view bodyId);

private:
    void OnFirstFrame() override;
    void OnClipEvent(std::string_view name, int value) override;
    void SetBodyBool(std::string_view name, bool value) const;
    std::string SelectedBody() const;

    Ref<SceneObject> snowboard;
    Ref<SceneObject> body;
    Ref<SceneObject> head;
    Ref<SceneObject> scarf;
    Ref<SceneObject> hat;
    std::vector<Ref<SceneObject>> hatConflicted;
    std::vector<Ref<SceneObject>> scarfConflicted;
};

/// The film's Zaruvi, who lands on the outhouse after the hero and finishes it.
class IntroductionZaruvi final : public Component {
public:
    Ref<OuthouseDestruction> outhouse;
    Ref<Animator> reaper;

    void Describe(Fields& fields) override;

    void ReadyToStrike();
    void ShowZaruviDestruction();

private:
    void OnClipEvent(std::string_view name, int value) override;
};

/// The panel that names the hero in the film.
class IntroductionPimoName final : public ComponentSingletonGUI3D<IntroductionPimoName> {
public:
    Ref<GUI3DText> playerText;
    Ref<GUI3DText> subText;

    void Describe(Fields& fields) override;

    void Show();
    void SetSubtext(std::string_view text);
};

/// The panel that names Zaruvi in the film.
class IntroductionZaruviName final : public ComponentSingletonGUI3D<IntroductionZaruviName> {
public:
    void Show();
};

/// The film's root, which keeps to the segment that it stands on until the film places it itself.
class IntroductionContainer final : public Component {
public:
    Ref<Transform> introductionSegmentTransform;

    void Describe(Fields& fields) override;

private:
    void Tick() override;
};

}  // namespace vallundo
