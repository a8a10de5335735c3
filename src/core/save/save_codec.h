#pragma once

#include "engine/base/bytes.h"
#include "engine/data/json.h"

namespace vallundo {

class GameData;

// The steps between the save game and its stored text. A failure's message starts with its step's name.
//
//     GameData  <->  record (JSON)  <->  gzip  <->  XOR with a key  <->  base64

struct GD_SerializeCommand {
    static Json Execute(const GameData& data);
};

/// An absent key leaves its field alone, but for the cash changes and the completed challenges, which it clears.
/// Completed missions are added to those held. After a failure, what came before the bad key stays applied.
struct GD_DeserializeCommand {
    static Status Execute(const Json& record, GameData& data);
};

struct GD_PackCommand {
    static Result<Bytes> Execute(std::string_view json);
};

struct GD_UnpackCommand {
    static Result<std::string> Execute(ByteView packed);
};

struct GD_EncodeCommand {
    static std::string Execute(ByteView bytes);
};

struct GD_DecodeCommand {
    static Result<Bytes> Execute(std::string_view base64);
};

/// All the steps between a record and its text.
Result<std::string> EncodeSaveText(const Json& record, std::string_view key);
Result<Json> DecodeSaveText(std::string_view text, std::string_view key);

}  // namespace vallundo
