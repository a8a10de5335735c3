#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "gui3d/gui3d_popup.h"

namespace vallundo {

class Incentive;

/// Picks at most one promotional popup at the moments its scene asks, paces them over the runs, and keeps their
/// counters in the stored preferences. One to a scene; the static calls go to the scene's, and do nothing without.
class IncentivesManager : public Component {
public:
    using OnClose = Handler<GUI3DPopupResult>;

    int MinPlaysBetweenPopups = 2;  ///< Runs started since the last popup of any kind.
    int MaxPlaysBetweenPopups = 7;  ///< From so many runs on, no draw is made.
    int MaxPopupsPerSession = 3;
    int PlaysCountForReset = 7;  ///< Checks after the cap was reached that reopen it; 0 or less: never.
    int DaysBeforeShowFirstPopup = 0;
    int SessionsBeforeShowFirstPopup = 0;
    int Probability = 50;  ///< Percent chance of a popup between the two play limits.

    void Describe(Fields& fields) override;

    /// The scene's manager, or null.
    static IncentivesManager* Instance();

    /// Loads its counters and lists it; registration order breaks ties.
    static void AddIncentive(std::shared_ptr<Incentive> incentive);
    /// True when one is due; it is then CurrentIncentive and LastIncentive.
    static bool CheckForIncentive();
    /// Shows the current incentive, if any; the callback gets the popup's result.
    static void ShowCurrentIncentive(OnClose onClose);
    static std::shared_ptr<Incentive> CurrentIncentive();
    /// The incentive of the last successful check, for the owner's close handler.
    static std::shared_ptr<Incentive> LastIncentive();
    /// Reopens the popup count, also in the stored preferences when no manager is there.
    static void ClearPopupsCount();

    void SetEnable(bool enable) { isEnabled = enable; }
    void SaveAll() const;

    const std::vector<std::shared_ptr<Incentive>>& PriorityIncentives() const { return priorityIncentives; }
    const std::vector<std::shared_ptr<Incentive>>& Incentives() const { return incentives; }
    int PopupCountCurrentSession() const { return popupCountCurrentSession; }

protected:
    /// Shows the incentive's popup with its icon.
    virtual void OnShowPopup(const Incentive& incentive, OnClose onClose);

    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    bool Check();
    bool CheckGlobalRules();
    bool CheckPriorityEval(const Incentive& candidate) const;
    bool CheckGlobalPriority(const Incentive& candidate) const;
    bool CheckPriority(const Incentive& candidate) const;
    void Take(const std::shared_ptr<Incentive>& candidate);
    void Show(OnClose onClose);
    void ShowPopup(Incentive& incentive, OnClose onClose);
    void ClearCounters();

    std::vector<std::shared_ptr<Incentive>> priorityIncentives;
    std::vector<std::shared_ptr<Incentive>> incentives;
    bool isEnabled = true;
    std::shared_ptr<Incentive> currentIncentive;
    std::shared_ptr<Incentive> lastIncentive;
    int playsCountLastPopup = 0;
    int popupCountCurrentSession = 0;
    int playsCountForReset = 0;
};

}  // namespace vallundo
