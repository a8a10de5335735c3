#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/handler.h"
#include "engine/base/result.h"

namespace vallundo {

class GameData;
class Json;

/// Told whether the cloud copy was written. False also means that there was nothing to write.
using OnWebDataStoreRes = Handler<bool>;

/// How cash and item counts had changed since the cloud copy was last written, when a sync took them.
struct ActionsSnapshot {
    int SoftCash = 0;
    int HardCash = 0;
    std::map<int, int> lastConsumableActions;  ///< Item id -> change of its count.
};

/// Where the cloud copy lives. Every call is answered exactly once, perhaps before it returns.
class ICloudStore {
public:
    /// Success and the text, or failure and the reason.
    using Answer = Handler<bool, const std::string&>;

    virtual ~ICloudStore() = default;

    virtual void ReadData(Answer answer) = 0;
    virtual void WriteData(const std::string& text, Answer answer) = 0;
};

/// Keeps one save game in step with its cloud copy: read, compare, merge, apply, write.
///
/// It talks to the store about one thing at a time, for a read that overtook a write would count that write's changes
/// twice. What is asked for meanwhile follows, and the callback that it displaces is answered false.
class CloudSync final : public Referable {
public:
    explicit CloudSync(GameData& owner);

    /// In place of the backend's data store.
    void SetStore(std::shared_ptr<ICloudStore> newStore) { store = std::move(newStore); }

    void Sync(OnWebDataStoreRes done);
    /// With a cloud copy that is at hand already.
    void Sync(const std::string& serverText);
    /// Overwrites the cloud copy without reading it.
    void ForceWrite();
    /// For a save game that is about to be replaced: answers a waiting callback false and never hears the store again.
    void Abandon();

    /// The last write whose answer did not come, as the save keeps it: empty when every write was answered. The next
    /// read tells whether the store kept it, so that its changes are not counted twice.
    std::string SentWriteText() const;
    /// From what SentWriteText gave; an empty or unreadable text forgets it.
    void RestoreSentWrite(std::string_view text);

private:
    /// A write as it was sent: its text's digest, and the changes that it carried.
    struct SentWrite {
        std::string digest;
        ActionsSnapshot actions;
    };

    void StartWhatIsDue();
    void Read();
    void OnReadData(bool ok, const std::string& text);
    void Reconcile(const std::string& serverText);
    /// Takes the changes of an unanswered write off the actions when the store holds that write.
    void SettleSentWrite(const std::string& serverText);
    /// Puts the merged record into the game data, keeping the changes that are not yet written.
    Status ApplyMerged(Json& merged);
    void Write();
    void OnWriteData(bool ok, const std::string& reason);
    void Finish(bool written);
    void GiveUp(const Failure& failure);

    GameData& data;
    std::shared_ptr<ICloudStore> store;
    OnWebDataStoreRes onWebDataStoreRes;
    ActionsSnapshot beingWritten;
    std::optional<SentWrite> sent;
    bool busy = false;
    bool readIsDue = false;
    bool writeIsDue = false;
};

}  // namespace vallundo
