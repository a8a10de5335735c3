#pragma once

#include "core/singleton.h"

namespace vallundo {

class Camera;
class OuthouseDestruction;

/// The short film that opens a normal run: the hero and Zaruvi drop out of the sky onto an outhouse, smash it, are
/// named, and the hero rides off on its door. The actors' clips call their parts as they go; the manager's own clip
/// drives the pace of time and ends the film. While it plays the real rider is hidden and the run holds still; a
/// skip or the end fades to white and starts the run afresh, or the tutorial on a first run.
class IntroductionManager final : public ComponentSingleton<IntroductionManager> {
public:
    static constexpr float FADE_TIME = 0.3f;
    /// Metres: the fog is pushed back so that the whole mountain shows.
    static constexpr float FOG_FAR = 2000.0f;
    static constexpr float FOG_NEAR = 2100.0f;

    Ref<Camera> introCamera;
    Ref<SceneObject> playerContainer;
    Ref<SceneObject> zaruviContainer;
    Ref<OuthouseDestruction> outhouse;
    Ref<Transform> introductionContainer;
    /// Applied to the game every frame while the film plays; its own clip moves it.
    float timeScale = 1.0f;

    void Describe(Fields& fields) override;

    bool IsIntroductionActive() const { return introductionActive; }
    bool IsSkipped() const { return skipped; }

    /// Starts the film from its beginning; `hud` also brings its screen in.
    void StartIntroduction(bool hud);
    /// Fades out to the run. A second call during the fade ends it at once.
    void FinishIntroduction();
    /// Part of every run reset: a film that still plays starts again.
    void Reset();
    /// Puts the film at the start of the track, which the same reset has just rebuilt.
    void SetupIntroductionPlacement();

    void PlayZaruviBeat();
    void StopZaruviBeat();
    /// One more chunk beyond those the film stands on.
    void AddNextChunk();

private:
    void Initialize() override;
    void OnFirstFrame() override;
    void Tick() override;
    void OnClipEvent(std::string_view name, int value) override;
    void OnFadeOut();
    void SetAvatarShown(bool shown);
    void PlayWind();
    void SetRunCameraDrawing(bool drawing);

    bool introductionActive = true;
    bool skipped = false;
};

}  // namespace vallundo
