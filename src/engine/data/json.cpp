/*
 * Holds JSON values as a variant and leaves parsing and printing to nlohmann's ordered_json. Parse
 * runs that library with a callback that watches depth and repeated keys, then copies its tree
 * into Json values; ToText copies the other way and prints. The readers answer an empty value when
 * another type is held, while Set and Append replace such a value with a new object or array.
 * Objects are lists searched from the front, which keeps their members in order.
 */
#include "engine/data/json.h"

#include <set>

#include <nlohmann/json.hpp>

namespace vallundo {
namespace {

using Backend = nlohmann::ordered_json;

// Calls itself once per level of nesting, which Parse has bounded before it comes here.
Json FromBackend(const Backend& source) {
    if (source.is_object()) {
        Json::Object members;
        for (const auto& [key, member] : source.items()) {
            members.push_back({key, FromBackend(member)});
        }
        return members;
    }
    if (source.is_array()) {
        Json::Array items;
        for (const Backend& item : source) {
            items.push_back(FromBackend(item));
        }
        return items;
    }
    // The library keeps non-negative integers as unsigned. One above INT64_MAX would turn negative
    // as a signed number, so 9223372036854775808 becomes a double, while 9223372036854775807 stays
    // an integer.
    const bool tooLarge = source.is_number_unsigned() && source.get<std::uint64_t>() > INT64_MAX;
    if (source.is_number_float() || tooLarge) {
        return source.get<double>();
    }
    if (source.is_number()) {
        return source.get<std::int64_t>();
    }
    if (source.is_string()) {
        return source.get<std::string>();
    }
    return source.is_boolean() ? Json(source.get<bool>()) : Json();
}

Backend ToBackend(const Json& source) {
    if (source.IsObject()) {
        Backend object = Backend::object();
        for (const auto& [key, member] : source.Members()) {
            // A new key goes to the end of an ordered_json object, so the members are printed in
            // their own order.
            object[key] = ToBackend(member);
        }
        return object;
    }
    if (source.IsArray()) {
        Backend array = Backend::array();
        for (const Json& item : source.Items()) {
            array.push_back(ToBackend(item));
        }
        return array;
    }
    if (source.IsNumber()) {
        // The two kinds stay apart so that they survive a round trip: integer 3 prints as 3, and
        // double 3.0 as 3.0.
        return source.IsInteger() ? Backend(source.AsInteger()) : Backend(source.AsNumber());
    }
    if (source.IsString()) {
        return source.AsString();
    }
    return source.IsBool() ? Backend(source.AsBool()) : Backend();
}

/// The parser's message without its bracketed code.
std::string_view PlainMessage(std::string_view message) {
    const auto codeEnd = message.find("] ");
    return codeEnd == message.npos ? message : message.substr(codeEnd + 2);
}

// Answers a reference in either case. The empty value is one constant per type that lives as long
// as the process, so the readers below can pass the reference on.
template <class T, class Variant>
const T& HeldOrEmpty(const Variant& value) {
    static const T EMPTY{};
    const T* held = std::get_if<T>(&value);
    return held != nullptr ? *held : EMPTY;
}

/// Watches the keys of the objects being read, so that a key written twice in one object fails the read rather
/// than silently keeping the last value. Names the repeated key by its path from the root.
class KeyWatch {
public:
    // Keeps `open` in step with the nesting: the back is the innermost object being read, and the
    // parser reports a key only inside an object. The answer is true because false would make the
    // library drop the value.
    bool Accept(Backend::parse_event_t event, const Backend& parsed) {
        switch (event) {
            case Backend::parse_event_t::object_start:
                open.push_back({});
                break;
            case Backend::parse_event_t::object_end:
                open.pop_back();
                break;
            case Backend::parse_event_t::key:
                Note(parsed.get<std::string>());
                break;
            default:
                break;
        }
        return true;
    }

    /// The path of the first repeated key, or empty.
    const std::string& Repeated() const { return repeated; }

private:
    // `lastKey` is the key whose value is being read, and so the step of the path that leads into
    // a nested object.
    struct OpenObject {
        std::set<std::string> keys;
        std::string lastKey;
    };

    void Note(std::string key) {
        OpenObject& object = open.back();
        // Only the first repeat is kept, though reading goes on.
        if (!object.keys.insert(key).second && repeated.empty()) {
            repeated = PathTo(key);
        }
        object.lastKey = std::move(key);
    }

    // The innermost object is left out, as `key` itself stands for it. In {"a":{"b":1,"b":2}} two
    // objects are open, and the path is "a/b". Arrays add nothing to the path.
    std::string PathTo(const std::string& key) const {
        std::string path;
        for (std::size_t i = 0; i + 1 < open.size(); ++i) {
            path += open[i].lastKey + "/";
        }
        return path + key;
    }

