#pragma once

#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace vallundo {

/// Addresses, keys and service ids, each a text. assets/settings.json lists them all with their shipped values;
/// a file of the same form in the data folder, or one named by --settings, changes some of them.
class Settings {
public:
    static constexpr std::string_view BACKEND_ADDRESS = "backendAddress";

    /// Empty, with an error, for a name that the shipped file lacks.
    static const std::string& Get(std::string_view name);
    /// For this run only: tests and tools.
    static void Set(std::string_view name, std::string_view value);

private:
    friend class PlatformServices;

    /// Empty stands for the data folder's file, which need not exist. A failure names the file and the place.
    static Status Load(const std::string& file);
};

}  // namespace vallundo
