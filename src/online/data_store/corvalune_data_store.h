#pragma once

#include <memory>

#include "engine/base/ref.h"
#include "online/data_store/i_data_store.h"
#include "online/mirtel_config.h"

namespace vallundo {

/// The record on the game's own backend, through WebDataStore, which must stand in the scene.
///
/// Each caller's callback goes with its request to WebDataStore, which answers it false when a later request takes
/// over. No callback is kept here: one field would pass the earlier request's answer, or its take-over, to the later
/// caller.
class CorvaluneDataStore final : public iDataStore, public Referable {
public:
    static constexpr std::string_view NO_USER = "The userName of CorvaluneDataStore is not set";

    void OnActivated() override {}
    void OnDeactivated() override {}
    void Tick() override;
    void ReadData(const std::string& username, BackendRes callback) override;
    void WriteData(const std::string& username, const std::string& data, BackendRes callback) override;
    /// Answers (false, "") at once and sends the remove all the same; its own answer is dropped.
    void RemoveData(const std::string& username, BackendRes callback) override;
    /// While the internet is reachable.
    bool IsAvailable() const override;
    bool IsUserAuthenticated() const override { return true; }
    void SetTestUserName(const std::string& /*name*/) override {}

private:
    /// Whether the operation may go on; otherwise the callback has been answered.
    static bool CanStart(const std::string& username, BackendRes& callback);
    /// A remove's own answer is dropped: it must never reach the callback of another operation.
    void onRemoveData(bool /*result*/, const std::string& /*text*/) {}
};

/// Makes the store of a kind: only CORVALUNE has one.
class MirtelDataStoreFactory {
public:
    static std::unique_ptr<iDataStore> Create(MirtelWebDataStoreType type);
};

}  // namespace vallundo
