#pragma once

#include <string>

#include "core/singleton.h"
#include "online/commands/backend_command.h"

namespace vallundo {

/// Runs the cloud record's operations against the backend: a fresh token, then the read, write or remove, polled once
/// a frame until it answers or times out. It lives for the whole program, from the start-up scene on.
///
/// It runs one operation at a time: a call made before the previous one has answered takes over, and the previous
/// caller hears false at once.
class WebDataStore final : public ComponentSingleton<WebDataStore> {
public:
    enum class CurCmd { NONE, GET_TOKEN, READ_DATA, WRITE_DATA, REMOVE_DATA };

    void ReadData(const std::string& username, CorvaluneRes callback);
    /// `data` is sent as it stands.
    void WriteData(const std::string& username, const std::string& data, CorvaluneRes callback);
    void RemoveData(const std::string& username, CorvaluneRes callback);

    /// The command last polled; it keeps its value after the answer.
    CurCmd Current() const { return curCmd; }

    /// Polls the current command. It runs from Tick, and from the cloud store's own step too: a second poll in a frame
    /// changes nothing.
    void Step();

private:
    enum class NextCmd { READ_DATA, WRITE_DATA, REMOVE_DATA };

    void Initialize() override;
    void Tick() override { Step(); }

    void Start(NextCmd next, const std::string& name, const std::string& data, CorvaluneRes callback);
    void GetToken();
    void OnToken(bool result, const std::string& text);
    void readDataRes(bool result, const std::string& text) { Answer(result, text); }
    void writeDataRes(bool result, const std::string& text) { Answer(result, text); }
    void removeDataRes(bool result, const std::string& text) { Answer(result, text); }
    /// To the callback, taken out first.
    void Answer(bool result, const std::string& text);

    CurCmd curCmd = CurCmd::NONE;
    NextCmd nextCmd = NextCmd::READ_DATA;
    std::string token;
    std::string username;
    std::string dataToSend;
    CorvaluneRes cb;
};

}  // namespace vallundo
