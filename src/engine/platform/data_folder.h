#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace vallundo {

/// The folder that holds the player's data. One process at a time has it open.
class DataFolder {
public:
    static constexpr std::string_view DEVICE_ID_NAME = "device-id";
    static constexpr std::string_view DEVICE_ID_COPY_NAME = "device-id.copy";
    /// The log of the last start, written anew by each.
    static constexpr std::string_view LOG_NAME = "vallundo.log";

    /// Makes it if need be; empty stands for the user's XDG data folder. Fails when another process has it open.
    /// A folder that can be read but not written opens, with a warning, and nothing is written to it.
    static Status Open(const std::string& folder);
    static void Close();

    static std::string PathOf(std::string_view fileName);
    /// The folder can be written, and nothing asked that it be kept as it is.
    static bool IsWritable();
    /// The system lets this process write the folder.
    static bool IsFolderWritable();

    /// From now on nothing is written to the folder, so that what could not be read stays there for the player to
    /// restore. `why` names the file and the fault; the first reason given is the one kept.
    static void KeepAsItIs(std::string why);
    /// Empty unless KeepAsItIs was called.
    static const std::string& HeldBecause();

    /// ASCII, made once for each folder. It has a file of its own, so clearing the preferences spares it. Until the
    /// id is settled it is the first of the candidates.
    static const std::string& DeviceId();
    /// The distinct usable ids of the two files that keep it: one, or two when a damaged file still reads as an id.
    /// Empty for an id made at this start, or when neither file could be read.
    static const std::vector<std::string>& DeviceIdCandidates();
    /// Takes that id, the one that opens the save, and writes it into the files that do not hold it.
    static void SettleDeviceId(const std::string& id);

    /// Keeps a damaged text in a file "<stem>-N.txt" that is never overwritten, and answers the file's path. The same
    /// text is kept only once.
    static Result<std::string> KeepAside(std::string_view stem, std::string_view text);
};

}  // namespace vallundo
