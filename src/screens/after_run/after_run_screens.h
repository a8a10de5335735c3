#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/singleton.h"
#include "engine/math/vector.h"
#include "gui3d/gui3d_events.h"

namespace vallundo {

class GUI3DButton;
class GUI3DFrame;
class GUI3DObject;
class GUI3DProgressBar;
class GUI3DText;
class GUI3DTransition;

/// The offer to ride on after the last life: for bucks, or for a video, while the bar runs out.
class ResurrectGUI final : public Component {
public:
    static constexpr float IGNORE_CLICK_RESURRECT_TIME = 0.25f;
    static constexpr float IGNORE_CLICK_SKIP_TIME = 1.0f;

    Ref<GUI3DButton> GemsButton;
    Ref<GUI3DButton> FreeButton;
    Ref<GUI3DButton> ClickToContinue;
    Ref<GUI3DText> ResurrectCost;
    Ref<GUI3DProgressBar> TimeBar;
    Ref<GUI3DFrame> Frame;  ///< The card, which is cut to what it offers.
    float Timer = 3.0f;

    void Describe(Fields& fields) override;
    /// The end of a rewarded video: a finished one resurrects for free, any other starts the countdown again.
    void OnVideoClose(bool shown);
    float TimeLeft() const { return timer; }
    /// The run has been ended or resurrected from this showing; nothing more happens until the next.
    bool Decided() const { return decided; }

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;
    void OnClickGems(const GUI3DOnClickEvent& event);
    void OnClickFree(const GUI3DOnClickEvent& event);
    void OnReleaseClickToContinue(const GUI3DOnReleaseEvent& event);
    void ShowVideoOfferWhereVideosCome();
    void FitFrame(float shorterBy);
    void Restart();
    void Resurrect(bool bought);
    void EndRun();
    /// The keys stand on a button of the card other than the bucks.
    bool KeysOnAnotherButton() const;

    float timer = 0.0f;
    bool resurrecting = false;
    bool watchingVideo = false;
    bool decided = false;
    std::optional<Vec3> skipPlace;                    ///< Where the skip button was authored.
    std::optional<std::pair<Vec3, Vec2>> framePlace;  ///< The card's authored place and size.
};

/// A number that counts up to its target over Timer seconds of GUI time, with thousands grouped.
class ValueCounterGUI final : public Component {
public:
    using OnFinalValueReached = Handler<ValueCounterGUI&>;

    HandlerList<ValueCounterGUI&> OnFinalValueReachedEvent;
    float Timer = 2.0f;
    Ref<GUI3DText> text;

    void Describe(Fields& fields) override;
    void SetValue(float target);
    void SetValue(float from, float to);
    void SetFinalValue();
    /// Brings every counter that still counts to its end; false when none did.
    static bool FinishCounting(const std::vector<Ref<ValueCounterGUI>>& counters);
    float Value() const { return counter; }
    float Target() const { return val; }

private:
    void OnActivated() override;
    void Tick() override;
    void Write();

    float val = 0.0f;
    float interpolation = 0.0f;
    float counter = 0.0f;
    float lastCounter = -1.0f;
};

/// Starts the counter on its object with one figure of the run.
class RunCounter : public Component {
public:
    Ref<ValueCounterGUI> ValueCounter;
    float TestValue = 1000.0f;

    void Describe(Fields& fields) override;

protected:
    void OnActivated() override;
    /// The target and the start; false without run data.
    virtual bool Figures(float& target, float& start) const = 0;
    virtual bool CountsTotal() const { return false; }
};

class BucksCounter final : public RunCounter {
    bool Figures(float& target, float& start) const override;
};
class SkulliesCounter final : public RunCounter {
    bool Figures(float& target, float& start) const override;
};
class MetersCounter final : public RunCounter {
    bool Figures(float& target, float& start) const override;
};
class TotalBucksCounter final : public RunCounter {
    bool Figures(float& target, float& start) const override;
    bool CountsTotal() const override { return true; }
};
class TotalSkulliesCounter final : public RunCounter {
    bool Figures(float& target, float& start) const override;
    bool CountsTotal() const override { return true; }
};

/// The results: a tap finishes the counting, the next goes on.
class ResultScreen final : public Component {
public:
    bool ForceMissionComplete = false;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void Tick() override;

    std::vector<Ref<ValueCounterGUI>> valueCounters;
    bool collected = false;
};

/// A new best score: the hint pops when the score's counter stops on it.
class ResultHighscoreHint final : public Component {
public:
    Ref<ValueCounterGUI> scoreCounter;
    Ref<GUI3DTransition> hintTransition;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDestroyed() override;
    void OnFinalValueReached(ValueCounterGUI& counter);

    bool attached = false;
};

}  // namespace vallundo
