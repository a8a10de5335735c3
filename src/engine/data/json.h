#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/result.h"

namespace vallundo {

/// A JSON value. Objects keep their keys in the order written. Asking for the wrong kind answers an empty value,
/// so untrusted text can be walked without checks at every step.
class Json {
public:
    struct Member;
    using Array = std::vector<Json>;
    using Object = std::vector<Member>;

    static constexpr int MAX_DEPTH = 64;

    // Defined where Member is complete, as some compilers need before they can destroy an Object.
    Json();
    Json(bool flag);
    Json(int number);
    Json(std::int64_t number);
    Json(double number);
    Json(const char* text);
    Json(std::string_view text);
    Json(std::string text);
    Json(Array items);
    Json(Object members);
    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(const Json& other);
    Json& operator=(Json&& other) noexcept;
    ~Json();

    /// Comments are allowed. A failure names the line and column.
    static Result<Json> Parse(std::string_view text);
    /// On one line. Bytes that are not UTF-8 are replaced.
    std::string ToText() const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    bool IsBool() const { return std::holds_alternative<bool>(value); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(value); }
    bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(value); }
    bool IsString() const { return std::holds_alternative<std::string>(value); }
    bool IsArray() const { return std::holds_alternative<Array>(value); }
    bool IsObject() const { return std::holds_alternative<Object>(value); }

    bool AsBool() const;
    /// 0 unless IsInteger.
    std::int64_t AsInteger() const;
    double AsNumber() const;
    float AsFloat() const { return static_cast<float>(AsNumber()); }
    const std::string& AsString() const;
    const Array& Items() const;
    const Object& Members() const;

    /// Null when the key is absent.
    const Json* Find(std::string_view key) const;
    /// A null value when the key is absent.
    const Json& operator[](std::string_view key) const;

    /// Adds or replaces; a value that is no object becomes one.
    void Set(std::string_view key, Json member);
    void Remove(std::string_view key);
    /// A value that is no array becomes one.
    void Append(Json item);

    /// 5 equals 5.0, and the order of keys does not count.
    bool operator==(const Json& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> value;
};

struct Json::Member {
    std::string Key;
    Json Value;
};

}  // namespace vallundo
