#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/handler.h"

namespace vallundo {

class Incentive;
class ItemInfo;

/// Decides whether a priority incentive applies at the moment of a check.
class PriorityEvaluator {
public:
    virtual ~PriorityEvaluator() = default;
    /// The incentive's Priority when it applies now, else -1.
    virtual int Evaluate(const Incentive& incentive) = 0;
};

/// One promotional popup and its caps. Its counters live in the stored preferences under keys that begin with Name.
class Incentive {
public:
    /// The constructor's arguments after the name, item and priority; each has its field's default.
    struct Setup {
        int MaxConsecutiveCount = 1;
        int MaxCountPerSession = 0;
        int MinPlaysBetween = 0;
        std::string Popup;
        std::string Title;
        std::string Message;
        int PenaltyPerView = 1;
        bool OverrideGlobalRules = false;
        std::shared_ptr<PriorityEvaluator> PriorityEval;
        std::vector<std::any> PopupParams;
        std::optional<std::string> TransitionToExecute;
        Handler<bool> TransitionEndCallback;  ///< With whether the transition ran.
        bool ShowOnlyOnce = false;
    };

    Incentive(std::string name, std::shared_ptr<ItemInfo> item, int priority, Setup setup);

    std::string Name;
    std::shared_ptr<ItemInfo> Item;  ///< Gives the popup's icon; a purchased one keeps a plain incentive away.
    int Priority = 1;                ///< Lower wins.
    std::shared_ptr<PriorityEvaluator> PriorityEval;  ///< With one, the incentive is on the priority list.
    int MaxConsecutiveCount = 1;                      ///< Shows in a row.
    int MaxCountPerSession = 0;                       ///< 0: no cap. Only the priority list reads it.
    int MinPlaysBetween = 0;                          ///< Runs started since this one was last shown.
    bool ShowOnlyOnce = false;
    std::string Title;
    std::string Message;
    std::string Popup;  ///< The popup's name.
    bool OverrideGlobalRules = false;
    int ViewsCount = 0;  ///< Weighted shows, added to the priority in every comparison.
    int PenaltyPerView = 1;
    int ViewsCountThisSession = 0;
    std::vector<std::any> PopupParams;
    int ConsecutiveCount = 0;
    int LastPlayedCount = -1;                        ///< The play count at the last show in this scene.
    std::optional<std::string> TransitionToExecute;  ///< Run by the owner after a "Yes".
    Handler<bool> TransitionEndCallback;             ///< With whether the transition ran.

    /// Runs started since the last show; before the first show in this scene, the play count plus one.
    int PlaysBetween() const;
    /// The evaluator's answer, or -1 without one.
    int Evaluate() const;
    void OnShow();

    void Save() const;
    void Load();
};

}  // namespace vallundo
