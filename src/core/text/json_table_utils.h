#pragma once

#include "engine/base/bytes.h"
#include "engine/data/json.h"

/// Typed reads from a JSON object that came from outside, and writes into one whose values are all texts.
/// An absent key gives the default; so does a value of the wrong kind, with an error in the log.
namespace vallundo::JsonTableUtils {

/// Decimal text is parsed, a number rounded (halves to even), true is 1. Empty for all else (null included), and for
/// what int cannot hold.
std::optional<int> ToInt32(const Json& value);

std::string GetString(const Json& table, std::string_view key, std::string_view fallback = {});
int GetInt32(const Json& table, std::string_view key, int fallback = 0);
bool GetBool(const Json& table, std::string_view key, bool fallback = false);
/// The default, without an error, for anything but a list.
const Json::Array* GetArrayList(const Json& table, std::string_view key, const Json::Array* fallback = nullptr);
/// From base64.
Bytes GetBytes(const Json& table, std::string_view key, Bytes fallback = {});
/// An object that is stored as JSON text inside a text: an empty object when there is no text, or when the text holds
/// something else than an object; none when the text is no JSON.
std::optional<Json> GetJson(const Json& table, std::string_view key);

void SetString(Json& table, std::string_view key, std::string_view value);
void SetInt32(Json& table, std::string_view key, int value);
void SetBool(Json& table, std::string_view key, bool value);
void SetBytes(Json& table, std::string_view key, ByteView value);
void SetJson(Json& table, std::string_view key, const Json& nested);

void SetStringIfNotDefault(Json& table, std::string_view key, std::string_view value, std::string_view fallback);
void SetInt32IfNotDefault(Json& table, std::string_view key, int value, int fallback);
void SetBoolIfNotDefault(Json& table, std::string_view key, bool value, bool fallback);

}  // namespace vallundo::JsonTableUtils
