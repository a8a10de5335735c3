/*
 * Reads and writes typed values in JSON objects that keep numbers, flags and bytes as text. The
 * writers make decimal text and base64, and the readers take those forms back. Numbers and flags
 * share one path, from GetBool through GetInt32 to ToInt32, so "1", 1 and true read alike. GetJson
 * and SetJson keep a whole object as text in one value.
 */
#include "core/text/json_table_utils.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/data/base64.h"
#include "engine/math/scalar.h"

namespace vallundo::JsonTableUtils {
namespace {

void ReportWrongKind(std::string_view key, std::string_view wanted) {
    Log::Error("JsonTableUtils: the value of \"{}\" is not {}", key, wanted);
}

}  // namespace

std::optional<int> ToInt32(const Json& value) {
    if (value.IsString()) {
        return ParseInt(value.AsString());
    }
    if (value.IsBool()) {
        return value.AsBool() ? 1 : 0;
    }
    const int rounded = RoundToInt(value.AsNumber());
    // No int lies within 0.5 of a number beyond its range, such as 3e9, so that one comes out
    // empty. The bound itself must pass, because 2.5 rounds to 2.
    const bool fits = value.IsNumber() && std::abs(value.AsNumber() - rounded) <= 0.5;
    return fits ? std::optional(rounded) : std::nullopt;
}

std::string GetString(const Json& table, std::string_view key, std::string_view fallback) {
    const Json* value = table.Find(key);
    if (value == nullptr) {
        return std::string(fallback);
    }
    if (!value->IsString()) {
        ReportWrongKind(key, "a text");
        return std::string(fallback);
    }
    return value->AsString();
}

int GetInt32(const Json& table, std::string_view key, int fallback) {
    const Json* value = table.Find(key);
    // An absent key takes the fallback as its number, so only a value that is there but unusable
    // reaches the error.
    const std::optional<int> number = value != nullptr ? ToInt32(*value) : fallback;
    if (!number) {
        ReportWrongKind(key, "a whole number");
    }
    return number.value_or(fallback);
}

bool GetBool(const Json& table, std::string_view key, bool fallback) {
    // Any number but 0 is true, "2" included. The text "true" is no number, so it gives the
    // fallback and an error.
    return GetInt32(table, key, fallback ? 1 : 0) != 0;
}

const Json::Array* GetArrayList(const Json& table, std::string_view key, const Json::Array* fallback) {
    return table[key].IsArray() ? &table[key].Items() : fallback;
}

Bytes GetBytes(const Json& table, std::string_view key, Bytes fallback) {
    if (!table[key].IsString()) {
        return fallback;
    }
    const Result<Bytes> bytes = DecodeBase64(table[key].AsString());
    if (!bytes) {
        ReportWrongKind(key, "base64");
    }
    return bytes ? *bytes : fallback;
}

std::optional<Json> GetJson(const Json& table, std::string_view key) {
    // An absent key and a value that is no text both come back empty, and so end as an empty
    // object.
    const std::string text = GetString(table, key);
    if (text.empty()) {
        return Json::Object();
    }
    const Result<Json> nested = Json::Parse(text);
    if (!nested) {
        ReportWrongKind(key, "JSON text");
        return std::nullopt;
    }
    if (!nested->IsObject()) {
        ReportWrongKind(key, "the text of a JSON object");
        return Json::Object();
    }
    return *nested;
}

void SetString(Json& table, std::string_view key, std::string_view value) {
    table.Set(key, value);
}

void SetInt32(Json& table, std::string_view key, int value) {
    table.Set(key, std::to_string(value));
}

void SetBool(Json& table, std::string_view key, bool value) {
    SetInt32(table, key, value ? 1 : 0);
}

void SetBytes(Json& table, std::string_view key, ByteView value) {
    table.Set(key, EncodeBase64(value));
}

void SetJson(Json& table, std::string_view key, const Json& nested) {
    // The text of a null would be valid JSON but no object, and GetJson would log an error on
    // reading it back.
    table.Set(key, nested.IsNull() ? "{}" : nested.ToText());
}

void SetStringIfNotDefault(Json& table, std::string_view key, std::string_view value, std::string_view fallback) {
    // A value equal to the fallback leaves the table untouched, so a key that is already there
    // keeps its old value. Whoever reads the key must pass the same fallback to get this value
    // back.
    if (value != fallback) {
        SetString(table, key, value);
    }
}

void SetInt32IfNotDefault(Json& table, std::string_view key, int value, int fallback) {
    if (value != fallback) {
        SetInt32(table, key, value);
    }
}

void SetBoolIfNotDefault(Json& table, std::string_view key, bool value, bool fallback) {
    if (value != fallback) {
        SetBool(table, key, value);
    }
}

}  // namespace vallundo::JsonTableUtils
