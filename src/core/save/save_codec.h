#pragma once

#include <optional>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/handler.h"
#include "engine/data/json.h"

namespace vallundo {

class GameData;

/// The save game as a key table, and as the text that is stored.
using SaveRecord = Json;
using SaveText = std::string;

/// One use of one step on a save game of class T: Execute runs it at once.
template <class T>
class GD_Command {
public:
    explicit GD_Command(T& data) : gameData(data) {}
    GD_Command(const GD_Command&) = delete;
    GD_Command& operator=(const GD_Command&) = delete;
    virtual ~GD_Command() = default;

    void Execute() { OnExecute(gameData); }

protected:
    virtual void OnExecute(T& data) = 0;

private:
    T& gameData;
};

/// A step between the save game and its stored text. It answers one of its two callbacks before Execute returns; a
/// failure's message starts with the step's name.
///
///     GameData  <->  SaveRecord  <->  JSON  <->  gzip  <->  scrambled  <->  SaveText (base64)
template <class Value>
class GD_Step : public GD_Command<GameData> {
public:
    using Output = Value;
    using Success = Handler<const Value&>;
    using Error = Handler<const std::string&>;

    GD_Step(GameData& data, Success onSuccess, Error onError)
        : GD_Command(data), OnSuccess(std::move(onSuccess)), OnError(std::move(onError)) {}

protected:
    void Report(const Result<Value>& result) const {
        if (result) {
            OnSuccess(*result);
        } else {
            OnError(result.Error().Message);
        }
    }

    Success OnSuccess;
    Error OnError;
};

class GD_SerializeCommand final : public GD_Step<SaveRecord> {
public:
    using GD_Step::GD_Step;

private:
    void OnExecute(GameData& data) override;
};

/// An absent key leaves its field alone, but for the cash changes and the completed challenges, which it clears.
/// Completed missions are added to those held. After a failure, what came before the bad key stays applied.
class GD_DeserializeCommand final : public GD_Command<GameData> {
public:
    GD_DeserializeCommand(GameData& data, const SaveRecord& obj, Handler<GameData&> onSuccess,
                          Handler<const std::string&> onError);

private:
    void OnExecute(GameData& data) override;

    const SaveRecord& obj;
    Handler<GameData&> OnSuccess;
    Handler<const std::string&> OnError;
};

class GD_PackCommand final : public GD_Step<Bytes> {
public:
    GD_PackCommand(GameData& data, std::string json, Success onSuccess, Error onError)
        : GD_Step(data, std::move(onSuccess), std::move(onError)), json(std::move(json)) {}

private:
    void OnExecute(GameData& data) override;

    std::string json;
};

class GD_UnpackCommand final : public GD_Step<std::string> {
public:
    GD_UnpackCommand(GameData& data, Bytes packed, Success onSuccess, Error onError)
        : GD_Step(data, std::move(onSuccess), std::move(onError)), packed(std::move(packed)) {}

private:
    void OnExecute(GameData& data) override;

    Bytes packed;
};

class GD_EncodeCommand final : public GD_Step<SaveText> {
public:
    GD_EncodeCommand(GameData& data, Bytes bytesToEncode, Success onSuccess, Error onError)
        : GD_Step(data, std::move(onSuccess), std::move(onError)), bytesToEncode(std::move(bytesToEncode)) {}

private:
    void OnExecute(GameData& data) override;

    Bytes bytesToEncode;
};

class GD_DecodeCommand final : public GD_Step<Bytes> {
public:
    GD_DecodeCommand(GameData& data, SaveText base64, Success onSuccess, Error onError)
        : GD_Step(data, std::move(onSuccess), std::move(onError)), base64(std::move(base64)) {}

private:
    void OnExecute(GameData& data) override;

    SaveText base64;
};

/// Runs one step and answers what it reported.
template <class Step, class... Inputs>
Result<typename Step::Output> RunStep(GameData& data, Inputs&&... inputs) {
    std::optional<Result<typename Step::Output>> answer;
    Step step(
        data, std::forward<Inputs>(inputs)..., [&answer](const typename Step::Output& value) { answer.emplace(value); },
        [&answer](const std::string& message) { answer.emplace(Failure{message}); });
    step.Execute();
    return std::move(*answer);
}

/// Which copy a text is, and so which of the save game's scramblers it takes.
enum class SaveCopy { LOCAL, CLOUD };

SaveRecord SerializeGameData(GameData& data);
Status DeserializeGameData(const SaveRecord& record, GameData& data);

/// All the steps between a record and its text.
Result<SaveText> EncodeSaveText(GameData& data, const SaveRecord& record, SaveCopy copy);
/// The steps from a text to the JSON of its record.
Result<std::string> DecodeSaveText(GameData& data, std::string_view text, SaveCopy copy);
/// A record is a key table.
Result<SaveRecord> ParseSaveRecord(std::string_view json);

}  // namespace vallundo
