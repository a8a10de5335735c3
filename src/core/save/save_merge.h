#pragma once

#include "core/save/save_codec.h"

namespace vallundo {

/// Tells whether the two save records are equal but for the high score and the price multiplier, which are each
/// device's own.
class GD_CompareCommand final : public GD_Command<GameData> {
public:
    GD_CompareCommand(GameData& data, const SaveRecord& local, SaveRecord server, Handler<bool> onResult);

private:
    void OnExecute(GameData& data) override;

    Handler<bool> OnResult;  ///< True when equal.
    const SaveRecord& local;
    SaveRecord server;
};

/// Makes one save record of the cloud's and this device's.
///
/// Cash and item counts are the server's plus what changed here since the last write. Progress comes from the side that
/// is further ahead, and from the server on a tie. Pending earnings, the high score, the daily streak and prices stay
/// this device's. The result holds no unsynced changes. An item that the server does not know is taken whole, and its
/// action is dropped from the game data.
///
/// Unlike the other steps, it logs its own failure, under its name, and hands the error callback the bare message.
class GD_MergeCommand final : public GD_Step<SaveRecord> {
public:
    GD_MergeCommand(GameData& data, const SaveRecord& server, const SaveRecord& local, Success onSuccess, Error onError)
        : GD_Step(data, std::move(onSuccess), std::move(onError)), server(server), local(local) {}

private:
    void OnExecute(GameData& data) override;

    const SaveRecord& server;
    const SaveRecord& local;
};

/// Whether the two records are equal, by GD_CompareCommand.
bool SameSaveRecords(GameData& data, const SaveRecord& local, const SaveRecord& server);

}  // namespace vallundo
