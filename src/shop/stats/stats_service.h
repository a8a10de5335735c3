#pragma once

#include <memory>
#include <string_view>

#include "engine/base/enum_names.h"

namespace vallundo {

/// The analytics services the game can report to.
enum class StatsServiceType { NONE = 0 };
ENUM_NAMES(StatsServiceType, {NONE, "NONE"});

/// An analytics service. Every parameter is a text.
class iStatsService {
public:
    virtual ~iStatsService() = default;

    virtual void SetApiKey(std::string_view apiKey) = 0;
    virtual void SessionStart() = 0;
    virtual void SessionEnd() = 0;
    virtual void LogEvent(std::string_view eventName) = 0;
    virtual void LogEvent(std::string_view eventName, std::string_view param1Type, std::string_view param1) = 0;
    virtual void LogEvent(std::string_view eventName, std::string_view param1Type, std::string_view param1,
                          std::string_view param2Type, std::string_view param2) = 0;
    virtual void LogEvent(std::string_view eventName, std::string_view param1Type, std::string_view param1,
                          std::string_view param2Type, std::string_view param2, std::string_view param3Type,
                          std::string_view param3) = 0;
};

class StatsServiceFactory {
public:
    /// NONE gives none: nothing is reported.
    static std::unique_ptr<iStatsService> Create(StatsServiceType type);
};

}  // namespace vallundo
