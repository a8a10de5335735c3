#pragma once

#include <string>

#include "online/commands/backend_command.h"

namespace vallundo {

/// Reads the user's cloud record ("rd"). The payload "null" means that there is none yet, and answers "".
class CmdReadData {
public:
    /// `username` goes as base64.
    static void ReadData(const std::string& token, const std::string& username, CorvaluneRes cbfn);
    static void Update();
    static bool IsWaiting();

    /// What a finished read answers, from its body as ASCII text and the transport's error text.
    static BackendAnswer ReadReply(std::string_view text, std::string_view transportError);
};

/// Stores the user's cloud record ("wr"). "[ok]" anywhere in the body is success, whatever the transport said.
class CmdWriteData {
public:
    /// `data` goes as it stands; a text holding "." or "," would shift the fields, so such a write fails.
    static void WriteData(const std::string& token, const std::string& username, const std::string& data,
                          CorvaluneRes cbfn);
    static void Update();
    static bool IsWaiting();

    /// What a finished write or remove answers.
    static BackendAnswer WriteReply(std::string_view text, std::string_view transportError);
};

/// Deletes the user's cloud record ("rm"). Its answers read as the write's.
class CmdRemoveData {
public:
    static void RemoveData(const std::string& token, const std::string& username, CorvaluneRes cbfn);
    static void Update();
    static bool IsWaiting();
};

}  // namespace vallundo