    std::vector<OpenObject> open;
    std::string repeated;
};

}  // namespace

Json::Json() = default;
Json::Json(bool flag) : value(flag) {}
// Without this overload, a plain int would be ambiguous between bool, std::int64_t and double.
Json::Json(int number) : value(std::int64_t{number}) {}
Json::Json(std::int64_t number) : value(number) {}
Json::Json(double number) : value(number) {}
// Without this overload, a string literal would become a bool, since that built-in conversion is
// preferred to those of the string classes.
Json::Json(const char* text) : value(std::string(text)) {}
Json::Json(std::string_view text) : value(std::string(text)) {}
Json::Json(std::string text) : value(std::move(text)) {}
Json::Json(Array items) : value(std::move(items)) {}
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json& Json::operator=(const Json& other) = default;
Json& Json::operator=(Json&& other) noexcept = default;
Json::~Json() = default;

Json::Json(Object members) : value(std::move(members)) {}

Result<Json> Json::Parse(std::string_view text) {
    bool tooDeep = false;
    KeyWatch keys;
    // Answering false only drops a value, and the library reads on. So `tooDeep` stays set once it
    // is true, and the failure is reported after the parse. From then on KeyWatch gets no more
    // events.
    const auto check = [&tooDeep, &keys](int depth, Backend::parse_event_t event, Backend& parsed) {
        tooDeep = tooDeep || depth > MAX_DEPTH;
        return !tooDeep && keys.Accept(event, parsed);
    };
    try {
        const Backend parsed = Backend::parse(text, check, /*allow_exceptions=*/true, /*ignore_comments=*/true);
        if (tooDeep) {
            return Fail("nested deeper than {} levels", MAX_DEPTH);
        }
        if (!keys.Repeated().empty()) {
            return Fail("the key \"{}\" is written twice", keys.Repeated());
        }
        return FromBackend(parsed);
    } catch (const Backend::exception& error) {
        return Fail("{}", PlainMessage(error.what()));
    }
}

std::string Json::ToText() const {
    // Prints on one line and leaves non-ASCII characters unescaped. Invalid UTF-8 becomes the
    // replacement character, where the default handler would throw.
    return ToBackend(*this).dump(-1, ' ', false, Backend::error_handler_t::replace);
}

bool Json::AsBool() const {
    return HeldOrEmpty<bool>(value);
}

// A double is not converted: 3.0 answers 0 here, while AsNumber takes both kinds.
std::int64_t Json::AsInteger() const {
    return HeldOrEmpty<std::int64_t>(value);
}

double Json::AsNumber() const {
    return IsInteger() ? static_cast<double>(AsInteger()) : HeldOrEmpty<double>(value);
}

const std::string& Json::AsString() const {
    return HeldOrEmpty<std::string>(value);
}

const Json::Array& Json::Items() const {
    return HeldOrEmpty<Array>(value);
}

const Json::Object& Json::Members() const {
    return HeldOrEmpty<Object>(value);
}

// Null for a missing key and for anything but an object, whose member list is empty. The pointer
// leads into the list, so adding or removing members can invalidate it.
const Json* Json::Find(std::string_view key) const {
    const auto found = std::ranges::find(Members(), key, &Member::Key);
    return found != Members().end() ? &found->Value : nullptr;
}

// A missing key answers a shared null value, so lookups can be chained through absent members.
const Json& Json::operator[](std::string_view key) const {
    static const Json NONE;
    const Json* found = Find(key);
    return found != nullptr ? *found : NONE;
}

// An existing key keeps its place and gets the new value; a new key goes to the end. This keeps
// the keys of an object unique.
void Json::Set(std::string_view key, Json member) {
    Object& members = IsObject() ? std::get<Object>(value) : value.emplace<Object>();
    const auto found = std::ranges::find(members, key, &Member::Key);
    if (found != members.end()) {
        found->Value = std::move(member);
    } else {
        members.push_back({std::string(key), std::move(member)});
    }
}

void Json::Remove(std::string_view key) {
    // Unlike Set, this leaves a value that is no object as it is.
    if (Object* members = std::get_if<Object>(&value)) {
        std::erase_if(*members, [key](const Member& member) { return member.Key == key; });
    }
}

void Json::Append(Json item) {
    Array& items = IsArray() ? std::get<Array>(value) : value.emplace<Array>();
    items.push_back(std::move(item));
}

bool Json::operator==(const Json& other) const {
    // Only a mixed pair is compared as doubles, so 1 equals 1.0. Two integers are compared exactly
    // further down, since large ones could round to the same double.
    if (IsNumber() && other.IsNumber() && IsInteger() != other.IsInteger()) {
        return AsNumber() == other.AsNumber();
    }
    if (value.index() != other.value.index()) {
        return false;
    }
    if (IsObject()) {
        // The order of members does not count: {"a":1,"b":2} equals {"b":2,"a":1}. Equal sizes and
        // a twin for each member are enough as long as keys are unique.
        const auto otherHas = [&other](const Member& member) {
            const Json* twin = other.Find(member.Key);
            return twin != nullptr && *twin == member.Value;
        };
        return Members().size() == other.Members().size() && std::ranges::all_of(Members(), otherHas);
    }
    // Both sides hold the same type here. Comparisons for types they do not hold see two empty
    // values and pass, so the held type decides, and two nulls are equal.
    return AsBool() == other.AsBool() && AsInteger() == other.AsInteger() && AsNumber() == other.AsNumber() &&
           AsString() == other.AsString() && Items() == other.Items();
}

}  // namespace vallundo
