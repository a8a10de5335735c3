#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

/// Success and the payload, or failure and the reason.
using BackendRes = Handler<bool, const std::string&>;

// TODO(online): the user's record on the backend.
class MirtelDataStore final : public Component {
public:
    Handler<> onNewDataArrived;

    static MirtelDataStore* Instance();
    static void ReadData(BackendRes answer);
    static void WriteData(const std::string& data, bool force, BackendRes answer);
};

}  // namespace vallundo
