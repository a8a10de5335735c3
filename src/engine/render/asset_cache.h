#pragma once

#include <memory>

#include "engine/base/log.h"
#include "engine/base/result.h"
#include "engine/base/text.h"

namespace vallundo {

/// Keeps what was read from files by name. A failure is logged once and then remembered as null.
template <class T>
class AssetCache {
public:
    using Read = Result<std::shared_ptr<T>> (*)(std::string_view name);

    std::shared_ptr<T> Get(std::string_view name, Read read) {
        if (const auto found = assets.find(name); found != assets.end()) {
            return found->second;
        }
        const Result<std::shared_ptr<T>> result = read(name);
        if (!result) {
            Log::Error("{}", result.Error().Message);
        }
        return assets[std::string(name)] = result ? *result : nullptr;
    }

    void Clear() { assets.clear(); }

private:
    TextMap<std::shared_ptr<T>> assets;
};

}  // namespace vallundo
