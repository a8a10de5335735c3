#pragma once

#include <memory>
#include <string>
#include <vector>

#include "challenges/versus_data.h"
#include "core/singleton.h"

namespace vallundo {

/// The races that the game offers: the numbered stages and the match definitions. They are read once from their
/// file and live as long as the program, so that a run can hold the one chosen in the menu.
class VersusListManager final : public ComponentSingleton<VersusListManager> {
public:
    /// Sorted by stage number.
    std::vector<std::shared_ptr<VersusSinglePlayerData>> singlePlayerVersus;
    std::vector<std::shared_ptr<VersusMultiplayerData>> multiPlayerVersus;
    std::string definitions = "Versus/Definitions";

    void Describe(Fields& fields) override;

    std::shared_ptr<VersusMultiplayerData> GetMultiplayerById(std::string_view id) const;
    std::shared_ptr<VersusMultiplayerData> GetMultiplayerByVehicleAndDifficulty(VehicleType vehicle,
                                                                                DifficultyType difficulty) const;
    /// Logs every repeated id or stage number, and a numbering that does not run 1, 2, 3 ... Answers whether all is
    /// well.
    bool Validate() const;

    static int CompareStageNumber(const VersusSinglePlayerData& a, const VersusSinglePlayerData& b) {
        return a.stageNumber - b.stageNumber;
    }

    /// The stages of the program's definitions, sorted; empty when the file is missing.
    static const std::vector<std::shared_ptr<VersusSinglePlayerData>>& Stages();

protected:
    void Initialize() override;
};

}  // namespace vallundo
